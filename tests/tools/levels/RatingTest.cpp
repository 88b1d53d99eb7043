// Level ratings on small grids whose line-by-line solving was worked out by hand, and the
// colour measures that flag indistinct palettes.
#include <gtest/gtest.h>

#include "tools/levels/Rating.h"

namespace levels {
namespace {

game::LevelStructClass levelOf(const std::string& pSlots, int pColumns, std::vector<game::Color> pColors) {
  game::LevelStructClass level;
  level.id = 1;
  level.numberOfColumns = static_cast<std::int16_t>(pColumns);
  level.slots = pSlots;
  level.colors = std::move(pColors);
  return level;
}

const game::Color RED{0.8f, 0.1f, 0.1f, 1.0f};
const game::Color BLUE{0.1f, 0.2f, 0.8f, 1.0f};
const game::Color NEAR_RED{0.81f, 0.1f, 0.1f, 1.0f};

TEST(Rating, RoundsDeductionsAndHardestStep) {
  struct Case {
    const char* what;
    const char* slots;  // 4 columns
    std::vector<game::Color> palette;
    bool solved;
    int rounds;
    int hardestStep;
  };
  const Case cases[] = {
      // One colour: every cell is known before any line is read.
      {"single colour", "0000000000000000", {RED}, true, 0, 16},
      // Each row of one colour settles its four cells at once.
      {"one round", "0000000000000000", {RED, BLUE}, true, 1, 4},
      // The rows and the full columns come first; then the outer columns, knowing their top cell,
      // place their blues by the grouping; only then can the rows finish.
      {"three rounds", "0000000110000001", {RED, BLUE}, true, 3, 1},
      {"four rounds", "0011001101011100", {RED, BLUE}, true, 4, 2},
      // A checkerboard of 2 x 2 has two solutions: line reasoning settles nothing.
      {"ambiguous", "0110", {RED, BLUE}, false, 0, 4},
  };
  for (const Case& c : cases) {
    const int columns = std::string(c.slots).size() == 4 ? 2 : 4;
    const game::LevelStructClass level = levelOf(c.slots, columns, c.palette);
    Puzzle puzzle;
    std::string error;
    ASSERT_TRUE(puzzleFromLevel(level, puzzle, &error)) << c.what << ": " << error;
    const LevelRating r = rateLevel(level, puzzle);
    EXPECT_EQ(r.solved, c.solved) << c.what;
    EXPECT_EQ(r.rounds, c.rounds) << c.what;
    if (c.solved) {
      EXPECT_EQ(r.hardestStep, c.hardestStep) << c.what;
    }
    EXPECT_LE(r.deductions, r.rounds * (puzzle.lines + puzzle.columns)) << c.what;
    // Every line of a round sees the same grid, so reading columns as rows changes nothing: the
    // picture turned on its diagonal rates the same.
    std::string turned(c.slots);
    const int lines = static_cast<int>(turned.size()) / columns;
    for (int y = 0; y < lines; ++y)
      for (int x = 0; x < columns; ++x) turned[static_cast<std::size_t>(x * lines + y)] = c.slots[y * columns + x];
    const game::LevelStructClass flipped = levelOf(turned, lines, c.palette);
    Puzzle flippedPuzzle;
    ASSERT_TRUE(puzzleFromLevel(flipped, flippedPuzzle));
    const LevelRating t = rateLevel(flipped, flippedPuzzle);
    EXPECT_EQ(t.rounds, r.rounds) << c.what;
    EXPECT_EQ(t.deductions, r.deductions) << c.what;
    EXPECT_EQ(t.hardestStep, r.hardestStep) << c.what;
  }
}

TEST(Rating, TheScoreGrowsWithRoundsWorkColoursAndNarrowSteps) {
  EXPECT_EQ(difficultyScore(0, 0, 25, 1), 0.0);  // nothing to reason about
  EXPECT_DOUBLE_EQ(difficultyScore(3, 20, 2, 4), 3 + 4.0 + 1.0);
  EXPECT_LT(difficultyScore(3, 20, 4, 4), difficultyScore(3, 20, 1, 4));
  EXPECT_LT(difficultyScore(3, 20, 2, 4), difficultyScore(3, 30, 2, 4));
  EXPECT_LT(difficultyScore(3, 20, 2, 4), difficultyScore(4, 20, 2, 4));
  EXPECT_LT(difficultyScore(3, 20, 2, 4), difficultyScore(3, 20, 2, 7));
}

TEST(Rating, ColoursUsedAndTheirClosestPair) {
  struct Case {
    const char* what;
    const char* slots;
    std::vector<game::Color> palette;
    int colors;
    bool distinct;
  };
  const Case cases[] = {
      {"two plain colours", "0110", {RED, BLUE}, 2, true},
      {"red beside nearly red", "0110", {RED, NEAR_RED}, 2, false},
      // A palette colour no cell uses does not count.
      {"unused near colour", "0110", {RED, BLUE, NEAR_RED}, 2, true},
      {"one colour", "0000", {RED, BLUE}, 1, true},
  };
  for (const Case& c : cases) {
    const game::LevelStructClass level = levelOf(c.slots, 2, c.palette);
    Puzzle puzzle;
    ASSERT_TRUE(puzzleFromLevel(level, puzzle));
    const LevelRating r = rateLevel(level, puzzle);
    EXPECT_EQ(r.colors, c.colors) << c.what;
    EXPECT_EQ(r.colors < 2 || r.closestColors >= MIN_DISTINCT_OKLAB, c.distinct) << c.what;
  }
}

}  // namespace
}  // namespace levels

namespace levels {
namespace {

CurveRow galleryRow(const std::string& pGroup, int pGallery, std::vector<double> pScores) {
  CurveRow row;
  row.group = pGroup;
  row.gallery = pGallery;
  row.scores = std::move(pScores);
  double sum = 0;
  for (double s : row.scores) sum += s;
  row.meanScore = sum / static_cast<double>(row.scores.size());
  return row;
}

TEST(CurveRule, FindsAFallingGalleryAStartBelowTheMedianBeforeAndTilesOutsideTheBand) {
  struct Case {
    const char* what;
    std::vector<CurveRow> rows;
    int tilesOutside;
    std::size_t problems;
  };
  const Case cases[] = {
      {"rising", {galleryRow("easy", 1, {1, 2}), galleryRow("easy", 2, {3, 4}), galleryRow("medium", 1, {3, 3})}, 0, 0},
      // The median of easy (1, 2, 3, 4) is 2.5: medium may start there.
      {"starting at the median", {galleryRow("easy", 1, {1, 2}), galleryRow("easy", 2, {3, 4}), galleryRow("medium", 1, {2, 3})}, 0, 0},
      {"a gallery easier than the one before", {galleryRow("easy", 1, {3, 4}), galleryRow("easy", 2, {1, 2})}, 0, 1},
      {"a difficulty starting below the middle of the one before",
       {galleryRow("easy", 1, {1, 2}), galleryRow("easy", 2, {3, 4}), galleryRow("medium", 1, {2, 2})}, 0, 1},
      {"mosaic tiles outside the band", {galleryRow("easy", 1, {1, 2})}, 3, 1},
  };
  for (const Case& c : cases) {
    CurveReport report;
    report.rows = c.rows;
    report.tilesOutsideBand = c.tilesOutside;
    EXPECT_EQ(curveRuleProblems(report).size(), c.problems) << c.what;
  }
}

}  // namespace
}  // namespace levels
