// Magic coins, the magic brush and bonus timers on a live play screen.
#include "PlayFixture.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/puzzle/BonusTimer.h"

namespace game::testing {
namespace {

// Draws from a script: each call takes the next value (the last one repeats), and the ranges
// asked for are kept.
struct ScriptedDraws {
  std::vector<int> values;
  // Goes on counting past the end of the script, so a test that swaps in a longer script must set
  // it back to 0 to start from its first value.
  std::size_t next = 0;
  std::vector<std::pair<int, int>> ranges;
  // An empty script gives the low end of the range. A value outside the range is pulled to its
  // nearest end, both ends included: a scripted 20 asked for in 0 to 9 gives 9.
  int operator()(int lo, int hi) {
    ranges.emplace_back(lo, hi);
    const int v = values.empty() ? lo : values[std::min(next, values.size() - 1)];
    ++next;
    return std::clamp(v, lo, hi);
  }
};

// The random source is a static of MagicCoins, shared by every test in the process. It is saved
// before each test and put back afterwards, so a script cannot leak into the next one.
class MagicTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    saved_ = MagicCoins::randomRange;
  }
  void TearDown() override {
    MagicCoins::randomRange = saved_;
    PlayTest::TearDown();
  }
  void script(std::shared_ptr<ScriptedDraws> pDraws) {
    // The function holds its own share of the script, which keeps it alive while installed, and
    // the test can still change the values or read the ranges through its pointer.
    MagicCoins::randomRange = [pDraws](int lo, int hi) { return (*pDraws)(lo, hi); };
  }
  int coinsOnBoard() const {
    int n = 0;
    for (auto& row : board->slotBoard)
      for (Slot* s : row) n += s->hasAMagicCoin ? 1 : 0;
    return n;
  }

 private:
  std::function<int(int, int)> saved_;
};

TEST_F(MagicTest, OddsRiseFromOneInTwentyToOneInFive) {
  start(stripedLevel(1, 10, 10));
  auto draws = std::make_shared<ScriptedDraws>();
  draws->values = {1};  // every roll fails
  script(draws);
  ASSERT_EQ(board->magicSardinePercent, 20);
  // A roll draws from 0 to the percent minus 1 and wins on 0; each failure lowers the percent by
  // one. The first roll draws 0 to 19 and the fifteenth, at 6, draws 0 to 5, leaving 5. The
  // sixteenth draws 0 to 4 and the value stays at 5.
  for (int i = 0; i < 15; ++i) game->coins->RandomMagicCoin();
  EXPECT_EQ(board->magicSardinePercent, 5);
  EXPECT_EQ(draws->ranges.front(), (std::pair<int, int>{0, 19}));
  EXPECT_EQ(draws->ranges.back(), (std::pair<int, int>{0, 5}));
  game->coins->RandomMagicCoin();
  EXPECT_EQ(board->magicSardinePercent, 5);
  EXPECT_EQ(draws->ranges.back(), (std::pair<int, int>{0, 4}));
  EXPECT_EQ(coinsOnBoard(), 0);

  // A winning draw places a coin on the drawn empty cell (column first, then line) and resets.
  draws->values = {0, 3, 7};
  // Sixteen draws have been made, so without this the script would repeat its last value, 7, and
  // the roll would fail.
  draws->next = 0;
  game->coins->RandomMagicCoin();
  EXPECT_EQ(board->magicSardinePercent, 20);
  EXPECT_TRUE(board->getSlot(7, 3)->hasAMagicCoin);
  // While this coin lies on the board no other may be generated; catching or missing it lifts the
  // block.
  EXPECT_FALSE(board->canGenerateCoins);
  EXPECT_EQ(sound.count(SOUND_ID::GOLDEN_APPEAR), 1);
}

TEST_F(MagicTest, CorrectColouringsRollAndAPlacementOnAColouredCellPlacesNothing) {
  const LevelStructClass level = stripedLevel(1, 10, 10);
  start(level);
  auto draws = std::make_shared<ScriptedDraws>();
  draws->values = {0, 0, 0};  // wins, and draws cell (0, 0)
  script(draws);
  paint(0, 0, level.getSlot(0, 0));
  // The roll won but drew the cell just coloured: no coin, and the odds are already reset.
  EXPECT_EQ(coinsOnBoard(), 0);
  EXPECT_EQ(board->magicSardinePercent, 20);
  EXPECT_EQ(game->coins->rollCount(), 1u);
  // A wrong colour does not roll.
  paint(0, 1, 1 - level.getSlot(0, 1));
  EXPECT_EQ(game->coins->rollCount(), 1u);
}

TEST_F(MagicTest, CatchingACoinPaysAndMissingItAngersAndAllowsTheNext) {
  const LevelStructClass level = stripedLevel(1, 10, 10);
  start(level);
  auto draws = std::make_shared<ScriptedDraws>();
  // The same value serves both kinds of draw: as a roll it is not 0 and fails, as a catch it pays
  // 3.
  draws->values = {3};  // three coins per catch, and no roll wins
  script(draws);
  const int coins = profile().coins;
  game->coins->addCoin(board->getSlot(2, 2));
  // Set by hand because the coin was placed directly and not by a roll. Its return to true then
  // shows that the catch released it.
  board->canGenerateCoins = false;
  paint(2, 2, level.getSlot(2, 2));
  EXPECT_FALSE(board->getSlot(2, 2)->hasAMagicCoin);
  EXPECT_TRUE(board->canGenerateCoins);
  EXPECT_EQ(profile().coins, coins + 3);
  EXPECT_EQ(board->CoinsCatchedInOneGame(), 3);
  EXPECT_EQ(profile().goldenTilesHit, 1);
  // The drop sounds are spread over the following frames, one for each of the three coins.
  engine.step(60);
  EXPECT_EQ(sound.count(SOUND_ID::COIN_DROP), 3);

  game->coins->addCoin(board->getSlot(4, 4));
  board->canGenerateCoins = false;
  // A wrong colour on the coin's cell loses the coin: nothing is paid, the disappearing sound
  // plays, and a new coin may be generated.
  paint(4, 4, 1 - level.getSlot(4, 4));
  EXPECT_FALSE(board->getSlot(4, 4)->hasAMagicCoin);
  EXPECT_TRUE(board->canGenerateCoins);
  EXPECT_EQ(profile().coins, coins + 3);
  EXPECT_EQ(sound.count(SOUND_ID::GOLDEN_DISAPPEAR), 1);
}

TEST_F(MagicTest, HiddenHintStillPays) {
  const LevelStructClass level = stripedLevel(1, 10, 10);
  start(level);
  // Set before the coin is placed, so the coin gets no hint picture. The payment must not depend
  // on that picture.
  device().hideCoinHint = true;
  auto draws = std::make_shared<ScriptedDraws>();
  draws->values = {2};
  script(draws);
  Slot* slot = board->getSlot(5, 5);
  game->coins->addCoin(slot);
  EXPECT_EQ(slot->coinHintGFX, nullptr);
  paint(5, 5, level.getSlot(5, 5));
  EXPECT_EQ(board->CoinsCatchedInOneGame(), 2);
}

TEST_F(MagicTest, AMagicStrokeColoursNineteenCellsAndUsesOneBrush) {
  const LevelStructClass level = stripedLevel(1, 10, 10);
  start(level);
  profile().magicPaintBrushNumber = 3;
  game->buttonMagic->toggle->setIsOn(true);
  ASSERT_TRUE(game->isMagicBrushOn());
  tap(4, 6);
  int coloured = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const Slot* s = board->getSlot(y, x);
      if (!s->isFull()) continue;
      ++coloured;
      EXPECT_TRUE(y == 4 || x == 6) << y << "," << x;
      EXPECT_EQ(s->getColorIndex(), s->getCorrectColorIndex());
    }
  EXPECT_EQ(coloured, 19);
  EXPECT_EQ(Slot::slotQueue.size(), 19u);
  EXPECT_EQ(profile().magicPaintBrushNumber, 2);
  EXPECT_FALSE(game->isMagicBrushOn());
  EXPECT_EQ(sound.count(SOUND_ID::MAGIC_PAINT), 1);
  // The brush's cells are silent one by one.
  EXPECT_EQ(sound.count(SOUND_ID::PLITCH), 0);
}

TEST_F(MagicTest, BrushToggleTurnsItselfOffInHypothesisAndWithoutBrushes) {
  start(stripedLevel(1, 10, 10));
  profile().magicPaintBrushNumber = 0;
  // With no brush left the toggle goes straight back off and the brush shop opens instead.
  game->buttonMagic->toggle->setIsOn(true);
  EXPECT_FALSE(game->isMagicBrushOn());
  EXPECT_EQ(screens.brushShops, 1);

  profile().magicPaintBrushNumber = 2;
  game->buttonHypothese->toggle->setIsOn(true);
  EXPECT_FALSE(game->buttonMagic->toggle->interactable);
  // Setting the toggle from code gets past the disabled button, so the mode itself has to refuse
  // the brush, and no brush may be spent.
  game->buttonMagic->toggle->setIsOn(true);
  EXPECT_FALSE(game->isMagicBrushOn());
  EXPECT_EQ(profile().magicPaintBrushNumber, 2);
}

TEST_F(MagicTest, BonusTimerCountsAfterSeventyTwoThenEverySeventyThreeSteps) {
  profile().isRandomPro = true;
  start(stripedLevel(1, 10, 10));
  game->pause = true;  // the clock is not under test
  auto draws = std::make_shared<ScriptedDraws>();
  draws->values = {20};
  script(draws);
  MagicTimer* timer = game->coins->addTimer(board->getSlot(3, 3));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->getTime(), 20);
  EXPECT_EQ(draws->ranges.back(), (std::pair<int, int>{15, 44}));
  // The first second falls on step 72 and later ones 73 steps apart, so each change is checked one
  // step before it and on it: 20 until step 72, then 19 until step 145.
  fixedSteps(71);
  EXPECT_EQ(timer->getTime(), 20);
  fixedSteps(1);
  EXPECT_EQ(timer->getTime(), 19);
  fixedSteps(72);
  EXPECT_EQ(timer->getTime(), 19);
  fixedSteps(1);
  EXPECT_EQ(timer->getTime(), 18);
  EXPECT_EQ(timer->timerText->text, "18");
}

TEST_F(MagicTest, CaughtTimerAddsItsSecondsToTheClockAndPoints) {
  profile().isRandomPro = true;
  profile().randomProPoints = 180;
  const LevelStructClass level = stripedLevel(1, 10, 10);
  start(level);
  game->timeFromStart = 40.0f;
  auto draws = std::make_shared<ScriptedDraws>();
  draws->values = {30};
  script(draws);
  game->coins->addTimer(board->getSlot(1, 1));
  // The one-value script is replaced after the timer took its 30 seconds. Those seconds go both to
  // the clock, 40 + 30 = 70, and to the points, 180 + 30 = 210.
  draws->values = {1};  // the roll of the catching colouring fails
  paint(1, 1, level.getSlot(1, 1));
  EXPECT_FLOAT_EQ(game->timeFromStart, 70.0f);
  EXPECT_EQ(profile().randomProPoints, 210);
  EXPECT_FALSE(board->getSlot(1, 1)->hasAMagicTimer);
  EXPECT_EQ(game->coins->runningTimers(), 0);
}

TEST_F(MagicTest, InTheLastThirtySecondsEveryCorrectColouringPlacesATimer) {
  profile().isRandomPro = true;
  profile().randomProPoints = 180;
  const LevelStructClass level = stripedLevel(1, 10, 10);
  start(level);
  game->timeFromStart = 25.0f;
  game->pause = true;
  auto draws = std::make_shared<ScriptedDraws>();
  script(draws);
  // Each roll draws an empty cell of line 9 (column, then line) and then 15 s for the timer.
  draws->values = {0, 9, 15, 1, 9, 15, 2, 9, 15};
  game->pause = false;
  paint(0, 0, level.getSlot(0, 0));
  paint(0, 1, level.getSlot(0, 1));
  paint(0, 2, level.getSlot(0, 2));
  EXPECT_EQ(game->coins->runningTimers(), 3);
  for (int x = 0; x < 3; ++x) EXPECT_TRUE(board->getSlot(9, x)->hasAMagicTimer) << x;
}

TEST_F(MagicTest, ExpiredTimerIsAMiss) {
  profile().isRandomPro = true;
  start(stripedLevel(1, 10, 10));
  game->pause = true;
  auto draws = std::make_shared<ScriptedDraws>();
  draws->values = {15};
  script(draws);
  Slot* slot = board->getSlot(6, 6);
  game->coins->addTimer(slot);
  board->canGenerateCoins = false;
  // A timer of 15 s loses its first second after 72 steps and the other 14 after 73 steps each, so
  // it reaches zero on the last of these 1094 steps. Expiry then counts like a missed coin and
  // allows the next one.
  fixedSteps(72 + 73 * 14);
  EXPECT_FALSE(slot->hasAMagicTimer);
  EXPECT_TRUE(board->canGenerateCoins);
  EXPECT_EQ(sound.count(SOUND_ID::GOLDEN_DISAPPEAR), 1);
  EXPECT_EQ(game->coins->runningTimers(), 0);
}

}  // namespace
}  // namespace game::testing
