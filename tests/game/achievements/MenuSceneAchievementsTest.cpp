// The achievements screen inside the whole menu scene: the screen manager opens it with its list
// filled from the live profile, the back button leads to the statistics and empties the list.
// The frame is written to GRIDORA_SHOT_DIR when that is set.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/SaveManager.h"
#include "game/scene/MenuScene.h"
#include "game/screens/ScreensManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/game/achievements/AchievementsFixture.h"

namespace achievetest {
namespace {

// Walks the real menu from launch to the achievements screen and back out through its button,
// stepping the engine between actions so that screen changes can finish. Progress is written
// straight into the scene's own profile before the screen opens, because the list is filled on
// opening. The test then checks which screen is active and how many elements the list holds.
TEST(MenuSceneAchievements, TheScreenManagerOpensTheListAndItsBackButtonLeadsToTheStatistics) {
  const engine::Resources resources(assetsFolder());
  ASSERT_TRUE(resources.valid());
  const auto dir = std::filesystem::temp_directory_path() / ("gridora-achieve-scene-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // The inner block ends the lives of the scene, settings and engine before the folder they use
    // is removed. The echo switch is global, so it is turned on again at the end of the block.
    engine::setLogEcho(false);
    engine::Engine engine;
    engine::ui::uiSystem().setScreenSize({540, 960});
    engine::StoredSettings settings((dir / "settings.json").string());
    game::MenuSceneSetup setup;
    setup.resources = &resources;
    setup.dataFolder = dir;
    setup.settings = &settings;
    game::MenuScene scene = game::buildMenuScene(engine.scene(), setup);
    engine.step(5);
    ASSERT_NE(scene.screens->achievScreen, nullptr);

    // A reference to the live profile, not a copy, so these edits are what the screen finds when
    // it fills its list.
    game::PlayerInfo& player = *scene.save->playerInfo;
    player.achievementsArray[0].currentValue = 3;
    player.achievementsArray[3].currentValue = 350;
    player.achievementsArray[11].currentValue = 1;
    player.achievementsArray[11].giftWasOpened = true;
    scene.screens->DisplayTitleMenuFromLaunch();
    // Screen changes take several frames, so each request is followed by a generous run of steps
    // before the next one or before a check.
    engine.step(150);
    scene.screens->displayAchievements();
    engine.step(150);
    engine::GameObject* screen = scene.screens->achievScreen;
    EXPECT_TRUE(screen->activeInHierarchy());
    engine::GameObject* list = screen->find("List/Content");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->childCount(), 18);

    platform::headless::HeadlessBackend backend;
    ASSERT_TRUE(backend.init({}));
    backend.present(engine::ui::uiSystem().drawList());
    // Unlike the screen test there is no fallback folder: without the variable the frame is drawn
    // but not written.
    if (const char* folder = std::getenv("GRIDORA_SHOT_DIR")) {
      EXPECT_TRUE(backend.saveScreenshot((std::filesystem::path(folder) / "achievements_in_menu.png").string()));
    }

    screen->find("Back")->getComponent<engine::ui::Button>()->press();
    engine.step(60);
    EXPECT_FALSE(screen->activeInHierarchy());
    EXPECT_TRUE(scene.screens->statScreen->activeInHierarchy());
    // Emptying removes the children and leaves the content object in place, so the pointer taken
    // while the screen was open can still be used.
    EXPECT_EQ(list->childCount(), 0);
    engine::setLogEcho(true);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace achievetest
