// The engine: owns the scene, the clock and the systems, and runs one frame per call.
// One frame = frame-start systems (input) → fixed steps that fit → start/update → routines →
// late update → tweens → destruction → layout → drawing → end of frame.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/TypeCast.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct EngineSettings {
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
};

class Engine {
 public:
  using Settings = EngineSettings;

  Engine() : Engine(EngineSettings{}) {}
  explicit Engine(EngineSettings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine created last and still alive; the game reaches time and systems through it.
  static Engine& current();
  static Engine* currentOrNull();

  Scene& scene() { return *scene_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  // Runs one whole frame of the given real duration in seconds.
  void frame(double realDeltaSeconds);
  // Test harness: runs frames of a fixed duration.
  void step(int frames, double deltaSeconds = 1.0 / 60.0);

  // Systems are not owned; they unregister themselves (or outlive the engine).
  void addSystem(EngineSystem* system);
  void removeSystem(EngineSystem* system);
  // A system of a type, or null.
  template <typename T>
  T* system() const {
    for (EngineSystem* s : systems_) {
      if (auto* t = castTo<T>(s)) return t;
    }
    return nullptr;
  }
  // Systems owned by the engine, created on first request (routines, tweens...).
  template <typename T>
  T& service() {
    if (T* t = system<T>()) return *t;
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    ownedSystems_.push_back(std::move(owned));
    addSystem(raw);
    return *raw;
  }

  // Scenes by name: a builder fills a fresh scene. Loading takes effect at the end of the frame.
  void registerScene(const std::string& name, std::function<void(Scene&)> builder);
  bool loadScene(const std::string& name);
  const std::string& sceneName() const { return scene_->name(); }

  // Asks the run to end: the main loop stops after this frame, and AppEvent::Quit reaches the
  // systems and components at the end of the frame (or at endRun when no frame follows).
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The platform reports an application event. Quit is the same as quit(); the others reach the
  // systems and components at once.
  void applicationEvent(AppEvent event);
  // The program is about to end: sends AppEvent::Quit if it was not sent yet.
  void endRun();

  // Frames per second the main loop draws at most; 0 leaves it to the display.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int framesPerSecond);
  // The display is kept from dimming and locking while set (a level in play).
  bool keepScreenAwake() const { return keepScreenAwake_; }
  void setKeepScreenAwake(bool awake) { keepScreenAwake_ = awake; }

  void notifyComponentDisabled(Component* c);

 private:
  void runSystems(void (EngineSystem::*phase)());
  void switchScene();
  void sendApplicationEvent(AppEvent event);

  Settings settings_;
  Clock clock_;
  std::unique_ptr<Scene> scene_;
  std::vector<EngineSystem*> systems_;
  std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
  std::map<std::string, std::function<void(Scene&)>> sceneBuilders_;
  std::string pendingScene_;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
  bool quitSent_ = false;
  int targetFrameRate_ = 0;
  bool keepScreenAwake_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
