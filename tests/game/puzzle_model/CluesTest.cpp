// Clue values of lines and columns, their comparison, board shapes and the slot string layouts.
#include <gtest/gtest.h>

#include "game/puzzle/Clues.h"
#include "game/puzzle/LevelSize.h"
#include "game/puzzle/LevelStructClass.h"
#include "game/puzzle/SlotString.h"

namespace game {
namespace {

// Checks how a board of digit cells turns into one clue per colour for each line and column, and
// how a line's values are judged against its clues. A clue is a cell count, with 100 added when
// two or more cells form a single run, so 109 is nine together and 2 is two apart. The remaining
// tests cover the shape lookup, the two slot string layouts and the level's own checks. The sample
// board is 10 x 10, written line after line, one colour index per digit.
const char* const kExample =
    "3333333333222222222033333333332222222222022201111133333333333322200000000003333333333332220000000000";

LevelStructClass exampleLevel() {
  LevelStructClass level;
  level.id = 1;
  level.colors.resize(4);
  level.numberOfColumns = 10;
  level.slots = kExample;
  return level;
}

TEST(Clues, WorkedExampleLinesAndColumn) {
  const LevelClues clues = computeLevelClues(exampleLevel());
  ASSERT_EQ(clues.lines.size(), 10u);
  ASSERT_EQ(clues.columns.size(), 10u);
  EXPECT_EQ(clues.lines[1], (std::vector<std::int32_t>{1, 0, 109, 0}));
  EXPECT_EQ(clues.lines[4], (std::vector<std::int32_t>{2, 105, 103, 0}));
  EXPECT_EQ(clues.lines[6], (std::vector<std::int32_t>{105, 0, 103, 102}));
  EXPECT_EQ(clues.columns[0], (std::vector<std::int32_t>{3, 0, 2, 5}));
}

TEST(Clues, LineValuesTable) {
  struct Case {
    std::vector<int> cells;
    int colors;
    std::vector<std::int32_t> expected;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, {110, 0, 0}},  // one colour everywhere
      {{1, 0, 0, 0, 0}, 2, {104, 1}},                     // a single cell is never grouped
      {{0, 1, 0, 1, 1}, 2, {2, 3}},                       // both colours split
      {{0, 0, 1, 1, 1}, 2, {102, 103}},
      {{-1, 0, 0, -1, 0}, 2, {3, 0}},                     // empty cells break runs
      {{-1, 0, 0, -1, -1}, 2, {102, 0}},                  // empty cells hold no colour
      {{2, 2, 1, 2, 2}, 3, {0, 1, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(lineValues(c.cells, c.colors), c.expected);
}

// Split cells under a grouped clue stay Incomplete even when there are too many of them, as with 4
// against 103, while a longer run such as 104 is Exceeded.
TEST(Clues, CompareTable) {
  struct Case {
    std::vector<std::int32_t> clues;
    std::vector<std::int32_t> values;
    ClueListState expected;
  };
  const Case cases[] = {
      {{103}, {103}, ClueListState::Satisfied},
      {{103}, {104}, ClueListState::Exceeded},
      {{103}, {3}, ClueListState::Incomplete},   // three cells in two runs
      {{103}, {4}, ClueListState::Incomplete},   // four cells in two runs
      {{3}, {103}, ClueListState::Exceeded},     // a run where the clue says none
      {{3}, {3}, ClueListState::Satisfied},
      {{0}, {1}, ClueListState::Exceeded},
      {{0, 102}, {0, 2}, ClueListState::Incomplete},
      {{0, 102}, {0}, ClueListState::Incomplete},  // more clues than values: never satisfied
  };
  for (const Case& c : cases) EXPECT_EQ(compareClues(c.clues, c.values).state, c.expected);
  const ClueComparison partial = compareClues(std::vector<std::int32_t>{0, 102}, std::vector<std::int32_t>{0, 2});
  EXPECT_EQ(partial.satisfied, (std::vector<bool>{true, false}));
}

TEST(Clues, GroupedEncoding) {
  EXPECT_FALSE(isGroupedClue(100));
  EXPECT_FALSE(isGroupedClue(5));
  EXPECT_TRUE(isGroupedClue(101));
  EXPECT_EQ(clueDisplayValue(109), 9);
  EXPECT_EQ(clueDisplayValue(9), 9);
}

// SIZE_15X10 is also the answer for shapes without an entry of their own, here 5, 10 and 10, 7, so
// argument order matters.
TEST(LevelSize, ShapeLookup) {
  EXPECT_EQ(getLevelSize(5, 5), LEVEL_SIZE::SIZE_5X5);
  EXPECT_EQ(getLevelSize(10, 5), LEVEL_SIZE::SIZE_5X10);
  EXPECT_EQ(getLevelSize(10, 10), LEVEL_SIZE::SIZE_10X10);
  EXPECT_EQ(getLevelSize(15, 10), LEVEL_SIZE::SIZE_15X10);
  EXPECT_EQ(getLevelSize(5, 10), LEVEL_SIZE::SIZE_15X10);
  EXPECT_EQ(getLevelSize(10, 7), LEVEL_SIZE::SIZE_15X10);
  EXPECT_EQ(exampleLevel().getLevelSize(), LEVEL_SIZE::SIZE_10X10);
}

// The digit 9 stands for an empty cell in both directions, so -1 is written as 9.
TEST(SlotString, SavedLayoutRoundTrip) {
  const std::vector<int> cells = parseSavedSlotString("0193");
  EXPECT_EQ(cells, (std::vector<int>{0, 1, COLOR_EMPTY, 3}));
  EXPECT_EQ(formatSavedSlotString(cells), "0193");
  EXPECT_EQ(formatSavedSlotString({-1, 2}), "92");
}

TEST(SlotString, ParsingRejectsBadDigits) {
  EXPECT_EQ(parseSlotString("0120", 2, 3), (std::vector<int>{0, 1, 2, 0}));
  // Two columns and five digits make two whole lines.
  EXPECT_EQ(parseSlotString("01201", 2, 3), (std::vector<int>{0, 1, 2, 0}));  // trailing cell unread
  EXPECT_FALSE(parseSlotString("0130", 2, 3));  // beyond the palette
  EXPECT_FALSE(parseSlotString("0a", 2));
  EXPECT_FALSE(parseSlotString("09", 2));       // 9 is the empty marker, never a colour
  EXPECT_FALSE(parseSlotString("00", 0));
}

TEST(LevelStructClass, Playability) {
  LevelStructClass level = exampleLevel();
  EXPECT_TRUE(level.isPlayable());
  EXPECT_EQ(level.getSlot(0, 0), 3);
  EXPECT_EQ(level.getSlot(4, 4), 0);
  EXPECT_EQ(level.getSlot(10, 0), -1);
  // The board uses colour 3, so a palette of three, with indices 0 to 2, no longer covers it.
  level.colors.resize(3);
  std::string why;
  EXPECT_FALSE(level.isPlayable(&why));
  EXPECT_FALSE(why.empty());
  level = exampleLevel();
  // Zero columns must give zero lines instead of a division by zero.
  level.numberOfColumns = 0;
  EXPECT_EQ(level.getNumberOfLines(), 0);
  EXPECT_FALSE(level.isPlayable());
}

}  // namespace
}  // namespace game
