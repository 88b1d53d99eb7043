// The application's life through the game as gridora runs it (its frame loop included): a level
// left by closing the window, by the game's own quit or by a termination signal, or hidden and
// then killed, is offered again with its grid at the next start; a backup restore ends the run
// and the next start has the restored progress; the battery saver halves the frames drawn; the
// sound switches pause all sound; the screen stays awake while a level is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>

#include "engine/render/Backend.h"
#include "game/play/Game.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/screens/ScreensManager.h"
#include "game/services/ServiceHooks.h"
#include "game/sound/AudioOutput.h"
#include "gridora_app.h"
#include "tests/support/GameScenario.h"
#include "tests/support/Navigation.h"

namespace {

using engine::render::InputKind;

constexpr const char* CONTINUE = "Canvas/TitleScreen/Area/ContinueButtons/ContinueButton";
constexpr const char* OPTIONS_LIST = "Canvas/OptionsMenu/Area/Panel/List/";

class ApplicationLifecycle : public gridora_test::GameScenario {
 protected:
  ApplicationLifecycle() : GameScenario("lifecycle") {}
  void SetUp() override {
    GameScenario::SetUp();
    if (IsSkipped()) return;
    run_.pastTutorial();
    seconds(0.5);
  }

  void windowEvent(InputKind pKind) { queueWindowEvent(run_, pKind); }
  static void queueWindowEvent(gridora_test::GameRun& pRun, InputKind pKind) {
    engine::render::InputEvent e;
    e.kind = pKind;
    pRun.backend().queueEvent(e);
  }

  // The first basic level with a few cells painted and some seconds on its clock; its grid.
  std::string playPartOfALevel() {
    if (!gridora_test::openFirstGallery(run_) || gridora_test::launchFirstPaintingLevel(run_) == nullptr) return {};
    const std::string part = gridora_test::solutionScript(run_, 0.05, 4);
    run_.schedule(part);
    seconds(gridora_test::scriptLength(part) + 2.0);
    return scene.game->board->getSlotsInStrings();
  }

  // The next start offers the level on the title and continues it with the grid.
  void expectContinuedWith(const std::string& pGrid, int pAtLeastSeconds) {
    start();
    seconds(0.5);
    tap("Canvas/LaunchScreen", 1.0);
    ASSERT_TRUE(shown(CONTINUE));
    tap(CONTINUE, 1.0);
    ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
    EXPECT_EQ(scene.game->board->getSlotsInStrings(), pGrid);
    EXPECT_GE(static_cast<int>(scene.game->timeFromStart), pAtLeastSeconds);
  }

  void openOptions() {
    toTitle();
    tap("Canvas/BottomBar/OptionsButton");
    ASSERT_TRUE(scene.screens->optionsMenu->activeInHierarchy());
  }
};

TEST_F(ApplicationLifecycle, ALevelLeftByAnyQuitIsContinuedWithItsGridAtTheNextStart) {
  gridora_app::installTerminationHandler();
  struct QuitRoute {
    const char* name;
    std::function<void()> quit;
  };
  const QuitRoute routes[] = {
      {"window closed", [this] { windowEvent(InputKind::Quit); }},
      {"quit called", [] { game::GameServices::platform().quitApplication(); }},
      {"termination signal", [] { std::raise(SIGTERM); }},
  };
  for (const QuitRoute& route : routes) {
    SCOPED_TRACE(route.name);
    if (!run_.running()) {
      start();
      seconds(0.5);
    }
    profile().resetContinueLevel();
    const std::string grid = playPartOfALevel();
    ASSERT_FALSE(grid.empty());
    ASSERT_NE(std::count_if(grid.begin(), grid.end(), [](char c) { return c != '9'; }), 0) << grid;
    const int clock = static_cast<int>(scene.game->timeFromStart);
    ASSERT_GE(clock, 3);

    route.quit();
    EXPECT_FALSE(run_.loopFrames(3)) << "the run goes on";
    // Nothing ran the way home: only the quit wrote the record.
    kill();
    expectContinuedWith(grid, clock);
    stop();
  }
}

TEST_F(ApplicationLifecycle, ALevelHiddenAndThenKilledIsContinuedWithItsGrid) {
  for (InputKind hidden : {InputKind::Background, InputKind::FocusLost}) {
    SCOPED_TRACE(hidden == InputKind::Background ? "background" : "focus lost");
    if (!run_.running()) {
      start();
      seconds(0.5);
    }
    profile().resetContinueLevel();
    const std::string grid = playPartOfALevel();
    ASSERT_FALSE(grid.empty());
    const int clock = static_cast<int>(scene.game->timeFromStart);
    windowEvent(hidden);
    EXPECT_TRUE(run_.loopFrames(2));
    // Coming back changes nothing; then the system ends the hidden application.
    windowEvent(hidden == InputKind::Background ? InputKind::Foreground : InputKind::FocusGained);
    EXPECT_TRUE(run_.loopFrames(2));
    EXPECT_TRUE(scene.game->gameObject().activeInHierarchy());
    kill();
    expectContinuedWith(grid, clock);
    stop();
  }
}

TEST_F(ApplicationLifecycle, ABackupRestoreEndsTheRunAndTheNextStartHasTheRestoredProgress) {
  profile().AddCoins(111);
  const int backedUp = profile().coins;
  scene.save->SaveOurBackUpFile();
  profile().AddCoins(222);
  scene.save->tick(game::SaveManager::ACCESS_GUARD_SECONDS + 1.0);
  scene.save->Save();

  // Fifteen taps on the version label reveal the backup button; its popup's OK restores.
  openOptions();
  const std::string version = "Canvas/OptionsMenu/Area/Panel/Version/BugTapArea";
  std::string taps;
  for (int i = 0; i < 15; ++i) taps += "at " + std::to_string(0.05 + 0.1 * i) + " tap @" + version + "\n";
  play(taps, 0.2);
  tap("Canvas/OptionsMenu/Area/Panel/BugReport/BackupButton");
  ASSERT_TRUE(shown("Canvas/Popup/OkButton"));
  run_.schedule("at 0.05 tap @Canvas/Popup/OkButton\n");
  bool ended = false;
  for (int i = 0; i < 60 && !ended; ++i) ended = !run_.loopFrames(1);
  EXPECT_TRUE(ended) << "the run goes on after the restore";
  stop();

  start();
  EXPECT_EQ(profile().coins, backedUp);
}

TEST_F(ApplicationLifecycle, TheBatterySaverHalvesTheFramesDrawnAndHoldsAfterARestart) {
  auto framesDrawnInTwoSeconds = [&] {
    const long before = run_.backend().presentedFrames();
    EXPECT_TRUE(run_.loopFrames(120));
    return run_.backend().presentedFrames() - before;
  };
  openOptions();
  const std::string battery = std::string(OPTIONS_LIST) + "Battery/Switch";
  EXPECT_EQ(framesDrawnInTwoSeconds(), 120);
  tap(battery);
  ASSERT_TRUE(device().batterySaverOn);
  EXPECT_EQ(framesDrawnInTwoSeconds(), 60);

  stop();
  start();
  EXPECT_EQ(framesDrawnInTwoSeconds(), 60);
  openOptions();
  tap(battery);
  EXPECT_FALSE(device().batterySaverOn);
  EXPECT_EQ(framesDrawnInTwoSeconds(), 120);
}

TEST_F(ApplicationLifecycle, AllSoundPausesWhileBothSoundSwitchesAreOff) {
  engine::AudioMixer& mixer = engine->service<game::AudioOutput>().mixer();
  openOptions();
  EXPECT_FALSE(mixer.paused());
  tap(std::string(OPTIONS_LIST) + "Sound/Switch");
  EXPECT_FALSE(device().soundOn);
  EXPECT_FALSE(mixer.paused()) << "the music still plays";
  tap(std::string(OPTIONS_LIST) + "Music/Switch");
  EXPECT_TRUE(mixer.paused());

  // Still so at the next start; one switch on brings the sound back.
  stop();
  start();
  EXPECT_TRUE(engine->service<game::AudioOutput>().mixer().paused());
  openOptions();
  tap(std::string(OPTIONS_LIST) + "Music/Switch");
  EXPECT_FALSE(engine->service<game::AudioOutput>().mixer().paused());
}

TEST_F(ApplicationLifecycle, TheScreenStaysAwakeWhileALevelIsOpen) {
  EXPECT_TRUE(run_.loopFrames(2));
  EXPECT_TRUE(run_.backend().screenSaverAllowed());
  ASSERT_FALSE(playPartOfALevel().empty());
  EXPECT_TRUE(run_.loopFrames(2));
  EXPECT_FALSE(run_.backend().screenSaverAllowed());
  tap("Canvas/PlayScreen/TopUI/Pause_Bt");
  tap("Canvas/Popup/Panels/PauseModule/List/Buttons/HomeButton", 1.0);
  ASSERT_FALSE(scene.game->gameObject().activeInHierarchy());
  EXPECT_TRUE(run_.loopFrames(2));
  EXPECT_TRUE(run_.backend().screenSaverAllowed());
}

}  // namespace
