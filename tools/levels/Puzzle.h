// The clue model as the solver sees it: per line and column, per colour, a cell count and whether
// those cells form one run. Built from a level or from clue values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzle/Clues.h"
#include "game/puzzle/LevelStructClass.h"

namespace levels {

inline constexpr int MAX_COLORS = 9;
inline constexpr int MAX_SIDE = 15;

// Clues of one line or column.
struct LineClue {
  std::array<std::uint8_t, MAX_COLORS> count{};
  std::array<bool, MAX_COLORS> grouped{};
  bool operator==(const LineClue&) const = default;
};

struct Puzzle {
  int lines = 0;
  int columns = 0;
  int colors = 0;
  std::vector<LineClue> rowClues;     // one per line
  std::vector<LineClue> columnClues;  // one per column

  int cellCount() const { return lines * columns; }
};

// Fails (returns false, with a reason) when the grid is larger than 15 x 15, the palette has
// more than nine colours, or some line's counts do not add up to its length.
bool puzzleFromClues(const game::LevelClues& pClues, Puzzle& pOut, std::string* pError = nullptr);
bool puzzleFromLevel(const game::LevelStructClass& pLevel, Puzzle& pOut, std::string* pError = nullptr);
Puzzle puzzleFromCells(const std::vector<int>& pCells, int pColumns, int pColors);

}  // namespace levels
