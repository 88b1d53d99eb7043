// The headless rasteriser: pixel-centre coverage, blending, clipping, sampling and seamless
// triangles, checked pixel by pixel on small frames.
#include "engine/render/DrawList.h"
#include "platform/headless/SoftwareRenderer.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::render::DrawList;
using engine::render::FilterMode;
using engine::render::Texture;
using platform::headless::SoftwareRenderer;

namespace {
// Pixels are stored row by row with four bytes each, so channel 0 is red, 2 is blue and 3 is
// alpha. Nothing checks the range, so x and y must lie inside the frame last rendered.
std::uint8_t byte(const SoftwareRenderer& r, int x, int y, int channel) {
  return r.pixels()[(static_cast<size_t>(y) * r.width() + x) * 4 + static_cast<size_t>(channel)];
}
}  // namespace

TEST(SoftwareRendererTest, RectanglesCoverThePixelsWhoseCentresTheyHold) {
  DrawList list;
  list.reset(8, 8, Color::black());
  list.addRect({1.5f, 2.0f, 3.0f, 2.4f}, Color::white());
  SoftwareRenderer r;
  r.render(list);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The left and top edges count as inside, the right and bottom edges do not. Centre 1.5 is
      // therefore covered and 4.5 is not, which leaves columns 1 to 3 and rows 2 to 3 white.
      bool inside = x + 0.5f >= 1.5f && x + 0.5f < 4.5f && y + 0.5f >= 2.0f && y + 0.5f < 4.4f;
      EXPECT_EQ(byte(r, x, y, 0), inside ? 255 : 0) << x << "," << y;
    }
  }
}

TEST(SoftwareRendererTest, AlphaBlendsOverWhatIsThere) {
  DrawList list;
  list.reset(4, 4, Color(0, 0, 1, 1));
  list.addRect({0, 0, 4, 4}, Color(1, 0, 0, 0.25f));
  SoftwareRenderer r;
  r.render(list);
  // A quarter of red gives 0.25 × 255 = 63.75, and three quarters of the blue stay, 191.25. The
  // tolerance of 1 leaves the rounding open.
  EXPECT_NEAR(byte(r, 1, 1, 0), 64, 1);
  EXPECT_NEAR(byte(r, 1, 1, 2), 191, 1);
  EXPECT_EQ(byte(r, 1, 1, 3), 255);
}

TEST(SoftwareRendererTest, ClipRectanglesCutQuads) {
  DrawList list;
  list.reset(10, 10, Color::black());
  Rect clip{2, 2, 3, 3};
  list.addRect({0, 0, 10, 10}, Color::white(), nullptr, {0, 0}, {1, 1}, &clip);
  SoftwareRenderer r;
  r.render(list);
  // The clip spans 2 to 5 on both axes, so pixels 2 and 4 are its first and last, and 1 and 5 fall
  // just outside.
  EXPECT_EQ(byte(r, 1, 3, 0), 0);
  EXPECT_EQ(byte(r, 2, 2, 0), 255);
  EXPECT_EQ(byte(r, 4, 4, 0), 255);
  EXPECT_EQ(byte(r, 5, 4, 0), 0);
}

TEST(SoftwareRendererTest, PointAndBilinearSampling) {
  auto t = Texture::create(2, 1);
  t->setPixel(0, 0, Color(0, 0, 0, 1));
  t->setPixel(1, 0, Color(1, 1, 1, 1));
  t->apply();
  DrawList list;
  list.reset(8, 1, Color::black());
  list.addRect({0, 0, 8, 1}, Color::white(), t.get());
  SoftwareRenderer r;
  // The filter is set after the quad was recorded and changed between two renders of the same
  // list, so it has to take effect at render time.
  t->filterMode = FilterMode::Point;
  r.render(list);
  // Two texels stretch over eight pixels: centre 3.5 maps to 0.875, still the black texel, and 4.5
  // maps to 1.125, the white one.
  EXPECT_EQ(byte(r, 3, 0, 0), 0);
  EXPECT_EQ(byte(r, 4, 0, 0), 255);
  t->filterMode = FilterMode::Bilinear;
  r.render(list);
  EXPECT_EQ(byte(r, 0, 0, 0), 0) << "clamped at the edge";
  EXPECT_GT(byte(r, 3, 0, 0), 60);
  EXPECT_LT(byte(r, 3, 0, 0), 100);  // 3.5 / 8 → texel position 0.375: 37.5 % of the way
  EXPECT_EQ(byte(r, 7, 0, 0), 255);
}

TEST(SoftwareRendererTest, TintMultipliesTheTexture) {
  auto t = Texture::create(1, 1, Color(0.5f, 1, 1, 1));
  t->apply();
  DrawList list;
  list.reset(2, 2, Color::black());
  list.addRect({0, 0, 2, 2}, Color(1, 0.5f, 0, 1), t.get());
  SoftwareRenderer r;
  r.render(list);
  EXPECT_NEAR(byte(r, 0, 0, 0), 128, 1);
  EXPECT_NEAR(byte(r, 0, 0, 1), 128, 1);
  EXPECT_EQ(byte(r, 0, 0, 2), 0);
}

TEST(SoftwareRendererTest, TranslucentRotatedQuadsShowNoSeamOnTheirDiagonal) {
  DrawList list;
  list.reset(40, 40, Color::black());
  // A diamond: every pixel inside is drawn exactly once, so all inside pixels get the same value.
  list.addQuad({Vec2{20, 2}, Vec2{38, 20}, Vec2{20, 38}, Vec2{2, 20}}, {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}},
               Color(1, 1, 1, 0.5f), nullptr, nullptr);
  // And a second quad sharing the right edge exactly.
  list.addQuad({Vec2{38, 20}, Vec2{39, 20}, Vec2{39, 21}, Vec2{20, 38}}, {Vec2{}, Vec2{}, Vec2{}, Vec2{}},
               Color(1, 1, 1, 0.5f), nullptr, nullptr);
  SoftwareRenderer r;
  r.render(list);
  int inside = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      std::uint8_t v = byte(r, x, y, 0);
      // One half-transparent white layer over black gives 128; a second layer on the same pixel
      // would give about 191.
      EXPECT_TRUE(v == 0 || v == 128) << "pixel " << x << "," << y << " drawn twice (" << int(v) << ")";
      inside += v == 128;
    }
  }
  // The diamond's area is 2 × 18 × 18 = 648 pixels. The sliver beside it adds about 18.5, which
  // the tolerance absorbs along with the edge pixels.
  EXPECT_NEAR(inside, 18 * 18 * 2, 40);
}

TEST(SoftwareRendererTest, DegenerateAndOffscreenQuadsDrawNothing) {
  DrawList list;
  list.reset(4, 4, Color::black());
  // The corners coincide in pairs, so the quad collapses to a line without area.
  list.addQuad({Vec2{1, 1}, Vec2{3, 3}, Vec2{3, 3}, Vec2{1, 1}}, {}, Color::white(), nullptr, nullptr);
  list.addRect({-10, -10, 5, 5}, Color::white());
  // This one lies inside the frame, but zero alpha must leave the background as it was.
  list.addRect({1, 1, 2, 2}, Color(1, 1, 1, 0));
  SoftwareRenderer r;
  r.render(list);
  for (size_t i = 0; i < r.pixels().size(); i += 4) EXPECT_EQ(r.pixels()[i], 0);
}
