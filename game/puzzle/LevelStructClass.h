// One level (one tile of a painting): id, palette, background colour, column count and the slot
// string holding every cell's correct colour. Plain data shared by the game and the level tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzle/Color.h"
#include "game/puzzle/LevelSize.h"

namespace game {

// Id of the fixed level of the timed random mode.
inline constexpr std::int32_t RANDOM_PRO_LEVEL_ID = 999999999;

struct LevelStructClass {
  std::int32_t id = 0;
  std::vector<Color> colors;  // the palette; position = colour index
  Color backgroundColor = Color::white();
  std::int16_t numberOfColumns = 0;
  std::string slots;

  bool operator==(const LevelStructClass&) const = default;

  int getNumberOfLines() const;
  int getNumberOfColumns() const { return numberOfColumns; }
  int getCellCount() const { return getNumberOfLines() * getNumberOfColumns(); }
  LEVEL_SIZE getLevelSize() const { return game::getLevelSize(getNumberOfLines(), getNumberOfColumns()); }
  // The correct colour index of a cell, or -1 when out of the grid or not a digit.
  int getSlot(int pLine, int pColumn) const;

  // True when the level can be built: at least one column and line, a palette of 1 to 9 colours,
  // a slot string of exactly lines x columns digits that all index the palette. On failure
  // pError (when given) receives the reason.
  bool isPlayable(std::string* pError = nullptr) const;
  // Why the board cannot build this level, or empty when it can: the board's own rule, which
  // every downloaded level meets before it is installed. Characters beyond lines x columns
  // are not read, so only the cells of the grid are checked.
  std::string boardProblem() const;
};

}  // namespace game
