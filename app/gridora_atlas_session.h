// One run of the real game for the screen atlas: the menu scene built as gridora builds it, over
// a fresh data folder, in one language and at one screen size, stepped frame by frame at 60 Hz
// with scripted taps and keys, so every run of a state draws the same frame.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/scene/MenuScene.h"

namespace engine {
class Engine;
class GameObject;
class Resources;
class StoredSettings;
class RecordingUrlOpener;
namespace ui {
class ScriptPlayer;
}
}  // namespace engine

namespace gridora_app {

struct AtlasSessionOptions {
  // Must outlive the session.
  const engine::Resources* resources = nullptr;
  // Emptied and used for the profile and the settings.
  std::filesystem::path dataFolder;
  bool english = false;
  engine::Vec2 screen{540, 960};
  // Past both tutorial levels (the usual returning player); off for a very first start.
  bool pastTutorial = true;
};

class AtlasSession {
 public:
  explicit AtlasSession(const AtlasSessionOptions& pOptions);
  ~AtlasSession();
  AtlasSession(const AtlasSession&) = delete;
  AtlasSession& operator=(const AtlasSession&) = delete;

  engine::Engine& engine() { return *engine_; }
  game::MenuScene& scene() { return scene_; }
  const AtlasSessionOptions& options() const { return options_; }

  // Runs the game for a while (whole frames at 60 Hz).
  void seconds(double pSeconds);
  // Plays a script (the --script format) and runs the game until it is over, plus pThen seconds.
  void play(const std::string& pScript, double pThen = 0.6);
  // A tap at the centre of a scene object, then pThen seconds.
  void tap(const std::string& pPath, double pThen = 0.6);
  void backKey(double pThen = 0.8);
  // The object at a scene path when it is shown, else null.
  engine::GameObject* shown(const std::string& pPath) const;

 private:
  AtlasSessionOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::RecordingUrlOpener> links_;
  std::unique_ptr<engine::ui::ScriptPlayer> player_;
  game::MenuScene scene_;
};

}  // namespace gridora_app
