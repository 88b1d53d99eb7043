// The menu scene on screens with a camera cut-out and bars: the header, the bottom bar and the
// play screen's bars keep their controls inside the safe area the device reports while their
// backings reach the screen's edges, and the notch option keeps a band at the top clear on a
// phone that reports none.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/SaveManager.h"
#include "game/screens/Options.h"
#include "game/screens/ScreensManager.h"
#include "tests/support/GameScenario.h"

namespace {

using engine::Rect;

class SafeAreaScenario : public gridora_test::GameScenario {
 protected:
  explicit SafeAreaScenario(gridora_test::GameRunOptions pOptions = {}) : GameScenario("safe-area", pOptions) {}
  bool startsAtOnce() const override { return false; }

  void startPastTutorial() {
    start();
    profile().tutoState = 5;
    seconds(0.5);
  }
  // Device rectangle (origin top-left, y down) of the object at a path.
  Rect deviceRect(const std::string& pPath) {
    engine::GameObject* o = engine->scene().find(pPath);
    EXPECT_NE(o, nullptr) << pPath;
    if (o == nullptr) return {};
    const Rect r = engine::ui::screenRect(*o);
    return {r.x, engine::ui::uiSystem().screenSize().y - (r.y + r.height), r.width, r.height};
  }
};

// A 20:9 phone: the headless backend reports a status bar of 84 px and a gesture bar of 47 px.
class TallPhoneScenario : public SafeAreaScenario {
 protected:
  TallPhoneScenario() : SafeAreaScenario({1080, 2400, true}) {}
};

TEST_F(TallPhoneScenario, MenuAndPlayBarsKeepTheirControlsInsideTheSafeAreaAndTheirBackingsAtTheEdges) {
  startPastTutorial();
  const engine::EdgeInsets insets = engine::ui::uiSystem().safeAreaInsets();
  ASSERT_GT(insets.top, 80.0f);
  ASSERT_GT(insets.bottom, 40.0f);
  const float top = insets.top, bottom = 2400.0f - insets.bottom;
  toTitle();
  for (const char* control : {"Canvas/TopHeader/MenuUI/QuickOptionsButton", "Canvas/TopHeader/MenuUI/Chests"})
    EXPECT_GE(deviceRect(control).y, top - 0.5f) << control;
  for (const char* control : {"Canvas/BottomBar/HomeButton", "Canvas/BottomBar/OptionsButton"}) {
    const Rect r = deviceRect(control);
    EXPECT_LE(r.y + r.height, bottom + 0.5f) << control;
  }
  EXPECT_LE(deviceRect("Canvas/TopHeader/Background").y, 0.5f) << "the header's backing reaches the top";
  const Rect bar = deviceRect("Canvas/BottomBar/Background");
  EXPECT_GE(bar.y + bar.height, 2399.5f) << "the bottom bar's backing reaches the bottom";

  game::PaintingsSO* basic = scene.save->localInfo->basicPaintingSo.get();
  ASSERT_NE(basic, nullptr);
  ASSERT_FALSE(basic->listOfPainting.empty());
  scene.screens->currentPaintingSO = basic;
  scene.screens->LaunchLevel(basic->listOfPainting[0], 0, 0.15f, false);
  seconds(1.5);
  ASSERT_TRUE(shown("Canvas/PlayScreen/TopUI/Pause_Bt"));
  EXPECT_GE(deviceRect("Canvas/PlayScreen/TopUI/Pause_Bt").y, top - 0.5f);
  const Rect pencils = deviceRect("Canvas/PlayScreen/Banner/Pencils");
  EXPECT_LE(pencils.y + pencils.height, bottom + 0.5f);
  EXPECT_LE(deviceRect("Canvas/PlayScreen/TopBanner").y, 0.5f);
  const Rect banner = deviceRect("Canvas/PlayScreen/Banner");
  EXPECT_GE(banner.y + banner.height, 2399.5f);
}

TEST_F(SafeAreaScenario, TheNotchOptionKeepsABandAtTheTopClearAndIsKeptForTheNextStart) {
  startPastTutorial();
  toTitle();
  const char* quick = "Canvas/TopHeader/MenuUI/QuickOptionsButton";
  const float before = deviceRect(quick).y;
  tap("Canvas/BottomBar/OptionsButton", 1.0);
  ASSERT_TRUE(shown("Canvas/OptionsMenu/Area/Panel/List/Notch/Switch"));
  tap("Canvas/OptionsMenu/Area/Panel/List/Notch/Switch", 1.0);
  EXPECT_TRUE(device().notchOn);
  // 80 canvas units, a little under 40 px on this 540 x 960 screen (the canvas shrinks a bit so
  // the whole layout still fits below the band).
  const float band = deviceRect(quick).y - before;
  EXPECT_GT(band, 30.0f);
  EXPECT_LE(deviceRect("Canvas/TopHeader/Background").y, 0.5f) << "the backing stays at the top";

  stop();
  start();
  seconds(0.5);
  toTitle();
  EXPECT_NEAR(deviceRect(quick).y - before, band, 1.0f) << "the next start keeps the band";

  tap("Canvas/BottomBar/OptionsButton", 1.0);
  tap("Canvas/OptionsMenu/Area/Panel/List/Notch/Switch", 1.0);
  EXPECT_FALSE(device().notchOn);
  EXPECT_NEAR(deviceRect(quick).y, before, 0.5f);
}

}  // namespace
