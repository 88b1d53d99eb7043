// Reading the clip table: checked JSON, clamped numbers, clips decoded from the resources.
#include "game/sound/SoundTable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {
namespace {

using nlohmann::json;

// The asset keeps the clip's path next to the entry; the path is resolved when clips are loaded.
struct ParsedTable {
  SoundTable table;
  // Runs parallel to table.soundElements: parse appends one path per entry, empty for a silent
  // one, so the same index serves both lists.
  std::vector<std::string> clipPaths;
  std::string musicPath;
};

// Gives a value only for a finite JSON number; a missing key, another type or a non-finite value
// all become null, and the caller picks the fallback. std::clamp would let a NaN through
// unchanged, so it has to be caught here.
std::optional<float> number(const json& pObject, const char* pKey) {
  auto it = pObject.find(pKey);
  if (it == pObject.end() || !it->is_number()) return std::nullopt;
  const double value = it->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<float>(value);
}

// The comparison after clamping detects the change, so values already in range produce no log
// line. A volume of 1.5 becomes 1.0 with a warning.
float clampLogged(float pValue, float pLow, float pHigh, const std::string& pWhat) {
  const float clamped = std::clamp(pValue, pLow, pHigh);
  if (clamped != pValue) engine::logWarning("sound table: " + pWhat + " out of range, clamped");
  return clamped;
}

std::optional<ParsedTable> parse(std::string_view pJson) {
  // The size is checked before parsing, so an oversized text costs no parsing work or memory.
  if (pJson.size() > SoundTableLimits::MAX_FILE_BYTES) {
    engine::logError("sound table: file too large");
    return std::nullopt;
  }
  // With exceptions turned off, malformed text yields a discarded value, which the next test
  // handles together with a root of the wrong type.
  json root = json::parse(pJson, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::logError("sound table: not a JSON object");
    return std::nullopt;
  }
  auto list = root.find("soundElements");
  if (list == root.end() || !list->is_array()) {
    engine::logError("sound table: no soundElements list");
    return std::nullopt;
  }
  if (list->size() > SoundTableLimits::MAX_ENTRIES) {
    engine::logError("sound table: too many entries");
    return std::nullopt;
  }

  ParsedTable out;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& item = (*list)[i];
    SOUND_ELEMENTS element;
    // The id comes from the position in the list; the Name read below only serves the label check.
    element.soundId = static_cast<SOUND_ID>(i);
    std::string clipPath;
    const std::string where = "entry " + std::to_string(i);
    if (!item.is_object()) {
      engine::logWarning("sound table: " + where + " is not an object; it stays silent");
      // Both lists grow even for a bad entry; skipping either would shift every later sound onto
      // the wrong id.
      out.table.soundElements.push_back(std::move(element));
      out.clipPaths.emplace_back();
      continue;
    }
    if (auto name = item.find("Name"); name != item.end() && name->is_string()) element.Name = name->get<std::string>();
    // The bound protects SOUND_ID_NAMES, as the list may hold up to 64 entries while there are 21
    // names. A wrong label is only logged.
    if (i < SOUND_ID_COUNT && element.Name != SOUND_ID_NAMES[i])
      engine::logWarning("sound table: " + where + " is labelled '" + element.Name + "', expected " +
                         std::string(SOUND_ID_NAMES[i]));
    if (auto clip = item.find("audioClip"); clip != item.end() && clip->is_string()) clipPath = clip->get<std::string>();

    const auto pitchMin = number(item, "pitchMin");
    const auto pitchMax = number(item, "pitchMax");
    const auto volume = number(item, "volume");
    if (!pitchMin || !pitchMax || !volume) {
      engine::logWarning("sound table: " + where + " lacks a pitch range or volume; it stays silent");
      // Dropping the path is what silences the entry: no clip gets loaded, and the manager skips
      // elements without one.
      clipPath.clear();
    } else {
      element.pitchMin = clampLogged(*pitchMin, SoundTableLimits::MIN_PITCH, SoundTableLimits::MAX_PITCH, where + " pitch");
      element.pitchMax = clampLogged(*pitchMax, SoundTableLimits::MIN_PITCH, SoundTableLimits::MAX_PITCH, where + " pitch");
      if (element.pitchMin > element.pitchMax) {
        engine::logWarning("sound table: " + where + " has its pitch range reversed");
        // The pitch draw and its clamp both require the lower end first.
        std::swap(element.pitchMin, element.pitchMax);
      }
      element.volume = clampLogged(*volume, 0.0f, 1.0f, where + " volume");
    }
    if (auto priority = number(item, "priority")) element.priority = *priority;
    out.table.soundElements.push_back(std::move(element));
    out.clipPaths.push_back(std::move(clipPath));
  }
  // A different count is accepted: ids past the end of a short list find no entry and stay silent.
  if (out.table.soundElements.size() != SOUND_ID_COUNT)
    engine::logWarning("sound table: " + std::to_string(out.table.soundElements.size()) + " entries for " +
                       std::to_string(SOUND_ID_COUNT) + " sound ids");

  if (auto music = root.find("musicMenuClip"); music != root.end() && music->is_string())
    out.musicPath = music->get<std::string>();
  if (auto volume = number(root, "defaultMusicVolume"))
    out.table.defaultMusicVolume = clampLogged(*volume, 0.0f, 1.0f, "default music volume");
  return out;
}

std::shared_ptr<const engine::AudioClip> loadClip(const engine::Resources& pResources, const std::string& pPath) {
  // An empty path means the entry has no clip, so this is not logged as an error.
  if (pPath.empty()) return nullptr;
  auto bytes = pResources.readBytes(pPath);
  if (!bytes) {
    engine::logError("sound table: cannot read clip " + pPath);
    return nullptr;
  }
  // Decoded when first played: most effects are not heard in a session.
  auto clip = engine::AudioClip::deferred(std::move(*bytes), pPath);
  if (!clip) engine::logError("sound table: cannot decode clip " + pPath);
  return clip;
}

}  // namespace

std::string_view soundIdName(SOUND_ID pId) {
  // A negative value converts to a very large index and fails the bound check.
  const auto index = static_cast<std::size_t>(pId);
  return index < SOUND_ID_NAMES.size() ? SOUND_ID_NAMES[index] : std::string_view{};
}

std::optional<SoundTable> parseSoundTable(std::string_view pJson) {
  auto parsed = parse(pJson);
  if (!parsed) return std::nullopt;
  // The explicit move is needed because a member reached through the optional is not moved
  // implicitly on return; without it the whole table would be copied.
  return std::move(parsed->table);
}

// Null is returned only when the text cannot be read or is refused. Clip failures are logged by
// loadClip and leave a null clip, so the remaining effects still load.
std::optional<SoundTable> loadSoundTable(const engine::Resources& pResources, std::string_view pPath) {
  auto text = pResources.readText(pPath);
  if (!text) {
    engine::logError("sound table: cannot read " + std::string(pPath));
    return std::nullopt;
  }
  auto parsed = parse(*text);
  if (!parsed) return std::nullopt;
  for (std::size_t i = 0; i < parsed->clipPaths.size(); ++i)
    parsed->table.soundElements[i].audioClip = loadClip(pResources, parsed->clipPaths[i]);
  // An absent musicMenuClip leaves the path empty, and the menu clip is then null.
  parsed->table.musicMenuClip = loadClip(pResources, parsed->musicPath);
  return std::move(parsed->table);
}

}  // namespace game
