// Greedy repair: evaluate single-cell changes on the cells line reasoning leaves open and keep
// the best one, until nothing stays open.
#include "tools/levels/Repair.h"

#include <bit>
#include <limits>

namespace levels {

// Changes one cell at a time until line reasoning settles the whole grid. Each round takes cells
// the last propagation left open, tries other colours there by rebuilding the puzzle from the
// altered cells and propagating from scratch, and commits the trial with the fewest open cells,
// the lower cost breaking ties. The committed grid is propagated again and feeds the next round.
// The result is ok once the grid is solved; it stays not ok when maxEdits is reached or no
// candidate is left, and the edits made so far remain in pGrid.
RepairResult repairGrid(QuantisedGrid& pGrid, const RepairOptions& pOptions) {
  RepairResult result;
  thread_local LineSolver solver;
  const int K = static_cast<int>(pGrid.palette.size());
  const int W = pGrid.columns, H = pGrid.lines;
  auto run = [&](const std::vector<int>& cells) { return propagate(puzzleFromCells(cells, W, K), solver); };

  Propagation current = run(pGrid.cells);
  result.undeterminedBefore = current.undetermined;
  std::vector<char> touched(pGrid.cells.size(), 0);
  while (!current.solved) {
    if (static_cast<int>(result.edits.size()) >= pOptions.maxEdits) {
      result.final = current;
      return result;
    }
    struct Best {
      int cell = -1, color = -1, open = std::numeric_limits<int>::max();
      float cost = std::numeric_limits<float>::max();
    } best;
    std::vector<int> cells = pGrid.cells;
    int tried = 0;
    for (int cell = 0; cell < W * H; ++cell) {
      const Domain d = current.cells[static_cast<std::size_t>(cell)];
      if (std::popcount(static_cast<unsigned>(d)) <= 1 || touched[static_cast<std::size_t>(cell)]) continue;
      if (pOptions.maxCandidateCells > 0 && tried >= pOptions.maxCandidateCells) break;
      ++tried;
      // Colours still possible in the cell, and those of its neighbours.
      Domain options = d;
      const int x = cell % W, y = cell / W;
      if (x > 0) options |= static_cast<Domain>(1u << cells[static_cast<std::size_t>(cell - 1)]);
      if (x + 1 < W) options |= static_cast<Domain>(1u << cells[static_cast<std::size_t>(cell + 1)]);
      if (y > 0) options |= static_cast<Domain>(1u << cells[static_cast<std::size_t>(cell - W)]);
      if (y + 1 < H) options |= static_cast<Domain>(1u << cells[static_cast<std::size_t>(cell + W)]);
      const int from = cells[static_cast<std::size_t>(cell)];
      // The cell's present colour would only repeat the current grid, so it is not worth a
      // propagation.
      options &= static_cast<Domain>(~(1u << from));
      while (options) {
        const int k = std::countr_zero(options);
        options &= static_cast<Domain>(options - 1);
        cells[static_cast<std::size_t>(cell)] = k;
        const Propagation trial = run(cells);
        // Put the old colour back so that each trial differs from pGrid in one cell only.
        cells[static_cast<std::size_t>(cell)] = from;
        const float cost = pGrid.cost(cell, k) - pGrid.cost(cell, from);
        if (trial.undetermined < best.open || (trial.undetermined == best.open && cost < best.cost)) {
          // The best trial is committed even when it opens no fewer cells than before; touched and
          // maxEdits bound the rounds.
          best = {cell, k, trial.undetermined, cost};
        }
      }
    }
    if (best.cell < 0) {
      result.final = current;
      return result;
    }
    result.edits.push_back({best.cell, pGrid.cells[static_cast<std::size_t>(best.cell)], best.color, best.cost});
    pGrid.cells[static_cast<std::size_t>(best.cell)] = best.color;
    touched[static_cast<std::size_t>(best.cell)] = 1;  // never undo an edit, so the loop ends
    current = run(pGrid.cells);
  }
  result.ok = true;
  result.final = current;
  return result;
}

}  // namespace levels
