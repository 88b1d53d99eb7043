// The registered toast service and network probe, with their defaults.
#include "game/services/PlatformHooks.h"

#include <mutex>

#include "engine/core/Log.h"

namespace game {
namespace {
// Holds the process-wide toast service and network probe behind one mutex. Callers take a copy of
// the pointer or probe under the lock and use it after release, so a toast service or probe may
// itself call back into PlatformHooks without deadlock.
class LogToasts final : public IToastService {
 public:
  void Show(const std::string& pMessage) override { engine::logInfo("toast: " + pMessage); }
};

std::mutex gMutex;
LogToasts gDefaultToasts;
// Not owned: a registered service must stay alive while it is registered and until a Show()
// already under way returns.
IToastService* gToasts = &gDefaultToasts;
std::function<bool()> gProbe;
}  // namespace

void PlatformHooks::showToast(const std::string& pMessage) {
  IToastService* service = nullptr;
  {
    std::lock_guard lock(gMutex);
    service = gToasts;
  }
  service->Show(pMessage);
}

void PlatformHooks::setToasts(IToastService* pService) {
  std::lock_guard lock(gMutex);
  gToasts = pService != nullptr ? pService : &gDefaultToasts;
}

bool PlatformHooks::toastsRegistered() {
  std::lock_guard lock(gMutex);
  return gToasts != &gDefaultToasts;
}

bool PlatformHooks::networkProbeRegistered() {
  std::lock_guard lock(gMutex);
  return static_cast<bool>(gProbe);
}

bool PlatformHooks::networkReachable() {
  std::function<bool()> probe;
  {
    std::lock_guard lock(gMutex);
    // Copying the function keeps this call valid even if setNetworkProbe() replaces the probe
    // meanwhile.
    probe = gProbe;
  }
  return probe ? probe() : true;
}

void PlatformHooks::setNetworkProbe(std::function<bool()> pProbe) {
  std::lock_guard lock(gMutex);
  gProbe = std::move(pProbe);
}

}  // namespace game
