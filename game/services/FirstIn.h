// The start-up scene's component: hands over to the publisher SDK (handlers, login, splash),
// shows a banner a few seconds in, then loads the menu scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventBus.h"
#include "engine/core/Routine.h"

namespace game {

class FirstIn final : public engine::Component {
 public:
  static constexpr double BANNER_DELAY_SECONDS = 5.0;
  static constexpr double MENU_DELAY_SECONDS = 2.0;
  static constexpr const char* MENU_SCENE = "MenuScene";

  inline static FirstIn* Instance = nullptr;

  ~FirstIn() override;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  bool duplicate_ = false;
  engine::SubscriptionId stopBannerSubscription_ = 0;
  engine::SubscriptionId skipSubscription_ = 0;
};

}  // namespace game
