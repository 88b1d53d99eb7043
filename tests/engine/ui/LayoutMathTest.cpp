// Where rect transforms put things: anchors, pivots, stretching, rotation and scale, through
// the canvas scale to screen pixels; and the canvas scaler for different window shapes.
#include "UiTestScene.h"

#include <cmath>

using engine::Rect;
using engine::Vec2;
using namespace engine::ui;

namespace {
// The label goes with each of the four checks, and EXPECT_NEAR doesn't stop the test, so one bad
// case reports all its wrong fields and the remaining cases still run.
void expectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}
}  // namespace

TEST(CanvasScalerTest, MatchesWidthHeightOrABlendInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // The match value goes from 0 (width ratio) to 1 (height ratio). On 1080 x 2400 these are 1 and
  // 2400 / 1920 = 1.25. The last case tells a logarithmic blend from a linear one: ratios 2 and 1
  // at match 0.5 give 2^0.5, about 1.414, where a plain average would give 1.5.
  const Case cases[] = {
      {{540, 960}, 0, 0.5f},    {{540, 960}, 1, 0.5f},   {{1080, 1920}, 0.5f, 1.0f},
      {{1080, 2400}, 0, 1.0f},  {{1080, 2400}, 1, 1.25f}, {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::scaleFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-4)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(CanvasScalerTest, StartUpRuleMatchesHeightOnWideScreensAndWidthOnTallOnes) {
  struct Case {
    const char* shape;
    Vec2 screen;
    float match;
    Vec2 canvasSize;
  };
  // The tablet's scale is 2048 / 1920 = 1.0667, so its width becomes 1536 / 1.0667 = 1440 units.
  // Matching the width there would leave just 1440 units of height, less than the reference 1920.
  // The reference shape has equal ratios, and the tie must come out as 0.
  const Case cases[] = {
      {"tall phone 9:19.5", {1080, 2340}, 0, {1080, 2340}},
      {"tablet 3:4", {1536, 2048}, 1, {1440, 1920}},
      {"the reference shape", {540, 960}, 0, {1080, 1920}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Canvas::matchForScreen(c.screen, {1080, 1920}), c.match) << c.shape;
    engine::Engine engine;
    engine.service<UiSystem>().setScreenSize(c.screen);
    // No match is set on this canvas, so the size checks below cover the one it ends up with by
    // itself, not just the static rule above.
    Canvas* canvas = createCanvas(engine.scene(), "Canvas");
    Vec2 size = canvas->size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.5f) << c.shape;
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.5f) << c.shape;
    EXPECT_GE(size.x, 1080 - 0.5f) << c.shape << ": the reference area stays visible";
    EXPECT_GE(size.y, 1920 - 0.5f) << c.shape;
  }
}

TEST(CanvasScalerTest, ConstantPixelSizeUsesTheScaleFactor) {
  engine::Engine engine;
  engine.service<UiSystem>().setScreenSize({800, 600});
  Canvas* canvas = createCanvas(engine.scene(), "Canvas");
  canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  // 420 / 947 is about 0.4435. It differs from both screen ratios, 800 / 1080 = 0.741 and 600 /
  // 1920 = 0.3125, so a canvas that still scaled by the screen would fail.
  canvas->scaleFactor = 600 * 0.7f / 947;
  EXPECT_NEAR(canvas->scale(), 0.44351f, 1e-4);
}

class LayoutMathTest : public uitest::UiTest {};

TEST_F(LayoutMathTest, AnchorsAndPivotsPlaceRectsInScreenPixels) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect screen;  // y up, 0.5 px per unit
  };
  // Offsets and sizes are in canvas units, expected rects in pixels. For "pivot bottom-right" the
  // anchor is pixel (540, 0), the offset adds (-10, 20), and the 100 x 50 px rect ends there: x =
  // 530 - 100 = 430, y = 20. For "stretched" sizeDelta is added to the anchored span: 540 - 50 =
  // 490 wide and 960 - 100 = 860 high. A pivot of -1 lies one width left of the rect, so the rect
  // starts at 270 + 50 = 320.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
      {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {270, 430, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100}, {0, 910, 100, 50}},
      {"pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-20, 40}, {200, 100}, {430, 20, 100, 50}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
      {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 300}, {0, 805, 540, 150}},
      {"pivot outside", {0.5f, 0.5f}, {0.5f, 0.5f}, {-1, 0}, {0, 0}, {100, 100}, {320, 480, 50, 50}},
  };
  for (const Case& c : cases) {
    engine::GameObject* o = root->createChild(c.what);
    engine::RectTransform& t = o->transform();
    t.anchorMin = c.anchorMin;
    t.anchorMax = c.anchorMax;
    t.pivot = c.pivot;
    t.anchoredPosition = c.position;
    t.sizeDelta = c.sizeDelta;
    // No frame runs between setting the fields and reading the rect, so screenRect has to work
    // from the current values.
    expectRect(screenRect(*o), c.screen, c.what);
  }
}

TEST_F(LayoutMathTest, ChildrenFollowTheirParentsRectScaleAndRotation) {
  engine::GameObject* parent = box(*root, "Parent", {0, 0}, {400, 200});
  parent->transform().localScale = {2, 1};
  engine::GameObject* child = parent->createChild("Child");
  // Anchors and pivot all at the top-right corner pin the child's corner to the parent's, which
  // makes it easy to follow through scale and rotation.
  child->transform().anchorMin = {1, 1};
  child->transform().anchorMax = {1, 1};
  child->transform().pivot = {1, 1};
  child->transform().sizeDelta = {50, 50};
  // Parent spans 800 × 200 units on screen (scale 2 in x) = 400 × 100 px centred at (270, 480).
  expectRect(screenRect(*child), {420, 505, 50, 25}, "scaled parent");

  parent->transform().localScale = {1, 1};
  parent->transform().localRotation = 90;  // the child's top-right corner turns to the top-left
  // The parent's top-right corner is (100, 50) px from its centre. A quarter turn
  // counter-clockwise takes it to (-50, 100), hence the child's left edge at 270 - 50 and its top
  // at 480 + 100.
  Rect r = screenRect(*child);
  EXPECT_NEAR(r.x, 270 - 50, 1e-3);
  EXPECT_NEAR(r.y + r.height, 480 + 100, 1e-3);
  EXPECT_NEAR(r.width, 25, 1e-3);

  Vec2 local;
  // The way back: the point is (-25, 50) px from the centre, undoing the turn gives (50, 25) px,
  // and at 0.5 px per unit that is (100, 50). The assert ends the test on failure, so local isn't
  // checked without a result.
  ASSERT_TRUE(screenPointToLocal(*parent, {270 - 25, 480 + 50}, local));
  EXPECT_NEAR(local.x, 100, 1e-3);
  EXPECT_NEAR(local.y, 50, 1e-3);
}
