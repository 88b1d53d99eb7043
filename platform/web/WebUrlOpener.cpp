// window.open with noopener, for the links isOpenableUrl lets through.
#include "platform/web/WebUrlOpener.h"

#include <emscripten.h>

#include <string>

#include "engine/core/Log.h"

namespace platform::web {

namespace {
EM_JS(int, gridora_open_url, (const char* url), {
  const w = window.open(UTF8ToString(url), "_blank", "noopener");
  return w === null ? 0 : 1;
});
}  // namespace

bool WebUrlOpener::openUrl(std::string_view url) {
  if (!engine::isOpenableUrl(url)) {
    engine::logWarning("link refused: not http, https or mailto");
    return false;
  }
  gridora_open_url(std::string(url).c_str());
  return true;
}

}  // namespace platform::web
