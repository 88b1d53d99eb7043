// The implementations of the publisher SDK: the Android bridge (a wire of message types to the
// SDK's Android side), the no-advert and iOS substitutes, and the desktop substitute that
// simulates adverts with in-game panels over the client event bus.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/services/PublisherSdk.h"

namespace game {

// The engine's current Android activity as the bridge talks to it.
class IAndroidActivity {
 public:
  virtual ~IAndroidActivity() = default;
  // A method without arguments returning a boolean ("getVideoFlag", "isSupportExit"...).
  virtual bool callBool(const std::string& pMethod) = 0;
  // The SDK side's single message-receiving method.
  virtual void sendMessage(int pType, const std::string& pText) = 0;
};

class SDKInterfaceAndroid final : public PublisherSdk {
 public:
  // Message types of the wire.
  enum MessageType : int {
    LOGIN = 1, PAY = 2, SHOW_INTERS = 3, SHOW_BANNER = 4, SHOW_REWARD = 5, GIFT = 6,
    SET_PROP_DELIVERED_COMPLETE = 7, EXIT = 8, SHOW_SPLASH = 11, QUERY_GAME_DATA = 12, OPEN_FORUM = 13,
    HIDE_BANNER = 14, HIDE_BIG_NATIVE = 16, CHECK_BIG_NATIVE = 17, OPEN_MORE_GAME = 18, SHOW_BIG_NATIVE = 19,
    UM_CUSTOM_EVENT = 20, UM_CUSTOM_EVENTS = 21, SWITCH_ACCOUNT = 22, UM_REGISTER_EVENT = 24,
    GET_GAME_ARCHIVE = 26, SHOW_NATIVE_INTERS = 27, SET_VIBRATOR = 28, SHOW_HIDDEN_VIDEO = 32,
  };

  // The activity registered by the Android app at start-up; null elsewhere.
  inline static IAndroidActivity* currentActivity = nullptr;

  explicit SDKInterfaceAndroid(IAndroidActivity& pActivity) : activity_(pActivity) {}

  void ShowBanner(const std::string& pPlacement) override { send(SHOW_BANNER, pPlacement); }
  void HideBanner() override { send(HIDE_BANNER); }
  void showBigNative() override { send(SHOW_BIG_NATIVE); }
  void hideBigNative() override { send(HIDE_BIG_NATIVE); }
  bool getBigNativeFlag() override { return activity_.callBool("getBigNativeFlag"); }
  void ShowInters() override { send(SHOW_INTERS); }
  bool getIntersFlag() override { return activity_.callBool("getIntersFlag"); }
  void showNativeInters() override { send(SHOW_NATIVE_INTERS); }
  bool getNativeIntersFlag() override { return activity_.callBool("getNativeIntersFlag"); }
  void ShowReward() override { send(SHOW_REWARD); }
  bool getVideoFlag() override { return activity_.callBool("getVideoFlag"); }
  void ShowHiddenVideo() override { send(SHOW_HIDDEN_VIDEO); }
  bool getHiddenVideoFlag() override { return activity_.callBool("getHiddenVideoFlag"); }
  void ShowSplash() override { send(SHOW_SPLASH); }
  void Exit() override { send(EXIT); }
  bool isSupportExit() override { return activity_.callBool("isSupportExit"); }
  void Login() override { send(LOGIN); }
  void Pay(int pPrice, const std::string& pProductId, const std::string& pProductName,
           const std::string& pProductDesc) override;
  void SetPropDeliveredComplete(const std::string& pOrderId) override { send(SET_PROP_DELIVERED_COMPLETE, pOrderId); }
  void Gift(const std::string& pCode) override { send(GIFT, pCode); }
  void queryGameData(const std::string& pUrl) override { send(QUERY_GAME_DATA, pUrl); }
  void UmCustomEvent(const std::string& pEventName) override { send(UM_CUSTOM_EVENT, pEventName); }

  void Openforum() { send(OPEN_FORUM); }
  void checkBigNative() { send(CHECK_BIG_NATIVE); }
  void OpenMoreGame() { send(OPEN_MORE_GAME); }
  void UmCustomEvents(const std::string& pEventData) { send(UM_CUSTOM_EVENTS, pEventData); }
  void switchAccount() { send(SWITCH_ACCOUNT); }
  void UmRegisterEvent(const std::string& pEventName) { send(UM_REGISTER_EVENT, pEventName); }
  void getGameArchive(const std::string& pVersion) { send(GET_GAME_ARCHIVE, pVersion); }
  void setVibrator(long long pMilliseconds) { send(SET_VIBRATOR, std::to_string(pMilliseconds)); }

  // The text of a payment message: {"Price":…,"ProductId":…,"ProductName":…,"ProductDesc":…}.
  static std::string payMessage(int pPrice, const std::string& pProductId, const std::string& pProductName,
                                const std::string& pProductDesc);

 private:
  void send(int pType, const std::string& pText = {}) { activity_.sendMessage(pType, pText); }
  IAndroidActivity& activity_;
};

// Builds without adverts: everything is ready, nothing is shown, a rewarded video is earned at once.
class SDKInterfaceNoAd final : public PublisherSdk {
 public:
  void ShowBanner(const std::string&) override {}
  void HideBanner() override {}
  void showBigNative() override {}
  void hideBigNative() override {}
  bool getBigNativeFlag() override { return true; }
  void ShowInters() override {}
  bool getIntersFlag() override { return true; }
  void showNativeInters() override {}
  bool getNativeIntersFlag() override { return true; }
  void ShowReward() override { answer(SdkAnswer::Reward, "1"); }
  bool getVideoFlag() override { return true; }
  void ShowHiddenVideo() override {}
  bool getHiddenVideoFlag() override { return true; }
  void ShowSplash() override {}
  void Exit() override {}
  bool isSupportExit() override { return true; }
  void Login() override {}
  void Pay(int, const std::string&, const std::string&, const std::string&) override {}
  void SetPropDeliveredComplete(const std::string&) override {}
  void Gift(const std::string&) override {}
  void queryGameData(const std::string&) override {}
  void UmCustomEvent(const std::string&) override {}
};

// iOS builds: no advert network is wired; interstitials and videos report ready.
class SDKInterfaceIOS final : public PublisherSdk {
 public:
  void ShowBanner(const std::string&) override {}
  void HideBanner() override {}
  void showBigNative() override {}
  void hideBigNative() override {}
  bool getBigNativeFlag() override { return false; }
  void ShowInters() override {}
  bool getIntersFlag() override { return true; }
  void showNativeInters() override {}
  bool getNativeIntersFlag() override { return false; }
  void ShowReward() override {}
  bool getVideoFlag() override { return true; }
  void ShowHiddenVideo() override {}
  bool getHiddenVideoFlag() override { return false; }
  void ShowSplash() override {}
  void Exit() override {}
  bool isSupportExit() override { return true; }
  void Login() override {}
  void Pay(int, const std::string&, const std::string&, const std::string&) override {}
  void SetPropDeliveredComplete(const std::string&) override {}
  void Gift(const std::string&) override {}
  void queryGameData(const std::string&) override {}
  void UmCustomEvent(const std::string&) override {}
};

// The desktop substitute: no advert network. Each call is logged; adverts are announced on the
// client event bus for the in-game panels, and an interstitial or a rewarded video ends by itself
// after a few real seconds (a video as watched to the end). Its answers go through the answer
// sink like a real SDK's, so they reach the game on the main thread between frames.
class SDKInterfaceDefault final : public PublisherSdk, public engine::Object {
 public:
  static constexpr double SIMULATED_AD_SECONDS = 3.0;
  // The simulated interstitials keep this many real seconds apart. Most screens ask for one a
  // second after they open; shown every time, the card would hide each screen's controls (and
  // let taps through to them unseen) just as the player starts to use them. The requests are
  // still noted, so the game's own advert policy stays visible in the log.
  static constexpr double INTERS_SPACING_SECONDS = 90.0;

  bool adReady = true;  // what every readiness query answers
  bool loginSucceeds = true;

  void ShowBanner(const std::string& pPlacement) override;
  void HideBanner() override;
  void showBigNative() override;
  void hideBigNative() override;
  bool getBigNativeFlag() override { return adReady; }
  void ShowInters() override;
  // No interstitial is ready while a video plays.
  bool getIntersFlag() override { return adReady && !videoShowing(); }
  void showNativeInters() override;
  bool getNativeIntersFlag() override { return adReady && !videoShowing(); }
  void ShowReward() override;
  bool getVideoFlag() override { return adReady; }
  void ShowHiddenVideo() override;
  bool getHiddenVideoFlag() override { return adReady; }
  void ShowSplash() override;
  void Exit() override;
  bool isSupportExit() override { return false; }
  void Login() override;
  void Pay(int pPrice, const std::string& pProductId, const std::string& pProductName,
           const std::string& pProductDesc) override;
  void SetPropDeliveredComplete(const std::string& pOrderId) override;
  void Gift(const std::string& pCode) override;
  void queryGameData(const std::string& pUrl) override;
  void UmCustomEvent(const std::string& pEventName) override;

  // True while a simulated advert is on screen.
  bool adShowing() const { return static_cast<bool>(pending_); }
  bool videoShowing() const { return adShowing() && pendingRewarded_; }

 private:
  void simulate(const char* pOpenTopic, const char* pCloseTopic, bool pRewarded);
  engine::RoutineHandle pending_;
  // When the last simulated interstitial came (unscaled seconds); none yet while negative.
  double lastIntersAt_ = -1.0;
  std::string pendingClose_;
  bool pendingRewarded_ = false;
};

}  // namespace game
