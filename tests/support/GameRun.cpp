// Starting, driving and ending the game in a test.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/SaveManager.h"
#include "game/sound/AudioOutput.h"
#include "gridora_app.h"
#include "tests/support/TempFolder.h"

namespace gridora_test {

namespace fs = std::filesystem;

GameRun::GameRun(fs::path pDataFolder, GameRunOptions pOptions)
    : data_(std::move(pDataFolder)), options_(pOptions), resources_(engine::Resources::locate(assetsFolder().string())) {
  // The backend is set up once here and serves every later start, while the engine is built anew
  // each time.
  engine::render::BackendConfig config;
  config.width = options_.width;
  config.height = options_.height;
  backend_.init(config);
}

GameRun::~GameRun() { stop(); }

void GameRun::storeSettings(const std::function<void(engine::StoredSettings&)>& pWrite) {
  fs::create_directories(data_);
  engine::StoredSettings settings((data_ / "settings.json").string());
  pWrite(settings);
  EXPECT_TRUE(settings.save());
}

bool GameRun::start() {
  // A run still going ends as a quit first, even if the start then fails for want of assets.
  stop();
  if (!resources_.valid()) return false;
  gridora_app::setAssets(resources_);
  engine_ = std::make_unique<engine::Engine>();
  // The audio backend plays from this engine's mixer, which is why end() closes it before the
  // engine goes.
  audio_.open(engine_->service<game::AudioOutput>().mixer());
  engine::ui::uiSystem().setScreenSize(backend_.outputSize());
  engine::ui::uiSystem().setSafeAreaInsets(backend_.safeAreaInsets());
  // The client with short limits joins the engine before the game is built and before web_ is
  // looked up below.
  if (options_.shortWebLimits) {
    engine::WebSettings limits;
    limits.connectTimeout = std::chrono::milliseconds(2000);
    limits.totalTimeout = std::chrono::milliseconds(8000);
    ownedWeb_ = std::make_unique<engine::WebClient>(limits);
    engine_->addSystem(ownedWeb_.get());
  }
  gridora_app::GamePlatform platform;
  platform.dataFolder = data_;
  platform.urlOpener = &links_;
  scene_ = gridora_app::buildGame(engine_->scene(), platform);
  loop_ = std::make_unique<gridora_app::FrameLoop>(*engine_, backend_);
  web_ = &engine_->service<engine::WebClient>();
  return scene_.screens != nullptr;
}

void GameRun::stop() { end(true); }

void GameRun::kill() { end(false); }

// Shared by stop and kill, which differ only in endRun: with false the game is never told that the
// run ends. The player and the loop go first because they work on the engine. Without an engine
// nothing happens, so stopping twice is harmless.
void GameRun::end(bool pQuit) {
  if (!engine_) return;
  if (player_) engine_->removeSystem(player_.get());
  player_.reset();
  loop_.reset();
  if (pQuit) engine_->endRun();
  audio_.close();
  engine_.reset();
  // The engine was given a bare pointer to this client, so the client must outlive it.
  ownedWeb_.reset();
  web_ = nullptr;
  scene_ = {};
}

// The count is cut to whole frames and one is added: 2.0 seconds run 121 frames, and 0 still runs
// one.
void GameRun::seconds(double pSeconds) { engine_->step(static_cast<int>(pSeconds * 60.0) + 1, 1.0 / 60.0); }

bool GameRun::loopFrames(int pFrames, double pDelta) {
  for (int i = 0; i < pFrames; ++i)
    if (!loop_->frame(pDelta)) return false;
  return true;
}

void GameRun::schedule(const std::string& pScript) {
  std::string error;
  auto script = engine::ui::InputScript::parse(pScript, error);
  // A failed ASSERT leaves only this function, not its caller, so play checks player_ for itself.
  ASSERT_TRUE(script.has_value()) << error << "\n" << pScript;
  // The engine holds a bare pointer, so the old player is removed before it is replaced, finished
  // or not.
  if (player_) engine_->removeSystem(player_.get());
  player_ = std::make_unique<engine::ui::ScriptPlayer>(std::move(*script));
  engine_->addSystem(player_.get());
}

void GameRun::play(const std::string& pScript, double pAfter) {
  schedule(pScript);
  if (!player_) return;
  // The limit is 36000 frames, ten minutes of game time, so a script that never finishes cannot
  // hang the test.
  for (int i = 0; i < 60 * 600 && !player_->finished(); ++i) engine_->frame(1.0 / 60.0);
  seconds(pAfter);
}

// Becomes a one-line script, such as "at 0.05 tap @Canvas/LaunchScreen", so a tap takes the same
// route as any scripted input.
void GameRun::tap(const std::string& pPath, double pAfter) { play("at 0.05 tap @" + pPath + "\n", pAfter); }

void GameRun::key(const std::string& pKey, double pAfter) { play("at 0.05 key " + pKey + "\n", pAfter); }

bool GameRun::shown(const std::string& pPath) {
  engine::GameObject* o = engine_->scene().find(pPath);
  return o != nullptr && o->activeInHierarchy();
}

bool GameRun::runUntil(const std::function<bool()>& pDone, int pMaxFrames) {
  // Each wait step is a single engine frame, so the predicate can be tested between frames.
  return framesUntil([this] { engine_->step(1, 1.0 / 60.0); }, web_, pDone, pMaxFrames);
}

bool GameRun::settleWeb() {
  return framesUntilQuiet([this] { engine_->step(1, 1.0 / 60.0); }, *web_);
}

bool GameRun::screenshot(const std::string& pShotName) {
  // The frame is drawn even when no folder is set, so drawing is exercised either way; without the
  // variable the result is true and no file is written.
  backend_.present(engine::ui::uiSystem().drawList());
  if (const char* folder = std::getenv("GRIDORA_SHOT_DIR")) return backend_.saveScreenshot((fs::path(folder) / pShotName).string());
  return true;
}

void GameRun::toTitle() {
  tap("Canvas/LaunchScreen", 2.0);
  EXPECT_TRUE(shown("Canvas/TitleScreen"));
}

void GameRun::skipTutorial() {
  // Changes only the state in memory; unlike pastTutorial, it does not call Save.
  if (scene_.save != nullptr && scene_.save->playerInfo) scene_.save->playerInfo->tutoState = 2;
}

void GameRun::pastTutorial() {
  if (scene_.save == nullptr || !scene_.save->playerInfo) return;
  scene_.save->playerInfo->tutoState = static_cast<std::int16_t>(game::TUTO_STATE::HYPOTHESIS);
  // Moves the save manager's time one second beyond its access guard before Save is called,
  // without running any game frames.
  scene_.save->tick(game::SaveManager::ACCESS_GUARD_SECONDS + 1.0);
  scene_.save->Save();
}

}  // namespace gridora_test
