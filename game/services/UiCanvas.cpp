// Advert stand-in panels answering the client event bus.
#include "game/services/UiCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include "game/services/ClientEvents.h"
#include "game/services/SDKManager.h"

namespace game {

// Shows and hides advert panels on client events and runs a countdown text. awake() ties a panel's
// topics to show() and hide() and its close button to onClose(), then hides it; a hidden panel can
// still be reopened because its subscriptions last until onDestroy(). RewardVideo overrides
// onClose() to report the reward before hiding.
bool AdPanel::isShown() const { return gameObject().activeSelf(); }

void AdPanel::awake() {
  engine::EventBus& bus = ClientEvents::bus();
  engine::Ref<AdPanel> self(this);
  for (const char* topic : showTopics_)
    subscriptions_.push_back(bus.subscribe(topic, std::function<void()>([self] {
      if (AdPanel* panel = self.get()) panel->show();
    })));
  for (const char* topic : hideTopics_)
    subscriptions_.push_back(bus.subscribe(topic, std::function<void()>([self] {
      if (AdPanel* panel = self.get()) panel->hide();
    })));
  // A panel without this child or without a button on it still works; it just closes by its
  // topics.
  if (engine::GameObject* close = gameObject().find(CLOSE_BUTTON_PATH))
    if (auto* button = close->getComponent<engine::ui::Button>()) {
      close_ = button;
      closeHandle_ = button->onClick.addListener([self] {
        if (AdPanel* panel = self.get()) panel->onClose();
      });
    }
  hide();
}

void AdPanel::onDestroy() {
  // The engine or its bus may already be gone at shutdown, in which case there is nothing to
  // unsubscribe from.
  if (engine::Engine* running = engine::Engine::currentOrNull())
    if (auto* bus = running->system<engine::EventBus>())
      for (engine::SubscriptionId id : subscriptions_) bus->unsubscribe(id);
  subscriptions_.clear();
  if (engine::ui::Button* button = close_.get()) button->onClick.removeListener(closeHandle_);
}

void AdPanel::show() { gameObject().setActive(true); }
void AdPanel::hide() { gameObject().setActive(false); }

Banner::Banner() : AdPanel({ClientEvents::OPEN_BANNER}, {ClientEvents::HIDE_BANNER}) {}
BigNative::BigNative() : AdPanel({ClientEvents::OPEN_BIG_NATIVE}, {ClientEvents::HIDE_BIG_NATIVE}) {}
Inters::Inters() : AdPanel({ClientEvents::OPEN_INTERS}, {ClientEvents::CLOSE_INTERS}) {}
RewardVideo::RewardVideo() : AdPanel({ClientEvents::OPEN_REWARD_VIDEO}, {ClientEvents::CLOSE_REWARD_VIDEO}) {}

void AdCountdown::onEnable() {
  // Each enabling restarts the count from the full time and shows it without waiting for an
  // update.
  remaining_ = seconds;
  show();
}

void AdCountdown::update() {
  if (remaining_ <= 0.0) return;
  remaining_ = std::max(0.0, remaining_ - engine::Time::unscaledDeltaTime());
  show();
}

void AdCountdown::show() {
  // Rounds up, so 4.2 seconds left reads "5" and "0" appears only once the time has run out.
  if (secondsText != nullptr) secondsText->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
}

void RewardVideo::onClose() {
  if (SDKManager* manager = SDKManager::Instance()) manager->RewardVideoCallBack();
  hide();
}

}  // namespace game
