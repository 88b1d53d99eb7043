// The effect of a button or of an object's appearance, played through the sound manager.
#include "game/sound/SoundElement.h"

#include "engine/core/Timers.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

void SoundElement::start() {
  if (!myButton) myButton = gameObject().getComponent<engine::ui::Button>();
  if (!myButton && !myToggle) myToggle = gameObject().getComponent<engine::ui::Toggle>();
  clickWired_ = !dontPlayOnClick && (myButton || myToggle);
}

void SoundElement::onPointerDown(engine::ui::PointerEventData&) {
  // A control that does not take the press stays silent.
  const engine::ui::Selectable* control = myButton ? static_cast<const engine::ui::Selectable*>(myButton.get())
                                                   : static_cast<const engine::ui::Selectable*>(myToggle.get());
  armed_ = clickWired_ && control != nullptr && control->isActiveAndEnabled() && control->isInteractable();
}

void SoundElement::onPointerClick(engine::ui::PointerEventData&) {
  if (armed_) PlaySound();
  armed_ = false;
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

SoundElement* addClickSound(engine::GameObject& pObject, SOUND_ID pId) {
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
