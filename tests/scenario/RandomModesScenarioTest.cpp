// The random modes in the game as gridora builds it: the title's play menu starts a random level,
// played to its victory and back to the play menu with its sardines, and a timed run, whose
// first level is solved and whose clock then runs out, paying its reward on leaving.
#include <gtest/gtest.h>

#include <string>

#include "game/play/Game.h"
#include "game/progress/PlayerInfo.h"
#include "game/puzzle/Board.h"
#include "game/screens/ScreensManager.h"
#include "tests/support/GameScenario.h"
#include "tests/support/Navigation.h"

namespace {

constexpr const char* PLAY_MENU = "Canvas/PlayMenu";

class RandomModesScenario : public gridora_test::GameScenario {
 protected:
  RandomModesScenario() : GameScenario("random-modes") {}
  void SetUp() override {
    GameScenario::SetUp();
    if (IsSkipped()) return;
    run_.pastTutorial();
    seconds(0.5);
    toTitle();
    EXPECT_TRUE(run_.screenshot("title_play_menu_button.png"));
    tap("Canvas/TitleScreen/Area/PlayMenuButton", 1.0);
    ASSERT_TRUE(shown(PLAY_MENU));
    EXPECT_TRUE(run_.screenshot("play_menu.png"));
  }
};

TEST_F(RandomModesScenario, ARandomLevelPlaysToItsVictoryAndReturnsToThePlayMenuWithItsSardines) {
  const int sardines = profile().getSardines();
  tap(std::string(PLAY_MENU) + "/Area/Panel/RandomLevelButton", 1.0);
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  EXPECT_TRUE(profile().isRandom);
  EXPECT_FALSE(shown(PLAY_MENU));
  gridora_test::paintSolution(run_);
  EXPECT_EQ(scene.game->victoriesShown(), 1);
  ASSERT_TRUE(gridora_test::continueFromVictory(run_));
  EXPECT_FALSE(scene.game->gameObject().activeInHierarchy());
  EXPECT_TRUE(shown(PLAY_MENU));
  EXPECT_GT(profile().getSardines(), sardines);

  // Back leaves the play menu for the title (a first back may only close the cat's text).
  for (int i = 0; i < 3 && !shown("Canvas/TitleScreen"); ++i) key("back", 1.0);
  EXPECT_TRUE(shown("Canvas/TitleScreen"));
  EXPECT_FALSE(shown(PLAY_MENU));
}

TEST_F(RandomModesScenario, ATimedRunSolvesALevelRunsOutOfTimeAndPaysOnLeaving) {
  const int coins = profile().coins;
  tap(std::string(PLAY_MENU) + "/Area/Panel/TimedRunButton", 1.0);
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  EXPECT_TRUE(profile().isRandomPro);
  EXPECT_EQ(scene.game->board->getNumberOfColumns(), 10);
  gridora_test::paintSolution(run_);
  // 180 to start, 4 for the solved level, and the seconds of any timer caught on the way.
  EXPECT_GE(profile().randomProPoints, 184);
  // Leaving the solved level starts the next one of the same run, on the same clock.
  ASSERT_TRUE(gridora_test::continueFromVictory(run_));
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  EXPECT_TRUE(profile().isRandomPro);

  // The clock runs out: the run ends and leaving pays by the points.
  // The clock counts down from what is left (timers caught while solving added to it).
  const double left = scene.game->timeFromStart;
  EXPECT_GT(left, 100.0);
  seconds(left + 2.0);
  EXPECT_FALSE(profile().isRandomPro) << scene.game->timeFromStart;
  ASSERT_TRUE(gridora_test::continueFromVictory(run_));
  EXPECT_EQ(profile().randomProPoints, 0);
  EXPECT_GT(profile().coins, coins);
  EXPECT_FALSE(scene.game->gameObject().activeInHierarchy());
}

}  // namespace
