// Assets folder lookup and confined reads.
#include "engine/io/Resources.h"

#include <cstdlib>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"

namespace engine {
namespace fs = std::filesystem;

// Turns a relative name into a file below one assets folder and reads it whole. The root is stored
// in canonical form because `resolve` compares it as text with canonical file paths; a root that
// is missing or not a folder leaves `root_` empty, and `find` then returns nothing. `find` checks
// the spelling of the path first, then lets `resolve` check where the file really lies.
// `readBytes` goes through `find`, and `readText` through `readBytes`.
Resources::Resources(fs::path root) {
  std::error_code ec;
  fs::path canonical = fs::canonical(root, ec);
  if (ec || !fs::is_directory(canonical, ec)) {
    logWarning("assets folder not found: " + root.string());
    return;
  }
  root_ = canonical;
}

fs::path Resources::locate(const std::string& explicitRoot) {
  std::error_code ec;
  // An explicit root or the environment value is returned without a look at the disk; the
  // constructor does that check.
  if (!explicitRoot.empty()) return explicitRoot;
  if (const char* env = std::getenv("GRIDORA_ASSETS"); env != nullptr && *env != '\0') return env;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    // For /opt/game/build/bin/app this tries bin/assets, build/assets and game/assets, then gives
    // up.
    for (int up = 0; up < 3 && !dir.empty(); ++up) {
      if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
      dir = dir.parent_path();
    }
  }
  return {};
}

bool Resources::isSafeRelative(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos) return false;
  fs::path p{std::string(relative)};
  for (const auto& part : p) {
    // Only a whole ".." part counts: "a/../b" is refused, "a..b" passes.
    if (part == "..") return false;
  }
  return true;
}

std::optional<fs::path> Resources::resolve(const fs::path& candidate) const {
  std::error_code ec;
  if (!fs::is_regular_file(candidate, ec)) return std::nullopt;
  // Symbolic links inside the folder may point anywhere; check where the file really is.
  fs::path real = fs::canonical(candidate, ec);
  if (ec) return std::nullopt;
  auto rootText = root_.native();
  const auto& realText = real.native();
  // The character after the root must be a slash. With root /g/assets, the file /g/assets-old/x
  // shares the prefix but has '-' there and is refused.
  if (realText.size() <= rootText.size() || realText.compare(0, rootText.size(), rootText) != 0 ||
      realText[rootText.size()] != '/') {
    logWarning("resource outside the assets folder refused: " + candidate.string());
    return std::nullopt;
  }
  return real;
}

std::optional<fs::path> Resources::find(std::string_view relative) const {
  if (!valid()) return std::nullopt;
  if (!isSafeRelative(relative)) {
    logWarning("resource path refused: " + std::string(relative));
    return std::nullopt;
  }
  fs::path base = root_ / fs::path(std::string(relative));
  if (auto found = resolve(base)) return found;
  // "config.v2" already has an extension, so no other is tried for it.
  if (!base.has_extension()) {
    for (const char* ext : {".txt", ".xml", ".json", ".bytes"}) {
      fs::path withExt = base;
      withExt += ext;
      if (auto found = resolve(withExt)) return found;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::readBytes(std::string_view relative) const {
  auto path = find(relative);
  if (!path) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  ReadStatus status = realFileOps().read(path->string(), MAX_RESOURCE_BYTES, bytes);
  if (status != ReadStatus::Ok) {
    logWarning("resource unreadable: " + std::string(relative));
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> Resources::readText(std::string_view relative) const {
  auto bytes = readBytes(relative);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
