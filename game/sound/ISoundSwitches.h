// The two sound switches of the device-local info as the sound manager sees them. The sound
// module sits below the progress module, so it reads and stores them through this face;
// DeviceSoundSwitches.h adapts it to the save manager's live device info.
#pragma once

namespace game {

class ISoundSwitches {
 public:
  virtual ~ISoundSwitches() = default;
  // False while the device info is missing (no save manager yet).
  virtual bool available() const = 0;
  virtual bool MusicOn() const = 0;
  virtual bool SoundOn() const = 0;
  // Store the switch and save.
  virtual void setMusicOn(bool pOn) = 0;
  virtual void setSoundOn(bool pOn) = 0;

  // Null while there is no device info (no save manager): the switches then only live in the
  // sound manager.
  inline static ISoundSwitches* instance = nullptr;
};

}  // namespace game
