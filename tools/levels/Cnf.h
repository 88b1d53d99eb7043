// Export of a level's clue model to CNF (DIMACS), so that a general SAT solver can check our
// solver's answers. Variable cell * colours + k + 1 is "cell holds colour k".
#pragma once

#include <string>
#include <vector>

#include "tools/levels/Puzzle.h"

namespace levels {

struct Cnf {
  int variables = 0;
  std::vector<std::vector<int>> clauses;
  int cellVariables = 0;  // the first variables, one per cell and colour

  std::string toDimacs() const;
};

Cnf exportCnf(const Puzzle& pPuzzle);

// Clause that forbids one full solution (colour per cell), for counting solutions.
std::vector<int> blockingClause(const Puzzle& pPuzzle, const std::vector<int>& pSolution);

// Reads the colour of every cell from a model (variable values, index 1 = variable 1).
std::vector<int> solutionFromModel(const Puzzle& pPuzzle, const std::vector<bool>& pModel);

}  // namespace levels
