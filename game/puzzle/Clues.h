// The clue model: for every line and every column, one value per palette colour holding the number
// of cells of that colour, plus 100 when those cells (at least two) form one unbroken run.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/puzzle/LevelStructClass.h"

namespace game {

inline constexpr int GROUPED_CLUE_OFFSET = 100;

constexpr bool isGroupedClue(int pValue) { return pValue >= GROUPED_CLUE_OFFSET + 1; }
constexpr int clueDisplayValue(int pValue) { return isGroupedClue(pValue) ? pValue - GROUPED_CLUE_OFFSET : pValue; }
constexpr int clueCount(int pValue) { return clueDisplayValue(pValue); }

// Values of one line (or column) given as its cells in order; a cell of -1 (empty) holds no colour
// and breaks runs. The same encoding serves the clues of a solved line and the current values of a
// line in play, so a colour is satisfied exactly when the two values are equal.
std::vector<std::int32_t> lineValues(std::span<const int> pCells, int pColorCount);

// Clue values of a whole grid: lines[y][k] and columns[x][k].
struct LevelClues {
  int lineCount = 0;
  int columnCount = 0;
  int colorCount = 0;
  std::vector<std::vector<std::int32_t>> lines;
  std::vector<std::vector<std::int32_t>> columns;
  bool operator==(const LevelClues&) const = default;
};

// Clues of a grid of row-major cells (-1 for empty cells, as in play).
LevelClues computeClues(const std::vector<int>& pCells, int pColumns, int pColorCount);

// Clues of a level's solution; characters beyond lines x columns are not read, and a character
// that is not a digit counts as no colour.
LevelClues computeLevelClues(const LevelStructClass& pLevel);

// Outcome of comparing a line's clues with its current values.
enum class ClueListState : std::int32_t {
  Incomplete = -1,
  Satisfied = 0,
  Exceeded = 1,
};

struct ClueComparison {
  ClueListState state = ClueListState::Incomplete;
  std::vector<bool> satisfied;  // one per clue: current value equals the clue
};

// Compares clue values with current values position by position. A plain clue n is exceeded by
// any other value whose count reaches n; a grouped clue only by a value at or above it (one run
// longer than the clue). When there are more clues than values the comparison stops early and
// the list is not satisfied.
ClueComparison compareClues(std::span<const std::int32_t> pClues, std::span<const std::int32_t> pValues);

}  // namespace game
