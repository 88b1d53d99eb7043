// The game's advert policy over the publisher SDK: which adverts may show when (banner and
// interstitial throttles per channel, the splash rule, preconditions of rewarded videos), the
// reward countdown, and the hand-over of the SDK's answers to the main thread. One instance for
// the whole run: an engine-owned system, so it outlives scene loads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/EventBus.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/System.h"
#include "game/services/GameSetting.h"
#include "game/services/PublisherSdk.h"

namespace engine {
class ActionQueue;
}

namespace game {

class SDKManager final : public engine::EngineSystem, public engine::Object {
 public:
  // Seconds a shown banner / interstitial blocks the next one; 0 until set for the channel.
  inline static float mShowBannerOffestTime = 0.0f;
  inline static float mShowIntersOffestTime = 0.0f;
  // Seconds of the reward countdown; 0 means stopped.
  inline static int rewardCountdown = 0;
  static constexpr int REWARD_COUNTDOWN_RESTART = 120;
  static constexpr int SPLASH_MIN_SECONDS = 10;
  static constexpr double INTERS_DELAY_SECONDS = 1.0;

  float mBannerTimer = 0.0f;
  float mIntersTimer = 0.0f;
  bool mCanShowBanner = true;
  bool mCanShowInters = true;
  bool IsAdOpen = true;
  float totalTime = 0.0f;

  // The login and start-up handlers the start-up scene installs; run on the main thread.
  std::function<void(const std::string&)> onLoginSuccess;
  std::function<void(const std::string&)> onLoginFailure;
  std::function<void(const std::string&)> onInitSuccess;
  std::function<void(const std::string&)> onInitFailure;

  SDKManager();
  ~SDKManager() override;

  // The running engine's instance, made on first use; null without an engine.
  static SDKManager* Instance();

  // The SDK in use, made on first use for the channel: the no-advert substitute for NoAd, the
  // iOS one for Ios, the Android bridge when an activity is registered, else the desktop one.
  PublisherSdk& sdk();
  // Replaces the SDK (tests, the app's own choice).
  void setSdk(std::unique_ptr<PublisherSdk> pSdk);

  void SetAdTimeOffest();

  void ShowBanner(const std::string& pPlacement);
  void HidenBanner();
  void ShowBigNative();
  void HidenBigNative();
  void ShowBigNativeInters();
  // Asks for an interstitial one real second from now.
  void ShowInters();
  void ShowInters2();
  void ShowSplash();
  void ShowReward(std::function<void()> pSuccess, std::function<void()> pFail = {});
  void ShowHidenVideo(std::function<void()> pSuccess, std::function<void()> pFail = {});
  // The reward is earned (the simulated video panel's close button).
  void RewardVideoCallBack();
  bool rewardPending() const { return static_cast<bool>(rewardCallback_); }

  bool IsVideoFlag();
  bool IsInterFlag();
  bool IsBigNativeFlag();
  bool IsNativeIntersFlag();
  void GetGift(const std::string& pCode);
  void Pay(int pPrice, const std::string& pProductId, const std::string& pProductName, const std::string& pProductDesc);
  void SetPropDeliveredComplete(const std::string& pOrderId);
  void QueryGameDate(const std::string& pUrl);
  void UmCustomeEvent(const std::string& pName);
  void Exit();
  void Login() {}

  // The start-up banner: shown with placement "0" after a delay unless cancelled first.
  void ShowBannerLater(double pSeconds);
  void CancelBannerLater();

  void Init();
  // Whole seconds since Init.
  long long GetTime() const;

  // Per-frame work, also called by the engine's update phase.
  void CheckShowBanner(float pDeltaTime);
  void CheckShowInters(float pDeltaTime);
  void SecDownTimer(float pRealDeltaTime);
  // "mm:ss".
  static std::string formatCountdown(int pSeconds);

  void onUpdate() override;

 private:
  void handleAnswer(SdkAnswer pKind, const std::string& pText);
  void installReward(std::function<void()> pSuccess, std::function<void()> pFail);
  void start();

  std::unique_ptr<PublisherSdk> sdk_;
  std::function<void(const std::string&)> rewardCallback_;
  std::shared_ptr<engine::ActionQueue> mainQueue_;
  std::thread::id mainThread_;
  engine::SubscriptionId returnToGameSubscription_ = 0;
  engine::RoutineHandle bannerLater_;
  double countdownAccumulator_ = 0.0;
  double stopwatchStart_ = 0.0;
  bool stopwatchRunning_ = false;
  bool started_ = false;
};

}  // namespace game
