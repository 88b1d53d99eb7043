// Links open in a new browser tab (the page has no system browser to hand them to).
#pragma once

#include "engine/io/UrlOpener.h"

namespace platform::web {

class WebUrlOpener final : public engine::UrlOpener {
 public:
  // Refuses what isOpenableUrl refuses; the tab opens without access to this page.
  bool openUrl(std::string_view url) override;
};

}  // namespace platform::web
