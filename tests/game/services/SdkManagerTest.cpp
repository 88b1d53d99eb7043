// The advert policy: channel offsets, banner and interstitial throttles, the splash rule,
// rewarded-video preconditions and answers, the reward countdown, payments and the SDK choice.
#include <gtest/gtest.h>

#include <any>
#include <thread>

#include "ServicesFixture.h"
#include "engine/core/Time.h"
#include "game/services/ClientEvents.h"
#include "game/services/SdkInterfaces.h"

namespace {

using game::ChannelType;
using game::ClientEvents;
using game::SDKManager;
using sdktest::SdkTest;

TEST_F(SdkTest, ChannelOffsets) {
  struct Case {
    ChannelType channel;
    float expected;
  };
  // 7.0 is the value put in beforehand, so a row expecting 7 means that the channel leaves both
  // offsets untouched. The other rows set them, to 15 or to 0.
  const Case cases[] = {{ChannelType::TikTaok, 15.0f}, {ChannelType::XiaoMi, 0.0f}, {ChannelType::Vivo, 0.0f},
                        {ChannelType::Oppo, 0.0f},     {ChannelType::_233, 7.0f},  {ChannelType::Ios, 7.0f},
                        {ChannelType::NoAd, 7.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.channel));
    // The offsets are static and would otherwise carry over from the row before, hiding whether
    // this channel wrote anything.
    SDKManager::mShowBannerOffestTime = 7.0f;
    SDKManager::mShowIntersOffestTime = 7.0f;
    game::GameSetting::defaultChannel = c.channel;
    manager->SetAdTimeOffest();
    EXPECT_FLOAT_EQ(SDKManager::mShowBannerOffestTime, c.expected);
    EXPECT_FLOAT_EQ(SDKManager::mShowIntersOffestTime, c.expected);
  }
}

// channel() reads the setting component in the scene when there is one; defaultChannel counts when
// there is none.
TEST_F(SdkTest, ASceneSettingWinsOverTheDefaultChannel) {
  auto* setting = engine.scene().createObject("GameSetting")->addComponent<game::GameSetting>();
  setting->appChannelType = ChannelType::TikTaok;
  EXPECT_EQ(game::GameSetting::channel(), ChannelType::TikTaok);
  EXPECT_TRUE(setting->IsTiTaok());
  EXPECT_FALSE(setting->IsNoAd());
}

TEST_F(SdkTest, OnTikTaokOneBannerIn15Seconds) {
  game::GameSetting::defaultChannel = ChannelType::TikTaok;
  manager->SetAdTimeOffest();
  manager->ShowBanner("0");
  // Whatever may already be on screen, banner or big native, is hidden before the new banner is
  // requested.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"HideBanner", "hideBigNative", "ShowBanner 0"}));
  seconds(5.0);
  manager->ShowBanner("0");
  EXPECT_EQ(sdk->count("ShowBanner 0"), 1);
  // 5 and 9 make 14 seconds since the first banner, still inside the 15. The 1.5 seconds further
  // down bring it to 15.5, and the next banner is let through.
  seconds(9.0);
  manager->ShowBanner("0");
  EXPECT_EQ(sdk->count("ShowBanner 0"), 1);
  seconds(1.5);
  manager->ShowBanner("0");
  EXPECT_EQ(sdk->count("ShowBanner 0"), 2);
}

// An offset of 0 does not mean unlimited: permission comes back with a frame, so two requests in
// the same frame show one banner.
TEST_F(SdkTest, WithNoOffsetTheNextFrameAllowsAgain) {
  manager->ShowBanner("0");
  manager->ShowBanner("0");
  EXPECT_EQ(sdk->count("ShowBanner 0"), 1);
  engine.frame(0.016);
  manager->ShowBanner("0");
  EXPECT_EQ(sdk->count("ShowBanner 0"), 2);
}

TEST_F(SdkTest, InterstitialComesOneRealSecondLaterEvenWhenTheGameIsPaused) {
  engine.frame(0.016);
  // Stops game time, so a delay counted in scaled time would not end. The advert must still come
  // between 0.9 and 1.1 seconds after the request.
  engine::Time::setTimeScale(0.0);
  manager->ShowInters();
  seconds(0.9);
  EXPECT_EQ(sdk->count("ShowInters"), 0);
  seconds(0.2);
  EXPECT_EQ(sdk->count("ShowInters"), 1);
  EXPECT_FALSE(manager->mCanShowInters);
}

TEST_F(SdkTest, InterstitialNeedsPermissionAndReadiness) {
  game::GameSetting::defaultChannel = ChannelType::TikTaok;
  manager->SetAdTimeOffest();
  sdk->ready = false;
  manager->ShowInters2();
  EXPECT_EQ(sdk->count("ShowInters"), 0);
  // A request that fails on readiness must not use up the permission, or the advert would stay
  // blocked for the whole offset without having been shown.
  EXPECT_TRUE(manager->mCanShowInters);
  sdk->ready = true;
  manager->ShowInters2();
  // The first of the two calls takes the permission and the second finds it gone. It is back after
  // 15.5 seconds, just past the offset.
  manager->ShowInters2();
  EXPECT_EQ(sdk->count("ShowInters"), 1);
  seconds(15.5);
  manager->ShowInters2();
  EXPECT_EQ(sdk->count("ShowInters"), 2);
}

TEST_F(SdkTest, ASecondSplashWithinTenSecondsBecomesAnInterstitial) {
  manager->ShowSplash();
  EXPECT_EQ(sdk->count("ShowSplash"), 1);
  EXPECT_TRUE(game::TimerTool::IsHaveShowSplash);
  // The clock is moved by hand and no frames run, so the interstitial counted below must come at
  // once, without the one-second delay of ShowInters.
  clock += 9.5;
  manager->ShowSplash();
  EXPECT_EQ(sdk->count("ShowSplash"), 1);
  EXPECT_EQ(sdk->count("ShowInters"), 1);
  // Time counts in whole seconds from the splash: 9.5 reads as 9 and is too early, 10.0 is enough.
  // The interstitial shown in between does not restart the count.
  clock += 0.5;  // ten whole seconds since the first splash
  manager->ShowSplash();
  EXPECT_EQ(sdk->count("ShowSplash"), 2);
}

// Counts both outcomes and keeps the thread the success action ran on, so a test can tell which
// action ran, how often and where.
struct RewardProbe {
  int success = 0;
  int fail = 0;
  std::thread::id thread;
};

TEST_F(SdkTest, RewardedVideoStopsWithAToastWithoutNetworkOrVideo) {
  struct Case {
    bool network;
    bool ready;
    const char* toast;
  };
  // Each row fails exactly one precondition, so the toast shows which check stopped the request.
  for (Case c : {Case{false, true, "请连接网络！"}, Case{true, false, "暂时没有广告！"}}) {
    SCOPED_TRACE(c.toast);
    network = c.network;
    sdk->ready = c.ready;
    toasts.shown.clear();
    sdk->calls.clear();
    RewardProbe probe;
    int paused = 0;
    auto id = ClientEvents::bus().subscribe(ClientEvents::PAUSE_GAME, std::function<void()>([&] { ++paused; }));
    manager->ShowReward([&] { ++probe.success; }, [&] { ++probe.fail; });
    EXPECT_EQ(toasts.shown, (std::vector<std::string>{c.toast}));
    EXPECT_EQ(sdk->count("ShowReward"), 0);
    EXPECT_EQ(paused, 0);
    // A refused request must leave no action behind; if it did, this callback would run it and pay
    // for a video that was not shown.
    manager->RewardVideoCallBack();
    EXPECT_EQ(probe.success + probe.fail, 0);
    // The handler refers to a counter that lives for one pass of the loop, so it has to be removed
    // before that pass ends.
    ClientEvents::bus().unsubscribe(id);
  }
}

TEST_F(SdkTest, RewardedVideoReturnsToTheGamePausesAndAsksTheSdk) {
  std::vector<std::string> order;
  ClientEvents::bus().subscribe(ClientEvents::RETURN_TO_GAME, std::function<void()>([&] { order.push_back("return"); }));
  ClientEvents::bus().subscribe(ClientEvents::PAUSE_GAME, std::function<void()>([&] { order.push_back("pause"); }));
  RewardProbe probe;
  manager->ShowReward([&] { ++probe.success; });
  // Returning to the game comes first and pausing second; the other way round, the return could
  // undo the pause.
  EXPECT_EQ(order, (std::vector<std::string>{"return", "pause"}));
  EXPECT_EQ(sdk->count("ShowReward"), 1);
  EXPECT_TRUE(manager->rewardPending());
  EXPECT_TRUE(toasts.shown.empty());
}

TEST_F(SdkTest, AnAnswerFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
  RewardProbe probe;
  const std::thread::id mainThread = std::this_thread::get_id();
  manager->ShowReward([&] {
    ++probe.success;
    probe.thread = std::this_thread::get_id();
  });
  std::thread sdkThread([this] { sdk->answer(game::SdkAnswer::Reward, "1"); });
  // Joining first makes sure the answer has been delivered, so a count of 0 afterwards means that
  // it is waiting for the frame, not that the thread was slow.
  sdkThread.join();
  EXPECT_EQ(probe.success, 0);
  engine.frame(0.016);
  EXPECT_EQ(probe.success, 1);
  EXPECT_EQ(probe.thread, mainThread);

  // One answer per video: a late duplicate finds nothing to reward.
  sdk->answer(game::SdkAnswer::Reward, "1");
  // The action was used up by the first answer, so neither a repeated answer nor a direct callback
  // has anything left to run.
  manager->RewardVideoCallBack();
  EXPECT_EQ(probe.success, 1);
}

TEST_F(SdkTest, AnyOtherCodeRunsTheFailureAction) {
  // Only "1" earns the reward; an empty code counts as a failure too. The answer comes on the main
  // thread here, so its action runs without waiting for a frame.
  for (const char* code : {"0", "", "2"}) {
    RewardProbe probe;
    manager->ShowReward([&] { ++probe.success; }, [&] { ++probe.fail; });
    sdk->answer(game::SdkAnswer::Reward, code);
    EXPECT_EQ(probe.success, 0);
    EXPECT_EQ(probe.fail, 1) << code;
  }
  // Without a failure action nothing runs.
  RewardProbe probe;
  manager->ShowReward([&] { ++probe.success; });
  sdk->answer(game::SdkAnswer::Reward, "0");
  EXPECT_EQ(probe.success, 0);
}

// The player did not ask for this video, so a missing network or advert shows no toast. Both
// refusals are tried before the request that goes through.
TEST_F(SdkTest, HiddenVideoIsSkippedSilently) {
  RewardProbe probe;
  sdk->hiddenReady = false;
  manager->ShowHidenVideo([&] { ++probe.success; });
  network = false;
  sdk->hiddenReady = true;
  manager->ShowHidenVideo([&] { ++probe.success; });
  EXPECT_EQ(sdk->count("ShowHiddenVideo"), 0);
  EXPECT_TRUE(toasts.shown.empty());
  network = true;
  manager->ShowHidenVideo([&] { ++probe.success; });
  EXPECT_EQ(sdk->count("ShowHiddenVideo"), 1);
  // Hidden videos share the answer code of the rewarded ones, so the same "1" runs their action.
  sdk->answer(game::SdkAnswer::Reward, "1");
  EXPECT_EQ(probe.success, 1);
}

TEST_F(SdkTest, OnNoAdTheRewardIsGrantedAtOnce) {
  manager->setSdk(std::make_unique<game::SDKInterfaceNoAd>());
  int granted = 0;
  // With this substitute the reward arrives inside the call, so no frame is needed before the
  // check.
  manager->ShowReward([&] { ++granted; });
  EXPECT_EQ(granted, 1);
}

TEST_F(SdkTest, RewardCountdownTicksEachRealSecondAndRestartsAt120) {
  std::vector<std::string> shown;
  // The payload must hold exactly a std::string; with another type any_cast would throw.
  ClientEvents::bus().subscribe(ClientEvents::REWARD_TIMER, [&](const std::any& pPayload) {
    shown.push_back(std::any_cast<std::string>(pPayload));
  });
  seconds(2.0);
  EXPECT_TRUE(shown.empty());
  // Nothing ticks until a value is set. From 3 the ticks show 2, 1 and 0, and reaching zero puts
  // the counter back to 120, so the next tick reads 01:59.
  SDKManager::rewardCountdown = 3;
  seconds(3.05);
  EXPECT_EQ(shown, (std::vector<std::string>{"00:02", "00:01", "00:00"}));
  EXPECT_EQ(SDKManager::rewardCountdown, 120);
  seconds(1.0);
  EXPECT_EQ(shown.back(), "01:59");
  // 125 seconds split into 2 minutes and 5 seconds; negative input is shown as zero.
  EXPECT_EQ(SDKManager::formatCountdown(125), "02:05");
  EXPECT_EQ(SDKManager::formatCountdown(-4), "00:00");
}

TEST_F(SdkTest, PaymentNeedsALogin) {
  // Without a login the SDK is asked to log in and the payment is not sent. The second call goes
  // through because the login flag is set.
  manager->Pay(6, "coins_1", "Coins", "A few coins");
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"Login"}));
  game::PublisherSdkCallback::IsLogin = true;
  manager->Pay(6, "coins_1", "Coins", "A few coins");
  EXPECT_EQ(sdk->calls.back(), "Pay coins_1 6");
}

TEST_F(SdkTest, BigNativeOnlyWhenReady) {
  sdk->bigNativeReady = false;
  manager->ShowBigNative();
  EXPECT_TRUE(sdk->calls.empty());
  sdk->bigNativeReady = true;
  manager->ShowBigNative();
  // The order matters: the old big native and the banner are hidden before the new one is shown,
  // so the two kinds do not share the screen.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"hideBigNative", "HideBanner", "showBigNative"}));
}

TEST_F(SdkTest, ForwardedCalls) {
  manager->UmCustomeEvent("MainUI_show");
  manager->GetGift("ABC");
  manager->SetPropDeliveredComplete("order-1");
  manager->QueryGameDate("https://example.invalid/q");
  manager->Exit();
  manager->Login();
  // The list ends with Exit although Login was called last: the manager's Login does not reach the
  // SDK.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"UmCustomEvent MainUI_show", "Gift ABC", "Delivered order-1",
                                                   "query https://example.invalid/q", "Exit"}));
}

// Before Init there is no starting point and the answer is 0. Afterwards fractions are dropped,
// not rounded, so 41.9 gives 41.
TEST_F(SdkTest, ElapsedTimeInWholeSeconds) {
  EXPECT_EQ(manager->GetTime(), 0);
  manager->Init();
  clock += 41.9;
  EXPECT_EQ(manager->GetTime(), 41);
}

TEST(SdkChoice, TheChannelPicksTheImplementation) {
  struct Activity final : game::IAndroidActivity {
    bool callBool(const std::string&) override { return false; }
    void sendMessage(int, const std::string&) override {}
  } activity;
  struct Case {
    ChannelType channel;
    bool android;
    const char* expected;
  };
  // The activity is present in the first two rows to show that the NoAd and Ios channels win over
  // it. For the other channels tried, the activity decides between Android and desktop.
  const Case cases[] = {{ChannelType::NoAd, true, "noad"},   {ChannelType::Ios, true, "ios"},
                        {ChannelType::Oppo, true, "android"}, {ChannelType::XiaoMi, false, "desktop"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A new engine for each row gives the choice a fresh start. The channel and the activity are
    // both set before the manager is asked for its SDK.
    engine::Engine engine;
    game::GameSetting::defaultChannel = c.channel;
    game::SDKInterfaceAndroid::currentActivity = c.android ? &activity : nullptr;
    game::PublisherSdk& sdk = SDKManager::Instance()->sdk();
    const char* kind = dynamic_cast<game::SDKInterfaceNoAd*>(&sdk)        ? "noad"
                       : dynamic_cast<game::SDKInterfaceIOS*>(&sdk)       ? "ios"
                       : dynamic_cast<game::SDKInterfaceAndroid*>(&sdk)   ? "android"
                       : dynamic_cast<game::SDKInterfaceDefault*>(&sdk)   ? "desktop"
                                                                          : "?";
    EXPECT_STREQ(kind, c.expected);
  }
  // The static pointer may not outlive the local activity, and the channel is put back so that
  // later tests do not inherit the last row's setting.
  game::SDKInterfaceAndroid::currentActivity = nullptr;
  game::GameSetting::defaultChannel = ChannelType::XiaoMi;
}

}  // namespace
