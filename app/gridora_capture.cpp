// Reading back the drawn frame for picture sharing.
#include "gridora_capture.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace gridora_app {

// Copies rectangles of the current frame out as RGBA pictures and tells how large that frame is.
// Both methods ask the running interface system for its draw list at each call. Before the first
// frame that list has no size, so screenSize falls back to the interface's own while readScreen
// gives nothing. A read renders the whole list again into the member renderer, then copies the
// clipped rows.
engine::Vec2 DrawListCapture::screenSize() const {
  const engine::ui::UiSystem& ui = engine::ui::uiSystem();
  const engine::render::DrawList& list = ui.drawList();
  if (list.width() > 0 && list.height() > 0) return {static_cast<float>(list.width()), static_cast<float>(list.height())};
  return ui.screenSize();
}

std::optional<game::Picture> DrawListCapture::readScreen(int x, int y, int width, int height) {
  const engine::render::DrawList& list = engine::ui::uiSystem().drawList();
  if (list.width() <= 0 || list.height() <= 0) {
    engine::logWarning("screen capture: no frame was drawn yet");
    return std::nullopt;
  }
  const int x0 = std::clamp(x, 0, list.width());
  const int y0 = std::clamp(y, 0, list.height());
  // The far edge is worked out from the unclipped x, so a part off the left is cut, not shifted: x
  // = -10 with width 50 gives x0 = 0 and x1 = 40.
  const int x1 = std::clamp(x + std::max(width, 0), 0, list.width());
  const int y1 = std::clamp(y + std::max(height, 0), 0, list.height());
  if (x1 <= x0 || y1 <= y0) {
    engine::logWarning("screen capture: the rectangle lies outside the frame");
    return std::nullopt;
  }
  // The list's textures are those of the frame being drawn, alive until the next frame starts.
  if (renderer_.width() != list.width() || renderer_.height() != list.height()) renderer_.resize(list.width(), list.height());
  renderer_.render(list);

  game::Picture picture;
  picture.width = x1 - x0;
  picture.height = y1 - y0;
  picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
  const std::vector<std::uint8_t>& pixels = renderer_.pixels();
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
  for (int row = 0; row < picture.height; ++row) {
    const std::size_t from = (static_cast<std::size_t>(y0 + row) * list.width() + x0) * 4;
    std::memcpy(picture.rgba.data() + static_cast<std::size_t>(row) * rowBytes, pixels.data() + from, rowBytes);
  }
  return picture;
}

}  // namespace gridora_app
