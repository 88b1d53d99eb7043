// The frame function shared by the desktop loop, headless runs and (later) the browser.
#include "gridora_app.h"

namespace gridora_app {

FrameLoop::FrameLoop(engine::Engine& engine, engine::render::Backend& backend)
    : engine_(engine), backend_(backend), ui_(engine.service<engine::ui::UiSystem>()) {}

bool FrameLoop::frame(double dt) {
  events_.clear();
  backend_.pollInput(events_);
  ui_.setScreenSize(backend_.outputSize());
  ui_.setSafeAreaInsets(backend_.safeAreaInsets());
  if (takeTerminationRequest()) engine_.quit();
  for (const engine::render::InputEvent& e : events_) {
    if (engine::render::isWindowEvent(e.kind)) {
      engine_.applicationEvent(engine::render::appEventOf(e.kind));
    } else {
      ui_.queueInput(e);
    }
  }
  if (engine_.keepScreenAwake() != screenKeptAwake_) {
    screenKeptAwake_ = engine_.keepScreenAwake();
    backend_.setScreenSaverAllowed(!screenKeptAwake_);
  }

  // Under a frame-rate cap, calls that come sooner than the cap allows only gather time (and
  // input); the next drawn frame runs with all of it.
  waited_ += dt;
  const int cap = engine_.targetFrameRate();
  if (cap > 0 && !engine_.quitRequested() && waited_ + 1e-6 < 1.0 / cap) {
    drewLast_ = false;
    return true;
  }
  engine_.frame(waited_);
  waited_ = 0.0;
  backend_.present(ui_.drawList());
  drewLast_ = true;
  return !engine_.quitRequested();
}

const std::vector<SceneChoice>& sceneChoices() {
  static const std::vector<SceneChoice> choices = {
      {"game", "the game (launch, title, levels, play)", buildGameScene},
      {"ui", "gallery of every interface widget", buildUiDemo},
  };
  return choices;
}

}  // namespace gridora_app
