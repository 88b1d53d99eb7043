// Attaches an effect to a button's click or to an object's appearance (once, or repeated).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

// The click is a persistent listener of the control: code that rebinds the control's action
// (removeAllListeners) keeps it.
class SoundElement final : public engine::Component {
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
  void Destroy();

 protected:
  void start() override;
  void onEnable() override;
  void onDestroy() override { Destroy(); }

 private:
  engine::ui::Event<>::Handle clickHandle_ = 0;
  engine::ui::Event<>::Handle toggleHandle_ = 0;
  engine::Ref<engine::ui::Button> wiredButton_;
  engine::Ref<engine::ui::Toggle> wiredToggle_;
};

// Gives the object's button or switch the effect `pId` on click, unless it has one already;
// returns the object's effect.
SoundElement* addClickSound(engine::GameObject& pObject, SOUND_ID pId = SOUND_ID::CLIC);

// Gives every button under `pRoot` (inactive ones included) that has no effect the click sound.
// Switches are left alone: most of them sound through what they switch.
void addClickSoundsToButtons(engine::GameObject& pRoot);

}  // namespace game
