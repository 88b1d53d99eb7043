// Board rules: clues built from a level, the comparison of clues with the cells, error marks,
// the win test and the shapes.
#include "BoardFixture.h"

#include "engine/core/Log.h"
#include "game/puzzle/Clues.h"
#include "game/puzzle/LevelSize.h"

namespace game::testing {
namespace {

// Ten rows of ten cells without separators, one palette digit per cell. Row 4, for example, is
// 0222011111.
const char* EXAMPLE =
    "3333333333222222222033333333332222222222022201111133333333333322200000000003333333333332220000000000";

LevelStructClass exampleLevel() {
  // Only the palette size and the ids matter here, as the shape and cells are replaced below. No
  // line count is set: 100 cells over 10 columns give ten lines.
  LevelStructClass level = plainLevel(7, 1, 1, 4);
  level.numberOfColumns = 10;
  level.slots = EXAMPLE;
  return level;
}

TEST_F(BoardTest, ExampleLevelBuildsItsCluesInPaletteOrder) {
  board->loadBoard(exampleLevel());
  ASSERT_EQ(board->getNumberOfLines(), 10);
  ASSERT_EQ(board->getNumberOfColumns(), 10);
  ASSERT_EQ(board->lineArrayListNumbers.size(), 10u);
  ASSERT_EQ(board->columnArrayListNumbers.size(), 10u);
  // Each list has one clue per palette colour, in palette order. A clue is the number of cells,
  // plus 100 when two or more of them form a single run. Row 1 is nine 2s and a 0, which gives 1,
  // 0, 109, 0.
  EXPECT_EQ(clueValues(board->lineArrayListNumbers[1]), (std::vector<int>{1, 0, 109, 0}));
  // Row 4 is 0222011111: two separate 0s give 2, five joined 1s give 105, three joined 2s give
  // 103, and colour 3 is absent.
  EXPECT_EQ(clueValues(board->lineArrayListNumbers[4]), (std::vector<int>{2, 105, 103, 0}));
  EXPECT_EQ(clueValues(board->lineArrayListNumbers[6]), (std::vector<int>{105, 0, 103, 102}));
  // Read downwards, column 0 is 3232033030: three 0s, two 2s and five 3s, each in several runs, so
  // nothing is added.
  EXPECT_EQ(clueValues(board->columnArrayListNumbers[0]), (std::vector<int>{3, 0, 2, 5}));
  // Colours absent from a line start ticked; grouped clues show their frame.
  EXPECT_TRUE(board->lineArrayListNumbers[1][1]->isChecked());
  EXPECT_FALSE(board->lineArrayListNumbers[1][0]->isChecked());
  EXPECT_TRUE(board->lineArrayListNumbers[1][2]->isAGroup());
  // The 100 is only a marker for grouping and is taken off before display, so 109 shows as 9.
  EXPECT_EQ(board->lineArrayListNumbers[1][2]->getDisplayValue(), 9);
  EXPECT_FALSE(board->lineArrayListNumbers[1][0]->isAGroup());
}

TEST_F(BoardTest, OneColourLineAndSingleCells) {
  board->loadBoard(levelFromRows(1, {"00000", "01020", "00000", "00000", "00000"}, 3));
  EXPECT_EQ(clueValues(board->lineArrayListNumbers[0]), (std::vector<int>{105, 0, 0}));
  // A single cell stays a plain 1, since one cell cannot be grouped. The three 0s of 01020 do not
  // touch, so they give 3 and not 103.
  EXPECT_EQ(clueValues(board->lineArrayListNumbers[1]), (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(clueValues(board->columnArrayListNumbers[1]), (std::vector<int>{4, 1, 0}));
}

// Clue and current value use the same form, with 100 added for a single run of two or more cells.
struct CompareCase {
  int clue;
  int current;
  int expected;  // 0 satisfied, 1 exceeded, -1 incomplete
};

class CompareListTest : public BoardTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(CompareListTest, OneClueAgainstOneValue) {
  const CompareCase c = GetParam();
  engine::GameObject* o = canvas->createChild("Clue");
  Number* n = o->addComponent<Number>();
  n->setCheckDirect(false);
  n->setText(c.clue);
  std::vector<Number*> list{n};
  EXPECT_EQ(board->compareList({c.current}, list), c.expected) << "clue " << c.clue << " current " << c.current;
  // A tick means exactly satisfied; an incomplete clue and an exceeded one both leave it off.
  EXPECT_EQ(n->isChecked(), c.expected == 0);
}

// A clue of 103 against 4 is still incomplete, because those four cells lie in several runs, while
// 104 is one run that is already too long. A plain 3 against 103 is exceeded although the count is
// right, because its cells must not all touch.
INSTANTIATE_TEST_SUITE_P(PlainAndGrouped, CompareListTest,
                         ::testing::Values(
                             // grouped clue: only one run longer than the clue is an error at once
                             CompareCase{103, 103, 0}, CompareCase{103, 104, 1}, CompareCase{103, 3, -1},
                             CompareCase{103, 4, -1}, CompareCase{103, 2, -1}, CompareCase{103, 102, -1},
                             CompareCase{105, 110, 1},
                             // plain clue: reaching the count in any other way is an error at once
                             CompareCase{3, 3, 0}, CompareCase{3, 103, 1}, CompareCase{3, 4, 1},
                             CompareCase{3, 2, -1}, CompareCase{3, 102, -1}, CompareCase{1, 1, 0},
                             CompareCase{1, 2, 1},
                             // an absent colour: any cell of it is too many
                             CompareCase{0, 0, 0}, CompareCase{0, 1, 1}, CompareCase{0, 102, 1}));

TEST_F(BoardTest, CompareListTicksEachClueAndNeedsAllForSuccess) {
  board->loadBoard(levelFromRows(1, {"00110", "22222", "00000", "00000", "00000"}, 3));
  // A reference to the board's own list, so the ticks set by compareList can be read from it after
  // each call.
  std::vector<Number*>& line0 = board->lineArrayListNumbers[0];
  EXPECT_EQ(board->compareList({3, 102, 0}, line0), 0);
  // The 2 means two separate cells where the clue wants a joined pair, so only colour 1 loses its
  // tick.
  EXPECT_EQ(board->compareList({3, 2, 0}, line0), -1);
  EXPECT_TRUE(line0[0]->isChecked());
  EXPECT_FALSE(line0[1]->isChecked());
  EXPECT_TRUE(line0[2]->isChecked());
  // Colours 0 and 1 are merely incomplete, but one cell of the absent colour 2 is too many, and an
  // exceeded clue outweighs incomplete ones.
  EXPECT_EQ(board->compareList({2, 2, 1}, line0), 1);
}

TEST_F(BoardTest, CompareListWithTooFewValuesLogsAndFails) {
  board->loadBoard(plainLevel(1, 5, 5, 3));
  engine::LogCapture log;
  // The one value passed equals its clue, so the failure can come only from the list being shorter
  // than the three clues.
  EXPECT_NE(board->compareList({board->lineArrayListNumbers[0][0]->getNumber()}, board->lineArrayListNumbers[0]), 0);
  EXPECT_TRUE(log.contains(
      "ERROR : Taille des liste de nombre differentes, c'est pas possible, il y a une couille quelque part"));
}

TEST_F(BoardTest, CurrentValuesFollowThePaintedCells) {
  board->loadBoard(levelFromRows(1, {"00110", "22222", "00000", "00000", "00000"}, 3));
  // Arguments are line, column and colour.
  paint(0, 0, 0);
  paint(0, 1, 0);
  EXPECT_EQ(board->getNumberOfColorForLine(0), (std::vector<std::int32_t>{102, 0, 0}));
  paint(0, 4, 0);
  // Cell 4 does not touch cells 0 and 1, so the pair that counted as 102 becomes a plain 3.
  EXPECT_EQ(board->getNumberOfColorForLine(0), (std::vector<std::int32_t>{3, 0, 0}));
  paint(1, 0, 0);
  EXPECT_EQ(board->getNumberOfColorForColumn(0), (std::vector<std::int32_t>{102, 0, 0}));
}

// Line 0 has a plain clue 3 for colour 0 (cells in two runs), a grouped 2 for colour 1.
// Line 1 has a grouped clue 103 for colour 0.
const std::vector<std::string> ERROR_ROWS = {"00110", "10002", "22222", "22222", "22222"};

TEST_F(BoardTest, PlainClueIsInErrorAsSoonAsItsCountForms) {
  board->loadBoard(levelFromRows(1, ERROR_ROWS, 3));
  ASSERT_EQ(clueValues(board->lineArrayListNumbers[0]), (std::vector<int>{3, 102, 0}));
  paint(0, 0, 0);
  paint(0, 1, 0);
  // Two joined cells read as 102 against a clue of 3, which is incomplete and may still be
  // completed by a separate cell.
  EXPECT_FALSE(board->isLineErrorShown(0));
  EXPECT_FALSE(board->HasDoneOneError());
  paint(0, 2, 0);  // three adjacent cells where the clue says they do not touch
  EXPECT_TRUE(board->isLineErrorShown(0));
  EXPECT_TRUE(board->HasDoneOneError());
  // Column 2 of the level is 1, 0, 2, 2, 2, so the new cell fits its column and only the line
  // reports, once.
  EXPECT_EQ(controller.angry, 1);
  EXPECT_EQ(sound.count(SOUND_ID::ERROR), 1);
  erase(0, 2);
  EXPECT_FALSE(board->isLineErrorShown(0));
  EXPECT_TRUE(board->HasDoneOneError()) << "the flag lasts until the next build";
}

TEST_F(BoardTest, GroupedClueInTwoRunsIsInErrorOnlyWhenTheLineIsFull) {
  board->loadBoard(levelFromRows(1, ERROR_ROWS, 3));
  ASSERT_EQ(clueValues(board->lineArrayListNumbers[1]), (std::vector<int>{103, 1, 1}));
  paint(1, 0, 0);
  paint(1, 1, 0);
  paint(1, 3, 0);  // three cells, two runs
  // The line reads 3 against 103. That counts as incomplete while free cells remain, so no mark is
  // shown.
  EXPECT_FALSE(board->isLineErrorShown(1));
  paint(1, 2, 1);
  EXPECT_FALSE(board->isLineErrorShown(1));
  paint(1, 4, 2);  // now full
  // With no free cell left, an incomplete clue can no longer be completed and becomes an error.
  EXPECT_TRUE(board->isLineErrorShown(1));
}

TEST_F(BoardTest, LineAndColumnMarksAreIndependent) {
  // Every line and column holds one cell of each colour: every clue is a plain 1.
  board->loadBoard(levelFromRows(1, {"01234", "12340", "23401", "34012", "40123"}, 5));
  paint(1, 0, 1);
  EXPECT_FALSE(board->isLineErrorShown(1));
  EXPECT_FALSE(board->isColumnErrorShown(0));
  paint(2, 0, 1);  // column 0 now holds two cells of colour 1; line 2 may still hold one
  EXPECT_TRUE(board->isColumnErrorShown(0));
  EXPECT_FALSE(board->isLineErrorShown(2));
  paint(2, 1, 1);  // and now line 2 holds two as well
  EXPECT_TRUE(board->isLineErrorShown(2));
  EXPECT_FALSE(board->isColumnErrorShown(1));
  // This cell was the surplus for both its column and its line, so removing it clears both marks.
  erase(2, 0);
  EXPECT_FALSE(board->isColumnErrorShown(0));
  EXPECT_FALSE(board->isLineErrorShown(2));
}

TEST_F(BoardTest, SatisfiedLineHasNoMarkWhileItsColumnIsWrong) {
  board->loadBoard(levelFromRows(1, {"00000", "11111", "11111", "11111", "11111"}, 2));
  for (int x = 0; x < 5; ++x) paint(0, x, 0);
  paint(1, 0, 0);  // column 0 now has two cells of colour 0 in one run where the clue is 1
  EXPECT_TRUE(board->isColumnErrorShown(0));
  EXPECT_FALSE(board->isLineErrorShown(0));
}

TEST_F(BoardTest, PersistingErrorIsReportedAgainAtEveryFullCheck) {
  board->loadBoard(levelFromRows(1, ERROR_ROWS, 3));
  paint(0, 0, 0);
  paint(0, 1, 0);
  paint(0, 2, 0);
  // A full check goes through line 0 once per column, and reports its error each time.
  const int before = sound.count(SOUND_ID::ERROR);
  board->checkAllSlots();
  const int once = sound.count(SOUND_ID::ERROR) - before;
  EXPECT_GE(once, 1);
  board->checkAllSlots();
  // The second check must add as many reports as the first: an error that is already shown is not
  // silenced.
  EXPECT_EQ(sound.count(SOUND_ID::ERROR) - before, 2 * once);
  EXPECT_EQ(controller.angry, sound.count(SOUND_ID::ERROR));
  EXPECT_TRUE(board->isLineErrorShown(0));
}

// Two grids with the same clues: swapping colours 0 and 1 on the corners of a square, between
// cells of colour 2, keeps every count and every run.
const std::vector<std::string> SOLUTION = {"02122", "22222", "12022", "22222", "22222"};
// Row 0 turns from 02122 into 12022: either way it has one 0, one 1 and three 2s in two runs.
// Columns 0 and 2 change in the same way.
const std::vector<std::string> LOOKALIKE = {"12022", "22222", "02122", "22222", "22222"};

TEST_F(BoardTest, GridThatSatisfiesEveryClueButDiffersFromTheSolutionIsNotWon) {
  const LevelStructClass level = levelFromRows(3, SOLUTION, 3);
  LevelStructClass other = levelFromRows(3, LOOKALIKE, 3);
  // Guards the premise of the test: if the clues differed, the missing win would prove nothing.
  ASSERT_EQ(computeLevelClues(level), computeLevelClues(other)) << "both grids must fit the clues";

  board->loadBoard(level);
  bool won = false;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) won = paint(y, x, LOOKALIKE[y][x] - '0') || won;
  EXPECT_FALSE(won);
  EXPECT_EQ(controller.victories, 0);
  // All clues are ticked and yet there is no win, so the win test must also compare the cells with
  // the solution.
  for (const auto& list : board->lineArrayListNumbers)
    for (const Number* n : list) EXPECT_TRUE(n->isChecked());
  EXPECT_FALSE(board->checkWin());

  paint(0, 0, 0);
  paint(0, 2, 1);
  paint(2, 0, 1);
  // The first three repairs leave one corner wrong; only this fourth one makes the grid equal to
  // the solution and reports the win.
  EXPECT_TRUE(paint(2, 2, 0));
  EXPECT_EQ(controller.victories, 1);
  EXPECT_TRUE(board->checkWin());
}

TEST_F(BoardTest, WinHidesEveryErrorMark) {
  board->loadBoard(levelFromRows(3, SOLUTION, 3));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) paint(y, x, 1);
  ASSERT_TRUE(board->isLineErrorShown(2));
  // In the loop below the call to paint stands before the "or", so each cell is still painted once
  // a win has been seen.
  bool won = false;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) won = paint(y, x, SOLUTION[y][x] - '0') || won;
  EXPECT_TRUE(won);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(board->isLineErrorShown(i));
    EXPECT_FALSE(board->isColumnErrorShown(i));
  }
}

TEST_F(BoardTest, BoardWithoutCluesAnswersFalse) {
  engine::GameObject* o = canvas->createChild("Loose");
  // This slot belongs to no board position and no level has been loaded, so there are no clues to
  // compare it with.
  Slot* loose = o->addComponent<Slot>();
  EXPECT_FALSE(board->checkThisSlot(loose));
  EXPECT_FALSE(board->checkThisSlot(nullptr));
}

// Lines come first, then columns. The names do not follow one order: 10 lines by 5 columns is
// SIZE_5X10, while 15 lines by 10 columns is SIZE_15X10.
struct ShapeCase {
  int lines;
  int columns;
  LEVEL_SIZE size;
};

// The first three shapes must match exactly. Any other pair here, even 5 by 10 or 0 by 0, falls
// through to SIZE_15X10, so that result alone does not mean a shape is supported.
TEST(LevelSizeTest, ShapesMapInTheirOrder) {
  const ShapeCase cases[] = {
      {5, 5, LEVEL_SIZE::SIZE_5X5},     {10, 5, LEVEL_SIZE::SIZE_5X10},  {10, 10, LEVEL_SIZE::SIZE_10X10},
      {15, 10, LEVEL_SIZE::SIZE_15X10}, {5, 10, LEVEL_SIZE::SIZE_15X10}, {10, 7, LEVEL_SIZE::SIZE_15X10},
      {3, 3, LEVEL_SIZE::SIZE_15X10},   {0, 0, LEVEL_SIZE::SIZE_15X10},
  };
  for (const ShapeCase& c : cases)
    EXPECT_EQ(getLevelSize(c.lines, c.columns), c.size) << c.lines << " x " << c.columns;
  // Checked when compiling: the first and last sizes must keep the values 0 and 3.
  static_assert(static_cast<int>(LEVEL_SIZE::SIZE_5X5) == 0 && static_cast<int>(LEVEL_SIZE::SIZE_15X10) == 3);
}

TEST_F(BoardTest, LevelsThatCannotBeBuiltAreRefused) {
  struct Bad {
    const char* why;
    LevelStructClass level;
  };
  LevelStructClass noColumns = plainLevel(4, 5, 5, 2);
  noColumns.numberOfColumns = 0;
  LevelStructClass beyondPalette = plainLevel(4, 5, 5, 2);
  // With a palette of two colours only the digits 0 and 1 are valid.
  beyondPalette.slots[3] = '5';
  LevelStructClass notDigit = plainLevel(4, 5, 5, 2);
  notDigit.slots[3] = 'x';
  const Bad cases[] = {{"no columns", noColumns},
                       {"digit beyond the palette", beyondPalette},
                       {"not a digit", notDigit},
                       {"a shape that cannot be shown", plainLevel(4, 5, 10, 2)}};
  for (const Bad& c : cases) {
    // The stored game in progress names the same level id as the refused levels, so the test can
    // check that the refusal resets it.
    profile.record.continueLevelId = 4;
    profile.record.continuePaintingId = 1;
    profile.record.continueLevelSlots = std::string(25, '9');
    // The profile is shared by all the cases, so each one compares with the count from just before
    // its own load.
    const int resets = profile.resets;
    // A new capture for each case keeps an earlier refusal message from satisfying the check.
    engine::LogCapture log;
    board->loadBoard(c.level);
    EXPECT_EQ(board->getNumberOfLines(), 0) << c.why;
    EXPECT_TRUE(board->slotBoard.empty()) << c.why;
    EXPECT_EQ(profile.resets, resets + 1) << c.why;
    EXPECT_TRUE(log.contains("refused")) << c.why;
  }
}

TEST_F(BoardTest, TrailingCharactersOfTheSlotStringAreIgnored) {
  LevelStructClass level = plainLevel(1, 5, 5, 2);
  // The string now has 28 characters: five full lines of five cells and three left over, which
  // must not start a sixth line.
  level.slots += "012";
  board->loadBoard(level);
  EXPECT_EQ(board->getNumberOfLines(), 5);
  // The board gives back only its own 25 cells, without the surplus.
  EXPECT_EQ(board->getSlotsInStrings().size(), 25u);
}

}  // namespace
}  // namespace game::testing
