// CNF encoding: one colour per cell; exact counts per line and colour by a sequential counter;
// a grouped colour has no gap between two of its cells; a plain colour of two or more cells has
// no window of that many consecutive cells all of its colour.
#include "tools/levels/Cnf.h"

namespace levels {
namespace {

// Builds a formula whose models are the grids that satisfy a puzzle's clues. exportCnf reserves
// one variable per cell and colour, then Builder appends clauses, and counter variables above that
// block, to the same Cnf. The numbering cell * colours + k + 1 is repeated in exportCnf,
// Builder::line, blockingClause and solutionFromModel, so all four must change together. To count
// solutions, read a model with solutionFromModel, add its blockingClause and solve again.
constexpr int TRUE_LIT = 1 << 30;
// Stands for a known value while clauses are built; add removes both constants, so they stay out
// of the stored clauses as long as variable numbers remain below 1 << 30.
constexpr int FALSE_LIT = -(1 << 30);

struct Builder {
  Cnf& cnf;

  // cnf.variables must already cover the cell variables. For 4 cells and 2 colours those are 1 to
  // 8, and the first counter variable is 9.
  int fresh() { return ++cnf.variables; }

  // Adds a clause, simplifying the constant literals away.
  void add(std::vector<int> clause) {
    std::vector<int> kept;
    for (int lit : clause) {
      if (lit == TRUE_LIT) return;
      if (lit == FALSE_LIT) continue;
      kept.push_back(lit);
    }
    // If every literal was false, the empty clause is stored and makes the formula unsatisfiable.
    // A count larger than the line ends this way.
    cnf.clauses.push_back(std::move(kept));
  }

  // Needed for counter entries, which may be constants; cell variables and fresh ones can be
  // negated with a plain minus.
  static int neg(int lit) { return lit == TRUE_LIT ? FALSE_LIT : lit == FALSE_LIT ? TRUE_LIT : -lit; }

  // Exactly pCount of pVars are true.
  void exactly(const std::vector<int>& pVars, int pCount) {
    const int n = static_cast<int>(pVars.size());
    if (pCount == 0) {
      for (int v : pVars) add({-v});
      return;
    }
    if (pCount == n) {
      for (int v : pVars) add({v});
      return;
    }
    // s[j]: at least j of the first i variables are true, j = 0..pCount+1.
    std::vector<int> prev(static_cast<std::size_t>(pCount + 2), FALSE_LIT);
    prev[0] = TRUE_LIT;
    for (int i = 0; i < n; ++i) {
      std::vector<int> cur(prev.size(), FALSE_LIT);
      cur[0] = TRUE_LIT;
      const int x = pVars[static_cast<std::size_t>(i)];
      for (int j = 1; j <= pCount + 1; ++j) {
        if (j > i + 1) break;  // cannot have more true than seen
        const int s = fresh();
        cur[static_cast<std::size_t>(j)] = s;
        // The four clauses say that s equals prev[j] or (prev[j-1] and x). Both directions are
        // needed: they fix the counters from the cells, so one grid gives one model. For i = 0, j
        // = 1 they shrink to s equals x.
        add({neg(prev[static_cast<std::size_t>(j)]), s});
        add({neg(prev[static_cast<std::size_t>(j - 1)]), -x, s});
        add({-s, prev[static_cast<std::size_t>(j)], prev[static_cast<std::size_t>(j - 1)]});
        add({-s, prev[static_cast<std::size_t>(j)], x});
      }
      prev = std::move(cur);
    }
    // At least pCount and not pCount + 1, which is why the table has pCount + 2 entries.
    add({prev[static_cast<std::size_t>(pCount)]});
    add({neg(prev[static_cast<std::size_t>(pCount + 1)])});
  }

  void line(const std::vector<int>& pCellIndex, const LineClue& pClue, int pColors) {
    const int n = static_cast<int>(pCellIndex.size());
    for (int k = 0; k < pColors; ++k) {
      std::vector<int> vars;
      for (int cell : pCellIndex) vars.push_back(cell * pColors + k + 1);
      const int count = pClue.count[static_cast<std::size_t>(k)];
      exactly(vars, count);
      // A full line must skip the window rule, which would contradict its own count.
      if (count < 2 || count == n) continue;
      // For any a < b < c, colour at a and c forces it at b.
      if (pClue.grouped[static_cast<std::size_t>(k)]) {
        for (int a = 0; a < n; ++a)
          for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
              add({-vars[static_cast<std::size_t>(a)], vars[static_cast<std::size_t>(b)], -vars[static_cast<std::size_t>(c)]});
      } else {
        // With count 3 and 5 cells, windows start at 0, 1 and 2, and each must miss the colour
        // somewhere.
        for (int s = 0; s + count <= n; ++s) {
          std::vector<int> clause;
          for (int i = s; i < s + count; ++i) clause.push_back(-vars[static_cast<std::size_t>(i)]);
          add(std::move(clause));
        }
      }
    }
  }
};

}  // namespace

Cnf exportCnf(const Puzzle& pPuzzle) {
  Cnf cnf;
  const int K = pPuzzle.colors;
  // Set before Builder draws fresh variables, so cell variables stay first.
  cnf.variables = pPuzzle.cellCount() * K;
  cnf.cellVariables = cnf.variables;
  Builder b{cnf};
  for (int cell = 0; cell < pPuzzle.cellCount(); ++cell) {
    std::vector<int> atLeast;
    for (int k = 0; k < K; ++k) atLeast.push_back(cell * K + k + 1);
    b.add(atLeast);
    for (int a = 0; a < K; ++a)
      for (int c = a + 1; c < K; ++c) b.add({-(cell * K + a + 1), -(cell * K + c + 1)});
  }
  const int H = pPuzzle.lines, W = pPuzzle.columns;
  for (int y = 0; y < H; ++y) {
    std::vector<int> cells;
    for (int x = 0; x < W; ++x) cells.push_back(y * W + x);
    b.line(cells, pPuzzle.rowClues[static_cast<std::size_t>(y)], K);
  }
  for (int x = 0; x < W; ++x) {
    std::vector<int> cells;
    for (int y = 0; y < H; ++y) cells.push_back(y * W + x);
    b.line(cells, pPuzzle.columnClues[static_cast<std::size_t>(x)], K);
  }
  return cnf;
}

// Zero ends a clause, so variables start at 1.
std::string Cnf::toDimacs() const {
  std::string out = "p cnf " + std::to_string(variables) + " " + std::to_string(clauses.size()) + "\n";
  for (const auto& clause : clauses) {
    for (int lit : clause) {
      out += std::to_string(lit);
      out += ' ';
    }
    out += "0\n";
  }
  return out;
}

// Every cell needs a real colour: -1 would yield the previous cell's last variable. With 3
// colours, cell 2 holding colour 1 gives -(2 x 3 + 1 + 1) = -8.
std::vector<int> blockingClause(const Puzzle& pPuzzle, const std::vector<int>& pSolution) {
  std::vector<int> clause;
  for (std::size_t cell = 0; cell < pSolution.size(); ++cell)
    clause.push_back(-(static_cast<int>(cell) * pPuzzle.colors + pSolution[cell] + 1));
  return clause;
}

// A cell stays -1 when no variable of it is true or the model is too short.
std::vector<int> solutionFromModel(const Puzzle& pPuzzle, const std::vector<bool>& pModel) {
  std::vector<int> cells(static_cast<std::size_t>(pPuzzle.cellCount()), -1);
  for (int cell = 0; cell < pPuzzle.cellCount(); ++cell)
    for (int k = 0; k < pPuzzle.colors; ++k) {
      const std::size_t v = static_cast<std::size_t>(cell * pPuzzle.colors + k + 1);
      if (v < pModel.size() && pModel[v]) cells[static_cast<std::size_t>(cell)] = k;
    }
  return cells;
}

}  // namespace levels
