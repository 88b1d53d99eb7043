// Cells and the shared undo queue: recording, its limit, undo steps, the correct-cell count and
// the silent changes used to restore grids.
#include "BoardFixture.h"

namespace game::testing {
namespace {

// Exercises single cells and the static undo queue they share. Each recorded change pushes the
// state the cell had before it, and Board::Undo pops the newest record, puts that state back and
// reports whether anything was reversed. Alongside runs the count of correct cells, which follows
// the kind of change and is not recomputed from the grid. SetUp loads one 5 x 5 level in 3
// colours, and the tests change cells through pencil, which records but leaves the line check to
// the caller.
class SlotTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    board->loadBoard(levelFromRows(9, {"01201", "12012", "20120", "01201", "12012"}, 3));
  }
  Slot* cell(int y, int x) { return board->getSlot(y, x); }
  // Takes line, column, colour index, and stands for a normal stroke: no hypothesis, recorded for
  // undo.
  void pencil(int y, int x, int k) { cell(y, x)->toggle(board->paletteColor(k), k, false, true); }
};

TEST_F(SlotTest, CellsStartEmptyWithTheirSolution) {
  EXPECT_EQ(cell(0, 1)->getCorrectColorIndex(), 1);
  EXPECT_EQ(cell(0, 1)->getColorIndex(), -1);
  EXPECT_EQ(cell(0, 1)->getState(), Slot::States::Empty);
  EXPECT_FALSE(cell(0, 1)->isFull());
  EXPECT_FALSE(cell(0, 1)->isSquareShown());
  EXPECT_EQ(cell(1, 1)->squareDepth(), -3.0f);
  EXPECT_EQ(cell(2, 1)->squareDepth(), -2.0f);
  // Indices run line by line: 7 = 1 * 5 + 2.
  EXPECT_EQ(board->getSlotFromIndex(7), cell(1, 2));
  EXPECT_TRUE(Slot::slotQueue.empty());
}

TEST_F(SlotTest, ColouringRecordsTheStateBeforeAndCountsCorrectCells) {
  pencil(0, 0, 0);
  ASSERT_EQ(Slot::slotQueue.size(), 1u);
  EXPECT_EQ(Slot::slotQueue.back().state, Slot::States::Empty);
  EXPECT_EQ(Slot::slotQueue.back().colorIndex, -1);
  EXPECT_EQ(board->Completion(), 1);
  EXPECT_EQ(board->MaxOfCompletion(), 1);
  EXPECT_TRUE(cell(0, 0)->isSquareShown());
  EXPECT_EQ(cell(0, 0)->getColor(), board->paletteColor(0));
  EXPECT_EQ(sound.count(SOUND_ID::PLITCH), 1);

  pencil(0, 0, 2);  // recolouring a correct cell with a wrong colour keeps the count
  EXPECT_EQ(board->Completion(), 1);
  EXPECT_EQ(Slot::slotQueue.back().state, Slot::States::Colored);
  EXPECT_EQ(Slot::slotQueue.back().colorIndex, 0);
  pencil(0, 1, 0);  // a wrong colour on an empty cell
  EXPECT_EQ(board->Completion(), 1);
  cell(0, 0)->Delete();  // erasing a wrong colour
  EXPECT_EQ(board->Completion(), 1);
  // The cell was just erased, so this counts as a new correct cell and lifts the count from 1 to
  // 2. The erase that follows takes it back to 1, while the maximum stays at 2.
  pencil(0, 0, 0);
  cell(0, 0)->Delete();  // erasing a correct colour
  EXPECT_EQ(board->Completion(), 1);
  EXPECT_EQ(board->MaxOfCompletion(), 2);
}

TEST_F(SlotTest, DeleteFalseLeavesTheCellAlone) {
  pencil(2, 2, 1);
  const std::size_t records = Slot::slotQueue.size();
  cell(2, 2)->Delete(false);
  EXPECT_EQ(cell(2, 2)->getColorIndex(), 1);
  EXPECT_EQ(Slot::slotQueue.size(), records);
  // The argument has three effects: false does nothing, true erases without a record, and a call
  // without it erases and records, as the undo tests rely on.
  cell(2, 2)->Delete(true);
  EXPECT_EQ(cell(2, 2)->getColorIndex(), -1);
  EXPECT_EQ(Slot::slotQueue.size(), records) << "silent erase records nothing";
}

TEST_F(SlotTest, QueueKeepsTheLast350Changes) {
  // 351 changes on one cell, cycling through the colours: the first record is dropped.
  for (int i = 0; i < 351; ++i) pencil(4, 4, i % 3);
  EXPECT_EQ(Slot::slotQueue.size(), 350u);
  // The oldest remaining record is the state after the first change (colour 0).
  EXPECT_EQ(Slot::slotQueue.front().colorIndex, 0);
  // 351 changes leave 350 records, since the one holding the empty state was dropped. Undoing them
  // all therefore ends on colour 0, not on an empty cell.
  int steps = 0;
  while (board->Undo(false) != Board::UndoResult::Nothing) ++steps;
  EXPECT_EQ(steps, 350);
  EXPECT_EQ(cell(4, 4)->getColorIndex(), 0) << "the very first colouring can no longer be undone";
  EXPECT_TRUE(Slot::slotQueue.empty());
}

TEST_F(SlotTest, UndoStepsBackThroughChangesAndChecksAgain) {
  pencil(0, 0, 1);
  pencil(0, 0, 0);
  pencil(0, 1, 1);
  cell(0, 1)->Delete();
  // Traced: wrong colour 0, corrected 1, second correct cell 2, erased 1. All four changes are
  // recorded, whether or not they moved the count.
  ASSERT_EQ(board->Completion(), 1);
  ASSERT_EQ(Slot::slotQueue.size(), 4u);

  EXPECT_EQ(board->Undo(false), Board::UndoResult::Reversed);  // the erase
  EXPECT_EQ(cell(0, 1)->getColorIndex(), 1);
  EXPECT_EQ(board->Completion(), 1) << "reversals are not counted";
  EXPECT_EQ(board->Undo(false), Board::UndoResult::Reversed);  // the colouring of an empty correct cell
  EXPECT_EQ(cell(0, 1)->getColorIndex(), -1);
  EXPECT_FALSE(cell(0, 1)->isSquareShown());
  // Undoing the colouring of an empty cell with its correct colour takes one off, unlike the
  // reversed erase above. The count reaches 0 here while (0, 0) still holds its correct colour.
  EXPECT_EQ(board->Completion(), 0);
  EXPECT_EQ(board->Undo(false), Board::UndoResult::Reversed);
  EXPECT_EQ(cell(0, 0)->getColorIndex(), 1);
  EXPECT_EQ(cell(0, 0)->getColor(), board->paletteColor(1));
  EXPECT_EQ(board->Undo(false), Board::UndoResult::Reversed);
  EXPECT_EQ(cell(0, 0)->getColorIndex(), -1);
  EXPECT_EQ(board->Undo(false), Board::UndoResult::Nothing);
  EXPECT_TRUE(Slot::slotQueue.empty());
}

TEST_F(SlotTest, UndoRechecksTheLineAndColumn) {
  // Line 0 wants a single cell of colour 0 at columns 0 and 3 (plain 2); a third one is wrong.
  pencil(0, 0, 0);
  pencil(0, 3, 0);
  pencil(0, 1, 0);
  // The stroke alone does not mark the line, so the error has to be raised here before the undo
  // can be seen to clear it.
  board->checkThisSlot(cell(0, 1));
  ASSERT_TRUE(board->isLineErrorShown(0));
  // No check is called afterwards: Undo itself has to check the line again.
  board->Undo(false);
  EXPECT_FALSE(board->isLineErrorShown(0));
}

TEST_F(SlotTest, HypothesisColouringShrinksAndUndoOutsideRestoresFullSize) {
  pencil(1, 1, 0);
  // The third argument makes this a hypothesis colouring over a normal one, so the undo has both a
  // colour and a size to bring back.
  cell(1, 1)->toggle(board->paletteColor(2), 2, true, true);
  engine.step(60);
  EXPECT_EQ(cell(1, 1)->faceObject().transform().localScale, (engine::Vec2{0.6f, 0.6f}));
  // The cell shows small and keeps its whole touch target.
  EXPECT_EQ(cell(1, 1)->gameObject().transform().localScale, (engine::Vec2{1.0f, 1.0f}));
  EXPECT_TRUE(cell(1, 1)->isHypotheseSlot);
  // The false says that hypothesis mode is off. The record still has to return the cell to a
  // normal one with colour 0.
  board->Undo(false);
  engine.step(30);
  EXPECT_EQ(cell(1, 1)->getColorIndex(), 0);
  EXPECT_EQ(cell(1, 1)->faceObject().transform().localScale, (engine::Vec2{1.0f, 1.0f}));
  EXPECT_FALSE(cell(1, 1)->isHypotheseSlot);
}

TEST_F(SlotTest, UndoOfTheMarkedFirstHypothesisCellEndsTheHypothesis) {
  // Marked before the colouring, as the first cell of a hypothesis. Undoing that colouring in
  // hypothesis mode returns EndsHypothesis instead of Reversed, and also removes the mark.
  cell(3, 3)->setFirstHypothese();
  cell(3, 3)->toggle(board->paletteColor(1), 1, true, true);
  EXPECT_EQ(board->Undo(true), Board::UndoResult::EndsHypothesis);
  EXPECT_EQ(cell(3, 3)->getColorIndex(), -1);
  EXPECT_FALSE(cell(3, 3)->getFirstHypothese());
  EXPECT_EQ(cell(3, 3)->faceObject().transform().localScale, (engine::Vec2{1.0f, 1.0f}));
}

TEST_F(SlotTest, ColouringACoinCellResolvesTheCoinEvenWhenWrong) {
  // Set to false first, so that the true found below can only come from colouring the coin cell.
  board->canGenerateCoins = false;
  cell(0, 0)->AddAMagicCoin();
  EXPECT_FALSE(board->CanGenerateNumberOfMagicCoins());
  pencil(0, 0, 2);
  EXPECT_FALSE(cell(0, 0)->hasAMagicCoin);
  EXPECT_TRUE(board->canGenerateCoins);
  EXPECT_TRUE(board->CanGenerateNumberOfMagicCoins());
}

TEST_F(SlotTest, ColourBlindPatternFollowsTheSetting) {
  // Set before the stroke, because the cell picks up the setting when it is coloured. Later
  // switches go through UpdateBlindModeSlots, which updates cells already on the board.
  profile.colorBlind = true;
  pencil(0, 0, 0);
  EXPECT_TRUE(cell(0, 0)->isBlindShown());
  EXPECT_FALSE(cell(0, 1)->isBlindShown()) << "an empty cell shows no pattern";
  board->UpdateBlindModeSlots(false);
  EXPECT_FALSE(cell(0, 0)->isBlindShown());
  board->UpdateBlindModeSlots(true);
  EXPECT_TRUE(cell(0, 0)->isBlindShown());
  cell(0, 0)->Delete();
  EXPECT_FALSE(cell(0, 0)->isBlindShown());
}

TEST_F(SlotTest, ToolOperationsAndNote) {
  board->fillAllEmptySlotsToColor(board->paletteColor(1), 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(cell(y, x)->getColorIndex(), 1);
  // Filling records each cell separately, so undoing the whole fill takes 25 steps.
  EXPECT_EQ(Slot::slotQueue.size(), 25u);
  EXPECT_EQ(board->getNote(), 0);
  pencil(2, 2, 0);
  EXPECT_EQ(board->getNote(), 8) << "four borders, each counted from both sides";
  // A corner has two neighbours, both of colour 1: two borders counted from both sides add 4 to
  // the 8.
  pencil(0, 0, 2);
  EXPECT_EQ(board->getNote(), 12);
  const std::size_t before = Slot::slotQueue.size();
  board->changeAllSlotsToColor(Color{0, 0, 0, 1}, 1);
  // Only cells that hold index 1 change and are recorded: 25 less the two recoloured above, (2, 2)
  // and (0, 0), makes 23.
  EXPECT_EQ(Slot::slotQueue.size(), before + 23);
  EXPECT_EQ(cell(4, 4)->getColor(), (Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace game::testing
