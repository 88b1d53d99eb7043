// The safe area: objects laid out inside it, backings that bleed past it to the screen's edge,
// the platform's insets kept sane, a canvas's own minimum insets, and the scaler that fits the
// reference area between the bars.
#include "UiTestScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/SafeArea.h"

#include <cmath>
#include <limits>

using engine::EdgeInsets;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using namespace engine::ui;

namespace {

// Device rectangle (origin top-left, y down) of an object.
Rect deviceRect(const GameObject& o) {
  const Rect r = screenRect(o);
  // screenRect has y up, so the top edge is y + height, and its distance from the screen's top is
  // the new y. A 150 px header whose bottom is at 2166 gives 2400 - 2316 = 84.
  return {r.x, Screen::size().y - (r.y + r.height), r.width, r.height};
}

// Near 2400 a float moves in steps of about 0.00024, so 0.01 leaves room for rounding through
// several transforms and still catches an error of a small part of a pixel.
void expectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// A tall phone: 1080 x 2400 with a status bar of 84 px and a gesture bar of 48 px; the canvas
// matches its width, so one unit is one pixel.
class SafeAreaTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui->setScreenSize({1080, 2400});
    // Insets are listed top, right, bottom, left. The safe height used all through these tests is
    // 2400 - 84 - 48 = 2268.
    ui->setSafeAreaInsets({84, 0, 48, 0});
  }
  GameObject* bar(GameObject& parent, const char* name, float anchorY, float height) {
    GameObject* o = createRect(parent, name, {0.5f, anchorY}, {0, 0}, {0, height}, {0.5f, anchorY});
    // createRect sets a point anchor; spreading it from 0 to 1 in x turns the zero width into "as
    // wide as the parent". Because the pivot's y equals the anchor's, the bar grows inwards from
    // its edge: down for 1, up for 0. The image gives it something to draw and to hit.
    o->transform().anchorMin = {0, anchorY};
    o->transform().anchorMax = {1, anchorY};
    addImage(*o, nullptr);
    return o;
  }
};

TEST_F(SafeAreaTest, InsideObjectsKeepToTheSafeAreaAndBackingsBleedToTheEdges) {
  GameObject* screen = createStretched(*root, "Screen");
  keepInSafeArea(*screen);
  GameObject* header = bar(*root, "Header", 1, 150);
  keepInSafeArea(*header);
  GameObject* backing = bar(*header, "Backing", 1, 230);
  bleedPastSafeArea(*backing);
  GameObject* footer = bar(*screen, "Footer", 0, 180);
  GameObject* footerBacking = createStretched(*footer, "Backing");
  bleedPastSafeArea(*footerBacking);
  // Badge sits in the middle of the header and touches none of the safe area's borders, so asking
  // it to bleed must change nothing: x = 540 - 50, y = 84 + 75 - 50 = 109.
  GameObject* badge = box(*header, "Badge", {0, 0}, {100, 100});
  bleedPastSafeArea(*badge);
  GameObject* topOnly = createStretched(*root, "TopOnly");
  // With the bottom edge ignored, the height is 2400 - 84 = 2316, not 2268.
  keepInSafeArea(*topOnly)->bottom = false;
  GameObject* plain = bar(*root, "Plain", 1, 150);
  frame();

  struct Case {
    const char* what;
    const GameObject* object;
    Rect device;
  };
  // Header's backing would cover 84 to 314 by itself; bleeding moves just its top to 0, giving a
  // height of 314. Footer stands on the safe screen's bottom at 2352, so it starts at 2172, and
  // its backing runs on to 2400, which makes 228.
  const Case cases[] = {
      {"a stretched screen fills the safe area", screen, {0, 84, 1080, 2268}},
      {"a bar at the top sits under the status bar", header, {0, 84, 1080, 150}},
      {"its backing reaches up to the screen's top", backing, {0, 0, 1080, 314}},
      {"a bar at the bottom of a safe screen sits above the gesture bar", footer, {0, 2172, 1080, 180}},
      {"its backing reaches down to the screen's bottom", footerBacking, {0, 2172, 1080, 228}},
      {"a piece clear of the border does not bleed", badge, {490, 109, 100, 100}},
      {"only the edges minded move", topOnly, {0, 84, 1080, 2316}},
      {"objects without a safe area stay where they were", plain, {0, 0, 1080, 150}},
  };
  for (const Case& c : cases) expectRect(deviceRect(*c.object), c.device, c.what);

  // Drawing and hit testing follow the same rectangles.
  EXPECT_EQ(ui->raycast({540, 2400 - 100}), plain) << "the plain bar still covers the status bar";
  // Plain was created after Header and covers it, so it has to be hidden before the backing can be
  // hit. The next point is 40 px from the top, above the header's own edge at 84, where the
  // backing is present through its bleed.
  plain->setActive(false);
  EXPECT_EQ(ui->raycast({540, 2400 - 40}), backing) << "the bled band belongs to the backing";
  ui->renderNow();
  bool drawnToTheTop = false;
  // Looks for a command that begins at the screen's top and is more than 300 px high. The bled
  // backing, at 314, qualifies; its unbled height of 230 would not.
  for (const auto& c : ui->drawList().commands()) drawnToTheTop = drawnToTheTop || (c.bounds().y <= 0.01f && c.bounds().height > 300);
  EXPECT_TRUE(drawnToTheTop);
}

TEST_F(SafeAreaTest, ChildrenOfASafeObjectGetItsSize) {
  GameObject* screen = createStretched(*root, "Screen");
  keepInSafeArea(*screen);
  GameObject* child = createStretched(*screen, "Child");
  frame();
  EXPECT_NEAR(nodeGeometry(*screen).rect.height, 2268, 0.01f);
  // Child asks for no safe area of its own. It takes the parent's reduced size once, so its top is
  // at 84 and not inset a second time at 168.
  EXPECT_NEAR(nodeGeometry(*child).rect.height, 2268, 0.01f);
  EXPECT_NEAR(deviceRect(*child).y, 84, 0.01f);
  // What the anchors refer to: the canvas cut to the safe area, then the safe screen itself.
  EXPECT_NEAR(anchorRect(*screen).height, 2268, 0.01f);
  // The canvas runs from -1200 to 1200, so the safe area's bottom is -1152, which is 48 above the
  // canvas's bottom.
  EXPECT_NEAR(anchorRect(*screen).y, 1200 - 84 - 2268, 0.01f) << "from the centre, y up";
  EXPECT_NEAR(anchorRect(*child).height, 2268, 0.01f);
}

TEST_F(SafeAreaTest, WithoutInsetsNothingMoves) {
  // With all insets zero, keeping inside and bleeding must both leave the rects as laid out, the
  // backing at its plain height of 230.
  ui->setSafeAreaInsets({});
  GameObject* header = bar(*root, "Header", 1, 150);
  keepInSafeArea(*header);
  GameObject* backing = bar(*header, "Backing", 1, 230);
  bleedPastSafeArea(*backing);
  frame();
  expectRect(deviceRect(*header), {0, 0, 1080, 150}, "header");
  expectRect(deviceRect(*backing), {0, 0, 1080, 230}, "backing");
}

TEST_F(SafeAreaTest, ReportedInsetsStayWithinAQuarterOfTheScreenAndAreNeverNegative) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    EdgeInsets reported, kept;
  };
  // The caps are a quarter of each side: 2400 / 4 = 600 for the top and 1080 / 4 = 270 for the
  // right. Not-a-number must become 0; comparisons with it are false, so an ordinary range check
  // can let it through.
  const Case cases[] = {
      {{84, 0, 48, 0}, {84, 0, 48, 0}},
      {{-5, -1, 0, 0}, {0, 0, 0, 0}},
      {{5000, 900, nan, 0}, {600, 270, 0, 0}},
  };
  for (const Case& c : cases) {
    ui->setSafeAreaInsets(c.reported);
    EXPECT_EQ(ui->safeAreaInsets(), c.kept) << c.reported.top << " " << c.reported.right << " " << c.reported.bottom;
  }
}

TEST_F(SafeAreaTest, ACanvasMindsTheLargerOfThePlatformsAndItsOwnMinimumInsets) {
  // The larger value wins for each edge separately, and the two are not added: top max(84, 120) =
  // 120, bottom max(48, 10) = 48. The minimum is in canvas units, which equal pixels on this
  // canvas.
  canvas->minimumSafeInsets = {120, 0, 10, 0};
  const Rect safe = canvas->safeArea();
  expectRect(safe, {0, 120, 1080, 2400 - 120 - 48}, "minimum top, reported bottom");
  GameObject* header = bar(*root, "Header", 1, 150);
  keepInSafeArea(*header);
  frame();
  EXPECT_NEAR(deviceRect(*header).y, 120, 0.01f);
}

TEST(SafeAreaScalerTest, TheReferenceAreaFitsInsideTheSafeArea) {
  struct Case {
    const char* shape;
    Vec2 screen;
    EdgeInsets insets;
    EdgeInsets minimum;  // canvas units
  };
  // On the tablet the safe height is 2048 - 80 = 1968. Scaling by the full screen, 2048 / 1920,
  // would leave 1845 units of it, too few. In the last case the 80 units on top count with the
  // 1920, so the scale can be at most about 960 / 2000 = 0.48.
  const Case cases[] = {
      {"tablet with status and home bars", {1536, 2048}, {40, 0, 40, 0}, {}},
      {"tall phone", {1080, 2400}, {84, 0, 48, 0}, {}},
      {"reference phone with a notch the system does not report", {540, 960}, {}, {80, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    UiSystem& ui = engine.service<UiSystem>();
    ui.setScreenSize(c.screen);
    ui.setSafeAreaInsets(c.insets);
    Canvas* canvas = createCanvas(engine.scene(), "Canvas");
    canvas->scaleInSafeArea = true;
    // This minimum is in canvas units, so its size in pixels depends on the scale, while the scale
    // depends on the room it leaves. The check divides the safe area by the final scale, so the
    // two have to agree.
    canvas->minimumSafeInsets = c.minimum;
    const Rect safe = canvas->safeArea();
    EXPECT_GE(safe.width / canvas->scale(), 1080 - 1.0f) << c.shape;
    EXPECT_GE(safe.height / canvas->scale(), 1920 - 1.0f) << c.shape;
  }
}

}  // namespace
