// The ways through the game the scenario tests share: painting the level on the board to its
// solution, leaving the victory, opening a painting group's gallery and its painting's level.
#pragma once

#include <string>

#include "tests/support/GameRun.h"

namespace game {
struct PaintingStructClass;
}

namespace gridora_test {

inline constexpr const char* VICTORY_CONTINUE_BUTTON = "Canvas/PlayScreen/WinInfoPanel/Panel/Continue_Bt";

// The pencils grow in one after the other when a level starts; a touch needs them full size.
void waitForPencils(GameRun& pRun);
// The script that paints the level on the board to its solution, starting at pStart: each
// pencil, then its cells (at most pMaxCells cells when that is not negative). It first waits
// for the pencils.
std::string solutionScript(GameRun& pRun, double pStart, int pMaxCells = -1);
// When the script's last step is played.
double scriptLength(const std::string& pScript);
// Paints the level on the board to its solution and waits for the victory (a second after the
// last cell).
void paintSolution(GameRun& pRun);
// From the victory panel: its continue button shows after three seconds. False when it did not.
bool continueFromVictory(GameRun& pRun);

// From the title, the group's button ("BasicButton", "YearsButton", ...) and the first usable
// gallery, to the level selection. False (with the step that failed logged) when it did not.
bool openFirstGallery(GameRun& pRun, const std::string& pGroupButton = "BasicButton");
// The level selection's first painting with a record, its first level started; its painting,
// or null.
const game::PaintingStructClass* launchFirstPaintingLevel(GameRun& pRun);

}  // namespace gridora_test
