// What images and texts put into the draw list: fills, 9-slicing, preserved aspect, clipping,
// fades, glyphs on whole pixels and the colours of tagged text.
#include "UiTestScene.h"

#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Masking.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <cmath>

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using namespace engine::ui;
namespace render = engine::render;

namespace {
// Area of a quad's two triangles (0-1-2, 0-2-3).
float quadArea(const std::array<Vec2, 4>& q) {
  // Half the cross product of two edges; fabs makes the result independent of the winding.
  auto tri = [](Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f; };
  return tri(q[0], q[1], q[2]) + tri(q[0], q[2], q[3]);
}
}  // namespace

// The quads lie in a unit square, so their summed area can be compared directly with the filled
// fraction.
TEST(ImageFillTest, FilledAreaMatchesTheAmount) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.3f}, {Image::FillMethod::Horizontal, 1, 0.8f},
      {Image::FillMethod::Vertical, 0, 0.5f},   {Image::FillMethod::Radial360, 0, 0.125f},
      {Image::FillMethod::Radial360, 2, 0.7f},  {Image::FillMethod::Radial360, 3, 1.0f},
      {Image::FillMethod::Radial360, 1, 0.0f},
  };
  for (const Case& c : cases) {
    float area = 0;
    for (const auto& q : Image::fillQuads(c.method, c.origin, c.amount, true)) area += quadArea(q);
    // The other radial amounts have an exact area: nothing, the whole square, or an eighth of a
    // turn, which runs from the middle of a side to a corner and covers a triangle of 0.5 × 0.5 /
    // 2 = 0.125.
    if (c.method == Image::FillMethod::Radial360 && c.amount != 0.125f && c.amount != 1.0f && c.amount != 0.0f) {
      // A sweep from the middle of a side is not proportional to area in general; 0.7 of the
      // turn starting at the top covers the top-right half, the bottom and part of the left.
      EXPECT_GT(area, 0.6f);
      // Worked out, 0.7 of a turn is half the square (0.5), a further eighth (0.125) and 27
      // degrees past the corner (about 0.084), together about 0.71.
      EXPECT_LT(area, 0.8f);
    } else {
      EXPECT_NEAR(area, c.amount, 1e-4) << static_cast<int>(c.method) << " amount " << c.amount;
    }
  }
}

TEST(ImageFillTest, HorizontalFillFromTheRightKeepsTheRightPart) {
  auto q = Image::fillQuads(Image::FillMethod::Horizontal, 1, 0.25f, true);
  ASSERT_EQ(q.size(), 1u);
  // A quarter kept on the right runs from 1 - 0.25 = 0.75 to 1; corners 0 and 1 are its left and
  // right ends.
  EXPECT_NEAR(q[0][0].x, 0.75f, 1e-6);
  EXPECT_NEAR(q[0][1].x, 1.0f, 1e-6);
}

// A sweep running the other way round would give points with x below 0.5. The small slack allows
// for rounding at the centre line.
TEST(ImageFillTest, RadialClockwiseFromTheTopCoversTheTopRightFirst) {
  auto q = Image::fillQuads(Image::FillMethod::Radial360, 2, 0.25f, true);
  for (const auto& quad : q) {
    for (const Vec2& p : quad) EXPECT_GE(p.x, 0.5f - 1e-5) << "only the right half";
  }
}

// Tests change a component and call draw() again to see the effect, without running a whole engine
// frame.
class GraphicsTest : public uitest::UiTest {
 protected:
  // Layout comes before rendering so that the quads use the current rectangles. The result refers
  // to the ui's own list and is not a copy, so read what you need from it before drawing again.
  const render::DrawList& draw() {
    ui->layoutNow();
    ui->renderNow();
    return ui->drawList();
  }
};

TEST_F(GraphicsTest, SimpleImageCoversItsRectInDevicePixels) {
  GameObject* o = box(*root, "Img", {100, 0}, {200, 100});
  o->getComponent<Image>()->color = Color(1, 0, 0, 0.5f);
  const render::DrawList& list = draw();
  ASSERT_EQ(list.size(), 1u);
  Rect b = list[0].bounds();
  // 100 units to the right is 50 px, so the centre is (320, 480); 200 × 100 units are 100 × 50 px,
  // which puts the left edge at 270 and the top at 455.
  EXPECT_EQ(b, (Rect{270, 455, 100, 50}));
  EXPECT_EQ(list[0].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(list[0].pos[0], Vec2(270, 455)) << "first corner is the top-left";
  EXPECT_EQ(list.background(), ui->backgroundColor);
}

TEST_F(GraphicsTest, SlicedImagesKeepTheirBordersAndCanLeaveTheCentreOut) {
  auto tex = render::Texture::create(40, 40, Color::white());
  auto sprite = render::Sprite::whole(tex, {10, 10, 10, 10});  // 10 px borders = 10 units at 100 ppu
  GameObject* o = box(*root, "Panel", {0, 0}, {300, 100});
  Image* img = o->getComponent<Image>();
  img->sprite = sprite;
  img->type = Image::Type::Sliced;
  const render::DrawList& list = draw();
  // Three columns by three rows, with the corner pieces unstretched.
  ASSERT_EQ(list.size(), 9u);
  // Corner quad: 10 × 10 units = 5 × 5 px, texture corner 0..0.25.
  Rect corner = list[0].bounds();
  EXPECT_NEAR(corner.width, 5, 1e-4);
  EXPECT_NEAR(corner.height, 5, 1e-4);
  img->fillCenter = false;
  EXPECT_EQ(draw().size(), 8u);
  // The image holds this same sprite, so the next draw sees the change: 10 texture pixels at 50
  // per unit scale make 20 units, or 10 device px.
  sprite->pixelsPerUnit = 50;  // borders twice as wide in units
  EXPECT_NEAR(draw()[0].bounds().width, 10, 1e-4);
}

TEST_F(GraphicsTest, PreserveAspectFitsTheSpriteInsideTheRect) {
  auto sprite = render::Sprite::whole(render::Texture::create(20, 10));
  GameObject* o = box(*root, "Wide", {0, 0}, {400, 400});
  Image* img = o->getComponent<Image>();
  img->sprite = sprite;
  img->preserveAspect = true;
  // The box is 200 px square and the sprite twice as wide as high, so the width limits it: 200 ×
  // 100 px. Centred on y 480, its top is at 480 - 50 = 430.
  Rect b = draw()[0].bounds();
  EXPECT_NEAR(b.width, 200, 1e-3);
  EXPECT_NEAR(b.height, 100, 1e-3);
  EXPECT_NEAR(b.y, 430, 1e-3) << "centred by the pivot";
}

TEST_F(GraphicsTest, MasksClipAndCullTheirChildren) {
  // The mask covers device x 220..320. "Across" covers 295..395 and is cut at 320, while "Outside"
  // begins at 545 and has nothing left to draw.
  GameObject* mask = box(*root, "Mask", {0, 0}, {200, 200});
  mask->addComponent<RectMask>();
  box(*mask, "Inside", {0, 0}, {100, 100});
  box(*mask, "Across", {150, 0}, {200, 100});
  box(*mask, "Outside", {600, 0}, {100, 100});
  const render::DrawList& list = draw();
  ASSERT_EQ(list.size(), 3u) << "the child outside the mask is dropped";
  EXPECT_FALSE(list[0].clipped) << "the mask's own image";
  EXPECT_FALSE(list[1].clipped) << "wholly inside needs no clip";
  EXPECT_TRUE(list[2].clipped);
  EXPECT_EQ(list[2].clip, (Rect{220, 430, 100, 100}));
}

TEST_F(GraphicsTest, CanvasGroupsFadeTheirSubtree) {
  GameObject* g = box(*root, "Group", {0, 0}, {200, 200});
  g->addComponent<CanvasGroup>()->alpha = 0.5f;
  box(*g, "Child", {0, 0}, {100, 100})->getComponent<Image>()->color = Color(1, 1, 1, 0.5f);
  const render::DrawList& list = draw();
  ASSERT_EQ(list.size(), 2u);
  // The group's alpha multiplies the image's own: 0.5 × 0.5 = 0.25.
  EXPECT_FLOAT_EQ(list[1].color.a, 0.25f);
  g->getComponent<CanvasGroup>()->alpha = 0;
  // At zero alpha the quads are left out of the list altogether, the group's own image included.
  EXPECT_EQ(draw().size(), 0u);
}

TEST_F(GraphicsTest, TextGlyphsLandOnWholePixelsWithTheirTagColours) {
  // The odd position comes to 1.65 and 0.85 px, so whole-pixel corners cannot come from the layout
  // by luck.
  GameObject* o = box(*root, "Label", {3.3f, 1.7f}, {600, 100}, false);
  Text* t = addText(*o, "Ab <color=#FF0000>猫</color>", 40, Color::black(), TextAnchor::MiddleCenter);
  const render::DrawList& list = draw();
  // Two letters and the tagged character: the space and the tags themselves add no quads.
  ASSERT_EQ(list.size(), 3u);
  for (const render::DrawCommand& c : list.commands()) {
    ASSERT_NE(c.texture, nullptr);
    for (const Vec2& p : c.pos) {
      EXPECT_EQ(p.x, std::round(p.x));
      EXPECT_EQ(p.y, std::round(p.y));
    }
  }
  EXPECT_EQ(list[0].color, Color::black());
  EXPECT_EQ(list[2].color, Color(1, 0, 0, 1));
  // 40 units at half a pixel per unit: rasterised at 20 px.
  EXPECT_FLOAT_EQ(t->layout().pixelSize, 20.0f);
  Rect glyph = list[2].bounds();
  EXPECT_GT(glyph.height, 14);
  EXPECT_LT(glyph.height, 22);

  // Rasterised for the screen: the same text on a twice larger window uses 40 px glyphs.
  ui->setScreenSize({1080, 1920});
  draw();
  EXPECT_FLOAT_EQ(t->layout().pixelSize, 40.0f);
}

TEST_F(GraphicsTest, TweenShortcutsAnimateColourFadeAndFill) {
  GameObject* o = box(*root, "Img", {0, 0}, {100, 100});
  Image* img = o->getComponent<Image>();
  img->type = Image::Type::Filled;
  img->fillAmount = 0;
  engine::tween::fillAmount(img, 1.0f, 0.5);
  engine::tween::fade(img, 0.0f, 0.5);
  // Long enough for both half-second tweens to reach their ends.
  engine.step(40);
  EXPECT_NEAR(img->fillAmount, 1.0f, 1e-4);
  EXPECT_NEAR(img->color.a, 0.0f, 1e-4);
  engine::tween::color(img, Color(1, 0, 0, 1), 1.0);
  // This stops the one-second colour tween on its way, with green still above 0.1, so that there
  // is something left to kill.
  engine.step(30);
  EXPECT_GT(img->color.g, 0.1f);
  // The count of one also shows that the two finished tweens are no longer held for this image.
  EXPECT_EQ(engine::tween::kill(img), 1) << "the image is the target";
  // The object goes before the last fade is even started. That part has no value to compare; it
  // passes when the step runs through.
  o->destroy();
  engine::tween::fade(img, 1.0f, 0.2);
  engine.step(30);  // the image is gone: the tween ends without touching it
}

TEST_F(GraphicsTest, ShadowsAndOutlinesDrawOffsetCopiesUnderneath) {
  GameObject* o = box(*root, "Badge", {0, 0}, {100, 100});
  o->getComponent<Image>()->color = Color(1, 1, 1, 0.5f);
  auto* shadow = o->addComponent<Shadow>();
  shadow->effectColor = Color(0, 0, 0, 0.8f);
  shadow->effectDistance = {4, -4};  // 2 px right and down on this screen
  const render::DrawList& list = draw();
  ASSERT_EQ(list.size(), 2u);
  // The shadow comes first in the list and is therefore painted under the image at index 1.
  EXPECT_EQ(list[0].bounds().x, list[1].bounds().x + 2);
  EXPECT_EQ(list[0].bounds().y, list[1].bounds().y + 2);
  // 0.8 of the shadow colour times 0.5 of the image gives 0.4.
  EXPECT_FLOAT_EQ(list[0].color.a, 0.4f) << "the graphic's alpha fades its shadow";
  EXPECT_EQ(list[0].color.r, 0.0f);
  EXPECT_EQ(list[1].color, Color(1, 1, 1, 0.5f));

  o->getComponent<Shadow>()->destroy();
  // Let the frame pass so that the destroyed shadow adds no copy to the next count: five quads are
  // four outline copies and the image.
  frame();
  auto* outline = o->addComponent<Outline>();
  EXPECT_EQ(draw().size(), 5u);
  // A round outline adds copies straight left, right, up and down.
  outline->round = true;
  outline->effectDistance = {4, -4};
  const render::DrawList& round = draw();
  ASSERT_EQ(round.size(), 9u);
  // The image itself is last, after its eight copies; the side copies are expected at 4 to 7.
  const engine::Rect own = round[8].bounds();
  int straight = 0;
  for (size_t i = 4; i < 8; ++i) {
    const engine::Rect r = round[i].bounds();
    // True when exactly one of the two coordinates moved; a diagonal copy moves both and a copy in
    // place moves neither.
    if ((r.x == own.x) != (r.y == own.y)) ++straight;
  }
  EXPECT_EQ(straight, 4) << "each side copy moves along one axis only";
}
