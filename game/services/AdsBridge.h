// What play asks of the advertising bridge and of the analytics service: banners, interstitials,
// rewarded and hidden videos, the publisher's custom events and the coins-caught event. The
// default behaves like a build without adverts (a rewarded video succeeds at once); the bridge
// registers itself when it exists.
#pragma once

#include <functional>
#include <string>

namespace game {

class IAdsBridge {
 public:
  virtual ~IAdsBridge() = default;
  virtual void HidenBanner() {}
  virtual void ShowBanner(const std::string& /*pPlacement*/) {}
  virtual void ShowInters() {}
  // The success action may never run; the failure action runs only when the bridge says so.
  virtual void ShowReward(std::function<void()> pSuccess, std::function<void()> /*pFail*/ = {}) {
    if (pSuccess) pSuccess();
  }
  virtual void ShowHidenVideo(std::function<void()> /*pSuccess*/, std::function<void()> /*pFail*/ = {}) {}
  virtual void UmCustomeEvent(const std::string& /*pName*/) {}

  static IAdsBridge& get() { return *slot(); }
  // Null restores the default.
  static void set(IAdsBridge* pBridge) { slot() = pBridge != nullptr ? pBridge : &fallback(); }

 private:
  static IAdsBridge& fallback() {
    static IAdsBridge none;
    return none;
  }
  static IAdsBridge*& slot() {
    static IAdsBridge* current = &fallback();
    return current;
  }
};

// Play's analytics events and the account manager's permission to save; no-ops by default.
class IPlayServices {
 public:
  virtual ~IPlayServices() = default;
  virtual void analyseCoinsCatched(int /*pCoins*/) {}
  // Leaving a level tells the account manager that it may save.
  virtual void accountMaySave() {}

  static IPlayServices& get() { return *slot(); }
  static void set(IPlayServices* pServices) { slot() = pServices != nullptr ? pServices : &fallback(); }

 private:
  static IPlayServices& fallback() {
    static IPlayServices none;
    return none;
  }
  static IPlayServices*& slot() {
    static IPlayServices* current = &fallback();
    return current;
  }
};

}  // namespace game
