// The canvas follows the page's layout; SDL turns CSS pixels into device pixels itself.
#include "platform/web/WebBackend.h"

#include <SDL.h>

#include <cmath>

#include "platform/web/WebPage.h"

namespace platform::web {

using engine::render::InputEvent;
using engine::render::InputKind;

bool WebBackend::init(const engine::render::BackendConfig& config) {
  engine::render::BackendConfig c = config;
  cssSize_ = canvasCssSize();
  if (cssSize_.x >= 16 && cssSize_.y >= 16) {
    c.width = static_cast<int>(std::lround(cssSize_.x));
    c.height = static_cast<int>(std::lround(cssSize_.y));
  }
  c.resizable = true;
  return SdlBackend::init(c);
}

engine::EdgeInsets WebBackend::safeAreaInsets() const {
  if (cssSize_.x < 1) return {};
  return cssInsets_.scaled(outputSize().x / cssSize_.x);
}

void WebBackend::followCanvasSize() {
  // Turning the phone or showing the browser's bars changes the insets without a resize.
  cssInsets_ = safeAreaCssInsets();
  engine::Vec2 css = canvasCssSize();
  if (css.x < 16 || css.y < 16 || (std::fabs(css.x - cssSize_.x) < 0.5f && std::fabs(css.y - cssSize_.y) < 0.5f)) return;
  cssSize_ = css;
  if (window() != nullptr) SDL_SetWindowSize(window(), static_cast<int>(std::lround(css.x)), static_cast<int>(std::lround(css.y)));
}

void WebBackend::pollInput(std::vector<InputEvent>& out) {
  followCanvasSize();
  SdlBackend::pollInput(out);
  for (; backPresses_ > 0; --backPresses_) {
    InputEvent e;
    e.key = engine::render::Key::Back;
    e.kind = InputKind::KeyDown;
    out.push_back(e);
    e.kind = InputKind::KeyUp;
    out.push_back(e);
  }
}

}  // namespace platform::web
