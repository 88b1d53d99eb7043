// The toast panel behind the platform's toast hook, and the system toast through the OS bridge.
#include "game/services/Toasts.h"

#include <mutex>

#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/OsBridge.h"
#include "game/services/PlatformHooks.h"

namespace game {

namespace {

// The service registered with the platform hooks: it lives for the whole program, so a toast
// asked from another thread never reaches a destroyed panel; it forwards to the live ToastMgr.
class PanelToasts final : public IToastService {
 public:
  // Copies the target under the lock and posts after releasing it, so the queue is never entered
  // with the mutex held. With no panel attached the message is dropped.
  void Show(const std::string& pMessage) override {
    std::shared_ptr<engine::ActionQueue> queue;
    std::weak_ptr<bool> alive;
    ToastMgr* target = nullptr;
    {
      std::lock_guard lock(mutex_);
      queue = queue_;
      alive = alive_;
      target = target_;
    }
    if (!queue) return;
    queue->post([alive, target, pMessage] {
      // Checked when the action runs, not when it is posted: the panel may be destroyed in
      // between, and the raw pointer must not be used then.
      if (!alive.expired()) target->Show(pMessage);
    });
  }
  void attach(ToastMgr* pTarget, std::shared_ptr<engine::ActionQueue> pQueue, std::weak_ptr<bool> pAlive) {
    std::lock_guard lock(mutex_);
    target_ = pTarget;
    queue_ = std::move(pQueue);
    alive_ = std::move(pAlive);
  }
  void detach(ToastMgr* pTarget) {
    std::lock_guard lock(mutex_);
    // A manager that is no longer the attached one must not disconnect its successor.
    if (target_ != pTarget) return;
    target_ = nullptr;
    queue_.reset();
    alive_.reset();
  }

 private:
  std::mutex mutex_;
  ToastMgr* target_ = nullptr;
  std::shared_ptr<engine::ActionQueue> queue_;
  std::weak_ptr<bool> alive_;
};

PanelToasts& panelToasts() {
  static PanelToasts* service = new PanelToasts();  // never destroyed: other threads may still post
  return *service;
}

std::mutex gBridgeMutex;
IOsBridge* gBridge = nullptr;

}  // namespace

IOsBridge* IOsBridge::current() {
  std::lock_guard lock(gBridgeMutex);
  return gBridge;
}

void IOsBridge::setCurrent(IOsBridge* pBridge) {
  std::lock_guard lock(gBridgeMutex);
  gBridge = pBridge;
}

ShareIntent pictureShareIntent(const std::string& pFilePath, const std::string& pPackageName, bool pFileExists) {
  ShareIntent intent;
  intent.filePath = pFilePath;
  // Package "a.b" gives the authority "a.b.fileprovider".
  intent.fileProviderAuthority = pPackageName + ".fileprovider";
  intent.attachStream = pFileExists;
  return intent;
}

void ToastMgr::awake() {
  // The duplicate leaves before it touches the instance or the hooks, so the first manager keeps
  // receiving toasts.
  if (Instance != nullptr && Instance != this) {
    engine::logWarning("ToastMgr: a second toast manager removes itself");
    gameObject().destroy();
    return;
  }
  Instance = this;
  // Show() compares against this id, so awake() has to run on the main thread.
  mainThread_ = std::this_thread::get_id();
  engine::Engine& engine = engine::Engine::current();
  queue_ = engine.service<engine::MainThreadDispatcher>().sharedQueue();
  panelToasts().attach(this, queue_, alive_);
  PlatformHooks::setToasts(&panelToasts());
  if (engine::GameObject* p = panel.get()) p->setActive(false);
}

void ToastMgr::onDestroy() {
  // Expires the weak pointers held by queued actions, which then do nothing. A duplicate manager
  // stops at the next line and leaves the active one connected.
  alive_.reset();
  if (Instance != this) return;
  Instance = nullptr;
  panelToasts().detach(this);
  PlatformHooks::setToasts(nullptr);
}

void ToastMgr::Show(const std::string& pMessage, std::function<void()> pCallback) {
  (void)pCallback;
  if (std::this_thread::get_id() == mainThread_) {
    showNow(pMessage);
    return;
  }
  if (!queue_) return;
  // A weak pointer, so a waiting action does not keep the token alive past onDestroy().
  std::weak_ptr<bool> alive = alive_;
  queue_->post([this, alive, pMessage] {
    if (!alive.expired()) showNow(pMessage);
  });
}

void ToastMgr::showNow(const std::string& pMessage) {
  engine::GameObject* p = panel.get();
  if (p == nullptr) {
    engine::logInfo("toast: " + pMessage);
    return;
  }
  if (engine::ui::Text* t = toastText.get()) t->text = pMessage;
  p->setActive(true);
  if (!isActiveAndEnabled()) return;
  // Ends the previous toast's timer. Otherwise, with toasts at 0 and 2 seconds, the first timer
  // would hide the second toast at 3.5 instead of 5.5.
  stopRoutine(hide_);
  engine::Ref<engine::GameObject> shown(p);
  // The panel is passed as a parameter because a coroutine copies its parameters into its frame;
  // captures would vanish with this temporary lambda while the routine is still waiting.
  hide_ = startRoutine([](engine::Ref<engine::GameObject> pPanel) -> engine::Routine {
    co_await engine::WaitForSecondsRealtime(SHOW_SECONDS);
    if (engine::GameObject* o = pPanel.get()) o->setActive(false);
  }(shown));
}

std::string ToastMgr::shownMessage() const {
  const engine::GameObject* p = panel.get();
  const engine::ui::Text* t = toastText.get();
  // The text remains in the component after hiding, so the panel's activity decides whether it
  // counts as shown.
  return p != nullptr && p->activeInHierarchy() && t != nullptr ? t->text : std::string();
}

void AndroidUtils::MakeToast(const std::string& pMessage) {
  if (IOsBridge* bridge = IOsBridge::current()) bridge->makeToast(pMessage);
}

}  // namespace game
