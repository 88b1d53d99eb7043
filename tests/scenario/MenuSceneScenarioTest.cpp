// The whole menu scene with the packed assets, run through the engine loop with scripted touches:
// launch screen, title menu, a painting group, a gallery, a level, and the board on screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Selectable.h"
#include "game/play/Game.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionPainting.h"
#include "game/screens/ScreensManager.h"
#include "tests/support/GameScenario.h"

namespace {

class MenuSceneScenario : public gridora_test::GameScenario {
 protected:
  // Starts the script on the next frame; seconds() plays it.
  void schedule(const std::string& pScript) { run_.schedule(pScript); }
};

TEST_F(MenuSceneScenario, FromTheLaunchScreenThroughTheTitleToALevelOnTheBoard) {
  ASSERT_NE(scene.screens, nullptr);
  ASSERT_NE(scene.game, nullptr);
  // Past the very first start (which would open the first tutorial level at once).
  scene.save->playerInfo->tutoState = 2;
  seconds(0.5);
  EXPECT_TRUE(shown("Canvas/LaunchScreen"));
  EXPECT_FALSE(scene.game->gameObject().activeInHierarchy());

  schedule("at 0.1 tap @Canvas/LaunchScreen\n"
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
