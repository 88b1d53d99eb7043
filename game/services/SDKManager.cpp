// Advert throttles, the splash rule, rewarded-video preconditions, the reward countdown, and the
// SDK's answers handed to the main thread.
#include "game/services/SDKManager.h"

#include <cstdio>
#include <utility>

#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "game/services/ClientEvents.h"
#include "game/services/PlatformHooks.h"
#include "game/services/SdkInterfaces.h"
#include "game/services/TimerTool.h"

namespace game {

// Sits between the game and whichever publisher SDK fits the channel. Requests pass through
// throttles and availability checks to sdk(), which picks the implementation on first use; answers
// come back through the sink set in setSdk() and end in handleAnswer() on the main thread.
// Instance() runs start() once to record the main thread and its queue, which the sink needs for
// answers from other threads. onUpdate() reopens the throttles and drives the reward countdown.
SDKManager::SDKManager() {
  PublisherSdkCallback::Init();
  SetAdTimeOffest();
}

SDKManager::~SDKManager() {
  // During the engine's teardown its systems are already unlisted, and the bus may be gone.
  if (engine::Engine* owner = engine(); owner != nullptr && returnToGameSubscription_ != 0)
    if (engine::EventBus* bus = owner->system<engine::EventBus>()) bus->unsubscribe(returnToGameSubscription_);
  // The SDK gets an empty sink, so answers it gives from here on go nowhere.
  if (sdk_) sdk_->setAnswerSink({});
}

SDKManager* SDKManager::Instance() {
  engine::Engine* running = engine::Engine::currentOrNull();
  if (running == nullptr) return nullptr;
  SDKManager& manager = running->service<SDKManager>();
  if (!manager.started_) manager.start();
  return &manager;
}

void SDKManager::start() {
  // Set first, so an Instance() call made while starting does not start the manager again.
  started_ = true;
  engine::Engine& running = engine::Engine::current();
  mainThread_ = std::this_thread::get_id();
  mainQueue_ = running.service<engine::MainThreadDispatcher>().sharedQueue();
  returnToGameSubscription_ = running.service<engine::EventBus>().subscribe(
      ClientEvents::RETURN_TO_GAME, std::function<void()>([] { engine::logDebug("SDKManager: return to game"); }));
  // An SDK installed before start-up has a sink that captured no queue and no main thread id.
  // Installing it again makes a sink with the values set above.
  if (sdk_) setSdk(std::move(sdk_));
}

// The choice is made once and kept, so a channel change after the first use has no effect on it.
// An SDK given to setSdk() beforehand takes precedence.
PublisherSdk& SDKManager::sdk() {
  if (!sdk_) {
    const ChannelType channel = GameSetting::channel();
    if (channel == ChannelType::NoAd)
      setSdk(std::make_unique<SDKInterfaceNoAd>());
    else if (channel == ChannelType::Ios)
      setSdk(std::make_unique<SDKInterfaceIOS>());
    else if (SDKInterfaceAndroid::currentActivity != nullptr)
      setSdk(std::make_unique<SDKInterfaceAndroid>(*SDKInterfaceAndroid::currentActivity));
    else
      setSdk(std::make_unique<SDKInterfaceDefault>());
  }
  return *sdk_;
}

void SDKManager::setSdk(std::unique_ptr<PublisherSdk> pSdk) {
  // The replaced SDK loses its sink first, so its late answers cannot be taken for those of the
  // new one.
  if (sdk_ && sdk_ != pSdk) sdk_->setAnswerSink({});
  sdk_ = std::move(pSdk);
  if (!sdk_) return;
  // Answers on the main thread are handled at once (the no-advert substitute rewards "at once");
  // answers from any other thread wait for the start of the next frame.
  engine::Ref<SDKManager> self(this);
  std::shared_ptr<engine::ActionQueue> queue = mainQueue_;
  const std::thread::id mainThread = mainThread_;
  // The sink captures copies instead of this: on a foreign thread it touches only the queue, and
  // the manager is looked up on the main thread, where a destroyed one yields null.
  sdk_->setAnswerSink([self, queue, mainThread](SdkAnswer pKind, const std::string& pText) {
    if (std::this_thread::get_id() == mainThread) {
      if (SDKManager* manager = self.get()) manager->handleAnswer(pKind, pText);
      return;
    }
    if (!queue) {
      engine::logWarning("SDKManager: an answer from another thread before start-up was dropped");
      return;
    }
    queue->post([self, pKind, pText] {
      if (SDKManager* manager = self.get()) manager->handleAnswer(pKind, pText);
    });
  });
}

void SDKManager::handleAnswer(SdkAnswer pKind, const std::string& pText) {
  switch (pKind) {
    case SdkAnswer::Reward: {
      // One answer per video: a second answer for the same video finds nothing installed.
      auto callback = std::exchange(rewardCallback_, {});
      // The slot is already empty here, so the callback may request another video and its newly
      // installed pair is kept.
      if (callback) callback(pText);
      break;
    }
    case SdkAnswer::LoginSuccess:
      if (onLoginSuccess) onLoginSuccess(pText);
      break;
    case SdkAnswer::LoginFailure:
      if (onLoginFailure) onLoginFailure(pText);
      break;
    case SdkAnswer::InitSuccess:
      if (onInitSuccess) onInitSuccess(pText);
      break;
    case SdkAnswer::InitFailure:
      if (onInitFailure) onInitFailure(pText);
      break;
  }
}

void SDKManager::SetAdTimeOffest() {
  switch (GameSetting::channel()) {
    case ChannelType::TikTaok:
      mShowBannerOffestTime = 15.0f;
      mShowIntersOffestTime = 15.0f;
      break;
    case ChannelType::XiaoMi:
    case ChannelType::Vivo:
    case ChannelType::Oppo:
      mShowBannerOffestTime = 0.0f;
      mShowIntersOffestTime = 0.0f;
      break;
    // Other channels keep the members' initial wait times.
    default:
      break;
  }
}

void SDKManager::onUpdate() {
  CheckShowBanner(static_cast<float>(engine::Time::deltaTime()));
  CheckShowInters(static_cast<float>(engine::Time::deltaTime()));
  // The countdown uses unscaled time, so unlike the two throttles it does not follow the game's
  // time scale.
  SecDownTimer(static_cast<float>(engine::Time::unscaledDeltaTime()));
}

void SDKManager::CheckShowBanner(float pDeltaTime) {
  if (mCanShowBanner) return;
  mBannerTimer += pDeltaTime;
  // The timer runs only while banners are blocked, and the comparison is strict: with a wait of 15
  // and frames of 0.5 seconds, frame 30 reaches exactly 15 and frame 31 opens the throttle. A wait
  // of 0 opens it on the next frame with a positive delta.
  if (mBannerTimer > mShowBannerOffestTime) {
    mBannerTimer = 0.0f;
    mCanShowBanner = true;
  }
}

// Same scheme as CheckShowBanner(), with its own timer, so a banner never delays an interstitial.
void SDKManager::CheckShowInters(float pDeltaTime) {
  if (mCanShowInters) return;
  mIntersTimer += pDeltaTime;
  if (mIntersTimer > mShowIntersOffestTime) {
    mIntersTimer = 0.0f;
    mCanShowInters = true;
  }
}

// 75 gives "01:15" and a negative value gives "00:00". Minutes are not wrapped into hours; even
// the largest int needs 11 characters, which fits the buffer.
std::string SDKManager::formatCountdown(int pSeconds) {
  if (pSeconds < 0) pSeconds = 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", pSeconds / 60, pSeconds % 60);
  return text;
}

void SDKManager::SecDownTimer(float pRealDeltaTime) {
  if (rewardCountdown <= 0) {
    countdownAccumulator_ = 0.0;
    return;
  }
  countdownAccumulator_ += pRealDeltaTime;
  // A long frame publishes each second it covered: 2.5 accumulated seconds give two ticks and
  // leave 0.5 for the next frame.
  while (countdownAccumulator_ >= 1.0 && rewardCountdown > 0) {
    countdownAccumulator_ -= 1.0;
    --rewardCountdown;
    ClientEvents::bus().publish(ClientEvents::REWARD_TIMER, formatCountdown(rewardCountdown));
    // Listeners receive "00:00" before the count begins again, so a running countdown repeats.
    if (rewardCountdown == 0) rewardCountdown = REWARD_COUNTDOWN_RESTART;
  }
}

void SDKManager::ShowBanner(const std::string& pPlacement) {
  // A throttled request is dropped, not queued. A granted one clears the flag, and
  // CheckShowBanner() has to set it again before the next banner.
  if (!mCanShowBanner) return;
  PublisherSdk& publisher = sdk();
  publisher.HideBanner();
  publisher.hideBigNative();
  mCanShowBanner = false;
  publisher.ShowBanner(pPlacement);
}

void SDKManager::HidenBanner() { sdk().HideBanner(); }
void SDKManager::HidenBigNative() { sdk().hideBigNative(); }

void SDKManager::ShowBigNative() {
  PublisherSdk& publisher = sdk();
  // Tested before anything is hidden, so a banner on screen stays when no big native advert is
  // ready.
  if (!publisher.getBigNativeFlag()) return;
  publisher.hideBigNative();
  publisher.HideBanner();
  publisher.showBigNative();
}

void SDKManager::ShowBigNativeInters() {
  PublisherSdk& publisher = sdk();
  if (publisher.getNativeIntersFlag()) publisher.showNativeInters();
}

void SDKManager::ShowInters() {
  // Unscaled time lets the delay elapse even with game time stopped. The throttle is tested when
  // the delay ends, not at the request.
  engine::invokeAfter(this, INTERS_DELAY_SECONDS, [this] { ShowInters2(); }, engine::TimeMode::Unscaled);
}

void SDKManager::ShowInters2() {
  if (!mCanShowInters) return;
  PublisherSdk& publisher = sdk();
  // Leaving before the flag is cleared means an unavailable advert does not cost a new waiting
  // period.
  if (!publisher.getIntersFlag()) return;
  mCanShowInters = false;
  publisher.ShowInters();
}

void SDKManager::ShowSplash() {
  // Too soon after an earlier splash, an interstitial is tried instead, without the delay of
  // ShowInters() but still under its throttle. Only a real splash updates LastDateTime.
  if (TimerTool::IsHaveShowSplash && TimerTool::GetSpawn() < SPLASH_MIN_SECONDS) {
    ShowInters2();
    return;
  }
  sdk().ShowSplash();
  TimerTool::IsHaveShowSplash = true;
  TimerTool::LastDateTime = TimerTool::now();
}

void SDKManager::installReward(std::function<void()> pSuccess, std::function<void()> pFail) {
  // Replaces any pair still waiting. Only the code "1" counts as success, any other text is a
  // failure, and either function may be empty.
  rewardCallback_ = [success = std::move(pSuccess), fail = std::move(pFail)](const std::string& pCode) {
    if (pCode == "1") {
      if (success) success();
    } else if (fail) {
      fail();
    }
  };
}

// The pair is installed before the SDK is asked, since an answer may arrive inside
// publisher.ShowReward(). If the network or a video is missing, the pair is removed and the player
// sees a toast; neither function is called.
void SDKManager::ShowReward(std::function<void()> pSuccess, std::function<void()> pFail) {
  installReward(std::move(pSuccess), std::move(pFail));
  if (!PlatformHooks::networkReachable()) {
    rewardCallback_ = {};
    PlatformHooks::showToast("请连接网络！");
    return;
  }
  PublisherSdk& publisher = sdk();
  if (!publisher.getVideoFlag()) {
    rewardCallback_ = {};
    PlatformHooks::showToast("暂时没有广告！");
    return;
  }
  ClientEvents::publish(ClientEvents::RETURN_TO_GAME);
  // Published before the video starts, so listeners hear of the pause ahead of a reward that is
  // answered at once.
  ClientEvents::publish(ClientEvents::PAUSE_GAME);
  publisher.ShowReward();
}

// Follows ShowReward() but gives up silently: no toast, and neither function is called.
void SDKManager::ShowHidenVideo(std::function<void()> pSuccess, std::function<void()> pFail) {
  installReward(std::move(pSuccess), std::move(pFail));
  PublisherSdk& publisher = sdk();
  if (!PlatformHooks::networkReachable() || !publisher.getHiddenVideoFlag()) {
    rewardCallback_ = {};
    return;
  }
  ClientEvents::publish(ClientEvents::RETURN_TO_GAME);
  ClientEvents::publish(ClientEvents::PAUSE_GAME);
  publisher.ShowHiddenVideo();
}

// Acts as a video watched to the end; with no pair installed it does nothing.
void SDKManager::RewardVideoCallBack() { handleAnswer(SdkAnswer::Reward, "1"); }

bool SDKManager::IsVideoFlag() { return sdk().getVideoFlag(); }
bool SDKManager::IsInterFlag() { return sdk().getIntersFlag(); }
bool SDKManager::IsBigNativeFlag() { return sdk().getBigNativeFlag(); }
bool SDKManager::IsNativeIntersFlag() { return sdk().getNativeIntersFlag(); }
void SDKManager::GetGift(const std::string& pCode) { sdk().Gift(pCode); }

void SDKManager::Pay(int pPrice, const std::string& pProductId, const std::string& pProductName,
                     const std::string& pProductDesc) {
  // Without a login this only starts one. The purchase is not remembered, so the caller has to
  // request it again afterwards.
  if (PublisherSdkCallback::IsLogin)
    sdk().Pay(pPrice, pProductId, pProductName, pProductDesc);
  else
    sdk().Login();
}

void SDKManager::SetPropDeliveredComplete(const std::string& pOrderId) { sdk().SetPropDeliveredComplete(pOrderId); }
void SDKManager::QueryGameDate(const std::string& pUrl) { sdk().queryGameData(pUrl); }
void SDKManager::UmCustomeEvent(const std::string& pName) { sdk().UmCustomEvent(pName); }
void SDKManager::Exit() { sdk().Exit(); }

void SDKManager::ShowBannerLater(double pSeconds) {
  // At most one delayed banner is pending; a new request replaces the old one and restarts the
  // wait.
  CancelBannerLater();
  bannerLater_ = engine::invokeAfter(this, pSeconds, [this] {
    // The timer has fired, so its handle is cleared and a later CancelBannerLater() has nothing to
    // cancel.
    bannerLater_ = {};
    ShowBanner("0");
  });
}

void SDKManager::CancelBannerLater() {
  if (bannerLater_) engine::cancelInvoke(bannerLater_);
  bannerLater_ = {};
}

// Calling it again restarts the stopwatch; GetTime() gives 0 until the first call.
void SDKManager::Init() {
  stopwatchStart_ = TimerTool::now();
  stopwatchRunning_ = true;
}

long long SDKManager::GetTime() const {
  if (!stopwatchRunning_) return 0;
  return static_cast<long long>(TimerTool::now() - stopwatchStart_);
}

}  // namespace game
