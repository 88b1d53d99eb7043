// The whole menu scene with the packed assets, run through the engine loop with scripted touches:
// launch screen, title menu, a painting group, a gallery, a level, and the board on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/UrlOpener.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/play/Game.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"
#include "game/scene/MenuScene.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionPainting.h"
#include "game/screens/ScreensManager.h"

namespace {

class MenuSceneScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* assets = std::getenv("GRIDORA_ASSETS");
    resources = engine::Resources(engine::Resources::locate(assets != nullptr ? assets : ""));
    if (!resources.valid()) GTEST_SKIP() << "no assets folder";
    dir = std::filesystem::temp_directory_path() / ("gridora-scenario-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::setLogEcho(false);
    engine = std::make_unique<engine::Engine>();
    engine::ui::uiSystem().setScreenSize({540, 960});
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
    game::MenuSceneSetup setup;
    setup.resources = &resources;
    setup.dataFolder = dir;
    setup.settings = settings.get();
    setup.urlOpener = &links;
    scene = game::buildMenuScene(engine->scene(), setup);
  }
  void TearDown() override {
    if (player_ && engine) engine->removeSystem(player_.get());
    player_.reset();
    engine.reset();
    settings.reset();
    std::filesystem::remove_all(dir);
    engine::setLogEcho(true);
  }

  // Plays taps aimed at scene objects, through the same path as the app's --script.
  void play(const std::string& pScript) {
    std::string error;
    auto script = engine::ui::InputScript::parse(pScript, error);
    ASSERT_TRUE(script.has_value()) << error;
    if (player_) engine->removeSystem(player_.get());
    player_ = std::make_unique<engine::ui::ScriptPlayer>(std::move(*script));
    engine->addSystem(player_.get());
  }
  void seconds(double pSeconds) { engine->step(static_cast<int>(pSeconds * 60.0) + 1, 1.0 / 60.0); }
  bool shown(const char* pPath) {
    engine::GameObject* o = engine->scene().find(pPath);
    return o != nullptr && o->activeInHierarchy();
  }

  engine::Resources resources;
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::StoredSettings> settings;
  engine::RecordingUrlOpener links;
  std::unique_ptr<engine::ui::ScriptPlayer> player_;
  game::MenuScene scene;
};

TEST_F(MenuSceneScenario, FromTheLaunchScreenThroughTheTitleToALevelOnTheBoard) {
  ASSERT_NE(scene.screens, nullptr);
  ASSERT_NE(scene.game, nullptr);
  // Past the very first start (which would open the first tutorial level at once).
  scene.save->playerInfo->tutoState = 2;
  seconds(0.5);
  EXPECT_TRUE(shown("Canvas/LaunchScreen"));
  EXPECT_FALSE(scene.game->gameObject().activeInHierarchy());

  play("at 0.1 tap @Canvas/LaunchScreen\n"
       "at 0.8 tap @Canvas/TitleScreen/Area/ClassicButtons/BasicButton\n");
  seconds(0.5);
  EXPECT_TRUE(shown("Canvas/TitleScreen"));
  seconds(1.5);
  EXPECT_FALSE(shown("Canvas/TitleScreen"));
  ASSERT_TRUE(scene.screens->galleryMenu->activeInHierarchy());

  // The first gallery of the easiest difficulty, then the first painting's level.
  game::ButtonGallery* first = nullptr;
  for (auto* g : scene.screens->galleryMenu->getComponentsInChildren<game::ButtonGallery>())
    if (first == nullptr && g->isUsable()) first = g;
  ASSERT_NE(first, nullptr);
  first->button->press();
  seconds(1.0);
  ASSERT_TRUE(scene.screens->levelSelectionMenu->activeInHierarchy());
  game::LevelSelection* selection = scene.screens->levelSelectionMenu->getComponent<game::LevelSelection>();
  ASSERT_NE(selection, nullptr);
  game::Painting* painting = nullptr;
  for (auto* p : scene.screens->levelSelectionMenu->getComponentsInChildren<game::Painting>())
    if (painting == nullptr && p->paintingStruct != nullptr) painting = p;
  ASSERT_NE(painting, nullptr);
  // The painting entry is destroyed when the level starts; keep what it showed.
  const game::PaintingStructClass* launched = painting->paintingStruct;
  selection->ToggleSelectedLevel(painting, 0);
  seconds(1.0);

  // The board is on screen with the level's cells, and the menus are gone.
  EXPECT_TRUE(scene.game->gameObject().activeInHierarchy());
  EXPECT_TRUE(shown("Canvas/PlayScreen"));
  ASSERT_NE(scene.game->board, nullptr);
  EXPECT_EQ(scene.game->board->currentLevel(), launched->levelsStruct[0]);
  EXPECT_NE(scene.game->board->getSlot(0, 0), nullptr);
  EXPECT_FALSE(scene.screens->levelSelectionMenu->activeInHierarchy());
  EXPECT_FALSE(shown("Canvas/BottomBar"));
}

}  // namespace
