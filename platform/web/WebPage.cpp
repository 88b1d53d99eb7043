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
// Writes the four insets (top, right, bottom, left) into out[0..3], from one computed style.
EM_JS(void, gridora_page_insets, (float* out), {
  const probe = document.getElementById("safe");
  const style = probe ? getComputedStyle(probe) : null;
  const edges = style ? [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft] : [];
  for (let i = 0; i < 4; ++i) {
    const value = parseFloat(edges[i]);
    HEAPF32[(out >> 2) + i] = isFinite(value) ? value : 0;
  }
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
  float edges[4] = {};
  gridora_page_insets(edges);
  return {edges[0], edges[1], edges[2], edges[3]};
}

void signalFirstFrame() {
  gridora_keep_sdl_helpers();
  gridora_page_first_frame();
}

void syncDataFolder() { gridora_page_sync(); }

}  // namespace platform::web
