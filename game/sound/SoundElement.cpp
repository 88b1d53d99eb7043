// The effect of a button or of an object's appearance, played through the sound manager.
#include "game/sound/SoundElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

void SoundElement::start() {
  if (!myButton) myButton = gameObject().getComponent<engine::ui::Button>();
  if (engine::ui::Button* button = myButton.get(); button != nullptr && !dontPlayOnClick && clickHandle_ == 0) {
    clickHandle_ = button->onClick.addListener([this] { PlaySound(); });
    wiredButton_ = button;
  }
}

void SoundElement::onEnable() {
  if (!playOnAwake) return;
  PlaySound();
  // Owned by this component: the repetition ends when it is disabled.
  if (repeatTime > 0.0f) engine::invokeRepeating(this, repeatTime, repeatTime, [this] { PlaySound(); });
}

void SoundElement::PlaySound() { playSound(soundId); }

void SoundElement::playSound(SOUND_ID pId) {
  game::playSound(pId);
}

void SoundElement::Destroy() {
  if (engine::ui::Button* button = wiredButton_.get(); button != nullptr && clickHandle_ != 0)
    button->onClick.removeListener(clickHandle_);
  clickHandle_ = 0;
  wiredButton_ = nullptr;
}

}  // namespace game
