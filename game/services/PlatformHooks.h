// Toasts and the network-reachability probe the advert bridge needs. Each has a default (a log
// line; "reachable") until the subsystem that owns it registers its own.
#pragma once

#include <functional>
#include <string>

namespace game {

class IToastService {
 public:
  virtual ~IToastService() = default;
  // May be called from any thread; the service hands the toast to the main thread itself.
  virtual void Show(const std::string& pMessage) = 0;
};

struct PlatformHooks {
  static void showToast(const std::string& pMessage);
  // Null restores the default, which writes "toast: <message>" to the log.
  static void setToasts(IToastService* pService);
  // A service other than the log's default is registered.
  static bool toastsRegistered();

  // True when a local network or mobile data is available.
  static bool networkReachable();
  // An empty probe restores the default, which answers true.
  static void setNetworkProbe(std::function<bool()> pProbe);
  static bool networkProbeRegistered();
};

}  // namespace game
