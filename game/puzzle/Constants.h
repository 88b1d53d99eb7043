// Game-wide constants of the puzzle: the empty-cell digit of saved grids and the board shapes.
#pragma once

#include "game/puzzle/LevelSize.h"
#include "game/puzzle/SlotString.h"

namespace game {

struct Constants {
  static constexpr int COLOR_EMPTY_INTEGER_FOR_SAVE = game::COLOR_EMPTY_INTEGER_FOR_SAVE;
  static constexpr LEVEL_SIZE getLevelSize(int pLine, int pColumn) { return game::getLevelSize(pLine, pColumn); }
};

}  // namespace game
