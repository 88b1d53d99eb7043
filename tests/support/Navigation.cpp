// Shared ways through the game.
#include "tests/support/Navigation.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/Selectable.h"
#include "game/play/Game.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"
#include "game/puzzle/pencilToggleManager.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionPainting.h"
#include "game/screens/ScreensManager.h"
#include "game/services/SdkInterfaces.h"

namespace gridora_test {

void waitForPencils(GameRun& pRun) {
  const game::Board& board = *pRun.scene().game->board;
  auto in = [&board] {
    for (const game::pencilToggleManager* p : board.listOfTogglePencils)
      if (p->gameObject().transform().localScale.x < 0.999f) return false;
    return true;
  };
  for (int frame = 0; frame < 300 && !in(); ++frame) pRun.seconds(0.0);
}

std::string solutionScript(GameRun& pRun, double pStart, int pMaxCells) {
  waitForPencils(pRun);
  const game::Board& board = *pRun.scene().game->board;
  const game::LevelStructClass& level = board.currentLevel();
  std::ostringstream script;
  double t = pStart;
  int cells = 0;
  for (std::size_t colour = 0; colour < level.colors.size(); ++colour) {
    script << "at " << t << " tap @" << board.listOfTogglePencils[colour]->gameObject().path() << "\n";
    t += 0.15;
    for (int y = 0; y < level.getNumberOfLines(); ++y)
      for (int x = 0; x < level.numberOfColumns; ++x) {
        if (level.getSlot(y, x) != static_cast<int>(colour)) continue;
        if (pMaxCells >= 0 && cells >= pMaxCells) return script.str();
        script << "at " << t << " tap @" << board.getSlot(y, x)->gameObject().path() << "\n";
        t += 0.1;
        ++cells;
      }
  }
  return script.str();
}

double scriptLength(const std::string& pScript) {
  std::string error;
  auto parsed = engine::ui::InputScript::parse(pScript, error);
  return parsed ? parsed->endTime() : 0.0;
}

void paintSolution(GameRun& pRun) {
  const std::string script = solutionScript(pRun, 0.05);
  pRun.schedule(script);
  pRun.seconds(scriptLength(script) + 1.5);
  // A magic coin rolled onto a cell takes the tap meant for that cell: the cells still wrong
  // are painted again.
  game::Game* play = pRun.scene().game;
  for (int pass = 0; pass < 6 && play != nullptr && !play->gameIsOver && play->gameObject().activeInHierarchy(); ++pass) {
    const game::Board& board = *play->board;
    const game::LevelStructClass& level = board.currentLevel();
    const std::string grid = board.getSlotsInStrings();
    std::ostringstream again;
    double t = 0.05;
    for (std::size_t colour = 0; colour < level.colors.size(); ++colour) {
      bool pencil = false;
      for (int y = 0; y < level.getNumberOfLines(); ++y)
        for (int x = 0; x < level.numberOfColumns; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * level.numberOfColumns + x);
          if (level.getSlot(y, x) != static_cast<int>(colour) || (i < grid.size() && grid[i] == level.slots[i])) continue;
          if (!pencil) {
            again << "at " << t << " tap @" << board.listOfTogglePencils[colour]->gameObject().path() << "\n";
            t += 0.15;
            pencil = true;
          }
          again << "at " << t << " tap @" << board.getSlot(y, x)->gameObject().path() << "\n";
          t += 0.1;
        }
    }
    if (t <= 0.05) break;
    pRun.schedule(again.str());
    pRun.seconds(t + 2.5);
  }
}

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
