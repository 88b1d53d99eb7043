// Link checks and the xdg-open launcher.
#include "engine/io/UrlOpener.h"

#include <cctype>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/core/SecretMask.h"

// Checks links and hands the accepted ones to the desktop or to a list in memory. Both openers ask
// `isOpenableUrl` first and log a refused link cut to 200 characters and masked. The desktop
// opener starts xdg-open with the environment declared here; the recording one appends to a list
// under a mutex.
extern char** environ;

namespace engine {

bool isOpenableUrl(std::string_view url) {
  if (url.size() > 8192) return false;
  // Unsigned, so that bytes from 0x80 up do not turn negative and count as control characters.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
  if (scheme == "mailto") return !rest.empty();
  return false;
}

bool DesktopUrlOpener::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    logWarning("link refused: " + maskUrlSecrets(url.substr(0, 200)));
    return false;
  }
#ifdef __EMSCRIPTEN__
  // A page starts no programs; the browser build hands links to its own opener.
  logWarning("cannot start xdg-open in a browser for " + maskUrlSecrets(url.substr(0, 200)));
  return false;
#else
  std::string program = "xdg-open";
  // The view may lack a terminating zero, and argv needs writable strings.
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    logWarning("cannot start xdg-open for " + maskUrlSecrets(argument));
    return false;
  }
  // Reap the child without making the caller wait for the browser.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  // True means the program was started, not that a page opened.
  return true;
#endif
}

bool RecordingUrlOpener::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    logWarning("link refused: " + maskUrlSecrets(url.substr(0, 200)));
    return false;
  }
  std::lock_guard lock(mutex_);
  opened_.emplace_back(url);
  return true;
}

std::vector<std::string> RecordingUrlOpener::opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

}  // namespace engine
