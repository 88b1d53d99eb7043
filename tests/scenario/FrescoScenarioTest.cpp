// The fresco from the title as the game opens it: a tap on the painting shows its tiles across
// the screen with the restart action under them, and a tap on a tile starts that level.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectGeometry.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/play/Game.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/puzzle/Board.h"
#include "game/screens/ScreensManager.h"
#include "tests/support/GameScenario.h"
#include "tests/support/Navigation.h"

namespace {

class FrescoScenario : public gridora_test::GameScenario {
 protected:
  FrescoScenario() : GameScenario("fresco") {}
};

constexpr const char* FRESCO = "Canvas/LevelSelection/List/Content/Painting_1";

TEST_F(FrescoScenario, ATapOnTheFrescoShowsItsTilesOnScreenAndATapOnATileStartsThatLevel) {
  game::PaintingsSO* frescos = device().frescoPaintingSo.get();
  ASSERT_NE(frescos, nullptr);
  ASSERT_GE(frescos->GetNumberOfPainting(), 1);
  // Past the first levels of the tutorial.
  profile().tutoState = static_cast<std::int16_t>(game::TUTO_STATE::HYPOTHESIS);
  toTitle();
  ASSERT_TRUE(gridora_test::openFirstGallery(run_, "FrescoButton"));
  // The interstitial the level selection asks for goes by first.
  seconds(5.0);
  ASSERT_TRUE(shown(FRESCO));

  tap(std::string(FRESCO) + "/Cells/Cell0", 1.5);
  engine::GameObject* entry = engine->scene().find(FRESCO);
  ASSERT_NE(entry, nullptr);
  // Every tile lies inside the screen's width.
  const engine::Rect tiles = engine::ui::screenRect(*entry);
  EXPECT_GE(tiles.x, 0.0f);
  EXPECT_LE(tiles.x + tiles.width, 540.0f);
  EXPECT_TRUE(shown("Canvas/LevelSelection/SelectedContent/Restart/Label"));
  EXPECT_TRUE(scene.screens->levelSelectionMenu->activeInHierarchy());

  // The selected fresco: a tile starts its own level on the board.
  const int tile = 15;
  tap(std::string(FRESCO) + "/Cells/Cell" + std::to_string(tile), 1.5);
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  EXPECT_FALSE(scene.screens->levelSelectionMenu->activeInHierarchy());
  EXPECT_EQ(scene.game->board->currentLevel(), frescos->listOfPainting[0].levelsStruct[tile]);
}

}  // namespace
