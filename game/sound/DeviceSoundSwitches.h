// The sound switches kept in the save manager's device-local info and stored through the
// profile. Header only: include it where the progress module is linked (the scene wiring, tests).
#pragma once

#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/sound/ISoundSwitches.h"

namespace game {

class DeviceSoundSwitches final : public ISoundSwitches {
 public:
  // Sets the instance while it lives.
  DeviceSoundSwitches() { ISoundSwitches::instance = this; }
  ~DeviceSoundSwitches() override {
    if (ISoundSwitches::instance == this) ISoundSwitches::instance = nullptr;
  }
  DeviceSoundSwitches(const DeviceSoundSwitches&) = delete;
  DeviceSoundSwitches& operator=(const DeviceSoundSwitches&) = delete;

  bool available() const override { return localInfo() != nullptr; }
  bool MusicOn() const override {
    const LocalInfo* local = localInfo();
    return local == nullptr || local->musicOn;
  }
  bool SoundOn() const override {
    const LocalInfo* local = localInfo();
    return local == nullptr || local->soundOn;
  }
  void setMusicOn(bool pOn) override {
    if (SaveManager* manager = SaveManager::Instance(); manager != nullptr && manager->playerInfo)
      manager->playerInfo->setMusicOn(pOn);
  }
  void setSoundOn(bool pOn) override {
    if (SaveManager* manager = SaveManager::Instance(); manager != nullptr && manager->playerInfo)
      manager->playerInfo->setSoundOn(pOn);
  }

 private:
  static const LocalInfo* localInfo() {
    const SaveManager* manager = SaveManager::Instance();
    return manager != nullptr ? manager->localInfo.get() : nullptr;
  }
};

}  // namespace game
