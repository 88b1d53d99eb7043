// Settings file: a JSON object of key -> {"i": int} / {"f": float} / {"s": string}.
#include "engine/io/StoredSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

// Keeps typed settings in a map, filled once from a JSON file and written back as a whole. The
// setters go through `put`, which checks sizes and marks the map dirty; the delete methods mark it
// only when they remove something. `save` does nothing while the map is clean, so an untouched
// object never writes its file. The destructor saves what is still dirty, so `ops_` must outlive
// this object.
StoredSettings::StoredSettings(std::string filePath, FileOps& ops) : path_(std::move(filePath)), ops_(ops) {
  load();
}

StoredSettings::~StoredSettings() {
  if (dirty_) save();
}

void StoredSettings::load() {
  std::vector<std::uint8_t> bytes;
  ReadStatus status = ops_.read(path_, MAX_FILE_BYTES, bytes);
  // A missing file is the normal first start, so it is not logged.
  if (status == ReadStatus::NotFound) return;
  if (status != ReadStatus::Ok) {
    logWarning("settings file unreadable, starting empty: " + path_);
    return;
  }
  // The last argument turns exceptions off: bad JSON gives a discarded value, tested below.
  nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    logWarning("settings file damaged, starting empty: " + path_);
    return;
  }
  for (auto& [key, entry] : doc.items()) {
    // One bad entry is skipped alone; the others still load.
    if (key.empty() || key.size() > MAX_KEY_BYTES || !entry.is_object() || entry.size() != 1) continue;
    if (auto it = entry.find("i"); it != entry.end() && it->is_number_integer()) {
      // Read wide first, so that 3000000000 is dropped instead of wrapping to a negative int.
      auto v = it->get<long long>();
      if (v >= INT32_MIN && v <= INT32_MAX) values_[key] = static_cast<int>(v);
    } else if (auto itf = entry.find("f"); itf != entry.end() && itf->is_number()) {
      // Whole numbers count too: {"f": 2} loads as 2.0f.
      values_[key] = itf->get<float>();
    } else if (auto its = entry.find("s"); its != entry.end() && its->is_string()) {
      if (its->get_ref<const std::string&>().size() <= MAX_VALUE_BYTES) values_[key] = its->get<std::string>();
    }
  }
}

int StoredSettings::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float StoredSettings::getFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string StoredSettings::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

// A rejected key or value leaves the old entry and `dirty_` as they were.
void StoredSettings::put(std::string_view key, Value value) {
  if (key.empty() || key.size() > MAX_KEY_BYTES) {
    logWarning("settings key rejected (empty or too long)");
    return;
  }
  if (auto* s = std::get_if<std::string>(&value); s && s->size() > MAX_VALUE_BYTES) {
    logWarning("settings value too long for key " + std::string(key));
    return;
  }
  // The map's transparent comparison finds the key without building a string; one is made only for
  // a new entry.
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

void StoredSettings::setInt(std::string_view key, int value) { put(key, value); }
void StoredSettings::setFloat(std::string_view key, float value) { put(key, value); }
void StoredSettings::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

bool StoredSettings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void StoredSettings::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void StoredSettings::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

// After a failed write `dirty_` stays set, so the next call or the destructor tries again.
bool StoredSettings::save() {
  if (!dirty_) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      // The double braces build an object with one pair, the form `load` expects.
      doc[key] = {{"i", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      doc[key] = {{"f", *f}};
    } else {
      doc[key] = {{"s", std::get<std::string>(value)}};
    }
  }
  // Invalid UTF-8 in a string is replaced rather than aborting the whole write.
  std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  ops_.makeDirs(parentDir(path_));
  if (!writeFileAtomic(ops_, path_, text.data(), text.size())) {
    logWarning("settings not saved: " + path_);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
