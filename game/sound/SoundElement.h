// Attaches an effect to a button's click or to an object's appearance (once, or repeated).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

class SoundElement final : public engine::Component {
 public:
  // Taken from the same object at start when not set.
  engine::Ref<engine::ui::Button> myButton;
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
  engine::Ref<engine::ui::Button> wiredButton_;
};

}  // namespace game
