// Opening a web page or a mail link in the system's browser or mail client.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Only http, https and mailto links without spaces or control characters pass.
bool isOpenableUrl(std::string_view url);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the link is refused or could not be handed over.
  virtual bool openUrl(std::string_view url) = 0;
};

// Desktop: starts xdg-open with the link as its one argument (no shell involved).
class DesktopUrlOpener final : public UrlOpener {
 public:
  bool openUrl(std::string_view url) override;
};

// Keeps every accepted link; for tests and headless runs.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool openUrl(std::string_view url) override;
  std::vector<std::string> opened() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;
};

}  // namespace engine
