// Scoring, star and timed-run tables: thresholds per shape, the score formula, a painting's
// stars from its level times, and the timed run's points and end rewards.
#include <gtest/gtest.h>

#include <vector>

#include "game/play/Constants.h"

namespace game {
namespace {

struct ShapeCase {
  int lines, columns, star3, star2;
};

TEST(ConstantsTest, StarThresholdsByShape) {
  const ShapeCase cases[] = {
      {5, 5, 60, 120},    {10, 5, 120, 180},  {10, 10, 240, 300}, {15, 10, 360, 600},
      // Unknown shapes read the largest board, and 5 lines of 10 columns is not the 10 x 5 board.
      {5, 10, 360, 600},  {10, 7, 360, 600},  {0, 0, 360, 600},   {20, 20, 360, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " x " << c.columns);
    EXPECT_EQ(Constants::getTimeForStar3(c.lines, c.columns), c.star3);
    EXPECT_EQ(Constants::getTimeForStar2(c.lines, c.columns), c.star2);
  }
  EXPECT_EQ(Constants::getLevelSize(10, 5), LEVEL_SIZE::SIZE_5X10);
  EXPECT_EQ(Constants::getLevelSize(5, 10), LEVEL_SIZE::SIZE_15X10);
}

struct ScoreCase {
  int difficulty;
  bool firstTime;
  int time;
  bool useMagic;
  int score;
};

TEST(ConstantsTest, ScoreFormula) {
  const ScoreCase cases[] = {
      {2, true, 1500, false, 600},   // allowance spent: base and the no-brush bonus only
      {2, false, 0, false, 200},     // a replay scores the replay table whatever the time
      {2, false, 99999, true, 200},
      {5, true, 100, true, 3300},    // unknown difficulty reads the last column
      {-1, true, 2400, true, 1000},  // negative too
      {0, true, 0, false, 500},
      {0, true, 300, true, 100},
      {1, true, 100, false, 800},
      {3, false, 5, false, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " time " << c.time);
    EXPECT_EQ(Constants::getScore(c.difficulty, c.firstTime, c.time, c.useMagic), c.score);
  }
  const int allowances[] = {300, 600, 1200, 2400, 2400, 2400};
  for (int d = 0; d < 6; ++d) EXPECT_EQ(Constants::getTimeForScore(d), allowances[d]) << d;
  EXPECT_EQ(Constants::getTimeForScore(-3), 2400);
}

struct StarsCase {
  std::vector<std::int32_t> times;
  int lines, columns, stars;
};

TEST(ConstantsTest, PaintingStarsFollowTheAverageLevelTime) {
  const StarsCase cases[] = {
      {{200, 250, 260, 250}, 10, 10, 3},  // average 240
      {{200, 250, 260, 251}, 10, 10, 2},  // average 240.25
      {{600, 600}, 15, 10, 2},
      {{600, 601, 600}, 15, 10, 1},
      {{0, 0, 0}, 5, 5, 0},               // won in under a second each: nothing stored above 0
      {{30, -1, 30}, 5, 5, 0},            // one level unfinished
      {{}, 5, 5, 0},
      {{61}, 5, 5, 2},
      {{121}, 5, 5, 1},
      {{60}, 5, 5, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.times.size() << " levels, first " << (c.times.empty() ? -1 : c.times[0]));
    EXPECT_EQ(Constants::getStarsForLevelTimes(c.times, c.lines, c.columns), c.stars);
  }
}

TEST(ConstantsTest, TimedRunPointsAndEndRewards) {
  EXPECT_EQ(Constants::getRandomProPoints(10, 10), 4);
  EXPECT_EQ(Constants::getRandomProPoints(15, 10), 6);
  EXPECT_EQ(Constants::getRandomProPoints(5, 5), 1);
  EXPECT_EQ(Constants::getRandomProPoints(10, 5), 2);
  EXPECT_EQ(Constants::RANDOM_PRO_START_POINTS + Constants::getRandomProPoints(10, 10), 184);

  struct RewardCase {
    int points;
    RandomProReward reward;
  };
  const RewardCase cases[] = {
      {5000, {1, 2000}}, {1000, {1, 2000}}, {999, {0, 1000}}, {500, {0, 1000}}, {499, {0, 500}},
      {200, {0, 500}},   {199, {0, 200}},   {100, {0, 200}},  {99, {-1, 100}},  {50, {-1, 100}},
      {49, {-1, 25}},    {20, {-1, 25}},    {19, {-1, 10}},   {10, {-1, 10}},   {9, {-1, 0}},
      {0, {-1, 0}},      {-5, {-1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(Constants::getRandomProReward(c.points), c.reward);
  }
}

TEST(ConstantsTest, Settings) {
  EXPECT_EQ(Constants::NUMBER_OF_LEVELS, 560);
  EXPECT_EQ(Constants::NUMBER_OF_LEVELS_FOR_SAVE, 700);
  EXPECT_EQ(Constants::NUMBER_OF_RARITIES, 7);
  EXPECT_EQ(Constants::COLOR_EMPTY_INTEGER_FOR_SAVE, 9);
  EXPECT_EQ(Constants::DIFFICULTY_NAMES[6], "bonus3");
  EXPECT_FALSE(Constants::DEBUG_ALL_LEVELS_VISIBLE);
  EXPECT_FALSE(Constants::DEBUG_MAGIC_BRUSH);
}

}  // namespace
}  // namespace game
