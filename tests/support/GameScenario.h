// The base of the scenario tests: the game started as gridora starts it on a throw-away data
// folder (skipped without the packed assets), with the GameRun helpers at hand. `scene` and
// `engine` follow each start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/progress/SaveManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace gridora_test {

class GameScenario : public ::testing::Test {
 protected:
  explicit GameScenario(const char* pTag = "scenario", GameRunOptions pOptions = {})
      : folder_(pTag), run_(folder_ / "data", pOptions) {}

  void SetUp() override {
    if (!run_.hasAssets()) GTEST_SKIP() << "no assets folder";
    engine::setLogEcho(std::getenv("GRIDORA_TEST_LOG") != nullptr);
    if (startsAtOnce()) start();
  }
  void TearDown() override {
    stop();
    engine::setLogEcho(true);
  }

  // A test that stores settings before the first start says so.
  virtual bool startsAtOnce() const { return true; }

  // The game starts (again) on the same data folder.
  void start() {
    ASSERT_TRUE(run_.start());
    scene = run_.scene();
    engine = &run_.engine();
  }
  // The game quits; its data folder stays.
  void stop() {
    run_.stop();
    scene = {};
    engine = nullptr;
  }
  // The process dies without a word.
  void kill() {
    run_.kill();
    scene = {};
    engine = nullptr;
  }

  void seconds(double pSeconds) { run_.seconds(pSeconds); }
  void play(const std::string& pScript, double pAfter = 0.6) { run_.play(pScript, pAfter); }
  void tap(const std::string& pPath, double pAfter = 0.6) { run_.tap(pPath, pAfter); }
  void key(const std::string& pKey, double pAfter = 0.6) { run_.key(pKey, pAfter); }
  bool shown(const std::string& pPath) { return run_.shown(pPath); }
  void toTitle() { run_.toTitle(); }
  game::PlayerInfo& profile() { return *scene.save->playerInfo; }
  game::LocalInfo& device() { return *scene.save->localInfo; }
  const std::filesystem::path& dataFolder() const { return run_.dataFolder(); }
  const std::filesystem::path& folder() const { return folder_.path(); }

  TempFolder folder_;
  GameRun run_;
  game::MenuScene scene;
  engine::Engine* engine = nullptr;
};

}  // namespace gridora_test
