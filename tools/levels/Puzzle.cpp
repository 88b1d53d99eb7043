// Conversion from clue values to the solver's clue model.
#include "tools/levels/Puzzle.h"

namespace levels {
namespace {

// Turns clue values into per-colour counts and grouped flags, rejecting clues that cannot describe
// a full grid. The three entry points all end in puzzleFromClues, which checks the grid's size and
// palette before it converts each row and column here. Since each cell holds one colour, a line's
// counts must add up to its length: 4, 3 and 3 fill ten cells, 4, 3 and 2 do not.
bool convert(const std::vector<std::int32_t>& pValues, int pLength, LineClue& pOut, std::string* pError) {
  int sum = 0;
  for (std::size_t k = 0; k < pValues.size(); ++k) {
    const int v = pValues[k];
    const int count = game::clueCount(v);
    if (v < 0 || count > pLength) {
      if (pError) *pError = "clue value out of range: " + std::to_string(v);
      return false;
    }
    // The cast loses nothing: count is at most pLength, which the caller has limited to 15.
    pOut.count[k] = static_cast<std::uint8_t>(count);
    pOut.grouped[k] = game::isGroupedClue(v);
    sum += count;
  }
  if (sum != pLength) {
    if (pError) *pError = "clue counts do not fill the line";
    return false;
  }
  return true;
}

}  // namespace

bool puzzleFromClues(const game::LevelClues& pClues, Puzzle& pOut, std::string* pError) {
  if (pClues.lineCount <= 0 || pClues.columnCount <= 0 || pClues.lineCount > MAX_SIDE ||
      pClues.columnCount > MAX_SIDE) {
    if (pError) *pError = "grid must be 1 to 15 lines and columns";
    return false;
  }
  if (pClues.colorCount <= 0 || pClues.colorCount > MAX_COLORS) {
    if (pError) *pError = "palette must hold 1 to 9 colours";
    return false;
  }
  // Filled apart from pOut, so a clue that fails halfway leaves the caller's puzzle unchanged.
  Puzzle p;
  p.lines = pClues.lineCount;
  p.columns = pClues.columnCount;
  p.colors = pClues.colorCount;
  p.rowClues.resize(static_cast<std::size_t>(p.lines));
  p.columnClues.resize(static_cast<std::size_t>(p.columns));
  // A row is as long as there are columns, and a column as long as there are lines.
  for (int y = 0; y < p.lines; ++y)
    if (!convert(pClues.lines[static_cast<std::size_t>(y)], p.columns, p.rowClues[static_cast<std::size_t>(y)], pError))
      return false;
  for (int x = 0; x < p.columns; ++x)
    if (!convert(pClues.columns[static_cast<std::size_t>(x)], p.lines, p.columnClues[static_cast<std::size_t>(x)], pError))
      return false;
  pOut = std::move(p);
  return true;
}

bool puzzleFromLevel(const game::LevelStructClass& pLevel, Puzzle& pOut, std::string* pError) {
  std::string why;
  if (!pLevel.isPlayable(&why)) {
    if (pError) *pError = why;
    return false;
  }
  return puzzleFromClues(game::computeLevelClues(pLevel), pOut, pError);
}

// The result of the check is dropped: cells that fail it give an empty puzzle with 0 lines and
// columns.
Puzzle puzzleFromCells(const std::vector<int>& pCells, int pColumns, int pColors) {
  Puzzle p;
  puzzleFromClues(game::computeClues(pCells, pColumns, pColors), p);
  return p;
}

}  // namespace levels
