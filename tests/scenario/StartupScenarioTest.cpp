// The start-up scene gridora opens with: the publisher SDK's hand-over (login, splash) over the
// logo, then the menu scene, with the start-up banner a few seconds in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/ScreensManager.h"
#include "game/services/FirstIn.h"
#include "game/services/PublisherSdk.h"
#include "game/services/TimerTool.h"
#include "game/services/UiCanvas.h"
#include "gridora_app.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(StartupScenario, TheStartupSceneHandsOverToThePublisherSdkThenOpensTheMenuScene) {
  engine::Resources resources(engine::Resources::locate(gridora_test::assetsFolder().string()));
  if (!resources.valid()) GTEST_SKIP() << "no assets folder";
  gridora_test::TempFolder data("gridora-startup");
  engine::setLogEcho(false);
  engine::LogCapture log;
  gridora_app::setAssets(resources);
  // A first entry into the game of this run (the SDK manager's login itself does nothing).
  game::PublisherSdkCallback::IsLogin = false;
  game::PublisherSdkCallback::IsShowLogin = false;
  // No splash yet in this run: one shown moments before (an earlier test in this process) would
  // turn this one into an interstitial, depending on how fast the machine got here.
  game::TimerTool::reset();
  gridora_app::setDataFolder(data.path().string());
  {
    engine::Engine engine;
    engine::ui::uiSystem().setScreenSize({540, 960});
    engine.registerScene(game::FirstIn::MENU_SCENE, gridora_app::buildGameScene);
    gridora_app::buildStartupScene(engine.scene());
    engine.frame(1.0 / 60.0);
    ASSERT_NE(game::FirstIn::Instance, nullptr);
    EXPECT_TRUE(game::PublisherSdkCallback::IsShowLogin);
    EXPECT_TRUE(log.contains("publisher sdk (desktop): ShowSplash"));
    EXPECT_EQ(game::ScreensManager::InstanceOrNull(), nullptr);

    engine.step(static_cast<int>(game::FirstIn::MENU_DELAY_SECONDS * 60) + 10, 1.0 / 60.0);
    EXPECT_EQ(engine.sceneName(), game::FirstIn::MENU_SCENE);
    EXPECT_EQ(game::FirstIn::Instance, nullptr);
    ASSERT_NE(game::ScreensManager::InstanceOrNull(), nullptr);

    // The banner the start-up asked for shows in the menu scene.
    engine.step(static_cast<int>((game::FirstIn::BANNER_DELAY_SECONDS - game::FirstIn::MENU_DELAY_SECONDS) * 60) + 30,
                1.0 / 60.0);
    game::Banner* banner = engine.scene().root().getComponentInChildren<game::Banner>(true);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isShown());
  }
  gridora_app::setDataFolder("");
  engine::setLogEcho(true);
}

}  // namespace
