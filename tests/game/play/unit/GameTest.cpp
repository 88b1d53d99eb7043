// Level play through the engine's frames: drag painting, recolouring, hypothesis endings, the
// victory and its records, leaving with and without the continue record, and the advert clock.
#include "PlayFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/play/PlayWidgets.h"

namespace game::testing {
namespace {

using engine::render::InputKind;

// A drag over a whole line must leave no gap and no double record. The line below is checked empty
// as well, and the drag position must be forgotten once the pointer is released, or the next press
// would run on from here.
TEST_F(PlayTest, DragAcrossARowColoursEveryCellOnce) {
  start(stripedLevel(1, 10, 10));
  game->changeColor(0, false);
  // Held still for a frame on the first cell, then one cell per frame: each frame's samples run
  // from the pointer on along the movement, so some cells are reached a frame early.
  std::vector<engine::Vec2> points{cellPoint(0, 0)};
  for (int x = 0; x < 10; ++x) points.push_back(cellPoint(0, x));
  drag(points);
  for (int x = 0; x < 10; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(board->getSlot(0, x)->getColorIndex(), 0);
  }
  for (int x = 0; x < 10; ++x) EXPECT_FALSE(board->getSlot(1, x)->isFull()) << x;
  // Each cell recorded once: the samples that land on a cell already handled do nothing.
  EXPECT_EQ(Slot::slotQueue.size(), 10u);
  EXPECT_FALSE(game->touchAction);
  EXPECT_FALSE(game->hasDragPosition());
}

// Both settings get a fresh level, so the cell starts empty each time and takes colour 0 whatever
// the setting says. What differs is the second tap with colour 1.
TEST_F(PlayTest, RecolourSettingDecidesWhetherAColouredCellTakesAnotherPencil) {
  for (bool recolor : {false, true}) {
    SCOPED_TRACE(recolor);
    device().recolorOn = recolor;
    start(stripedLevel(1, 5, 5));
    game->changeColor(0, false);
    tap(2, 2);
    ASSERT_EQ(board->getSlot(2, 2)->getColorIndex(), 0);
    // Counted after the first tap, so the comparison below isolates the second one: an accepted
    // recolour adds one undo record, a refused one adds none and leaves nothing to undo.
    const std::size_t records = Slot::slotQueue.size();
    game->changeColor(1, false);
    tap(2, 2);
    EXPECT_EQ(board->getSlot(2, 2)->getColorIndex(), recolor ? 1 : 0);
    EXPECT_EQ(Slot::slotQueue.size(), records + (recolor ? 1u : 0u));
  }
}

TEST_F(PlayTest, EraserErasesAndReleaseOverNothingSpawnsNoDrop) {
  start(stripedLevel(1, 5, 5));
  paint(0, 0, 0);
  game->selectCross();
  tap(0, 0);
  EXPECT_FALSE(board->getSlot(0, 0)->isFull());
  EXPECT_EQ(sound.count(SOUND_ID::ERASE), 1);
  // Compared with the count before the drag instead of with zero, so children left by the earlier
  // taps do not matter.
  const int before = game->paintDropParent->childCount();
  drag({{5.0f, 5.0f}});
  EXPECT_EQ(game->paintDropParent->childCount(), before);
}

TEST_F(PlayTest, WinIsShownOnceAfterTheDelay) {
  const LevelStructClass level = stripedLevel(7, 5, 5);
  start(level);
  solve(level);
  // The last correct cell pauses the game at once, while the panel follows later. No victory is
  // counted until the frames below have run.
  EXPECT_TRUE(game->pause);
  EXPECT_EQ(game->victoriesShown(), 0);
  engine.step(70);
  EXPECT_EQ(game->victoriesShown(), 1);
  EXPECT_TRUE(game->gameIsOver);
  EXPECT_TRUE(game->winInfoPanel->gameObject().activeSelf());
  EXPECT_EQ(popups.winPopups, 1);
  EXPECT_EQ(game->winCoinsTxt->text, "0");
  // A second request (the last cells of a magic stroke) sounds again but shows nothing new.
  game->waitForVictory(1.0f);
  engine.step(70);
  EXPECT_EQ(game->victoriesShown(), 1);
  // One jingle belongs to the win itself and one to the repeated request, while the victory count
  // stays at 1.
  EXPECT_EQ(sound.count(SOUND_ID::JINGLE), 2);
}

TEST_F(PlayTest, CoinTextShowsAPlusWithCoins) {
  const LevelStructClass level = stripedLevel(7, 5, 5);
  start(level);
  // Sets the caught count directly, so the text can be checked without placing coins. With 0 the
  // panel shows a bare "0", as in the test above; with 3 it shows "+3".
  board->setCoinsCatchedInOneGame(3);
  solve(level);
  engine.step(70);
  EXPECT_EQ(game->winCoinsTxt->text, "+3");
  EXPECT_EQ(WinInfoPanel::WinCollectCoid, 3);
  EXPECT_EQ(profile().coinsCollected, 3);
}

TEST_F(PlayTest, WinInHypothesisIsShownOnlyAfterAccepting) {
  const LevelStructClass level = stripedLevel(3, 5, 5);
  start(level);
  game->buttonHypothese->toggle->setIsOn(true);
  ASSERT_TRUE(game->isInHypotheseMode);
  solve(level);
  // Well past the 70 frames that are enough for a normal win, so a count of 0 means the victory is
  // held back and not merely late.
  engine.step(120);
  EXPECT_EQ(game->victoriesShown(), 0);
  EXPECT_FALSE(game->gameIsOver);

  // Cells were coloured during the hypothesis, so switching it off does not settle the matter: it
  // asks a question and pauses. Accepting is what lets the finished board count as a win, after
  // the usual delay.
  game->buttonHypothese->toggle->setIsOn(false);
  EXPECT_EQ(popups.hypothesisQuestions, 1);
  EXPECT_TRUE(game->pause);
  game->hypothesis->acceptHypothese();
  engine.step(70);
  EXPECT_EQ(game->victoriesShown(), 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(board->getSlot(y, x)->getColorIndex(), level.getSlot(y, x));
}

// The coloured cell dates from before the mode, so the hypothesis is empty when it is switched
// off. With no move to accept or cancel there is no question, no pause, and the earlier cell
// stays.
TEST_F(PlayTest, SwitchingHypothesisOnAndOffRestoresNothingAndAsksNothing) {
  start(stripedLevel(3, 5, 5));
  paint(0, 0, 0);
  game->buttonHypothese->toggle->setIsOn(true);
  game->buttonHypothese->toggle->setIsOn(false);
  EXPECT_EQ(popups.hypothesisQuestions, 0);
  EXPECT_FALSE(game->isInHypotheseMode);
  EXPECT_FALSE(game->pause);
  EXPECT_EQ(board->getSlot(0, 0)->getColorIndex(), 0);
}

TEST_F(PlayTest, CancelRestoresCellsAndErrorMarksAndKeepsTheUndoRecords) {
  // Line 0 of this level is "00110": five cells of colour 1 in it are wrong.
  const LevelStructClass level = stripedLevel(3, 5, 5);
  start(level);
  paint(4, 4, level.getSlot(4, 4));
  // The mark's state before the hypothesis is kept and compared at the end, because cancelling
  // must bring back what was shown and not simply clear it.
  const bool lineError = board->isLineErrorShown(0);
  const std::size_t records = Slot::slotQueue.size();

  game->buttonHypothese->toggle->setIsOn(true);
  for (int x = 0; x < 5; ++x) paint(0, x, 1);
  ASSERT_TRUE(board->isLineErrorShown(0));
  // The first cell coloured in the mode carries a mark. Undoing that cell is what ends the mode in
  // a later test.
  EXPECT_TRUE(board->getSlot(0, 0)->getFirstHypothese());
  game->buttonHypothese->toggle->setIsOn(false);
  ASSERT_EQ(popups.hypothesisQuestions, 1);
  game->hypothesis->cancelHypothese();
  // The question paused the game, so play is resumed after the answer before the board is checked.
  game->resume();

  for (int x = 0; x < 5; ++x) EXPECT_FALSE(board->getSlot(0, x)->isFull()) << x;
  EXPECT_EQ(board->getSlot(4, 4)->getColorIndex(), level.getSlot(4, 4));
  EXPECT_EQ(board->isLineErrorShown(0), lineError);
  // The five colourings added five records, and cancelling neither removes them nor adds its own.
  // Undo can therefore still walk through cancelled moves.
  EXPECT_EQ(Slot::slotQueue.size(), records + 5);
}

TEST_F(PlayTest, UndoAfterCancelStepsThroughTheCancelledColours) {
  start(stripedLevel(3, 5, 5));
  paint(1, 1, 0);  // a move before the hypothesis
  game->buttonHypothese->toggle->setIsOn(true);
  paint(2, 2, 0);  // first move, marked
  // Needed for the second colouring of (3, 3): without it colour 1 would be refused over colour 0,
  // no record would be made, and the two undo steps below would not match.
  device().recolorOn = true;
  paint(3, 3, 0);
  paint(3, 3, 1);
  game->buttonHypothese->toggle->setIsOn(false);
  game->hypothesis->cancelHypothese();
  game->resume();
  ASSERT_FALSE(board->getSlot(3, 3)->isFull());

  // The newest record is the change from 0 to 1 on (3, 3), so the first undo puts colour 0 back on
  // a cell that cancelling had emptied. The second undoes the change from empty to 0. The move at
  // (1, 1) is older and stays untouched.
  game->Undo();
  EXPECT_EQ(board->getSlot(3, 3)->getColorIndex(), 0);
  game->Undo();
  EXPECT_FALSE(board->getSlot(3, 3)->isFull());
  EXPECT_EQ(board->getSlot(1, 1)->getColorIndex(), 0);
}

TEST_F(PlayTest, UndoingTheFirstHypothesisMoveEndsTheModeWithoutAQuestion) {
  start(stripedLevel(3, 5, 5));
  paint(1, 1, 0);
  game->buttonHypothese->toggle->setIsOn(true);
  paint(2, 2, 1);
  ASSERT_TRUE(board->getSlot(2, 2)->getFirstHypothese());
  // The undone record belongs to the marked first cell, so nothing is left of the hypothesis: the
  // mode and its button go off together, without a question, and the magic brush can be used
  // again.
  game->Undo();
  EXPECT_FALSE(game->isInHypotheseMode);
  EXPECT_FALSE(game->buttonHypothese->isOn());
  EXPECT_EQ(popups.hypothesisQuestions, 0);
  EXPECT_FALSE(board->getSlot(2, 2)->isFull());
  EXPECT_EQ(board->getSlot(1, 1)->getColorIndex(), 0);
  EXPECT_TRUE(game->buttonMagic->toggle->interactable);
}

TEST_F(PlayTest, LeavingWritesTheContinueRecordAndWinningClearsIt) {
  PaintingsSO catalogue;
  catalogue.paintingGroup = PAINTING_GROUP::BASIC_PAINTING;
  const LevelStructClass level = stripedLevel(12, 5, 5);
  catalogue.AddPainting(4, {level}, 1);
  screens.setCurrentCatalogue(&catalogue);
  // The qualified name runs the base class's LaunchLevel even if the screens object overrides it.
  // Launching with painting 4 is what lets the record written on leaving name that painting.
  screens.IPlayScreens::LaunchLevel(4, level, 0.0f, false);
  engine.step(1);
  paint(0, 0, 1);
  game->setTimeFromStart(42.7f);
  game->quitGame(true);
  const ContinueLevelSaveData& record = profile().continueLevelSaveData;
  EXPECT_TRUE(record.HasAContinueLevel());
  EXPECT_EQ(record.continueLevelId, 12);
  EXPECT_EQ(record.continuePaintingId, 4);
  // The clock is stored in whole seconds, cut and not rounded: 42.7 becomes 42.
  EXPECT_EQ(record.continueLevelTime, 42);
  // One digit per cell: 1 is the colour just painted, 9 stands for an empty cell.
  EXPECT_EQ(record.continueLevelSlots.substr(0, 2), "19");
  EXPECT_EQ(screens.levelSelections, 1);

  // The same level again restores the grid and the clock; winning it clears the record.
  start(level);
  EXPECT_EQ(board->getSlot(0, 0)->getColorIndex(), 1);
  EXPECT_NEAR(game->timeFromStart, 42.0f, 0.05f);
  // Restored cells are not moves of this session, so they leave no undo records.
  EXPECT_TRUE(Slot::slotQueue.empty());
  // The restored cell holds colour 1, which need not be the level's own colour there, so solving
  // must be allowed to recolour it.
  device().recolorOn = true;
  solve(level);
  engine.step(70);
  ASSERT_TRUE(game->gameIsOver);
  EXPECT_FALSE(profile().continueLevelSaveData.HasAContinueLevel());
  EXPECT_EQ(profile().continueLevelSaveData.continueLevelId, -1);
  // The same call that wrote the record earlier must write none once the level has been won.
  game->quitGame(true);
  EXPECT_FALSE(profile().continueLevelSaveData.HasAContinueLevel());
}

TEST_F(PlayTest, InterstitialEveryHundredTwentyClockSeconds) {
  start(stripedLevel(1, 5, 5));
  // Ten fixed steps per frame.
  engine.step(599, 0.2);
  EXPECT_EQ(ads.interstitials, 0);  // the clock has not passed 120 s yet
  // 599 frames of 0.2 s make 119.8 s; two more reach 120.2 s and cross the limit with a margin for
  // rounding. The next 600 frames end at 240.2 s, just past the second limit.
  engine.step(2, 0.2);
  EXPECT_EQ(ads.interstitials, 1);
  engine.step(600, 0.2);
  EXPECT_EQ(ads.interstitials, 2);
}

TEST_F(PlayTest, AContinuedLevelCatchesUpOnInterstitialsOneStepAtATime) {
  PaintingsSO catalogue;
  const LevelStructClass level = stripedLevel(5, 5, 5);
  catalogue.AddPainting(1, {level}, 1);
  screens.setCurrentCatalogue(&catalogue);
  screens.IPlayScreens::LaunchLevel(1, level, 0.0f, false);
  // The record is planted after the launch and before Init, which reads it. Its level and painting
  // match the ones launched, and 25 nines describe an empty 5 x 5 grid.
  profile().setContinueLevel(5, 1, std::string(25, '9'), 300, PAINTING_GROUP::BASIC_PAINTING, 0);
  game->Init(level, false);
  ASSERT_FLOAT_EQ(game->timeFromStart, 300.0f);
  const int before = ads.interstitials;
  fixedSteps(1);
  // At 300 s the limits of 120 s and 240 s are both behind the clock. Each fixed step shows one
  // advert, so two steps catch up and the next five show none, as 360 s is still ahead.
  EXPECT_EQ(ads.interstitials, before + 1);
  fixedSteps(1);
  EXPECT_EQ(ads.interstitials, before + 2);
  fixedSteps(5);
  EXPECT_EQ(ads.interstitials, before + 2);
}

TEST_F(PlayTest, PauseStopsClockAndTouchesAndResumeShowsTheBoard) {
  start(stripedLevel(1, 5, 5));
  // Gives the clock a value above zero, so that a clock reset by the pause would be noticed too.
  fixedSteps(50);
  const float clock = game->timeFromStart;
  game->Pause();
  EXPECT_EQ(popups.pauses, 1);
  EXPECT_FALSE(board->boardUI->gameObject().activeSelf());
  fixedSteps(50);
  EXPECT_FLOAT_EQ(game->timeFromStart, clock);
  game->resume();
  EXPECT_TRUE(board->boardUI->gameObject().activeSelf());
  game->changeColor(0, false);
  tap(1, 1);
  EXPECT_TRUE(board->getSlot(1, 1)->isFull());
  EXPECT_GT(game->timeFromStart, clock);
}

TEST_F(PlayTest, APressAfterAPauseDoesNotJoinTheDragBeforeIt) {
  start(stripedLevel(1, 10, 10));
  game->changeColor(0, false);
  input(InputKind::PointerDown, cellPoint(0, 0));
  engine.step(2);
  // The pause arrives with the pointer still down, so the old drag position has to be dropped
  // without help from a release.
  game->Pause();
  input(InputKind::PointerUp, cellPoint(0, 0));  // released while paused: the release is not seen
  engine.step(1);
  game->resume();
  tap(5, 5);
  EXPECT_TRUE(board->getSlot(5, 5)->isFull());
  // Samples joined to the old press would run on from (5, 5) along the diagonal.
  for (int k = 6; k < 10; ++k) EXPECT_FALSE(board->getSlot(k, k)->isFull()) << k;
}

TEST_F(PlayTest, RestartErasesEverythingButKeepsTheUndoQueue) {
  start(stripedLevel(1, 5, 5));
  paint(0, 0, 0);
  paint(0, 1, 1);
  // Lets the clock run first; otherwise its return to zero would prove nothing.
  fixedSteps(100);
  const std::size_t records = Slot::slotQueue.size();
  game->Restart();
  EXPECT_FLOAT_EQ(game->timeFromStart, 0.0f);
  EXPECT_FALSE(board->getSlot(0, 0)->isFull());
  EXPECT_FALSE(board->getSlot(0, 1)->isFull());
  EXPECT_EQ(board->Completion(), 0);
  EXPECT_EQ(Slot::slotQueue.size(), records);
}

TEST_F(PlayTest, BigBoardWonQuicklyWithoutErrorsReportsBothAchievements) {
  const LevelStructClass level = stripedLevel(9, 15, 10);
  start(level);
  solve(level);
  engine.step(70);
  ASSERT_TRUE(game->gameIsOver);
  // The enum's value is the index into the array, so the order of ACHIEVEMENTS and the order of
  // the array must stay in step.
  EXPECT_GE(profile().achievementsArray[static_cast<int>(ACHIEVEMENTS::SPEED_PAINTING)].currentValue, 1);
  EXPECT_GE(profile().achievementsArray[static_cast<int>(ACHIEVEMENTS::IMPLACABLE_LOGIC)].currentValue, 1);
}

TEST_F(PlayTest, BackKeyIsLeftToTheScreenManager) {
  // The screen manager is the back key's one owner; a level reacting too would leave it on the
  // same key press that closes its pause dialogue.
  start(stripedLevel(1, 5, 5));
  engine::render::InputEvent e;
  e.kind = InputKind::KeyDown;
  e.key = engine::render::Key::Back;
  // Queued input is handled during a frame, so the step has to come before the checks.
  engine::ui::uiSystem().queueInput(e);
  engine.step(1);
  EXPECT_EQ(popups.quits, 0);
  EXPECT_TRUE(game->gameObject().activeInHierarchy());
}

TEST_F(PlayTest, VictoryPanelRewardDoublesTheCoinsAndLeaves) {
  const LevelStructClass level = stripedLevel(7, 5, 5);
  start(level);
  board->setCoinsCatchedInOneGame(3);
  solve(level);
  engine.step(70);
  ASSERT_TRUE(game->gameIsOver);
  WinInfoPanel* panel = game->winInfoPanel;
  // The continue button waits a moment.
  EXPECT_FALSE(panel->BtnContinue->gameObject().activeSelf());
  // The button was still hidden after the 70 frames that brought the panel up; 200 more are enough
  // for it to appear.
  engine.step(200);
  EXPECT_TRUE(panel->BtnContinue->gameObject().activeSelf());
  // Read after the victory, so the 6 coins below (twice the 3 caught) come from the press alone.
  // The same press closes the panel, empties the board and returns to the level selection.
  const int coins = profile().coins;
  panel->BtnReward->press();
  EXPECT_EQ(profile().coins, coins + 6);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(board->getNumberOfLines(), 0);
  EXPECT_EQ(screens.levelSelections, 1);
}

TEST(GameButtonsTest, EventByButtonName) {
  struct Case {
    const char* name;
    const char* event;
  };
  // Names are matched by the part they contain, so a path in front or a "(1)" behind does not
  // matter. A name holding two known parts takes the event of HomeReturn_Bt here, which fixes the
  // order in which the parts are tried.
  const Case cases[] = {{"HomeReturn_Bt", "MainUI_show"},         {"Menu/StartGame_Bt (1)", "MainUI_Start_Click"},
                        {"SelectLv_Bt", "MainUI_GameSel_Click"},   {"TiShi_Bt", "promote_Vclick"},
                        {"GetAnswerTip_Bt", "video_promote_Vclick"}, {"HomeReturn_Bt_TiShi_Bt", "MainUI_show"},
                        {"Other", ""}};
  for (const Case& c : cases) EXPECT_EQ(GameButtons::eventFor(c.name), c.event) << c.name;
}

}  // namespace
}  // namespace game::testing
