// The plain random level and the timed run: launch, countdown, points, end rewards, and the
// second timed entry's catalogue period and time limit.
#include "PlayFixture.h"

#include "engine/ui/Selectable.h"
#include "game/play/Constants.h"

namespace game::testing {
namespace {

class RandomModesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    saved_ = RandomScreen::randomRange;
    basic_ = std::make_shared<PaintingsSO>();
    basic_->paintingGroup = PAINTING_GROUP::BASIC_PAINTING;
    // Paintings of one 10 x 10 level each (100 cells, short enough for the timed draw).
    for (int id = 1; id <= 12; ++id) basic_->AddPainting(id, {stripedLevel(id, 10, 10)}, 1);
    device().basicPaintingSo = basic_;
    random = canvasObject->find("RandomScreen")->getComponent<RandomScreen>();
  }
  void TearDown() override {
    RandomScreen::randomRange = saved_;
    PlayTest::TearDown();
  }
  RandomScreen* random = nullptr;

 private:
  std::function<int(int, int)> saved_;
  std::shared_ptr<PaintingsSO> basic_;
};

TEST_F(RandomModesTest, TimedRunStartsWithThreeMinutesAndEarnsFourPointsPerLevel) {
  random->launchRandomProLevels();
  engine.step(12);  // the launch delay of 0.15 s
  ASSERT_TRUE(profile().isRandomPro);
  EXPECT_EQ(profile().randomProPoints, 180);
  EXPECT_EQ(game->currentLevelStruct.id, RandomScreen::RANDOM_PRO_LEVEL_ID);
  EXPECT_EQ(game->currentLevelStruct.slots, RandomScreen::RANDOM_PRO_SLOTS);
  EXPECT_NEAR(game->timeFromStart, 180.0f, 0.2f);

  // The clock counts down.
  const float before = game->timeFromStart;
  fixedSteps(50);
  EXPECT_NEAR(game->timeFromStart, before - 1.0f, 1e-3f);

  solve(game->currentLevelStruct);
  engine.step(70);
  ASSERT_TRUE(game->gameIsOver);
  EXPECT_EQ(profile().randomProPoints, 184);
  EXPECT_EQ(game->winCoinsTxt->text, "184");

  // Leaving the victory starts the next level of the same countdown.
  const float left = game->timeFromStart;
  game->quitGame(true);
  engine.step(12);
  EXPECT_FALSE(game->gameIsOver);
  EXPECT_TRUE(profile().isRandomPro);
  EXPECT_NEAR(game->timeFromStart, left, 0.3f);
  EXPECT_EQ(profile().randomProPoints, 184);
}

TEST_F(RandomModesTest, ClockOutEndsTheRunAndLeavingPaysByPoints) {
  struct Case {
    int points;
    int chestIndex;
    int coins;
  };
  const Case cases[] = {{999, 0, 1000}, {9, -1, 0}, {1000, 1, 2000}, {20, -1, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    random->launchRandomProLevels();
    engine.step(12);
    profile().randomProPoints = c.points;
    game->timeFromStart = 0.05f;
    fixedSteps(3);
    EXPECT_FALSE(profile().isRandomPro);
    engine.step(70);
    ASSERT_TRUE(game->gameIsOver);

    const int coins = profile().coins;
    const std::vector<std::int32_t> chests = profile().chestOwned;
    const int menus = screens.playMenus;
    game->quitGame(true);
    EXPECT_EQ(profile().coins, coins + c.coins);
    for (int k = 0; k < static_cast<int>(chests.size()); ++k)
      EXPECT_EQ(profile().chestOwned[k], chests[k] + (k == c.chestIndex ? 1 : 0)) << k;
    EXPECT_EQ(profile().randomProPoints, 0);
    EXPECT_EQ(profile().randomTurn, 0);
    EXPECT_FALSE(profile().isRandom);
    EXPECT_EQ(screens.playMenus, menus + 1);
  }
}

TEST_F(RandomModesTest, ClockOutDuringAHypothesisStillEndsTheRun) {
  random->launchRandomProLevels();
  engine.step(12);
  game->buttonHypothese->toggle->setIsOn(true);
  paint(0, 0, 1);
  game->timeFromStart = 0.05f;
  fixedSteps(3);
  EXPECT_FALSE(game->isInHypotheseMode);
  EXPECT_FALSE(board->getSlot(0, 0)->isFull());  // the hypothesis was cancelled
  engine.step(70);
  EXPECT_TRUE(game->gameIsOver);
}

TEST_F(RandomModesTest, PlainRandomLevelPaysItsSardinesWhenLeft) {
  RandomScreen::randomRange = [](int lo, int hi) { return std::min(lo + 2, hi); };
  random->launchARandomLevel();
  engine.step(40);  // the launch delay of 0.55 s
  ASSERT_TRUE(profile().isRandom);
  EXPECT_EQ(game->currentLevelStruct.id, 3);
  solve(game->currentLevelStruct);
  engine.step(70);
  ASSERT_TRUE(game->gameIsOver);
  const int pending = profile().sardineToAddTmp;
  game->quitGame(true);
  ASSERT_EQ(screens.sardinesHanded.size(), 1u);
  EXPECT_EQ(screens.sardinesHanded.front(), pending);
  EXPECT_EQ(screens.playMenus, 1);
  EXPECT_EQ(screens.levelSelections, 0);
  EXPECT_FALSE(profile().isRandom);
}

TEST_F(RandomModesTest, SecondTimedEntryLimitsTheClockByTurn) {
  RandomScreen::randomRange = [](int lo, int) { return lo; };
  // Turn 100: the period is 10 and 100 is a multiple, so the draw goes to the three catalogues
  // (here the basic one, whose paintings from 300 on do not exist: nothing is launched).
  profile().randomTurn = 99;
  game->launchNewRandomPro();
  EXPECT_EQ(profile().randomTurn, 100);
  EXPECT_FALSE(profile().isRandomPro);

  // Turn 101: period 5, not a multiple; a 10 x 10 level with k = 4: 240 - 101 x 8 < 20.
  game->launchNewRandomPro();
  EXPECT_EQ(profile().randomTurn, 101);
  EXPECT_TRUE(profile().isRandomPro);
  EXPECT_FLOAT_EQ(game->timeFromStart, 20.0f);

  // Turn 3: 240 - 3 x 8 = 216.
  profile().randomTurn = 2;
  game->launchNewRandomPro();
  EXPECT_FLOAT_EQ(game->timeFromStart, 216.0f);
  engine.step(12);
  EXPECT_TRUE(profile().isRandom);
}

TEST(RandomDrawTest, PaintingDrawIsBoundedAndSkipsLongLevels) {
  PaintingsSO catalogue;
  catalogue.AddPainting(1, {stripedLevel(1, 15, 10)}, 1);  // 150 cells: too long for the timed draw
  catalogue.AddPainting(2, {stripedLevel(2, 10, 10)}, 1);
  const auto saved = RandomScreen::randomRange;
  RandomScreen::randomRange = [](int lo, int) { return lo; };  // would draw the long one for ever
  EXPECT_EQ(RandomScreen::drawPainting(catalogue, 0, 299, RandomScreen::RANDOM_PRO_MAX_SLOTS), 1);
  EXPECT_EQ(RandomScreen::drawPainting(catalogue, 0, 299, 0), 0);
  EXPECT_EQ(RandomScreen::drawPainting(catalogue, 300, 400, 0), -1);
  PaintingsSO empty;
  EXPECT_EQ(RandomScreen::drawPainting(empty, 0, 299, 0), -1);
  RandomScreen::randomRange = saved;
}

}  // namespace
}  // namespace game::testing
