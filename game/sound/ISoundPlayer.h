// The sound effects the game names and the small face of the sound manager that the puzzle and
// other subsystems call; the sound manager sets the instance when it is created.
#pragma once

#include <cstdint>

namespace game {

// The value is also the index into the sound manager's clip table.
enum class SOUND_ID : std::int32_t {
  CLIC = 0,
  ERASE = 1,
  INCREMENT = 2,
  JINGLE = 3,
  MAGIC_PAINT = 4,
  PAINT_OVER = 5,
  PLITCH = 6,
  SELECT_COLOR = 7,
  STAR = 8,
  ERROR = 9,
  GOLDEN_APPEAR = 10,
  GOLDEN_DISAPPEAR = 11,
  COIN_DROP = 12,
  OPEN_CHEST = 13,
  POP = 14,
  EXPLOSION = 15,
  EAT = 16,
  JINGLE_ITEM = 17,
  JINGLE_POPUP_REWARD = 18,
  JINGLE_EQUIP = 19,
  INCREMENT_GOLD = 20,
};

class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  virtual void playSound(SOUND_ID pId) = 0;
  virtual void playSound(SOUND_ID pId, float pPitch) = 0;

  // The live sound manager, or null while there is none (tests, tools): callers then stay silent.
  inline static ISoundPlayer* instance = nullptr;
};

inline void playSound(SOUND_ID pId) {
  if (ISoundPlayer::instance != nullptr) ISoundPlayer::instance->playSound(pId);
}

}  // namespace game
