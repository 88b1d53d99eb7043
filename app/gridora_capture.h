// The screen capture the game's picture sharing reads: the frame being drawn, as the engine's
// draw list holds it at the end of the frame, rendered on the CPU by the headless backend's
// software renderer, so the same pixels come back under a window or headless.
#pragma once

#include <optional>

#include "engine/ui/UiSystem.h"
#include "game/services/Sharing.h"
#include "platform/headless/SoftwareRenderer.h"

namespace gridora_app {

// Reads the interface of the engine running at the time of the call.
class DrawListCapture final : public game::IScreenCapture {
 public:
  engine::Vec2 screenSize() const override;
  // The rectangle, clipped to the frame; nothing when no frame was drawn or nothing is left.
  std::optional<game::Picture> readScreen(int x, int y, int width, int height) override;

 private:
  platform::headless::SoftwareRenderer renderer_;
};

}  // namespace gridora_app
