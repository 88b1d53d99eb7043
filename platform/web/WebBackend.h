// The browser backend: the SDL backend drawing into the page's canvas (SDL's emscripten video
// through WebGL), with the canvas kept at the size the page gives it times the device pixel
// ratio, and the browser's back gesture as the back key.
#pragma once

#include "engine/core/Math.h"
#include "platform/sdl/SdlBackend.h"

namespace platform::web {

class WebBackend : public platform::sdl::SdlBackend {
 public:
  const char* name() const override { return "web"; }
  // The requested size is replaced by the canvas' size on the page.
  bool init(const engine::render::BackendConfig& config) override;
  void pollInput(std::vector<engine::render::InputEvent>& out) override;
  // The page's safe-area insets at the surface's pixel density.
  engine::EdgeInsets safeAreaInsets() const override;
  // Adds a back key press (down and up) to the next pollInput.
  void pressBack() { ++backPresses_; }

 private:
  void followCanvasSize();
  engine::Vec2 cssSize_;
  engine::EdgeInsets cssInsets_;
  int backPresses_ = 0;
};

}  // namespace platform::web
