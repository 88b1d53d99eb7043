// How hard a level is for a player who reasons line by line, and the curve those ratings draw
// over the catalogue: per difficulty and gallery of the basic paintings, per year, per fresco and
// over the weekly paintings.
#pragma once

#include <string>
#include <vector>

#include "game/puzzle/LevelStructClass.h"
#include "tools/levels/Import.h"
#include "tools/levels/Puzzle.h"

namespace levels {

struct LevelRating {
  bool solved = false;  // line reasoning alone settled every cell
  int rounds = 0;       // passes over the lines changed in the pass before that changed something
  int deductions = 0;   // line steps that ruled out at least one colour somewhere
  // The hardest step: over every round, the most cells the best line of that round settled; the
  // round where that figure is smallest is the narrowest passage (1: one cell at a time).
  int hardestStep = 0;
  int colors = 0;            // colours the picture uses
  float closestColors = 0;   // smallest OKLab distance between two used colours (0 with one colour)
};

LevelRating rateLevel(const game::LevelStructClass& pLevel, const Puzzle& pPuzzle);

struct CurveRow {
  std::string group;  // basic difficulty name, "year", "fresco" or "weekly"
  int gallery = 0;    // gallery, year or fresco number; 0 for the weekly paintings together
  int levels = 0;
  double meanRounds = 0, spreadRounds = 0;  // spread: standard deviation
  int minRounds = 0, maxRounds = 0;
  double meanDeductions = 0;
  double meanHardestStep = 0;
};

struct ContentCounts {
  int levels = 0;
  int singleColour = 0;
  int firstRound = 0;        // solved in the first round
  int indistinctLevels = 0;  // levels holding a pair closer than MIN_DISTINCT_OKLAB
  int notLineSolvable = 0;
};

struct CurveReport {
  bool ok = true;
  std::vector<std::string> problems;
  std::vector<CurveRow> rows;  // catalogue order
  ContentCounts counts;
};

// Rates every level of the catalogue under pLevelsDir (its catalogue.json), served ones included.
CurveReport rateCatalogue(const std::string& pLevelsDir);

// The basic difficulties in catalogue order, 100 paintings each.
const std::vector<std::string>& basicDifficultyNames();

}  // namespace levels
