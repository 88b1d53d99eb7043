// A board of 15 lines on a 540 x 960 phone is taller than its room: played through the real
// menu scene, its lower lines are out of reach until a finger on the line clues pans the board,
// the column clues stay in place meanwhile, and a stroke held at the lower edge of the cells
// scrolls on and paints the lines that come into sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/ui/RectGeometry.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/play/Game.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardUI.h"
#include "game/puzzle/Clues.h"
#include "game/puzzle/Slot.h"
#include "game/screens/ScreensManager.h"
#include "tests/support/GameScenario.h"
#include "tests/support/Navigation.h"

namespace {

class BoardScrollScenario : public gridora_test::GameScenario {
 protected:
  BoardScrollScenario() : GameScenario("board-scroll") {}

  // The level of 15 lines with the most clues in a column among the shipped paintings (the
  // deepest column clues leave the least room for the lines), launched from the title.
  bool launchTallLevel() {
    run_.pastTutorial();
    seconds(0.5);
    toTitle();
    const game::PaintingStructClass* best = nullptr;
    game::PaintingsSO* bestCatalogue = nullptr;
    int bestLevel = -1, mostClues = -1;
    for (game::PAINTING_GROUP group : {game::PAINTING_GROUP::BASIC_PAINTING, game::PAINTING_GROUP::YEARS_PAINTING}) {
      game::PaintingsSO* catalogue = scene.save->localInfo->catalogue(group).get();
      if (catalogue == nullptr) continue;
      for (const game::PaintingStructClass& painting : catalogue->listOfPainting)
        for (std::size_t i = 0; i < painting.levelsStruct.size(); ++i) {
          if (painting.levelsStruct[i].getNumberOfLines() != 15) continue;
          const game::LevelClues clues = game::computeLevelClues(painting.levelsStruct[i]);
          for (const auto& column : clues.columns) {
            const int n = static_cast<int>(std::count_if(column.begin(), column.end(), [](std::int32_t v) { return v != 0; }));
            if (n > mostClues) {
              mostClues = n;
              best = &painting;
              bestCatalogue = catalogue;
              bestLevel = static_cast<int>(i);
            }
          }
        }
    }
    if (best == nullptr) return false;
    scene.screens->setCurrentCatalogue(bestCatalogue);
    scene.screens->LaunchLevel(*best, bestLevel, 0.0f, false);
    seconds(1.5);
    gridora_test::waitForPencils(run_);
    return scene.game->gameObject().activeInHierarchy();
  }

  game::Board& board() { return *scene.game->board; }
  game::BoardUI& layout() { return *board().boardUI; }
  std::string cellPath(int pLine, int pColumn) { return board().getSlot(pLine, pColumn)->gameObject().path(); }
  std::string stripPath(int pLine) {
    game::BoxGroupNumberUI* box = pLine < 5 ? layout().lineBox1 : pLine < 10 ? layout().lineBox2 : layout().lineBox3;
    return box->listOfGroupNumber[static_cast<std::size_t>(pLine % 5)]->gameObject().path();
  }
  bool painted(int pLine, int pColumn) { return board().getSlot(pLine, pColumn)->isFull(); }
};

TEST_F(BoardScrollScenario, TheCluesPanATallBoardAndAStrokeHeldAtTheEdgeScrollsOn) {
  ASSERT_TRUE(launchTallLevel());
  ASSERT_TRUE(layout().fit().scrolls()) << "lines " << board().getNumberOfLines() << ", cell " << layout().fit().cell << ", clue " << layout().fit().clue << ", top " << layout().fit().top << ", room " << engine::ui::screenRect(*layout().grid).height;
  EXPECT_GE(layout().fit().cell, game::BoardUI::MIN_CELL);
  const engine::Rect columnClues = engine::ui::screenRect(layout().columnBox1->gameObject());
  const int last = 14;

  // The last line lies out of sight: a tap there paints nothing.
  tap(cellPath(last, 0), 0.4);
  EXPECT_FALSE(painted(last, 0));

  // A finger drawn up the line clues brings the last lines up; the column clues stay.
  play("at 0.05 drag @" + stripPath(9) + " @" + stripPath(2) + " 0.4\n", 0.4);
  EXPECT_FLOAT_EQ(layout().scroll(), layout().fit().maxScroll);
  EXPECT_EQ(engine::ui::screenRect(layout().columnBox1->gameObject()).y, columnClues.y);
  EXPECT_FALSE(painted(9, 0)) << "panning paints nothing";
  EXPECT_TRUE(run_.screenshot("board_scrolled_to_the_last_line.png"));
  tap(cellPath(last, 0), 0.4);
  EXPECT_TRUE(painted(last, 0));
  // The first line has gone under the column clues: out of reach in its turn.
  tap(cellPath(0, 9), 0.4);
  EXPECT_FALSE(painted(0, 9));

  // Back down, to the top.
  play("at 0.05 drag @" + stripPath(4) + " @" + stripPath(12) + " 0.4\n", 0.4);
  EXPECT_EQ(layout().scroll(), 0.0f);

  // A stroke down column 5 held at the lower edge of the cells scrolls the board on and paints
  // the lines it brings under the finger, down to the last.
  // The finger goes down from line 6 to half a cell above the lower edge of the board's room,
  // as a finger moves, and stays there.
  const engine::Rect room = engine::ui::screenRect(*layout().grid);
  const engine::Vec2 start = engine::ui::screenCenter(board().getSlot(6, 5)->gameObject());
  const float edge = room.y + 0.5f * engine::ui::screenRect(board().getSlot(6, 5)->gameObject()).height;
  std::ostringstream stroke;
  stroke << "at 0.05 down " << start.x << " " << 960.0f - start.y << "\n";
  for (int step = 1; step <= 20; ++step) {
    const float y = start.y + (edge - start.y) * static_cast<float>(step) / 20.0f;
    stroke << "at " << 0.05 + 0.02 * step << " move " << start.x << " " << 960.0f - y << "\n";
  }
  stroke << "at 1.8 up " << start.x << " " << 960.0f - edge << "\n";
  play(stroke.str(), 0.4);
  EXPECT_FLOAT_EQ(layout().scroll(), layout().fit().maxScroll);
  for (int y = 6; y <= last; ++y) EXPECT_TRUE(painted(y, 5)) << "line " << y;
  EXPECT_FALSE(painted(5, 5));
}

}  // namespace
