// Persistent data folder lookup following the XDG base directory convention.
#include "engine/io/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

fs::path persistentDataFolder(const std::string& explicitDir) {
  fs::path dir;
  if (!explicitDir.empty()) {
    dir = explicitDir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    // The convention says relative values are to be ignored.
    dir = fs::path(xdg) / "gridora";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    dir = fs::path(home) / ".local" / "share" / "gridora";
  } else {
    logError("no persistent data folder: neither --data, XDG_DATA_HOME nor HOME is set");
    return {};
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    logError("cannot create the persistent data folder " + dir.string());
    return {};
  }
  return dir;
}

}  // namespace engine
