// The backend without a window: frames are drawn by the software renderer into memory, input
// comes only from scripts, and any frame can be written out as PNG.
#pragma once

#include "engine/render/Backend.h"
#include "platform/headless/SoftwareRenderer.h"

#include <string>

namespace platform::headless {

class HeadlessBackend : public engine::render::Backend {
 public:
  const char* name() const override { return "headless"; }
  bool init(const engine::render::BackendConfig& config) override;
  // Hands over the events queued since the last call.
  void pollInput(std::vector<engine::render::InputEvent>& out) override;
  engine::Vec2 outputSize() const override;
  void present(const engine::render::DrawList& list) override;
  void shutdown() override {}
  void setScreenSaverAllowed(bool allowed) override { screenSaverAllowed_ = allowed; }
  // The insets it was asked for, else those of a typical device of its shape.
  engine::EdgeInsets safeAreaInsets() const override { return insets_; }

  // What a window would report (closed, hidden, shown...), for the next pollInput.
  void queueEvent(const engine::render::InputEvent& event) { queued_.push_back(event); }
  bool screenSaverAllowed() const { return screenSaverAllowed_; }

  long presentedFrames() const { return frames_; }
  // Draws the last presented frame (frames are only kept as draw lists until asked for, and
  // their textures live until the next engine frame).
  const SoftwareRenderer& renderLast();
  // Writes the last presented frame.
  bool saveScreenshot(const std::string& path);

 private:
  int width_ = 540;
  int height_ = 960;
  long frames_ = 0;
  bool screenSaverAllowed_ = true;
  engine::EdgeInsets insets_;
  std::vector<engine::render::InputEvent> queued_;
  long rendered_ = -1;
  engine::render::DrawList last_;
  SoftwareRenderer renderer_;
};

}  // namespace platform::headless
