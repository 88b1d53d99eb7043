// The frame function shared by the desktop loop, headless runs and (later) the browser.
#include "gridora_app.h"

namespace gridora_app {

FrameLoop::FrameLoop(engine::Engine& engine, engine::render::Backend& backend)
    : engine_(engine), backend_(backend), ui_(engine.service<engine::ui::UiSystem>()) {}

bool FrameLoop::frame(double dt) {
  events_.clear();
  backend_.pollInput(events_);
  ui_.setScreenSize(backend_.outputSize());
  for (const engine::render::InputEvent& e : events_) {
    if (e.kind == engine::render::InputKind::Quit) {
      engine_.quit();
    } else {
      ui_.queueInput(e);
    }
  }
  engine_.frame(dt);
  backend_.present(ui_.drawList());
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
