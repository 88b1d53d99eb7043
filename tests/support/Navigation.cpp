// Shared ways through the game.
#include "tests/support/Navigation.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/Selectable.h"
#include "game/play/Game.h"
#include "engine/ui/RectGeometry.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardUI.h"
#include "game/puzzle/Slot.h"
#include "game/puzzle/pencilToggleManager.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionPainting.h"
#include "game/screens/ScreensManager.h"
#include "game/services/SdkInterfaces.h"

namespace gridora_test {

// An empty pencil list counts as ready at once. The wait gives up silently after 300 steps, so a
// caller can go on with pencils that are still small. The scene's game and board must exist before
// the call.
void waitForPencils(GameRun& pRun) {
  const game::Board& board = *pRun.scene().game->board;
  auto in = [&board] {
    // The bound sits just under 1 so that a float scale ending a hair short of full size still
    // counts.
    for (const game::pencilToggleManager* p : board.listOfTogglePencils)
      if (p->gameObject().transform().localScale.x < 0.999f) return false;
    return true;
  };
  for (int frame = 0; frame < 300 && !in(); ++frame) pRun.seconds(0.0);
}

namespace {

// The colour is an index into both the level's colours and the board's pencil list, which must
// therefore run in the same order.
struct CellTap {
  int y, x, colour;
};

const game::GroupNumberUI* lineStrip(const game::BoardUI& pUi, int pLine) {
  const game::BoxGroupNumberUI* box = pLine < 5 ? pUi.lineBox1 : pLine < 10 ? pUi.lineBox2 : pUi.lineBox3;
  if (box == nullptr || pLine % 5 >= static_cast<int>(box->listOfGroupNumber.size())) return nullptr;
  return box->listOfGroupNumber[static_cast<std::size_t>(pLine % 5)];
}

// Taps on the cells, each colour's pencil first. A board that scrolls shows only some of its
// lines: the cells in sight come first, then a finger on the line clues pans the board from
// the last line in sight to the first (or back) and the others follow.
double appendTaps(std::ostringstream& pScript, double pTime, const game::Board& pBoard, const std::vector<CellTap>& pCells) {
  const game::BoardUI* ui = pBoard.boardUI;
  // Sight is judged while the script is being built, so the board must not scroll between building
  // the script and playing it. Without a board UI every cell counts as in sight and no drag is
  // written.
  auto inSight = [&](const CellTap& c) {
    return ui == nullptr || ui->showsCellsAt(engine::ui::screenCenter(pBoard.getSlot(c.y, c.x)->gameObject()));
  };
  // The split keeps the order of the cells, so those of one colour stay together in both lists and
  // each run needs its pencil only once.
  std::vector<CellTap> now, later;
  for (const CellTap& c : pCells) (inSight(c) ? now : later).push_back(c);
  double t = pTime;
  // The pencil is forgotten between calls, so the cells after a drag select theirs again. Two
  // cells of one colour from 0.05 give a pencil tap at 0.05 and cell taps at 0.2 and 0.3, and
  // leave the time at 0.4.
  auto emit = [&](const std::vector<CellTap>& pTaps) {
    int pencil = -1;
    for (const CellTap& c : pTaps) {
      if (c.colour != pencil) {
        pScript << "at " << t << " tap @" << pBoard.listOfTogglePencils[static_cast<std::size_t>(c.colour)]->gameObject().path() << "\n";
        t += 0.15;
        pencil = c.colour;
      }
      pScript << "at " << t << " tap @" << pBoard.getSlot(c.y, c.x)->gameObject().path() << "\n";
      t += 0.1;
    }
  };
  emit(now);
  if (later.empty() || ui == nullptr) return t;
  int first = -1, last = -1;
  // The slot in column 0 stands for its whole line, since only the lines in sight matter for the
  // drag.
  for (int y = 0; y < pBoard.getNumberOfLines(); ++y)
    if (ui->showsCellsAt(engine::ui::screenCenter(pBoard.getSlot(y, 0)->gameObject()))) {
      if (first < 0) first = y;
      last = y;
    }
  const game::GroupNumberUI* top = first >= 0 ? lineStrip(*ui, first) : nullptr;
  const game::GroupNumberUI* bottom = last >= 0 ? lineStrip(*ui, last) : nullptr;
  if (top != nullptr && bottom != nullptr) {
    const bool below = later.front().y > last;
    const std::string from = (below ? bottom : top)->gameObject().path();
    const std::string to = (below ? top : bottom)->gameObject().path();
    pScript << "at " << t << " drag @" << from << " @" << to << " 0.4\n";
    // The gap lets the drag finish before the next tap.
    t += 0.7;
  }
  emit(later);
  return t;
}

}  // namespace

// Cells are gathered colour by colour and then line by line, the grouping the taps rely on to
// change pencils rarely.
std::string solutionScript(GameRun& pRun, double pStart, int pMaxCells) {
  waitForPencils(pRun);
  const game::Board& board = *pRun.scene().game->board;
  const game::LevelStructClass& level = board.currentLevel();
  std::vector<CellTap> cells;
  for (std::size_t colour = 0; colour < level.colors.size(); ++colour)
    for (int y = 0; y < level.getNumberOfLines(); ++y)
      for (int x = 0; x < level.numberOfColumns; ++x) {
        if (level.getSlot(y, x) != static_cast<int>(colour)) continue;
        // With a limit of 0 no cell is taken, and the script only selects the first pencil.
        if (pMaxCells >= 0 && static_cast<int>(cells.size()) >= pMaxCells) continue;
        cells.push_back({y, x, static_cast<int>(colour)});
      }
  std::ostringstream script;
  // A partial solution still selects the first pencil.
  if (cells.empty() && !board.listOfTogglePencils.empty())
    script << "at " << pStart << " tap @" << board.listOfTogglePencils.front()->gameObject().path() << "\n";
  appendTaps(script, pStart, board, cells);
  return script.str();
}

// A script that does not parse gives 0.0, not a test failure.
double scriptLength(const std::string& pScript) {
  std::string error;
  auto parsed = engine::ui::InputScript::parse(pScript, error);
  return parsed ? parsed->endTime() : 0.0;
}

// After the first full script, up to six passes compare the board with the solution and tap only
// the cells that differ. Cells still wrong after the last pass are not reported here, so the test
// has to check the victory itself.
void paintSolution(GameRun& pRun) {
  const std::string script = solutionScript(pRun, 0.05);
  pRun.schedule(script);
  pRun.seconds(scriptLength(script) + 1.5);
  // A magic coin rolled onto a cell takes the tap meant for that cell: the cells still wrong
  // are painted again.
  game::Game* play = pRun.scene().game;
  // A finished game or a hidden play screen ends the passes, as there is then no board left to
  // tap.
  for (int pass = 0; pass < 6 && play != nullptr && !play->gameIsOver && play->gameObject().activeInHierarchy(); ++pass) {
    const game::Board& board = *play->board;
    const game::LevelStructClass& level = board.currentLevel();
    const std::string grid = board.getSlotsInStrings();
    std::vector<CellTap> wrong;
    for (std::size_t colour = 0; colour < level.colors.size(); ++colour)
      for (int y = 0; y < level.getNumberOfLines(); ++y)
        for (int x = 0; x < level.numberOfColumns; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * level.numberOfColumns + x);
          if (level.getSlot(y, x) != static_cast<int>(colour) || (i < grid.size() && grid[i] == level.slots[i])) continue;
          wrong.push_back({y, x, static_cast<int>(colour)});
        }
    if (wrong.empty()) break;
    std::ostringstream again;
    // Sight is worked out afresh in each pass, because an earlier drag may have left the board
    // panned.
    const double t = appendTaps(again, 0.05, board, wrong);
    pRun.schedule(again.str());
    pRun.seconds(t + 2.5);
  }
}

// True means that the button was there and its tap was scheduled; the screen that follows is not
// checked.
bool continueFromVictory(GameRun& pRun) {
  pRun.seconds(3.2);
  if (!pRun.shown(VICTORY_CONTINUE_BUTTON)) {
    ADD_FAILURE() << "no continue button on the victory panel";
    return false;
  }
  pRun.schedule(std::string("at 0.05 tap @") + VICTORY_CONTINUE_BUTTON + "\n");
  // Continuing plays the hidden video first, which holds the screen while it runs.
  pRun.seconds(1.0 + game::SDKInterfaceDefault::SIMULATED_AD_SECONDS);
  return true;
}

// Failures are added with ADD_FAILURE because gtest's ASSERT macros return without a value, which
// a function returning bool cannot do.
bool openFirstGallery(GameRun& pRun, const std::string& pGroupButton) {
  game::ScreensManager* screens = pRun.scene().screens;
  if (!pRun.shown("Canvas/TitleScreen")) {
    pRun.tap("Canvas/LaunchScreen", 0.8);
    if (!pRun.shown("Canvas/TitleScreen")) {
      ADD_FAILURE() << "the title menu did not show";
      return false;
    }
  }
  pRun.tap("Canvas/TitleScreen/Area/ClassicButtons/" + pGroupButton, 1.5);
  if (screens->levelSelectionMenu->activeInHierarchy()) return true;  // a one-gallery group
  if (!screens->galleryMenu->activeInHierarchy()) {
    ADD_FAILURE() << pGroupButton << " opened no gallery";
    return false;
  }
  game::ButtonGallery* first = nullptr;
  // Galleries that are not usable are passed over, so the one opened need not be the first in the
  // menu.
  for (auto* g : screens->galleryMenu->getComponentsInChildren<game::ButtonGallery>())
    if (first == nullptr && g->isUsable()) first = g;
  if (first == nullptr) {
    ADD_FAILURE() << pGroupButton << ": no usable gallery";
    return false;
  }
  first->button->press();
  pRun.seconds(1.0);
  if (!screens->levelSelectionMenu->activeInHierarchy()) {
    ADD_FAILURE() << pGroupButton << ": the gallery opened no level selection";
    return false;
  }
  return true;
}

// The level selection must already be open, as openFirstGallery leaves it.
const game::PaintingStructClass* launchFirstPaintingLevel(GameRun& pRun) {
  game::ScreensManager* screens = pRun.scene().screens;
  auto* selection = screens->levelSelectionMenu->getComponent<game::LevelSelection>();
  game::Painting* painting = nullptr;
  for (auto* p : screens->levelSelectionMenu->getComponentsInChildren<game::Painting>())
    if (painting == nullptr && p->paintingStruct != nullptr) painting = p;
  if (selection == nullptr || painting == nullptr) {
    ADD_FAILURE() << "no painting on the level selection";
    return nullptr;
  }
  // The entry is destroyed when the level starts; its painting record lives on in the catalogue.
  const game::PaintingStructClass* launched = painting->paintingStruct;
  selection->ToggleSelectedLevel(painting, 0);
  pRun.seconds(1.0);
  return launched;
}

}  // namespace gridora_test
