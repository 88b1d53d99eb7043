// Clue computation and comparison for lines and columns.
#include "game/puzzle/Clues.h"

namespace game {

// Works in two passes: counts per colour first, then the grouping offset. With two colours, cells
// 0 0 0 1 give 103 and 1, while 0 0 1 0 give 3 and 1, because the first run of colour 0 holds only
// two of its three cells.
std::vector<std::int32_t> lineValues(std::span<const int> pCells, int pColorCount) {
  std::vector<std::int32_t> values(static_cast<std::size_t>(pColorCount > 0 ? pColorCount : 0), 0);
  for (int c : pCells)
    if (c >= 0 && c < pColorCount) ++values[static_cast<std::size_t>(c)];
  for (int k = 0; k < pColorCount; ++k) {
    const std::int32_t n = values[static_cast<std::size_t>(k)];
    if (n <= 1) continue;
    // Length of the first run of k: the colour is grouped when that run holds all its cells.
    std::int32_t run = 0;
    bool inRun = false;
    for (int c : pCells) {
      if (c == k) {
        ++run;
        inRun = true;
      } else if (inRun) {
        // A later run of the same colour need not be measured: its existence already makes the
        // first run shorter than n.
        break;
      }
    }
    if (run == n) values[static_cast<std::size_t>(k)] = n + GROUPED_CLUE_OFFSET;
  }
  return values;
}

LevelClues computeClues(const std::vector<int>& pCells, int pColumns, int pColorCount) {
  LevelClues clues;
  if (pColumns <= 0) return clues;
  // Integer division drops an incomplete last row, so the slices below stay inside pCells.
  const int lines = static_cast<int>(pCells.size() / static_cast<std::size_t>(pColumns));
  clues.lineCount = lines;
  clues.columnCount = pColumns;
  clues.colorCount = pColorCount;
  std::vector<int> buffer;
  for (int y = 0; y < lines; ++y) {
    buffer.assign(pCells.begin() + y * pColumns, pCells.begin() + (y + 1) * pColumns);
    clues.lines.push_back(lineValues(buffer, pColorCount));
  }
  for (int x = 0; x < pColumns; ++x) {
    buffer.clear();
    for (int y = 0; y < lines; ++y) buffer.push_back(pCells[static_cast<std::size_t>(y * pColumns + x)]);
    clues.columns.push_back(lineValues(buffer, pColorCount));
  }
  return clues;
}

LevelClues computeLevelClues(const LevelStructClass& pLevel) {
  const int columns = pLevel.numberOfColumns;
  const int lines = pLevel.getNumberOfLines();
  std::vector<int> cells(static_cast<std::size_t>(lines > 0 ? lines * columns : 0));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const char c = pLevel.slots[i];
    // A digit at or beyond the palette size is kept here; lineValues then leaves it uncounted,
    // though it still breaks runs.
    cells[i] = (c >= '0' && c <= '9') ? c - '0' : -1;
  }
  return computeClues(cells, columns, static_cast<int>(pLevel.colors.size()));
}

ClueComparison compareClues(std::span<const std::int32_t> pClues, std::span<const std::int32_t> pValues) {
  ClueComparison result;
  result.satisfied.assign(pClues.size(), false);
  std::size_t satisfiedCount = 0;
  bool exceeded = false;
  // Stops at the shorter list; clues left without a value stay unsatisfied.
  for (std::size_t j = 0; j < pClues.size() && j < pValues.size(); ++j) {
    const std::int32_t n = pClues[j];
    const std::int32_t v = pValues[j];
    if (v == n) {
      result.satisfied[j] = true;
      ++satisfiedCount;
    } else if (v % GROUPED_CLUE_OFFSET >= n || (isGroupedClue(n) && v >= n)) {
      // Clue 3 is exceeded by 4 or 103 but not by 102; clue 103 is exceeded by 104, while a
      // scattered 3 or 4 leaves it incomplete.
      exceeded = true;
    }
  }
  // An empty clue list counts as satisfied, since zero matches equal zero clues.
  if (satisfiedCount == pClues.size()) result.state = ClueListState::Satisfied;
  else if (exceeded) result.state = ClueListState::Exceeded;
  else result.state = ClueListState::Incomplete;
  return result;
}

}  // namespace game
