// The in-game stand-ins for adverts of the desktop substitute: panels that show and hide on the
// client event bus. Each starts hidden; its close button is found under "Panel/AD/Close".
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventBus.h"
#include "engine/core/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
class Text;
}

namespace game {

class UiCanvas final : public engine::Component {};

class AdPanel : public engine::Component {
 public:
  static constexpr const char* CLOSE_BUTTON_PATH = "Panel/AD/Close";
  bool isShown() const;

 protected:
  // The topics that show and hide the panel (hide may be empty).
  AdPanel(std::vector<const char*> pShowTopics, std::vector<const char*> pHideTopics)
      : showTopics_(std::move(pShowTopics)), hideTopics_(std::move(pHideTopics)) {}
  void awake() override;
  void onDestroy() override;
  virtual void onClose() { hide(); }
  void show();
  void hide();

 private:
  std::vector<const char*> showTopics_;
  std::vector<const char*> hideTopics_;
  std::vector<engine::SubscriptionId> subscriptions_;
  engine::Ref<engine::ui::Button> close_;
  engine::ui::Event<>::Handle closeHandle_ = 0;
};

class Banner final : public AdPanel {
 public:
  Banner();
};

class BigNative final : public AdPanel {
 public:
  BigNative();
};

class Inters final : public AdPanel {
 public:
  Inters();
};

// The seconds left of a simulated advert, counted on real time while its panel is shown.
class AdCountdown final : public engine::Component {
 public:
  engine::ui::Text* secondsText = nullptr;
  double seconds = 0.0;

  double remaining() const { return remaining_; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  void show();
  double remaining_ = 0.0;
};

// Closing the video earns the reward.
class RewardVideo final : public AdPanel {
 public:
  RewardVideo();

 protected:
  void onClose() override;
};

}  // namespace game
