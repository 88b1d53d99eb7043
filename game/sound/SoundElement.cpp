// The effect of a button or of an object's appearance, played through the sound manager.
#include "game/sound/SoundElement.h"

#include "engine/core/Timers.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

// Finds the control on the same object unless one was assigned, and looks for a toggle only when
// there is no button. The listeners call PlaySound, which reads soundId at the click, so the
// effect can still be changed after wiring.
void SoundElement::start() {
  if (!myButton) myButton = gameObject().getComponent<engine::ui::Button>();
  if (!myButton && !myToggle) myToggle = gameObject().getComponent<engine::ui::Toggle>();
  if (dontPlayOnClick) return;
  if (engine::ui::Button* button = myButton.get(); button != nullptr && clickHandle_ == 0) {
    clickHandle_ = button->onClick.addPersistentListener([this] { PlaySound(); });
    // Remembers the control that holds the listener, so Destroy detaches from it even if myButton
    // is reassigned later.
    wiredButton_ = button;
  }
  if (engine::ui::Toggle* toggle = myToggle.get(); toggle != nullptr && toggleHandle_ == 0) {
    toggleHandle_ = toggle->onClick.addPersistentListener([this] { PlaySound(); });
    wiredToggle_ = toggle;
  }
}

void SoundElement::onEnable() {
  if (!playOnAwake) return;
  // Plays at once, and the repeats first wait a full interval: with repeatTime 2 the effect sounds
  // at 0, 2 and 4 seconds.
  PlaySound();
  // Owned by this component: the repetition ends when it is disabled.
  if (repeatTime > 0.0f) engine::invokeRepeating(this, repeatTime, repeatTime, [this] { PlaySound(); });
}

void SoundElement::PlaySound() { playSound(soundId); }

void SoundElement::playSound(SOUND_ID pId) {
  // The qualification is needed: the member name hides the free function, and an unqualified call
  // would recurse.
  game::playSound(pId);
}

void SoundElement::Destroy() {
  if (engine::ui::Button* button = wiredButton_.get(); button != nullptr && clickHandle_ != 0)
    button->onClick.removeListener(clickHandle_);
  if (engine::ui::Toggle* toggle = wiredToggle_.get(); toggle != nullptr && toggleHandle_ != 0)
    toggle->onClick.removeListener(toggleHandle_);
  // Cleared handles make a second call do nothing.
  clickHandle_ = 0;
  toggleHandle_ = 0;
  wiredButton_ = nullptr;
  wiredToggle_ = nullptr;
}

SoundElement* addClickSound(engine::GameObject& pObject, SOUND_ID pId) {
  // An existing element keeps its own soundId; pId is then ignored.
  if (SoundElement* existing = pObject.getComponent<SoundElement>()) return existing;
  auto* element = pObject.addComponent<SoundElement>();
  element->soundId = pId;
  return element;
}

void addClickSoundsToButtons(engine::GameObject& pRoot) {
  for (engine::ui::Button* button : pRoot.getComponentsInChildren<engine::ui::Button>(true))
    addClickSound(button->gameObject());
}

}  // namespace game
