// The platform services inside the whole menu scene, driven by scripted taps through the engine
// loop: the statistics' achievements card and the way back, a toast asked from another thread,
// the hidden bug report's support mail, the support popup's mail, picture sharing and the account
// buttons. Frames are written to GRIDORA_SHOT_DIR when that is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/io/Application.h"
#include "engine/io/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Achievements.h"
#include "game/progress/SaveManager.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreenHooks.h"
#include "game/screens/ScreensManager.h"
#include "game/services/Accounts.h"
#include "game/services/AdsBridge.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LocalSocialService.h"
#include "game/services/PlatformHooks.h"
#include "game/services/SdkInterfaces.h"
#include "game/services/ServiceHooks.h"
#include "game/services/ServiceLinks.h"
#include "game/services/Sharing.h"
#include "game/services/Support.h"
#include "game/services/Toasts.h"
#include "game/sound/ISoundSwitches.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/GameScenario.h"

namespace {

namespace fs = std::filesystem;

class MenuServicesScenario : public gridora_test::GameScenario {
 protected:
  MenuServicesScenario() : GameScenario("services-scenario") {}
  void SetUp() override {
    GameScenario::SetUp();
    if (IsSkipped()) return;
    run_.skipTutorial();
    seconds(0.3);
  }
  // The last drawn frame, drawn by the headless backend; written out when a folder is given.
  const platform::headless::SoftwareRenderer& frame(const char* pShotName) {
    EXPECT_TRUE(run_.screenshot(pShotName));
    return run_.backend().renderLast();
  }
  engine::RecordingUrlOpener& links = run_.links();
};

TEST_F(MenuServicesScenario, TheStatisticsAchievementsCardOpensTheListAndBackReturnsToTheStatistics) {
  game::PlayerInfo& player = *scene.save->playerInfo;
  player.achievementsArray[0].currentValue = 3;
  player.achievementsArray[11].currentValue = 1;
  toTitle();
  tap("Canvas/BottomBar/StatsButton");
  ASSERT_TRUE(scene.screens->statScreen->activeInHierarchy());
  frame("statistics.png");
  engine::GameObject* achievements = scene.screens->achievScreen;
  engine::GameObject* list = achievements->find("List/Content");
  ASSERT_NE(list, nullptr);

  // Twice: once with the screen's back button, once with the device's back key.
  for (const char* back : {"button", "key"}) {
    SCOPED_TRACE(back);
    tap("Canvas/Statistics/Header/AchievementsButton", 1.0);
    EXPECT_TRUE(achievements->activeInHierarchy());
    EXPECT_FALSE(scene.screens->statScreen->activeInHierarchy());
    EXPECT_EQ(list->childCount(), 18);
    if (std::string(back) == "button") {
      frame("achievements_from_statistics.png");
      tap("Canvas/Achievements/Back", 1.0);
    } else {
      play("at 0.05 key back\n", 1.0);
    }
    EXPECT_FALSE(achievements->activeInHierarchy());
    EXPECT_TRUE(scene.screens->statScreen->activeInHierarchy());
    EXPECT_FALSE(shown("Canvas/TitleScreen"));
    EXPECT_EQ(list->childCount(), 0);
  }
  // The statistics reported the earned ones to the local social service under their names.
  auto* social = dynamic_cast<game::LocalSocialService*>(&game::GameServices::social());
  ASSERT_NE(social, nullptr);
  EXPECT_TRUE(social->isUnlocked("FASHION_VICTIM"));
  EXPECT_TRUE(social->isUnlocked("PERFECT"));
  EXPECT_FALSE(social->isUnlocked("MASTER"));

  // From the statistics, back leads to the title.
  play("at 0.05 key back\n", 1.5);
  EXPECT_FALSE(scene.screens->statScreen->activeInHierarchy());
  EXPECT_TRUE(shown("Canvas/TitleScreen"));
}

TEST_F(MenuServicesScenario, AToastAskedFromAnotherThreadShowsAboveEveryScreenAndGoes) {
  toTitle();
  ASSERT_NE(game::ToastMgr::Instance, nullptr);
  std::thread other([] { game::PlatformHooks::showToast("Picture saved"); });
  other.join();
  EXPECT_EQ(game::ToastMgr::Instance->shownMessage(), "");  // not touched off the main thread
  seconds(0.2);
  EXPECT_EQ(game::ToastMgr::Instance->shownMessage(), "Picture saved");
  engine::GameObject* canvas = &scene.canvas->gameObject();
  engine::GameObject* overlay = canvas->find("ServicesOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(canvas->child(canvas->childCount() - 1), overlay);

  // On screen: the dark pill at the bottom centre, over the title menu's light background.
  const auto& pixels = frame("toast_on_title.png");
  const engine::Vec2 size = engine::ui::uiSystem().screenSize();
  const engine::Color pill = pixels.pixel(static_cast<int>(size.x * 0.25f), static_cast<int>(size.y - size.y * 500.0f / 1920.0f));
  EXPECT_LT(pill.r + pill.g + pill.b, 1.2f) << pill.r << " " << pill.g << " " << pill.b;

  seconds(game::ToastMgr::SHOW_SECONDS + 0.5);
  EXPECT_EQ(game::ToastMgr::Instance->shownMessage(), "");
}

TEST_F(MenuServicesScenario, FifteenTapsOnTheVersionRevealTheBugReportWhoseMailCarriesVersionAndDevice) {
  toTitle();
  tap("Canvas/BottomBar/OptionsButton");
  ASSERT_TRUE(scene.screens->optionsMenu->activeInHierarchy());
  const std::string version = "Canvas/OptionsMenu/Area/Panel/Version/BugTapArea";
  const std::string bug = "Canvas/OptionsMenu/Area/Panel/BugReport";
  std::string taps;
  for (int i = 0; i < 14; ++i) taps += "at " + std::to_string(0.05 + 0.1 * i) + " tap @" + version + "\n";
  play(taps, 0.2);
  EXPECT_FALSE(shown(bug));
  play("at 0.05 tap @" + version + "\n", 0.2);
  ASSERT_TRUE(shown(bug));

  tap(bug + "/MailButton");
  const auto opened = links.opened();
  ASSERT_EQ(opened.size(), 1u);
  const std::string v(engine::Application::version());
  const std::string head = "mailto:" + game::ServiceLinks::supportAddress() + "?subject=%5BBUG%20REPORT%5D%20v" + v +
                           "&body=%28v" + v + "%2C%20date%20%3A%20";
  const std::string tail = "%2C%20device%20model%20%3A%20" + game::escapeForMail(game::ServiceLinks::deviceModel()) +
                           "%29%20Please%20describe%20here%20your%20issue%20%3A%20";
  EXPECT_EQ(opened[0].rfind(head, 0), 0u) << opened[0];
  ASSERT_GE(opened[0].size(), head.size() + tail.size());
  EXPECT_EQ(opened[0].substr(opened[0].size() - tail.size()), tail) << opened[0];
  EXPECT_EQ(opened[0].find('+'), std::string::npos);
  EXPECT_EQ(opened[0].find(' '), std::string::npos);

  // Leaving the options menu hides the report and starts the count again.
  play("at 0.05 key back\n", 1.0);
  EXPECT_FALSE(scene.screens->optionsMenu->activeInHierarchy());
  tap("Canvas/BottomBar/OptionsButton");
  EXPECT_FALSE(shown(bug));

  // The support popup's mail is the same support mail.
  tap("Canvas/OptionsMenu/Area/Panel/List/Links/Support");
  ASSERT_TRUE(shown("Canvas/Popup/Panels/SupportPanel"));
  tap("Canvas/Popup/Panels/SupportPanel/MailButton");
  const auto after = links.opened();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].rfind(head, 0), 0u) << after[1];
}

TEST_F(MenuServicesScenario, PictureModeSharesTheScreenWithoutItsButtonsAndTellsWhereThePictureWent) {
  toTitle();
  scene.screens->DisplayOption();
  seconds(1.0);
  tap("Canvas/QuickOptions/PhotoButton");
  ASSERT_TRUE(shown("Canvas/QuickOptions/Sections/Photo"));
  frame("picture_mode.png");
  tap("Canvas/QuickOptions/Sections/Photo/ShareButton", 0.3);
  std::vector<fs::path> pictures;
  for (const auto& e : fs::directory_iterator(dataFolder() / game::shareOnSocialMedia::SHARE_FOLDER)) pictures.push_back(e.path());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].extension(), ".png");
  EXPECT_GT(fs::file_size(pictures[0]), 1000u);
  EXPECT_NE(game::ToastMgr::Instance->shownMessage().find(pictures[0].string()), std::string::npos)
      << game::ToastMgr::Instance->shownMessage();
  EXPECT_TRUE(shown("Canvas/QuickOptions/Sections/Photo/ShareButton"));
  EXPECT_TRUE(shown("Canvas/QuickOptions/Sections/Photo/OkButton"));

  tap("Canvas/QuickOptions/Sections/Photo/OkButton");
  EXPECT_FALSE(shown("Canvas/QuickOptions/Sections/Photo"));
  EXPECT_TRUE(shown("Canvas/QuickOptions/Sections/Settings"));
}

TEST_F(MenuServicesScenario, TheOptionsMenusAccountButtonOpensTheConnectionPanelAndCancelClosesIt) {
  ASSERT_NE(game::AuthenticationManager::Instance, nullptr);
  toTitle();
  tap("Canvas/BottomBar/OptionsButton");
  const std::string panel = "Canvas/OptionsMenu/Area/Panel";
  ASSERT_TRUE(shown(panel + "/ConnexionButton"));
  EXPECT_FALSE(shown(panel + "/UnlogButton"));
  tap(panel + "/ConnexionButton");
  EXPECT_TRUE(shown("Canvas/Popup/Panels/ConnexionPanel"));
  tap("Canvas/Popup/CancelButton");
  EXPECT_FALSE(shown("Canvas/Popup"));
  EXPECT_TRUE(scene.screens->optionsMenu->activeInHierarchy());
  // Not connected: the leaderboards say so instead of opening.
  EXPECT_FALSE(game::IAccountScreens::get().isConnected());
}

// While the scene lives the hooks lead to the scene's services; destroying it restores the
// defaults, so nothing points into a destroyed scene.
TEST_F(MenuServicesScenario, TheServicesAreRegisteredWhileTheSceneLivesAndReleasedWithIt) {
  EXPECT_NE(game::AnalyticsManager::Instance, nullptr);
  EXPECT_NE(game::ISoundSwitches::instance, nullptr);
  EXPECT_TRUE(game::GameServices::social().isAuthenticated());
  EXPECT_NE(game::IScreenCapture::current(), nullptr);
  EXPECT_EQ(game::AchievementManager::Instance().achievements_googleplaygames_id.at(5), "SPEED_PAINTING");
  // A rewarded video goes through the publisher SDK's desktop stand-in, which pays at its end.
  int rewards = 0;
  game::IAdsBridge::get().ShowReward([&] { ++rewards; });
  EXPECT_EQ(rewards, 0);
  seconds(game::SDKInterfaceDefault::SIMULATED_AD_SECONDS + 0.5);
  EXPECT_EQ(rewards, 1);

  stop();
  EXPECT_EQ(game::AnalyticsManager::Instance, nullptr);
  EXPECT_EQ(game::ToastMgr::Instance, nullptr);
  EXPECT_EQ(game::AuthenticationManager::Instance, nullptr);
  EXPECT_EQ(game::IScreenCapture::current(), nullptr);
  EXPECT_FALSE(game::GameServices::social().isAuthenticated());
  EXPECT_FALSE(game::ServiceLinks::open("https://example.org/"));
  int atOnce = 0;
  game::IAdsBridge::get().ShowReward([&] { ++atOnce; });
  EXPECT_EQ(atOnce, 1);
  EXPECT_TRUE(links.opened().empty());
}

}  // namespace
