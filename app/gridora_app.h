// Pieces of the gridora executable: the scenes it can start with, and the frame loop that
// joins a backend to the engine (one call per frame, so a browser can drive it too).
#pragma once

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/render/Backend.h"
#include "engine/ui/UiSystem.h"
#include "game/scene/MenuScene.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class UrlOpener;
}

namespace gridora_app {

struct SceneChoice {
  const char* name;         // --demo NAME or --scene NAME
  const char* description;  // for --help
  std::function<void(engine::Scene&)> build;
};

// Every scene the executable can start with; the first is the default.
const std::vector<SceneChoice>& sceneChoices();

// The assets folder scenes read pictures from (set once at start-up).
void setAssets(const engine::Resources& resources);
const engine::Resources& assets();
// The persistent data folder given with --data (empty: the environment or the default).
void setDataFolder(const std::string& folder);
const std::string& dataFolder();

// What the running program hands the game: where the profile lives and how links leave.
struct GamePlatform {
  // The persistent data folder; empty keeps no progress.
  std::filesystem::path dataFolder;
  // Opens web and mail links; null: the desktop's browser and mail client.
  engine::UrlOpener* urlOpener = nullptr;
};

// --data, else GRIDORA_DATA, else the platform's default folder.
std::filesystem::path chosenDataFolder();

// The game: the menu scene with every screen and the play screen, as gridora starts it.
game::MenuScene buildGame(engine::Scene& scene, const GamePlatform& platform);
// The same with the chosen data folder and the desktop's link opener (the scene choice "game").
void buildGameScene(engine::Scene& scene);
// The start-up scene (publisher SDK, splash) that loads the game's menu scene.
void buildStartupScene(engine::Scene& scene);

// The interface gallery: every widget once, to look at and to test against.
void buildUiDemo(engine::Scene& scene);

// One frame: the backend's input → the engine's frame → the backend shows the draw list.
class FrameLoop {
 public:
  FrameLoop(engine::Engine& engine, engine::render::Backend& backend);
  // False once the engine wants to quit. Window events go to the engine as application events;
  // a termination signal quits; the engine's frame-rate cap and screen-awake wish are applied.
  bool frame(double deltaSeconds);
  // The last call ran an engine frame and presented it (false: held back by the frame-rate cap).
  bool drewLastFrame() const { return drewLast_; }

 private:
  engine::Engine& engine_;
  engine::render::Backend& backend_;
  engine::ui::UiSystem& ui_;
  std::vector<engine::render::InputEvent> events_;
  double waited_ = 0.0;
  bool drewLast_ = false;
  bool screenKeptAwake_ = false;
};

// SIGTERM (and SIGINT) ask the running game to quit as closing its window does.
void installTerminationHandler();
// True once after such a signal arrived.
bool takeTerminationRequest();

}  // namespace gridora_app
