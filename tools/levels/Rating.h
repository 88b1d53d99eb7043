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
  // Rounds that changed something. In a round every line that may have news (all of them at
  // first, then those crossing a cell the round before changed) is judged against the grid as it
  // stood when the round began; their findings are combined at the round's end.
  int rounds = 0;
  int deductions = 0;   // line steps that ruled out at least one colour somewhere
  // The hardest step: over every round, the most cells the best line of that round settled; the
  // round where that figure is smallest is the narrowest passage (1: one cell at a time).
  int hardestStep = 0;
  double score = 0;          // difficultyScore of the figures above and the colours
  int colors = 0;            // colours the picture uses
  float closestColors = 0;   // smallest OKLab distance between two used colours (0 with one colour)
};

// The one difficulty figure the catalogue is ordered by: the rounds (how long the chain of
// reasoning is), plus the deductions (how much line work the board asks for) each weighing a
// twentieth of the level's colour count (a line step among nine colours asks more than one among
// three), plus 2 / hardest step (2 when some round's best line settles a single cell, 1 for two
// cells, less when every round offers a broad step). 0 for a level no line reasoning is needed for.
double difficultyScore(int pRounds, int pDeductions, int pHardestStep, int pColors);

LevelRating rateLevel(const game::LevelStructClass& pLevel, const Puzzle& pPuzzle);

double medianOf(std::vector<double> pValues);

struct CurveRow {
  std::string group;  // basic difficulty name, "year", "fresco" or "weekly"
  int gallery = 0;    // gallery, year or fresco number; 0 for the weekly paintings together
  int levels = 0;
  double meanRounds = 0, spreadRounds = 0;  // spread: standard deviation
  int minRounds = 0, maxRounds = 0;
  double meanDeductions = 0;
  double meanHardestStep = 0;
  double meanScore = 0, spreadScore = 0, minScore = 0, maxScore = 0, medianScore = 0;
  std::vector<double> scores;  // every level's score, catalogue order
};

struct ContentCounts {
  int levels = 0;
  int singleColour = 0;
  int firstRound = 0;        // solved in the first round
  int firstRoundOutsideFirstGallery = 0;  // of those, outside the first easy gallery
  int indistinctLevels = 0;  // levels holding a pair closer than MIN_DISTINCT_OKLAB
  int notLineSolvable = 0;
};

struct CurveReport {
  bool ok = true;
  std::vector<std::string> problems;
  std::vector<CurveRow> rows;  // catalogue order
  ContentCounts counts;
  int tilesOutsideBand = 0;  // year, weekly and fresco tiles outside the mosaic band
};

// Rates every level of the catalogue under pLevelsDir (its catalogue.json), served ones included.
CurveReport rateCatalogue(const std::string& pLevelsDir);

// The basic difficulties in catalogue order, 100 paintings each.
const std::vector<std::string>& basicDifficultyNames();

// The band of scores every tile of a year, weekly or fresco painting keeps to, with at least two
// rounds: the boards are 10 x 10, so the band is the span of the 10 x 10 basic levels (hard from
// about 7, expert up to about 24), widened a little either side.
inline constexpr double MOSAIC_TILE_MIN_SCORE = 5.0;
inline constexpr double MOSAIC_TILE_MAX_SCORE = 26.0;
inline constexpr int MOSAIC_TILE_MIN_ROUNDS = 2;
bool mosaicTileInBand(const LevelRating& pRating);

// The rule the shipped curve keeps, as the problems found (empty when it holds): within each basic
// difficulty the galleries' mean scores never fall, the first gallery of each difficulty stands at
// or above the median score of the difficulty before, and every year, weekly and fresco tile lies
// in the mosaic band.
std::vector<std::string> curveRuleProblems(const CurveReport& pReport);

}  // namespace levels
