// The game started headless exactly as gridora starts it (the same scene code, the same frame
// loop), over a data folder that outlives each run so that a test can quit and start again, with
// the helpers the scenario tests drive it by: scripted taps on scene objects, game time, and
// waits on the web client between frames.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/UrlOpener.h"
#include "engine/net/WebClient.h"
#include "engine/ui/InputScript.h"
#include "game/scene/MenuScene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/audio/HeadlessAudio.h"
#include "tests/support/WebFrames.h"

namespace gridora_app {
class FrameLoop;
}

namespace gridora_test {

struct GameRunOptions {
  int width = 540;
  int height = 960;
  // Web requests time out quickly (a test's server answers at once or not at all).
  bool shortWebLimits = true;
};

class GameRun {
 public:
  explicit GameRun(std::filesystem::path pDataFolder, GameRunOptions pOptions = {});
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // The packed assets were found (a test without them is skipped).
  bool hasAssets() const { return resources_.valid(); }

  // Writes settings into the data folder's stored settings before the game reads them.
  void storeSettings(const std::function<void(engine::StoredSettings&)>& pWrite);

  // Starts the game; false without assets. The data folder is the one given at construction.
  bool start();
  // The program ends as gridora ends: the run ends (the quit reaches the game), then the engine goes.
  void stop();
  // The process dies without a word (killed, out of power): nothing more runs.
  void kill();
  bool running() const { return engine_ != nullptr; }

  game::MenuScene& scene() { return scene_; }
  engine::Engine& engine() { return *engine_; }
  engine::WebClient& web() { return *web_; }
  platform::headless::HeadlessBackend& backend() { return backend_; }
  // The silent audio backend gridora plays through headless; a test pulls its samples.
  platform::HeadlessAudio& audio() { return audio_; }
  engine::RecordingUrlOpener& links() { return links_; }
  const std::filesystem::path& dataFolder() const { return data_; }

  // Game time in frames of 1/60 s through the engine.
  void seconds(double pSeconds);
  // Frames through gridora's frame loop (backend input, engine frame, present) of pDelta each;
  // false once the loop wants to stop.
  bool loopFrames(int pFrames, double pDelta = 1.0 / 60.0);
  // Starts the script on the next frame without running it.
  void schedule(const std::string& pScript);
  // Plays the script to its end, then pAfter seconds more.
  void play(const std::string& pScript, double pAfter = 0.6);
  // One tap on the centre of the object at the path, then pAfter seconds.
  void tap(const std::string& pPath, double pAfter = 0.6);
  void key(const std::string& pKey, double pAfter = 0.6);
  // The object at the path exists and is active in the hierarchy.
  bool shown(const std::string& pPath);
  // Frames until the predicate holds; while a request is in flight the next frame waits a while
  // for an answer, so the game time a wait takes hardly depends on the machine's load. False
  // after pMaxFrames frames.
  bool runUntil(const std::function<bool()>& pDone, int pMaxFrames = WEB_FRAME_LIMIT);
  // Runs until no request has been in flight for a few frames in a row (an answer often starts
  // the next request a frame later).
  bool settleWeb();

  // The last presented frame as PNG (also written under GRIDORA_SHOT_DIR/pShotName when set).
  bool screenshot(const std::string& pShotName);

  // Past the launch screen to the title menu.
  void toTitle();
  // Past the very first start, which would open the first tutorial level at once.
  void skipTutorial();
  // Past the whole tutorial, kept in the save files (levels leave as any level does).
  void pastTutorial();

 private:
  void end(bool pQuit);

  std::filesystem::path data_;
  GameRunOptions options_;
  engine::Resources resources_;
  engine::RecordingUrlOpener links_;
  platform::headless::HeadlessBackend backend_;
  platform::HeadlessAudio audio_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::WebClient> ownedWeb_;
  engine::WebClient* web_ = nullptr;
  std::unique_ptr<gridora_app::FrameLoop> loop_;
  std::unique_ptr<engine::ui::ScriptPlayer> player_;
  game::MenuScene scene_;
};

}  // namespace gridora_test
