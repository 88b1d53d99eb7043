// Resources packed with the game: files under one assets folder, read by relative path.
// Paths that would leave the folder are refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  Resources() = default;
  explicit Resources(std::filesystem::path root);

  // The assets folder: `explicitRoot` when given, else env GRIDORA_ASSETS, else an "assets"
  // folder next to the running binary or one or two levels above it. Empty when none found.
  static std::filesystem::path locate(const std::string& explicitRoot = {});

  const std::filesystem::path& root() const { return root_; }
  bool valid() const { return !root_.empty(); }

  // The file for a relative path; a path without extension also matches the first of
  // ".txt", ".xml", ".json", ".bytes" (text assets are named without extension by the game).
  std::optional<std::filesystem::path> find(std::string_view relative) const;
  bool exists(std::string_view relative) const { return find(relative).has_value(); }
  std::optional<std::string> readText(std::string_view relative) const;
  std::optional<std::vector<std::uint8_t>> readBytes(std::string_view relative) const;

  static constexpr std::size_t MAX_RESOURCE_BYTES = 64u << 20;

  // True when the relative path stays inside the folder by its spelling (no "..", not absolute).
  static bool isSafeRelative(std::string_view relative);

 private:
  std::optional<std::filesystem::path> resolve(const std::filesystem::path& candidate) const;
  std::filesystem::path root_;
};

}  // namespace engine
