// Line solver by memoised search over cell positions, grid propagation and search.
#include "tools/levels/Solver.h"

#include <bit>

namespace levels {
namespace {

// Per-colour part of a line state: cells used so far (4 bits) and runs seen (2 bits: none, one,
// two or more). The colour of the last cell sits above the nine colour fields.
constexpr int FIELD_BITS = 6;
// Nine fields of 6 bits put this at 54, so the last colour takes bits 54 to 57 and a whole state
// fits in 64 bits.
constexpr int LAST_SHIFT = FIELD_BITS * MAX_COLORS;
// Colour indices stay below nine, so 15 can mark the start of a line, where no cell has been
// filled yet.
constexpr std::uint64_t LAST_NONE = 15;

inline int usedOf(std::uint64_t s, int k) { return static_cast<int>((s >> (k * FIELD_BITS)) & 15u); }
inline int runsOf(std::uint64_t s, int k) { return static_cast<int>((s >> (k * FIELD_BITS + 4)) & 3u); }
inline int lastOf(std::uint64_t s) { return static_cast<int>((s >> LAST_SHIFT) & 15u); }

// Replaces the field of colour k and makes k the last colour. For k = 2, used = 3 and runs = 1 the
// value 3 + 16 = 19 goes into bits 12 to 17. A count above 15 would spill into the runs bits.
inline std::uint64_t withColor(std::uint64_t s, int k, int used, int runs) {
  const std::uint64_t mask = std::uint64_t{63} << (k * FIELD_BITS);
  s &= ~mask;
  s |= (static_cast<std::uint64_t>(used) | (static_cast<std::uint64_t>(runs) << 4)) << (k * FIELD_BITS);
  s &= ~(std::uint64_t{15} << LAST_SHIFT);
  s |= static_cast<std::uint64_t>(k) << LAST_SHIFT;
  return s;
}

// The table index takes only the low bits, so the high fields are folded down; otherwise states
// that differ only in later colours would share a slot.
inline std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

}  // namespace

// Linear probing in which a slot with an outdated stamp counts as empty. The loop ends because
// store keeps at least half of the slots free. The mask needs a power-of-two size, which 1024 and
// doubling provide.
bool LineSolver::lookup(std::uint64_t pKey, bool& pValue) const {
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t i = mix(pKey) & mask;; i = (i + 1) & mask) {
    if (stamps_[i] != stamp_) return false;
    if (keys_[i] == pKey) {
      pValue = values_[i] != 0;
      return true;
    }
  }
}

void LineSolver::store(std::uint64_t pKey, bool pValue) {
  if ((used_ + 1) * 2 > keys_.size()) {
    // Grow and re-insert the live entries.
    std::vector<std::uint64_t> oldKeys = std::move(keys_);
    std::vector<std::uint32_t> oldStamps = std::move(stamps_);
    std::vector<std::uint8_t> oldValues = std::move(values_);
    keys_.assign(oldKeys.size() * 2, 0);
    stamps_.assign(oldKeys.size() * 2, 0);
    values_.assign(oldKeys.size() * 2, 0);
    // The new stamps are all 0, so numbering can restart at 1. Only entries of the current line
    // are carried over, and they fill at most a quarter of the doubled table, so the nested calls
    // do not grow it again.
    const std::uint32_t live = stamp_;
    stamp_ = 1;
    used_ = 0;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
      if (oldStamps[i] == live) store(oldKeys[i], oldValues[i] != 0);
  }
  const std::size_t mask = keys_.size() - 1;
  std::size_t i = mix(pKey) & mask;
  while (stamps_[i] == stamp_ && keys_[i] != pKey) i = (i + 1) & mask;
  if (stamps_[i] != stamp_) ++used_;
  keys_[i] = pKey;
  stamps_[i] = stamp_;
  values_[i] = pValue ? 1 : 0;
}

// Tells whether the cells from pPos on can be completed from pState. The position need not be in
// the key, because the used counts in the state add up to it. A memo hit may return at once, since
// the first visit already recorded the colours possible further along.
bool LineSolver::expand(int pPos, std::uint64_t pState) {
  // No colour ever exceeds its count, so if the counts add up to the line length, all of them are
  // met exactly here. The counts themselves are not checked again.
  if (pPos == length_) return true;
  bool known = false;
  if (lookup(pState, known)) return known;

  const LineClue& clue = *clue_;
  bool feasible = true;
  // Every colour's remaining cells must still fit in the cells left that allow it.
  for (int k = 0; k < colors_ && feasible; ++k)
    if (clue.count[k] - usedOf(pState, k) > suffix_[k][pPos]) feasible = false;

  const int last = lastOf(pState);
  bool any = false;
  if (feasible) {
    // A grouped run that has started must go on until it holds all its cells.
    int forced = -1;
    if (last != static_cast<int>(LAST_NONE) && clue.grouped[last] && usedOf(pState, last) < clue.count[last])
      forced = last;
    Domain options = cells_[pPos];
    // If the cell does not allow the forced colour, no option remains and the state fails.
    if (forced >= 0) options &= static_cast<Domain>(1u << forced);
    while (options) {
      const int k = std::countr_zero(options);
      options &= static_cast<Domain>(options - 1);
      const int used = usedOf(pState, k);
      const int count = clue.count[k];
      if (used >= count) continue;
      int runs = runsOf(pState, k);
      if (clue.grouped[k]) {
        if (runs == 0) {
          if (reach_[k][pPos] < count) continue;  // the whole run must fit from here
          runs = 1;
        } else if (last != k) {
          continue;  // the one run is over
        }
      } else {
        // With count 3, two adjacent cells give used 2 and runs 1. A third cell right beside them
        // keeps runs at 1 and is refused below; one placed after another colour makes runs 2 and
        // is accepted.
        if (runs == 0) runs = 1;
        else if (last != k && runs == 1) runs = 2;
        // A colour that must not form one run cannot end with all its cells in one run.
        if (count >= 2 && used + 1 == count && runs == 1) continue;
      }
      const std::uint64_t next = withColor(pState, k, used + 1, runs);
      if (expand(pPos + 1, next)) {
        // The way to this state is legal and the rest can be completed, so a whole filling uses k
        // here. The loop goes on after a success because every surviving colour must be marked.
        possible_[pPos] |= static_cast<Domain>(1u << k);
        any = true;
      }
    }
  }
  store(pState, any);
  return any;
}

// Narrows pCells in place, but leaves it untouched when it returns false. The length must not
// exceed MAX_SIDE, the size of the member arrays.
bool LineSolver::solve(const LineClue& pClue, int pColors, int pLength, Domain* pCells) {
  clue_ = &pClue;
  colors_ = pColors;
  length_ = pLength;
  Domain present = 0;
  for (int k = 0; k < pColors; ++k)
    if (pClue.count[k] > 0) present |= static_cast<Domain>(1u << k);
  for (int i = 0; i < pLength; ++i) {
    cells_[i] = pCells[i] & present;
    possible_[i] = 0;
    if (!cells_[i]) return false;
  }
  // Filled from the right: suffix_ counts all cells from i on that allow k, reach_ only the
  // unbroken stretch starting at i. Allowed cells 1, 1, 0, 1 give suffix 3, 2, 1, 1 and reach 2,
  // 1, 0, 1.
  for (int k = 0; k < pColors; ++k) {
    suffix_[k][pLength] = 0;
    reach_[k][pLength] = 0;
    for (int i = pLength - 1; i >= 0; --i) {
      const bool allowed = (cells_[i] >> k) & 1u;
      suffix_[k][i] = static_cast<std::uint8_t>(suffix_[k][i + 1] + (allowed ? 1 : 0));
      reach_[k][i] = allowed ? static_cast<std::uint8_t>(reach_[k][i + 1] + 1) : 0;
    }
  }
  if (keys_.empty()) {
    keys_.assign(1024, 0);
    stamps_.assign(1024, 0);
    values_.assign(1024, 0);
  }
  // Memo entries hold for one clue and one set of cells only. A new stamp discards them all
  // without touching the table; when the stamp wraps to 0, old stamps must be cleared, or stale
  // entries could look current.
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
  used_ = 0;
  const std::uint64_t start = LAST_NONE << LAST_SHIFT;
  if (!expand(0, start)) return false;
  for (int i = 0; i < pLength; ++i) pCells[i] = possible_[i];
  return true;
}

namespace {

// Line reasoning from a given state. pDirty lists lines (rows 0..H-1, columns H..H+W-1) whose
// cells changed; returns false on a contradiction.
bool runLines(const Puzzle& p, LineSolver& solver, std::vector<Domain>& cells, std::vector<char>& dirty,
              int& passes, long& solves) {
  const int H = p.lines, W = p.columns;
  std::vector<char> next(dirty.size(), 0);
  Domain buffer[MAX_SIDE];
  for (;;) {
    bool anyDirty = false;
    for (char d : dirty) anyDirty |= d != 0;
    // Solving a line only removes colours, so changes run out and the loop reaches a state where
    // no line can narrow further.
    if (!anyDirty) return true;
    ++passes;
    std::fill(next.begin(), next.end(), 0);
    for (int line = 0; line < H + W; ++line) {
      if (!dirty[static_cast<std::size_t>(line)]) continue;
      ++solves;
      if (line < H) {
        const int y = line;
        for (int x = 0; x < W; ++x) buffer[x] = cells[static_cast<std::size_t>(y * W + x)];
        if (!solver.solve(p.rowClues[static_cast<std::size_t>(y)], p.colors, W, buffer)) return false;
        for (int x = 0; x < W; ++x) {
          Domain& c = cells[static_cast<std::size_t>(y * W + x)];
          if (c != buffer[x]) {
            c = buffer[x];
            dirty[static_cast<std::size_t>(H + x)] = 1;  // the columns come later in this pass
          }
        }
      } else {
        const int x = line - H;
        for (int y = 0; y < H; ++y) buffer[y] = cells[static_cast<std::size_t>(y * W + x)];
        if (!solver.solve(p.columnClues[static_cast<std::size_t>(x)], p.colors, H, buffer)) return false;
        for (int y = 0; y < H; ++y) {
          Domain& c = cells[static_cast<std::size_t>(y * W + x)];
          if (c != buffer[y]) {
            c = buffer[y];
            // The rows of this pass are already done, so a change made by a column waits for the
            // next one.
            next[static_cast<std::size_t>(y)] = 1;
          }
        }
      }
      dirty[static_cast<std::size_t>(line)] = 0;
    }
    dirty.swap(next);
  }
}

int countUndetermined(const std::vector<Domain>& cells) {
  int n = 0;
  for (Domain d : cells) n += std::popcount(static_cast<unsigned>(d)) > 1 ? 1 : 0;
  return n;
}

// Depth-first search in which descend picks a cell, or records a solution when none is open, and
// run tries the colours of that cell. Both share result, whose counters also decide when to stop.
struct Search {
  const Puzzle& p;
  const SolveOptions& options;
  LineSolver& solver;
  SolveResult& result;

  void run(std::vector<Domain> cells, int cell) {
    if (result.solutionCount >= options.maxSolutions || result.aborted) return;
    const int H = p.lines, W = p.columns;
    Domain options_ = cells[static_cast<std::size_t>(cell)];
    while (options_) {
      if (result.solutionCount >= options.maxSolutions) return;
      // Each colour tried is one node. The counter stays above the limit, so the outer loops stop
      // as well while the recursion unwinds.
      if (++result.searchNodes > options.nodeLimit) {
        result.aborted = true;
        return;
      }
      const int k = std::countr_zero(options_);
      options_ &= static_cast<Domain>(options_ - 1);
      std::vector<Domain> branch = cells;
      branch[static_cast<std::size_t>(cell)] = static_cast<Domain>(1u << k);
      std::vector<char> dirty(static_cast<std::size_t>(H + W), 0);
      // All other lines were already settled before this choice, so only the cell's own row and
      // column need solving again. With W = 5, cell 13 marks row 2 and column 3.
      dirty[static_cast<std::size_t>(cell / W)] = 1;
      dirty[static_cast<std::size_t>(H + cell % W)] = 1;
      int passes = 0;
      if (!runLines(p, solver, branch, dirty, passes, result.lineSolves)) continue;
      descend(std::move(branch));
    }
  }

  void descend(std::vector<Domain> cells) {
    // Branch on the open cell with the fewest colours left.
    int best = -1, bestCount = 99;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const int n = std::popcount(static_cast<unsigned>(cells[i]));
      if (n > 1 && n < bestCount) {
        best = static_cast<int>(i);
        bestCount = n;
        // Two is the fewest an open cell can have, so no better one can follow.
        if (n == 2) break;
      }
    }
    if (best < 0) {
      std::vector<int> solution(cells.size());
      for (std::size_t i = 0; i < cells.size(); ++i) solution[i] = std::countr_zero(static_cast<unsigned>(cells[i]));
      ++result.solutionCount;
      result.solutions.push_back(std::move(solution));
      return;
    }
    run(std::move(cells), best);
  }
};

}  // namespace

Propagation propagate(const Puzzle& pPuzzle, LineSolver& pSolver) {
  Propagation out;
  // One bit per colour: 3 colours give binary 111.
  const Domain all = static_cast<Domain>((1u << pPuzzle.colors) - 1);
  out.cells.assign(static_cast<std::size_t>(pPuzzle.cellCount()), all);
  std::vector<char> dirty(static_cast<std::size_t>(pPuzzle.lines + pPuzzle.columns), 1);
  out.contradiction = !runLines(pPuzzle, pSolver, out.cells, dirty, out.passes, out.lineSolves);
  // After a contradiction the sets are only partly narrowed, so no open cells are counted.
  out.undetermined = out.contradiction ? 0 : countUndetermined(out.cells);
  out.solved = !out.contradiction && out.undetermined == 0;
  return out;
}

SolveResult solvePuzzle(const Puzzle& pPuzzle, const SolveOptions& pOptions) {
  SolveResult result;
  thread_local LineSolver solver;
  Propagation root = propagate(pPuzzle, solver);
  result.linePasses = root.passes;
  result.lineSolves = root.lineSolves;
  if (root.contradiction) return result;
  result.undeterminedAfterLines = root.undetermined;
  result.lineSolvable = root.solved;
  // Copied before the search takes the sets over below. If they are all single colours, descend
  // records that solution without spending a node.
  result.afterLines = root.cells;
  Search search{pPuzzle, pOptions, solver, result};
  search.descend(std::move(root.cells));
  return result;
}

// Rebuilds the clues from the cells and compares them, independently of the line solver. Size and
// colour range are checked first, so puzzleFromCells only gets a full grid of valid colours.
bool satisfies(const Puzzle& pPuzzle, const std::vector<int>& pCells) {
  if (pCells.size() != static_cast<std::size_t>(pPuzzle.cellCount())) return false;
  for (int c : pCells)
    if (c < 0 || c >= pPuzzle.colors) return false;
  const Puzzle again = puzzleFromCells(pCells, pPuzzle.columns, pPuzzle.colors);
  return again.rowClues == pPuzzle.rowClues && again.columnClues == pPuzzle.columnClues;
}

}  // namespace levels
