// Start-up: SDK handlers, login and splash on a first entry, the delayed banner, the menu scene.
#include "game/services/FirstIn.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "game/services/ClientEvents.h"
#include "game/services/PublisherSdk.h"
#include "game/services/SDKManager.h"

namespace game {

// Runs the start-up scene: awake() takes the single Instance role, wires the publisher SDK's login
// and init answers and, when this run has neither logged in nor shown the login yet, starts login
// and splash. start() then arms two timers, the banner after 5 seconds and the menu scene after 2.
// The banner timer belongs to SDKManager, so it can still fire once the menu has taken over. A
// second instance destroys itself and skips start() and the cleanup.
FirstIn::~FirstIn() {
  if (Instance == this) Instance = nullptr;
}

void FirstIn::awake() {
  if (Instance != nullptr && Instance != this) {
    duplicate_ = true;
    gameObject().destroy();
    return;
  }
  Instance = this;
  engine::EventBus& bus = ClientEvents::bus();
  stopBannerSubscription_ = bus.subscribe(ClientEvents::STOP_BANNER, std::function<void()>([] {
    if (SDKManager* manager = SDKManager::Instance()) manager->CancelBannerLater();
  }));

  SDKManager* manager = SDKManager::Instance();
  if (manager == nullptr) return;
  // The handlers go in before Login(), because an answer given on the main thread is handled
  // inside that call and would otherwise find none.
  manager->onLoginSuccess = [](const std::string&) { PublisherSdkCallback::IsLogin = true; };
  manager->onLoginFailure = [](const std::string& pText) { engine::logInfo("publisher sdk: login failed " + pText); };
  manager->onInitSuccess = [](const std::string&) { engine::logInfo("publisher sdk: init success"); };
  manager->onInitFailure = [](const std::string& pText) { engine::logInfo("publisher sdk: init failed " + pText); };

  if (!PublisherSdkCallback::IsLogin && !PublisherSdkCallback::IsShowLogin) {
    manager->Login();
    skipSubscription_ = bus.subscribe(ClientEvents::SKIP, std::function<void()>([] {
      engine::logInfo("publisher sdk: login skipped");
    }));
    PublisherSdkCallback::IsShowLogin = true;
    manager->ShowSplash();
  }
}

void FirstIn::start() {
  if (duplicate_) return;
  // Kept by the SDK manager, which outlives the start-up scene.
  if (SDKManager* manager = SDKManager::Instance()) manager->ShowBannerLater(BANNER_DELAY_SECONDS);
  engine::invokeAfter(this, MENU_DELAY_SECONDS, [] { engine::Engine::current().loadScene(MENU_SCENE); });
}

void FirstIn::onDestroy() {
  if (duplicate_) return;
  if (engine::Engine* running = engine::Engine::currentOrNull())
    if (auto* bus = running->system<engine::EventBus>()) {
      bus->unsubscribe(stopBannerSubscription_);
      // Id 0 means the skip topic was not subscribed, as when the login had already been shown.
      if (skipSubscription_ != 0) bus->unsubscribe(skipSubscription_);
    }
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
