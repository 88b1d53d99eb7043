// Stored key-value settings (integers, floats, strings) kept in memory and written to one
// file of the persistent data folder on flush, the way games keep small preferences.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/FileOps.h"

namespace engine {

class StoredSettings {
 public:
  // Reads the file when it exists; a damaged or oversized file is logged and ignored.
  explicit StoredSettings(std::string filePath, FileOps& ops = realFileOps());
  // Flushes pending changes.
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  // A value stored under another type reads as the fallback.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the settings file atomically when something changed; false when the write failed.
  bool save();
  const std::string& filePath() const { return path_; }

  static constexpr std::size_t MAX_FILE_BYTES = 4u << 20;
  static constexpr std::size_t MAX_KEY_BYTES = 256;
  static constexpr std::size_t MAX_VALUE_BYTES = 256u << 10;

 private:
  using Value = std::variant<int, float, std::string>;
  void load();
  void put(std::string_view key, Value value);

  std::string path_;
  FileOps& ops_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
