// Toasts: the in-game toast panel (shown on the main thread, whichever thread asks) and the
// Android system toast.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace engine {
class ActionQueue;
}

namespace game {

class ToastMgr : public engine::Component {
 public:
  // Seconds a toast stays up (a long system toast).
  static constexpr double SHOW_SECONDS = 3.5;

  inline static ToastMgr* Instance = nullptr;

  engine::Ref<engine::ui::Text> toastText;
  engine::Ref<engine::GameObject> panel;
  std::function<void()> callBackSponsor;

  // Safe from any thread: on the main thread the panel shows at once; from another thread it
  // shows on the main thread between frames. The callback is kept for the caller's reference and not called.
  void Show(const std::string& pMessage, std::function<void()> pCallback = {});
  // The panel's text while shown; empty when hidden.
  std::string shownMessage() const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void showNow(const std::string& pMessage);
  std::shared_ptr<engine::ActionQueue> queue_;
  std::thread::id mainThread_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::RoutineHandle hide_;
};

struct AndroidUtils {
  // On Android only (a registered OS bridge): a long system toast; elsewhere nothing.
  static void MakeToast(const std::string& pMessage);
};

}  // namespace game
