// Repair of a quantised grid until its clues have exactly one solution that line reasoning alone
// finds: a few cells change colour, each time the change that helps the solver most and, among
// equally helpful ones, alters the picture least.
#pragma once

#include <vector>

#include "tools/levels/Import.h"
#include "tools/levels/Solver.h"

namespace levels {

struct CellEdit {
  int cell = 0;
  int from = 0;
  int to = 0;
  float cost = 0;  // part of the cell's picture the new colour misses, minus that of the old one
};

struct RepairOptions {
  int maxEdits = 30;
  // Among the open cells, how many are tried per step (the ones nearest the unresolved area's
  // edge first); 0 tries them all.
  int maxCandidateCells = 0;
};

struct RepairResult {
  bool ok = false;            // unique and line-solvable
  std::vector<CellEdit> edits;
  int undeterminedBefore = 0; // open cells after line reasoning on the picture as imported
  Propagation final;
};

// Changes pGrid.cells in place. Colours are taken only from the grid's palette.
RepairResult repairGrid(QuantisedGrid& pGrid, const RepairOptions& pOptions = {});

}  // namespace levels
