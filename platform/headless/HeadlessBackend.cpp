// Offscreen frames and screenshots.
#include "platform/headless/HeadlessBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Images.h"

#include <algorithm>

namespace platform::headless {

// Appends to whatever the caller already holds, then empties the queue so that each event is
// delivered once.
void HeadlessBackend::pollInput(std::vector<engine::render::InputEvent>& out) {
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

bool HeadlessBackend::init(const engine::render::BackendConfig& config) {
  width_ = std::clamp(config.width, 1, engine::render::Texture::MAX_SIDE);
  height_ = std::clamp(config.height, 1, engine::render::Texture::MAX_SIDE);
  renderer_.resize(width_, height_);
  // Worked out from the clamped size, so the default insets match the surface really used.
  insets_ = config.safeAreaInsets.value_or(
      engine::render::typicalSafeAreaInsets({static_cast<float>(width_), static_cast<float>(height_)}));
  return true;
}

engine::Vec2 HeadlessBackend::outputSize() const {
  return {static_cast<float>(width_), static_cast<float>(height_)};
}

void HeadlessBackend::present(const engine::render::DrawList& list) {
  ++frames_;
  // Only the list is stored; the higher frame count tells renderLast that its pixels are out of
  // date.
  last_ = list;
}

// Rasterises at most once per presented frame: after three presents a first call draws the third
// list and a second call reuses the pixels. rendered_ starts at -1, so a call before any present
// still renders the empty list.
const SoftwareRenderer& HeadlessBackend::renderLast() {
  if (rendered_ != frames_) {
    renderer_.render(last_);
    rendered_ = frames_;
  }
  return renderer_;
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
  if (frames_ == 0) {
    engine::logError("screenshot: no frame was drawn");
    return false;
  }
  renderLast();
  bool ok = engine::render::writePng(path, renderer_.pixels().data(), renderer_.width(), renderer_.height());
  if (ok) engine::logInfo("screenshot written to " + path);
  return ok;
}

}  // namespace platform::headless
