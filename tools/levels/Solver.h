// Exact solver for the clue model: line reasoning over per-cell colour sets (bitmasks), then
// search, stopping once two solutions are found. Every cell of a solution holds a colour.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/levels/Puzzle.h"

namespace levels {

using Domain = std::uint16_t;  // bit k set: colour k still possible in the cell

// Every colour that can still stand in each cell of one line under its clue, given the current
// sets. Exact: a colour survives only when some filling of the whole line uses it there.
// Returns false when no filling exists. Reuses its memory between calls; not thread-safe, so
// keep one per thread.
class LineSolver {
 public:
  bool solve(const LineClue& pClue, int pColors, int pLength, Domain* pCells);

 private:
  bool expand(int pPos, std::uint64_t pState);
  bool lookup(std::uint64_t pKey, bool& pValue) const;
  void store(std::uint64_t pKey, bool pValue);

  const LineClue* clue_ = nullptr;
  int colors_ = 0;
  int length_ = 0;
  Domain cells_[MAX_SIDE] = {};
  Domain possible_[MAX_SIDE] = {};
  std::uint8_t suffix_[MAX_COLORS][MAX_SIDE + 1] = {};
  std::uint8_t reach_[MAX_COLORS][MAX_SIDE + 1] = {};
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> stamps_;
  std::vector<std::uint8_t> values_;
  std::uint32_t stamp_ = 0;
  std::size_t used_ = 0;
};

struct Propagation {
  bool contradiction = false;
  bool solved = false;       // every cell holds one colour
  int passes = 0;            // rounds over the lines changed in the round before
  long lineSolves = 0;
  int undetermined = 0;      // cells with more than one colour left
  std::vector<Domain> cells;
};

// Line reasoning alone from every colour possible everywhere.
Propagation propagate(const Puzzle& pPuzzle, LineSolver& pSolver);

struct SolveOptions {
  int maxSolutions = 2;
  long nodeLimit = 2'000'000;  // search nodes before giving up (the answer is then incomplete)
};

struct SolveResult {
  int solutionCount = 0;                     // 0, 1, or maxSolutions meaning "that many or more"
  std::vector<std::vector<int>> solutions;   // colour index per cell, row-major
  bool lineSolvable = false;                 // line reasoning alone fixed every cell
  bool aborted = false;                      // node limit reached; the count is a lower bound
  int linePasses = 0;                        // passes of line reasoning from the start
  int undeterminedAfterLines = 0;
  long lineSolves = 0;
  long searchNodes = 0;
  std::vector<Domain> afterLines;            // the cell sets once line reasoning stalled
};

SolveResult solvePuzzle(const Puzzle& pPuzzle, const SolveOptions& pOptions = {});

// True when pCells (one colour per cell) satisfies every clue.
bool satisfies(const Puzzle& pPuzzle, const std::vector<int>& pCells);

}  // namespace levels
