// The solver against brute force on small grids, known solution counts, line reasoning, and the
// exactness of the line solver.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <random>

#include "tools/levels/Cnf.h"
#include "tools/levels/Solver.h"

namespace levels {
namespace {

std::string clueKey(const Puzzle& p) {
  std::string key;
  for (const auto* lines : {&p.rowClues, &p.columnClues})
    for (const LineClue& c : *lines)
      for (int k = 0; k < p.colors; ++k) key += std::to_string(c.count[k] + (c.grouped[k] ? 100 : 0)) + ",";
  return key;
}

// Every grid of H x W cells over K colours, grouped by clues: how many grids share each clue set.
std::map<std::string, int> bruteForce(int H, int W, int K) {
  std::map<std::string, int> counts;
  std::vector<int> cells(static_cast<std::size_t>(H * W), 0);
  for (;;) {
    ++counts[clueKey(puzzleFromCells(cells, W, K))];
    std::size_t i = 0;
    while (i < cells.size() && ++cells[i] == K) cells[i++] = 0;
    if (i == cells.size()) break;
  }
  return counts;
}

TEST(Solver, AgreesWithBruteForceOnSmallGrids) {
  struct Shape {
    int H, W, K;
  };
  std::mt19937 rng(7);
  for (const Shape s : {Shape{3, 3, 2}, Shape{2, 4, 3}, Shape{3, 3, 3}, Shape{4, 3, 2}}) {
    const auto counts = bruteForce(s.H, s.W, s.K);
    std::uniform_int_distribution<int> colour(0, s.K - 1);
    for (int trial = 0; trial < 150; ++trial) {
      std::vector<int> cells(static_cast<std::size_t>(s.H * s.W));
      for (int& c : cells) c = colour(rng);
      const Puzzle p = puzzleFromCells(cells, s.W, s.K);
      const int expected = std::min(2, counts.at(clueKey(p)));
      const SolveResult r = solvePuzzle(p);
      ASSERT_EQ(r.solutionCount, expected) << "shape " << s.H << "x" << s.W << " K" << s.K << " trial " << trial;
      for (const auto& solution : r.solutions) EXPECT_TRUE(satisfies(p, solution));
      if (r.solutionCount >= 2) {
        EXPECT_NE(r.solutions[0], r.solutions[1]);
      }
      if (r.lineSolvable) {
        EXPECT_EQ(r.solutionCount, 1);
      }
    }
  }
}

TEST(Solver, CheckerboardHasTwoSolutions) {
  const Puzzle p = puzzleFromCells({0, 1, 1, 0}, 2, 2);
  const SolveResult r = solvePuzzle(p);
  EXPECT_EQ(r.solutionCount, 2);
  EXPECT_FALSE(r.lineSolvable);
  EXPECT_EQ(r.undeterminedAfterLines, 4);
  EXPECT_GT(r.searchNodes, 0);
}

TEST(Solver, RunFlagSeparatesASwapThatKeepsEveryCount) {
  // B is A with a 2 x 2 rectangle swapped: every line and column keeps its counts, but in A line
  // 1 holds its two cells of colour 0 as one run and in B it does not. The run flag makes A
  // unique.
  const std::vector<int> a = {0, 0, 0, 0, 0, 1, 0, 1, 0};
  const std::vector<int> b = {0, 0, 0, 0, 1, 0, 0, 0, 1};
  const Puzzle pa = puzzleFromCells(a, 3, 2);
  const Puzzle pb = puzzleFromCells(b, 3, 2);
  for (int y = 0; y < 3; ++y)
    for (int k = 0; k < 2; ++k) EXPECT_EQ(pa.rowClues[y].count[k], pb.rowClues[y].count[k]);
  EXPECT_NE(pa.rowClues[1].grouped[0], pb.rowClues[1].grouped[0]);
  EXPECT_FALSE(satisfies(pa, b));
  const SolveResult r = solvePuzzle(pa);
  ASSERT_EQ(r.solutionCount, 1);
  EXPECT_EQ(r.solutions[0], a);
}

TEST(Solver, UnsatisfiableCluesHaveNoSolution) {
  // The lines ask for four cells of colour 0, the columns for two.
  Puzzle p = puzzleFromCells({0, 0, 0, 0}, 2, 2);
  const Puzzle columns = puzzleFromCells({0, 0, 1, 1}, 2, 2);
  p.colors = 2;
  p.columnClues = columns.columnClues;
  const SolveResult r = solvePuzzle(p);
  EXPECT_EQ(r.solutionCount, 0);
  EXPECT_TRUE(r.solutions.empty());
  EXPECT_FALSE(r.lineSolvable);
}

TEST(Solver, LineSolvableLevelNeedsNoSearch) {
  // Stripes: every line is one colour, so the columns pin everything at once.
  std::vector<int> cells;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) cells.push_back(y < 2 ? 0 : y < 3 ? 1 : 2);
  const SolveResult r = solvePuzzle(puzzleFromCells(cells, 5, 3));
  EXPECT_TRUE(r.lineSolvable);
  EXPECT_EQ(r.solutionCount, 1);
  EXPECT_EQ(r.searchNodes, 0);
  EXPECT_GE(r.linePasses, 1);
}

// Brute force over one line: the union of colours of every filling that fits the clue and the sets.
std::vector<Domain> bruteLine(const LineClue& clue, int K, const std::vector<Domain>& cells, bool& feasible) {
  const int n = static_cast<int>(cells.size());
  std::vector<Domain> out(cells.size(), 0);
  std::vector<int> line(cells.size(), 0);
  feasible = false;
  std::function<void(int)> rec = [&](int i) {
    if (i == n) {
      const Puzzle p = puzzleFromCells(line, n, K);
      if (p.rowClues[0] == clue) {
        feasible = true;
        for (int j = 0; j < n; ++j) out[j] |= static_cast<Domain>(1u << line[j]);
      }
      return;
    }
    for (int k = 0; k < K; ++k)
      if ((cells[i] >> k) & 1u) {
        line[i] = k;
        rec(i + 1);
      }
  };
  rec(0);
  return out;
}

TEST(LineSolver, ExactOnRandomLines) {
  std::mt19937 rng(11);
  LineSolver solver;
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 2 + static_cast<int>(rng() % 6);
    const int K = 2 + static_cast<int>(rng() % 3);
    std::vector<int> line(static_cast<std::size_t>(n));
    for (int& c : line) c = static_cast<int>(rng() % K);
    const LineClue clue = puzzleFromCells(line, n, K).rowClues[0];
    std::vector<Domain> cells(static_cast<std::size_t>(n));
    for (Domain& d : cells) {
      d = static_cast<Domain>(rng() % (1u << K));
      if (rng() % 3 == 0) d = static_cast<Domain>((1u << K) - 1);
    }
    bool feasible = false;
    const std::vector<Domain> expected = bruteLine(clue, K, cells, feasible);
    std::vector<Domain> got = cells;
    ASSERT_EQ(solver.solve(clue, K, n, got.data()), feasible) << "trial " << trial;
    if (feasible) {
      EXPECT_EQ(got, expected) << "trial " << trial;
    }
  }
}

// A small DPLL search, enough for the CNF of a 3 x 3 grid: true when the clauses have a model,
// which is stored in pModel (index = variable).
bool dpll(const std::vector<std::vector<int>>& pClauses, std::vector<int>& pValue) {
  // Unit propagation to a fixed point.
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& clause : pClauses) {
      int unassigned = 0, last = 0;
      bool satisfied = false;
      for (int lit : clause) {
        const int v = pValue[static_cast<std::size_t>(std::abs(lit))];
        if (v == 0) {
          ++unassigned;
          last = lit;
        } else if ((v > 0) == (lit > 0)) {
          satisfied = true;
          break;
        }
      }
      if (satisfied) continue;
      if (unassigned == 0) return false;
      if (unassigned == 1) {
        pValue[static_cast<std::size_t>(std::abs(last))] = last > 0 ? 1 : -1;
        changed = true;
      }
    }
  }
  for (std::size_t v = 1; v < pValue.size(); ++v)
    if (pValue[v] == 0) {
      for (int choice : {1, -1}) {
        std::vector<int> copy = pValue;
        copy[v] = choice;
        if (dpll(pClauses, copy)) {
          pValue = copy;
          return true;
        }
      }
      return false;
    }
  return true;
}

TEST(Cnf, CountsTheSameSolutionsAsTheSolver) {
  std::mt19937 rng(3);
  const auto counts = bruteForce(3, 3, 2);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<int> cells(9);
    for (int& c : cells) c = static_cast<int>(rng() % 2);
    const Puzzle p = puzzleFromCells(cells, 3, 2);
    Cnf cnf = exportCnf(p);
    int found = 0;
    while (found < 2) {
      std::vector<int> value(static_cast<std::size_t>(cnf.variables + 1), 0);
      if (!dpll(cnf.clauses, value)) break;
      std::vector<bool> model(value.size(), false);
      for (std::size_t v = 1; v < value.size(); ++v) model[v] = value[v] > 0;
      const std::vector<int> solution = solutionFromModel(p, model);
      ASSERT_TRUE(satisfies(p, solution)) << "trial " << trial;
      cnf.clauses.push_back(blockingClause(p, solution));
      ++found;
    }
    EXPECT_EQ(found, std::min(2, counts.at(clueKey(p)))) << "trial " << trial;
  }
  const std::string dimacs = exportCnf(puzzleFromCells({0, 1, 1, 0}, 2, 2)).toDimacs();
  EXPECT_EQ(dimacs.rfind("p cnf ", 0), 0u);
}

}  // namespace
}  // namespace levels
