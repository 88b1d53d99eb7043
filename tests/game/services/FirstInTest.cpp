// Start-up: login and splash on a first entry, the delayed banner across the scene change, the
// stop-banner event, the menu scene, and a second start-up component.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "game/services/ClientEvents.h"
#include "game/services/FirstIn.h"

namespace {

using game::ClientEvents;
using game::FirstIn;

class FirstInTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    engine.registerScene(FirstIn::MENU_SCENE, [this](engine::Scene&) { ++menuLoads; });
    engine.registerScene("Start", [](engine::Scene&) {});
  }
  int menuLoads = 0;
};

TEST_F(FirstInTest, FirstEntryLogsInShowsTheSplashThenTheMenuAndABanner) {
  engine.scene().createObject("FirstIn")->addComponent<FirstIn>();
  EXPECT_EQ(FirstIn::Instance != nullptr, true);
  EXPECT_EQ(sdk->count("ShowSplash"), 1);
  EXPECT_TRUE(game::PublisherSdkCallback::IsShowLogin);
  // The manager's Login does nothing; the SDK is not asked.
  EXPECT_EQ(sdk->count("Login"), 0);
  seconds(2.1);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(engine.sceneName(), FirstIn::MENU_SCENE);
  EXPECT_EQ(FirstIn::Instance, nullptr);  // gone with the start-up scene
  EXPECT_EQ(sdk->count("ShowBanner 0"), 0);
  seconds(3.0);
  EXPECT_EQ(sdk->count("ShowBanner 0"), 1);
}

TEST_F(FirstInTest, StopBannerCancelsTheDelayedBanner) {
  engine.scene().createObject("FirstIn")->addComponent<FirstIn>();
  seconds(1.0);
  ClientEvents::publish(ClientEvents::STOP_BANNER);
  seconds(6.0);
  EXPECT_EQ(sdk->count("ShowBanner 0"), 0);
}

TEST_F(FirstInTest, LoginHandlersSetTheStateAndASecondEntrySkipsTheLogin) {
  engine.scene().createObject("FirstIn")->addComponent<FirstIn>();
  sdk->answer(game::SdkAnswer::LoginSuccess, "");
  EXPECT_TRUE(game::PublisherSdkCallback::IsLogin);
  engine::LogCapture log;
  sdk->answer(game::SdkAnswer::InitFailure, "no service");
  EXPECT_TRUE(log.contains("publisher sdk: init failed no service"));

  // A second start-up component in the same scene destroys itself.
  engine::GameObject* second = engine.scene().createObject("FirstIn2");
  second->addComponent<FirstIn>();
  engine.frame(0.016);
  EXPECT_EQ(engine.scene().root().find("FirstIn2"), nullptr);
  EXPECT_EQ(sdk->count("ShowSplash"), 1);
}

}  // namespace
