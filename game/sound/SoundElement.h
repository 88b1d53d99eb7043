// Attaches an effect to a button's click or to an object's appearance (once, or repeated).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

// The click is heard through the pointer's click on the object itself, not through the button's
// listeners, so a dialogue that rebinds its buttons keeps their sound.
class SoundElement final : public engine::Component,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerClickHandler {
 public:
  // Taken from the same object at start when not set.
  engine::Ref<engine::ui::Button> myButton;
  // A switch clicked by the player plays the effect too (taken from the same object when there
  // is no button).
  engine::Ref<engine::ui::Toggle> myToggle;
  SOUND_ID soundId = SOUND_ID::CLIC;
  bool dontPlayOnClick = false;
  bool playOnAwake = false;
  float repeatTime = 0.0f;  // seconds; 0 plays once on appearance

  void PlaySound();
  void playSound(SOUND_ID pId);
  // Removes the click sound added at start.
  void Destroy() { clickWired_ = false; }

  void onPointerDown(engine::ui::PointerEventData& pData) override;
  void onPointerClick(engine::ui::PointerEventData& pData) override;

 protected:
  void start() override;
  void onEnable() override;
  void onDestroy() override { Destroy(); }

 private:
  bool clickWired_ = false;
  // The control took the press (active and interactable when it went down); its click sounds
  // even when its action then hides or disables it.
  bool armed_ = false;
};

// Gives the object's button or switch the effect `pId` on click, unless it has one already;
// returns the object's effect.
SoundElement* addClickSound(engine::GameObject& pObject, SOUND_ID pId = SOUND_ID::CLIC);

// Gives every button under `pRoot` (inactive ones included) that has no effect the click sound.
// Switches are left alone: most of them sound through what they switch.
void addClickSoundsToButtons(engine::GameObject& pRoot);

}  // namespace game
