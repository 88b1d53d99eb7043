// The Android wire, the substitutes' answers, and the desktop substitute's simulated adverts
// with their in-game panels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/core/Dispatcher.h"
#include "engine/ui/Selectable.h"
#include "game/services/ClientEvents.h"
#include "game/services/SdkInterfaces.h"
#include "game/services/UiCanvas.h"

namespace {

using game::ClientEvents;
using game::SDKInterfaceAndroid;

// Stands in for the Java side. It says yes to a single method name, so a bridge that asked under a
// wrong name would show up in the answers as well as in the query list.
struct WireActivity final : game::IAndroidActivity {
  std::vector<std::pair<int, std::string>> messages;
  std::vector<std::string> queries;
  bool callBool(const std::string& pMethod) override {
    queries.push_back(pMethod);
    return pMethod == "getVideoFlag";
  }
  void sendMessage(int pType, const std::string& pText) override { messages.emplace_back(pType, pText); }
};

TEST(AndroidBridge, OperationsGoOverTheWireWithTheirTypes) {
  WireActivity activity;
  SDKInterfaceAndroid bridge(activity);
  struct Case {
    std::function<void()> call;
    int type;
    std::string text;
  };
  // Each operation is tied to its message number, which the receiving side must agree on.
  // Operations without an argument send an empty text, and a number travels as decimal text, so
  // 250 becomes "250".
  const std::vector<Case> cases = {
      {[&] { bridge.Login(); }, 1, ""},
      {[&] { bridge.ShowInters(); }, 3, ""},
      {[&] { bridge.ShowBanner("0"); }, 4, "0"},
      {[&] { bridge.ShowReward(); }, 5, ""},
      {[&] { bridge.Gift("GIFT42"); }, 6, "GIFT42"},
      {[&] { bridge.SetPropDeliveredComplete("o-7"); }, 7, "o-7"},
      {[&] { bridge.Exit(); }, 8, ""},
      {[&] { bridge.ShowSplash(); }, 11, ""},
      {[&] { bridge.queryGameData("https://h/q"); }, 12, "https://h/q"},
      {[&] { bridge.Openforum(); }, 13, ""},
      {[&] { bridge.HideBanner(); }, 14, ""},
      {[&] { bridge.hideBigNative(); }, 16, ""},
      {[&] { bridge.checkBigNative(); }, 17, ""},
      {[&] { bridge.OpenMoreGame(); }, 18, ""},
      {[&] { bridge.showBigNative(); }, 19, ""},
      {[&] { bridge.UmCustomEvent("MainUI_show"); }, 20, "MainUI_show"},
      {[&] { bridge.UmCustomEvents("{\"a\":1}"); }, 21, "{\"a\":1}"},
      {[&] { bridge.switchAccount(); }, 22, ""},
      {[&] { bridge.UmRegisterEvent("reg"); }, 24, "reg"},
      {[&] { bridge.getGameArchive("3"); }, 26, "3"},
      {[&] { bridge.showNativeInters(); }, 27, ""},
      {[&] { bridge.setVibrator(250); }, 28, "250"},
      {[&] { bridge.ShowHiddenVideo(); }, 32, ""},
  };
  for (const Case& c : cases) {
    // Each row must account for exactly one message, so those of the row before are dropped first.
    activity.messages.clear();
    c.call();
    ASSERT_EQ(activity.messages.size(), 1u);
    EXPECT_EQ(activity.messages[0].first, c.type);
    EXPECT_EQ(activity.messages[0].second, c.text);
  }
}

TEST(AndroidBridge, PaymentTextIsAJsonObject) {
  WireActivity activity;
  SDKInterfaceAndroid bridge(activity);
  // The quotes inside the product name would break the message if the text were pasted together
  // without escaping.
  bridge.Pay(30, "stars_3", "Brushes \"3\"", "Three magic brushes");
  ASSERT_EQ(activity.messages.size(), 1u);
  EXPECT_EQ(activity.messages[0].first, 2);
  // parse throws on malformed text, so reaching the field checks already shows that the message is
  // valid JSON.
  const auto json = nlohmann::json::parse(activity.messages[0].second);
  EXPECT_EQ(json["Price"].get<int>(), 30);
  EXPECT_EQ(json["ProductId"], "stars_3");
  EXPECT_EQ(json["ProductName"], "Brushes \"3\"");
  EXPECT_EQ(json["ProductDesc"], "Three magic brushes");
  // A name that is not valid UTF-8 still makes a valid message.
  EXPECT_TRUE(nlohmann::json::accept(SDKInterfaceAndroid::payMessage(1, "x", "\xff\xfe", "")));
}

// Readiness needs an answer at once, so it goes through callBool with the method's name instead of
// a numbered message. The last check confirms that asking sends no message.
TEST(AndroidBridge, ReadinessAsksTheActivityByName) {
  WireActivity activity;
  SDKInterfaceAndroid bridge(activity);
  EXPECT_FALSE(bridge.getBigNativeFlag());
  EXPECT_FALSE(bridge.getHiddenVideoFlag());
  EXPECT_FALSE(bridge.getIntersFlag());
  EXPECT_FALSE(bridge.getNativeIntersFlag());
  EXPECT_TRUE(bridge.getVideoFlag());
  EXPECT_FALSE(bridge.isSupportExit());
  EXPECT_EQ(activity.queries, (std::vector<std::string>{"getBigNativeFlag", "getHiddenVideoFlag", "getIntersFlag",
                                                        "getNativeIntersFlag", "getVideoFlag", "isSupportExit"}));
  EXPECT_TRUE(activity.messages.empty());
}

// With no adverts, everything reports ready, so the manager's readiness checks do not stop a
// reward. The iOS substitute offers just the interstitial and the rewarded video.
TEST(Substitutes, Readiness) {
  game::SDKInterfaceNoAd noAd;
  game::SDKInterfaceIOS ios;
  EXPECT_TRUE(noAd.getBigNativeFlag() && noAd.getIntersFlag() && noAd.getNativeIntersFlag() && noAd.getVideoFlag() &&
              noAd.getHiddenVideoFlag());
  EXPECT_TRUE(ios.getIntersFlag());
  EXPECT_TRUE(ios.getVideoFlag());
  EXPECT_FALSE(ios.getBigNativeFlag());
  EXPECT_FALSE(ios.getNativeIntersFlag());
  EXPECT_FALSE(ios.getHiddenVideoFlag());
  EXPECT_TRUE(ios.isSupportExit());
}

// The desktop substitute with the four panels of the advert canvas.
class DesktopAdsTest : public sdktest::SdkTest {
 protected:
  // The base set-up has to come first because it provides the manager. The raw pointer is taken
  // before ownership moves to the manager; the tests use it to reach the substitute directly.
  void SetUp() override {
    SdkTest::SetUp();
    auto owned = std::make_unique<game::SDKInterfaceDefault>();
    desktop = owned.get();
    manager->setSdk(std::move(owned));
    engine::GameObject* canvas = engine.scene().createObject("UiCanvas");
    canvas->addComponent<game::UiCanvas>();
    banner = panel<game::Banner>(canvas, "Banner");
    bigNative = panel<game::BigNative>(canvas, "BigNative");
    inters = panel<game::Inters>(canvas, "Inters");
    video = panel<game::RewardVideo>(canvas, "RewardVideo");
  }
  // Builds the Panel/AD/Close branch before adding the component, so the close button is already
  // in place when the panel component is created. The button is kept under the panel's name for
  // the tests to press.
  template <typename T>
  T* panel(engine::GameObject* pCanvas, const char* pName) {
    engine::GameObject* object = pCanvas->createChild(pName);
    closes[pName] = object->createChild("Panel")->createChild("AD")->createChild("Close")->addComponent<engine::ui::Button>();
    return object->addComponent<T>();
  }
  game::SDKInterfaceDefault* desktop = nullptr;
  game::Banner* banner = nullptr;
  game::BigNative* bigNative = nullptr;
  game::Inters* inters = nullptr;
  game::RewardVideo* video = nullptr;
  std::map<std::string, engine::ui::Button*> closes;
};

TEST_F(DesktopAdsTest, PanelsStartHiddenAndFollowTheBannerEvents) {
  for (game::AdPanel* p : std::initializer_list<game::AdPanel*>{banner, bigNative, inters, video}) EXPECT_FALSE(p->isShown());
  manager->ShowBanner("0");
  EXPECT_TRUE(banner->isShown());
  manager->HidenBanner();
  EXPECT_FALSE(banner->isShown());
  manager->ShowBigNative();
  EXPECT_TRUE(bigNative->isShown());
  closes["BigNative"]->press();
  EXPECT_FALSE(bigNative->isShown());
  // A frame has to pass here, because the manager refuses a second banner within the same frame
  // even when the channel sets no waiting time.
  engine.frame(0.016);
  manager->ShowBanner("0");
  closes["Banner"]->press();
  EXPECT_FALSE(banner->isShown());
}

TEST_F(DesktopAdsTest, SimulatedInterstitialEndsByItself) {
  manager->ShowInters2();
  EXPECT_TRUE(inters->isShown());
  EXPECT_TRUE(desktop->adShowing());
  // The extra 0.2 seconds carries the clock past the end of the advert, so the check does not
  // depend on how the time is split into frames.
  seconds(game::SDKInterfaceDefault::SIMULATED_AD_SECONDS + 0.2);
  EXPECT_FALSE(inters->isShown());
  EXPECT_FALSE(desktop->adShowing());
}

TEST_F(DesktopAdsTest, SimulatedInterstitialsKeepTheirSpacingAndVideosDoNot) {
  // Called on the substitute itself, past the manager's own throttle, so the spacing seen here is
  // the substitute's.
  desktop->ShowInters();
  EXPECT_TRUE(inters->isShown());
  seconds(game::SDKInterfaceDefault::SIMULATED_AD_SECONDS + 0.2);
  ASSERT_FALSE(inters->isShown());
  // The next screens a player opens soon after are not hidden by another one.
  desktop->ShowInters();
  EXPECT_FALSE(inters->isShown());
  EXPECT_FALSE(desktop->adShowing());
  int granted = 0;
  manager->ShowReward([&] { ++granted; });
  EXPECT_TRUE(video->isShown()) << "a video the player asks for is never held back";
  // Runs until the reward arrives but gives up after 60 steps of 0.1 seconds, so a lost reward
  // fails the next check instead of hanging the test.
  for (int guard = 0; guard < 60 && granted == 0; ++guard) seconds(0.1);
  EXPECT_EQ(granted, 1);
  // A full spacing period from here is more than enough, since the spacing has been running since
  // the first interstitial.
  seconds(game::SDKInterfaceDefault::INTERS_SPACING_SECONDS);
  desktop->ShowInters();
  EXPECT_TRUE(inters->isShown());
}

// The reward takes two steps: the video ends and queues its answer, then the dispatcher runs it a
// frame later. The reward action must run once however long the game goes on.
TEST_F(DesktopAdsTest, SimulatedVideoRewardsThroughTheDispatcherOnce) {
  int granted = 0;
  manager->ShowReward([&] { ++granted; });
  EXPECT_TRUE(video->isShown());
  seconds(game::SDKInterfaceDefault::SIMULATED_AD_SECONDS - 0.2);
  EXPECT_EQ(granted, 0);
  // The video ends during a frame; its answer waits in the dispatcher for the next one.
  for (int guard = 0; guard < 20 && video->isShown(); ++guard) seconds(0.1);
  // The panel is already gone while the answer still waits in the queue, so for this moment the
  // video is over but not yet paid.
  EXPECT_EQ(engine.service<engine::MainThreadDispatcher>().pending(), 1u);
  EXPECT_FALSE(video->isShown());
  EXPECT_EQ(granted, 0);
  engine.frame(0.016);
  EXPECT_EQ(granted, 1);
  seconds(5.0);
  EXPECT_EQ(granted, 1);
}

TEST_F(DesktopAdsTest, AVideoIsNeverReplacedByAnInterstitialAndAReplacedAdvertLeavesTheScreen) {
  // The level selection asks for an interstitial while the win panel's video still plays.
  int granted = 0;
  manager->ShowReward([&] { ++granted; });
  seconds(0.5);
  // The manager reports no interstitial ready while the video is on screen, and the substitute
  // also refuses one when asked directly.
  EXPECT_FALSE(manager->IsInterFlag());
  desktop->ShowInters();
  EXPECT_FALSE(inters->isShown());
  EXPECT_TRUE(video->isShown());
  for (int guard = 0; guard < 60 && granted == 0; ++guard) seconds(0.1);
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(video->isShown());

  // A video asked for over an interstitial takes its place.
  desktop->ShowInters();
  // The request refused during the video did not start the spacing period; otherwise this one
  // would be held back as well.
  EXPECT_TRUE(inters->isShown());
  manager->ShowReward([&] { ++granted; });
  // The interstitial's panel must go at once, with no frame in between, or two adverts would lie
  // on top of each other.
  EXPECT_FALSE(inters->isShown());
  EXPECT_TRUE(video->isShown());
  // The count already stands at 1 from the first video, so the loop waits for it to change from 1
  // rather than from 0.
  for (int guard = 0; guard < 60 && granted == 1; ++guard) seconds(0.1);
  EXPECT_EQ(granted, 2);
}

TEST_F(DesktopAdsTest, ClosingTheVideoPanelEarnsTheRewardAndTheTimerDoesNotPayAgain) {
  int granted = 0;
  manager->ShowReward([&] { ++granted; });
  seconds(1.0);
  // Closing pays within the press itself: the reward is checked without running a frame, unlike
  // the timed ending, which waits for the dispatcher.
  closes["RewardVideo"]->press();
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(video->isShown());
  // Lets time run on, so that a timer left over from the closed video would have its chance to pay
  // a second time.
  seconds(5.0);
  EXPECT_EQ(granted, 1);
}

TEST_F(DesktopAdsTest, DesktopLoginReportsItsStateAndLogsEachCall) {
  engine::LogCapture log;
  std::string answer;
  manager->onLoginSuccess = [&](const std::string& pText) { answer = "ok " + pText; };
  manager->onLoginFailure = [&](const std::string& pText) { answer = "failed " + pText; };
  // Nobody is logged in yet, so the payment turns into a login request, and that is what brings
  // the success answer.
  manager->Pay(6, "coins_1", "Coins", "");
  EXPECT_EQ(answer, "ok desktop");
  desktop->loginSucceeds = false;
  // Goes to the substitute directly because the manager's own Login passes nothing on.
  desktop->Login();
  EXPECT_EQ(answer, "failed desktop");
  EXPECT_TRUE(log.contains("publisher sdk (desktop): Login"));
}

}  // namespace
