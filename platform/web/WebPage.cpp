// The C++ side of the page: reads the queue the page's script (gridora_page.js) fills.
#include "platform/web/WebPage.h"

#include <emscripten.h>

// From gridora_library.js: calling it once keeps SDL's JavaScript helpers in the link.
extern "C" void gridora_keep_sdl_helpers();

namespace platform::web {

namespace {
// clang-format off
EM_JS(int, gridora_page_take, (int what), {
  const q = Module.gridoraPage || {};
  let value = 0;
  if (what === 0) { value = q.back || 0; q.back = 0; }
  return value;
});
EM_JS(double, gridora_page_css, (int height), {
  const canvas = Module.canvas;
  if (!canvas) return 0;
  const r = canvas.getBoundingClientRect();
  return height ? r.height : r.width;
});
EM_JS(double, gridora_page_inset, (int edge), {
  const probe = document.getElementById("safe");
  if (!probe) return 0;
  const style = getComputedStyle(probe);
  const value = parseFloat([style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft][edge]);
  return isFinite(value) ? value : 0;
});
EM_JS(void, gridora_page_first_frame, (), {
  if (Module.gridoraFirstFrame) Module.gridoraFirstFrame();
});
EM_JS(void, gridora_page_sync, (), {
  if (Module.gridoraSync) Module.gridoraSync();
});
// clang-format on
}  // namespace

PageEvents takePageEvents() {
  PageEvents e;
  e.backPresses = gridora_page_take(0);
  return e;
}

engine::Vec2 canvasCssSize() {
  return {static_cast<float>(gridora_page_css(0)), static_cast<float>(gridora_page_css(1))};
}

engine::EdgeInsets safeAreaCssInsets() {
  auto edge = [](int i) { return static_cast<float>(gridora_page_inset(i)); };
  return {edge(0), edge(1), edge(2), edge(3)};
}

void signalFirstFrame() {
  gridora_keep_sdl_helpers();
  gridora_page_first_frame();
}

void syncDataFolder() { gridora_page_sync(); }

}  // namespace platform::web
