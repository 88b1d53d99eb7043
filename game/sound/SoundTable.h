// The clip table of the sound effects (one entry per SOUND_ID, in id order) and the menu music,
// read from the sound data asset and its Ogg/WAV clips.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/io/Resources.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

inline constexpr std::size_t SOUND_ID_COUNT = 21;

// The enumeration names, indexed by value.
inline constexpr std::array<std::string_view, SOUND_ID_COUNT> SOUND_ID_NAMES = {
    "CLIC",         "ERASE",       "INCREMENT",     "JINGLE",          "MAGIC_PAINT",
    "PAINT_OVER",   "PLITCH",      "SELECT_COLOR",  "STAR",            "ERROR",
    "GOLDEN_APPEAR", "GOLDEN_DISAPPEAR", "COIN_DROP", "OPEN_CHEST",    "POP",
    "EXPLOSION",    "EAT",         "JINGLE_ITEM",   "JINGLE_POPUP_REWARD", "JINGLE_EQUIP",
    "INCREMENT_GOLD"};

// Empty for a value outside the enumeration.
std::string_view soundIdName(SOUND_ID pId);

// One effect of the table. `Name` and `soundId` are labels: the table is indexed by position.
struct SOUND_ELEMENTS {
  std::string Name;
  SOUND_ID soundId = SOUND_ID::CLIC;
  std::shared_ptr<const engine::AudioClip> audioClip;
  float pitchMin = 1.0f;
  float pitchMax = 1.0f;
  float volume = 1.0f;
  float priority = 128.0f;  // kept from the asset, never used
};

struct SoundTable {
  std::vector<SOUND_ELEMENTS> soundElements;
  std::shared_ptr<const engine::AudioClip> musicMenuClip;
  float defaultMusicVolume = 0.3f;
};

struct SoundTableLimits {
  static constexpr std::size_t MAX_FILE_BYTES = 256u * 1024u;
  static constexpr std::size_t MAX_ENTRIES = 64;
  // The range an audio source can play.
  static constexpr float MIN_PITCH = 0.01f;
  static constexpr float MAX_PITCH = 8.0f;
};

// Parses the table text. A text that is not a JSON object with a `soundElements` list is refused
// (null, with a log line). A bad entry keeps its place with no clip, so later ids still line up;
// out-of-range numbers are clamped with a log line. Clips are not loaded here.
std::optional<SoundTable> parseSoundTable(std::string_view pJson);

// Reads "data/sounds.json" and every clip it names from the resources. A clip that cannot be
// read or decoded leaves its entry silent (with a log line).
std::optional<SoundTable> loadSoundTable(const engine::Resources& pResources,
                                         std::string_view pPath = "data/sounds.json");

}  // namespace game
