// The sound options: the effects and music switches, the advert shown with them, and the object
// kept for one distribution channel. The look comes with the options screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace game {

class soundAndMusic final : public engine::Component {
 public:
  engine::Ref<engine::ui::Toggle> soundToggle;
  engine::Ref<engine::ui::Toggle> musicToggle;
  engine::Ref<engine::GameObject> ObjTiTaok;

  // The switches' handlers: the sound manager's switch, then the click sound.
  void SetSound(bool pOn);
  void SetMusic(bool pOn);

 protected:
  void start() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  engine::ui::Event<bool>::Handle soundHandle_ = 0;
  engine::ui::Event<bool>::Handle musicHandle_ = 0;
  engine::Ref<engine::ui::Toggle> wiredSound_;
  engine::Ref<engine::ui::Toggle> wiredMusic_;
};

}  // namespace game
