// Shown: the switches follow the device settings, a banner and an interstitial are asked for.
#include "game/sound/soundAndMusic.h"

#include "game/services/GameSetting.h"
#include "game/services/SDKManager.h"
#include "game/sound/ISoundSwitches.h"
#include "game/sound/SoundManager.h"

namespace game {

// Routes the player's changes to SetSound and SetMusic. The toggles actually wired are remembered,
// so onDestroy removes each handle from the control that issued it even if the public references
// change.
void soundAndMusic::start() {
  if (engine::ui::Toggle* toggle = soundToggle.get()) {
    soundHandle_ = toggle->onValueChanged.addListener([this](bool pOn) { SetSound(pOn); });
    wiredSound_ = toggle;
  }
  if (engine::ui::Toggle* toggle = musicToggle.get()) {
    musicHandle_ = toggle->onValueChanged.addListener([this](bool pOn) { SetMusic(pOn); });
    wiredMusic_ = toggle;
  }
}

void soundAndMusic::onEnable() {
  if (const ISoundSwitches* switches = ISoundSwitches::instance; switches != nullptr && switches->available()) {
    // Set without notifying: otherwise showing the panel would run the handlers, saving the
    // settings again and playing a click.
    if (engine::ui::Toggle* toggle = soundToggle.get()) toggle->setIsOnWithoutNotify(switches->SoundOn());
    if (engine::ui::Toggle* toggle = musicToggle.get()) toggle->setIsOnWithoutNotify(switches->MusicOn());
  }
  if (SDKManager* manager = SDKManager::Instance()) {
    manager->ShowBanner("0");
    manager->ShowInters();
  }
  // Sets the state both ways, so the object is hidden on every other channel.
  if (engine::GameObject* object = ObjTiTaok.get()) object->setActive(GameSetting::channel() == ChannelType::TikTaok);
}

void soundAndMusic::onDestroy() {
  if (engine::ui::Toggle* toggle = wiredSound_.get()) toggle->onValueChanged.removeListener(soundHandle_);
  if (engine::ui::Toggle* toggle = wiredMusic_.get()) toggle->onValueChanged.removeListener(musicHandle_);
}

void soundAndMusic::SetSound(bool pOn) {
  SoundManager* manager = SoundManager::Instance;
  if (manager == nullptr) return;
  manager->setSoundActive(pOn);
  // Played after the switch, so turning effects on is confirmed by a click and turning them off is
  // silent.
  manager->playSound(SOUND_ID::CLIC);
}

void soundAndMusic::SetMusic(bool pOn) {
  SoundManager* manager = SoundManager::Instance;
  if (manager == nullptr) return;
  manager->setMusicActive(pOn);
  // This click depends on the sound switch, not on the music switch just changed.
  manager->playSound(SOUND_ID::CLIC);
}

}  // namespace game
