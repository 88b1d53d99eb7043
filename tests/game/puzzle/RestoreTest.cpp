// The saved slot string of the board in play and the restore from a continue record.
#include "BoardFixture.h"

#include "engine/core/Log.h"

namespace game::testing {
namespace {

// Checks how a board turns into a string of one digit per cell and how loadBoard fills the grid
// again from the profile's continue record. Tests write that record with suspend before loading,
// since the restore happens inside loadBoard. It takes place only when level id and painting group
// both match and the slot string fits the level; otherwise the grid stays empty. These rows give
// 25 cells in 3 colours, so a valid string has 25 characters, each 0 to 2 or 9.
const std::vector<std::string> ROWS = {"01201", "12012", "20120", "01201", "12012"};

class RestoreTest : public BoardTest {
 protected:
  // Sets the painting group in the record and on the screens fake alike, so a restore depends on
  // the level id and the string alone. A test that wants differing groups must change
  // screens.group after this call.
  void suspend(std::int32_t pLevelId, std::string pSlots) {
    profile.record.continueLevelId = pLevelId;
    profile.record.continuePaintingId = 2;
    profile.record.continueLevelPaintingGroup = 1;
    profile.record.continueLevelSlots = std::move(pSlots);
    profile.record.continueLevelTime = 75;
    profile.record.continueLevelCoins = 6;
    profile.record.continueLevelBackgroundIndex = 2;
    screens.group = 1;
  }
};

TEST_F(RestoreTest, SavedSlotStringWritesNineForEmptyCells) {
  board->loadBoard(levelFromRows(5, ROWS, 3));
  EXPECT_EQ(board->getSlotsInStrings(), std::string(25, '9'));
  board->getSlot(0, 0)->toggle(board->paletteColor(2), 2, false, true);
  board->getSlot(4, 4)->toggle(board->paletteColor(0), 0, false, true);
  // Cells are written line by line: (0, 0) is the first character and (4, 4) is character 4 * 5 +
  // 4 = 24, the last.
  EXPECT_EQ(board->getSlotsInStrings(), "2999999999999999999999990");
  board->clearBoard();
  EXPECT_EQ(board->getSlotsInStrings(), "");
}

TEST_F(RestoreTest, SameLevelIdRestoresTheGridSilently) {
  const std::string saved = "0129999999999999999999992";
  suspend(5, saved);
  board->loadBoard(levelFromRows(5, ROWS, 3));
  EXPECT_EQ(board->getSlotsInStrings(), saved);
  EXPECT_TRUE(Slot::slotQueue.empty()) << "restoring records nothing";
  // Undo finds nothing, so a player cannot step back past the moment of the restore.
  EXPECT_EQ(board->Undo(false), Board::UndoResult::Nothing);
  EXPECT_EQ(board->Completion(), 0) << "restored cells are not counted";
  // Silent concerns the undo queue and the count, not the sound: the string holds four colours (0,
  // 1, 2 and the final 2).
  EXPECT_EQ(sound.count(SOUND_ID::PLITCH), 4) << "one colouring sound per restored cell";
  EXPECT_EQ(controller.time, 75.0f);
  EXPECT_EQ(board->CoinsCatchedInOneGame(), 6);
  EXPECT_EQ(board->currentBackgroundColor, 2);
  EXPECT_EQ(board->cameraBackgroundColor(), board->backgroundColors[2]);
  // The restore checks the board: line 0 starts "012" where the solution has "012": no error,
  // and the clues of complete colours are ticked.
  EXPECT_FALSE(board->isLineErrorShown(0));
  EXPECT_TRUE(board->getSlot(0, 0)->isSquareShown());
}

TEST_F(RestoreTest, RestoredErrorsShowTheirMarks) {
  suspend(5, "0009999999999999999999999");
  board->loadBoard(levelFromRows(5, ROWS, 3));
  EXPECT_TRUE(board->isLineErrorShown(0)) << "three touching cells where two single ones belong";
}

TEST_F(RestoreTest, AnotherLevelIdOrAnotherCatalogueRestoresNothing) {
  suspend(6, "0129999999999999999999992");
  board->loadBoard(levelFromRows(5, ROWS, 3));
  EXPECT_EQ(board->getSlotsInStrings(), std::string(25, '9'));
  EXPECT_EQ(controller.time, 0.0f);

  suspend(5, "0129999999999999999999992");
  // Must follow suspend, which sets the group to 1. The id now matches, so the group alone
  // prevents the restore.
  screens.group = 0;
  board->loadBoard(levelFromRows(5, ROWS, 3));
  EXPECT_EQ(board->getSlotsInStrings(), std::string(25, '9'));
}

TEST_F(RestoreTest, DamagedRecordIsNotRestored) {
  // In turn: too short, too long, and the right length but with a 7 where the palette ends at 2.
  const char* damaged[] = {"012", "0129999999999999999999992999", "0127999999999999999999992"};
  for (const char* slots : damaged) {
    suspend(5, slots);
    // A new capture for each string, so a message from an earlier load cannot satisfy the check.
    engine::LogCapture log;
    board->loadBoard(levelFromRows(5, ROWS, 3));
    EXPECT_EQ(board->getSlotsInStrings(), std::string(25, '9')) << slots;
    EXPECT_TRUE(log.contains("not restored")) << slots;
  }
}

TEST_F(RestoreTest, BackgroundCycleWrapsAndIsStored) {
  local.background = 99;  // beyond the cycle: falls back to the level's own colour
  board->loadBoard(levelFromRows(5, ROWS, 3));
  EXPECT_EQ(board->currentBackgroundColor, 0);
  EXPECT_EQ(board->backgroundColors[0], board->currentLevel().backgroundColor);
  const int cycle = static_cast<int>(board->backgroundColors.size());
  // Runs one full turn: the last step has i == cycle, and i % cycle brings the index back to 0.
  // Each step must reach both the local setting and the continue record.
  for (int i = 1; i <= cycle; ++i) {
    board->SwitchBackgroundColor();
    EXPECT_EQ(board->currentBackgroundColor, i % cycle);
    EXPECT_EQ(local.background, i % cycle);
    EXPECT_EQ(profile.record.continueLevelBackgroundIndex, i % cycle);
    EXPECT_EQ(board->cameraBackgroundColor(), board->backgroundColors[static_cast<std::size_t>(i % cycle)]);
  }
}

TEST_F(RestoreTest, LoadingEmptiesTheUndoQueueAndResetsTheDrag) {
  board->loadBoard(levelFromRows(5, ROWS, 3));
  board->getSlot(0, 0)->toggle(board->paletteColor(0), 0, false, true);
  ASSERT_FALSE(Slot::slotQueue.empty());
  // Loading the first level may already have reset the drag, so only the increase from here on
  // counts.
  const int resets = controller.dragResets;
  board->loadBoard(levelFromRows(6, ROWS, 3));
  EXPECT_TRUE(Slot::slotQueue.empty());
  EXPECT_GT(controller.dragResets, resets);
  EXPECT_EQ(board->getSlotsInStrings(), std::string(25, '9')) << "pooled cells come back empty";
}

}  // namespace
}  // namespace game::testing
