// The whole menu scene on a fresh data folder against gridora-server in this process, serving the
// committed content folder read-only on a free loopback port named by the stored server address:
// past the launch screen the title downloads the week's painting and shows its countdown; with
// the server down the title stays usable and the weekly button waits, not pressable. Frames are
// written to GRIDORA_SHOT_DIR when that is set.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>
#include <string>

#include "engine/io/StoredSettings.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/ServerSettings.h"
#include "game/companion/ItemManager.h"
#include "game/companion/MenuWebChecks.h"
#include "game/progress/SaveManager.h"
#include "game/screens/ScreensManager.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/ContentServerRun.h"
#include "tests/support/GameScenario.h"
#include "tests/support/ServerAddressSwap.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* WEEKLY_BUTTON = "Canvas/TitleScreen/Area/ClassicButtons/DorvelButton";

class MenuWebScenario : public gridora_test::GameScenario {
 protected:
  MenuWebScenario() : GameScenario("web-scenario") {}
  bool startsAtOnce() const override { return false; }

  // gridora-server over the committed content, its clock stopped on a Wednesday of week 11.
  void startServer() {
    ASSERT_TRUE(server.start(server.config(gridora_test::committedContent()), [this](const std::string& pLine) {
      std::lock_guard lock(accessMutex);
      accessLines.push_back(pLine);
    }));
  }
  // Requests the server answered whose access line holds pPart.
  int requestsFor(const std::string& pPart) {
    std::lock_guard lock(accessMutex);
    int count = 0;
    for (const std::string& line : accessLines) count += line.find(pPart) != std::string::npos ? 1 : 0;
    return count;
  }

  // The game with the server address and English stored on the device, past the very first
  // start (which would open the first tutorial level at once).
  void buildScene(int pServerPort) {
    run_.storeSettings([&](engine::StoredSettings& pSettings) {
      pSettings.setString(game::ServerSettings::KEY_SERVER_ADDRESS, "http://127.0.0.1:" + std::to_string(pServerPort));
      pSettings.setInt("gridora_language_english", 1);
    });
    start();
    ASSERT_NE(scene.screens, nullptr);
    run_.skipTutorial();
    seconds(0.3);
  }
  // The game quits; its data folder stays.
  void closeScene() { stop(); }

  bool runUntil(const std::function<bool()>& pDone) { return run_.runUntil(pDone); }
  bool settle() { return run_.settleWeb(); }
  engine::ui::Text* textAt(const std::string& pPath) {
    engine::GameObject* o = engine->scene().find(pPath);
    return o != nullptr ? o->getComponent<engine::ui::Text>() : nullptr;
  }
  bool pressable(const std::string& pPath) {
    engine::GameObject* o = engine->scene().find(pPath);
    auto* button = o != nullptr ? o->getComponent<engine::ui::Button>() : nullptr;
    return button != nullptr && button->interactable;
  }
  static std::string text(const char* pKey) { return game::LanguageManager::Instance().getString(pKey); }
  void toTitle() {
    tap("Canvas/LaunchScreen", 1.0);
    ASSERT_TRUE(shown("Canvas/TitleScreen"));
  }
  void screenshot(const char* pName) { EXPECT_TRUE(run_.screenshot(pName)); }

  gridora_test::ServerAddressSwap address;
  std::mutex accessMutex;
  std::vector<std::string> accessLines;
  gridora_test::ContentServerRun server;
  int port = -1;
};

TEST_F(MenuWebScenario, TheTitleDownloadsTheWeeksPaintingAndCountsDownToTheNext) {
  startServer();
  port = server.port();
  buildScene(port);
  EXPECT_EQ(device().currentDorvelWeek, 0);
  // The title's kit and news checks go through the web checks to the item manager.
  ASSERT_NE(game::MenuWebChecks::Instance(), nullptr);
  EXPECT_EQ(&game::IMenuWebChecks::get(), game::MenuWebChecks::Instance());
  EXPECT_EQ(game::MenuWebChecks::Instance()->itemChecks, game::ItemManager::Instance());
  EXPECT_NE(game::ItemManager::Instance(), nullptr);
  toTitle();
  ASSERT_TRUE(runUntil([&] { return device().currentDorvelWeekDownloaded == 11; }));
  ASSERT_TRUE(settle());
  // The served content has a news picture, whose popup opens over the title.
  if (shown("Canvas/PopupNews")) tap("Canvas/PopupNews/Panel/Close", 1.0);
  ASSERT_FALSE(shown("Canvas/PopupNews"));

  EXPECT_EQ(device().currentDorvelWeek, 11);
  const game::PaintingsSO& weekly = *device().dorvelPaintingSo;
  ASSERT_EQ(weekly.GetNumberOfPainting(), 1);
  const game::PaintingStructClass& painting = weekly.listOfPainting[0];
  EXPECT_EQ(painting.id, 1);
  EXPECT_EQ(painting.numberOfColumn, 3);
  ASSERT_EQ(painting.levelsStruct.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(painting.levelsStruct[static_cast<std::size_t>(i)].id, i + 1);
    EXPECT_FALSE(painting.levelsStruct[static_cast<std::size_t>(i)].slots.empty()) << i;
  }
  // Week 12 starts on Wednesday 19 March at midnight: 6 days and 14 hours from the server's clock.
  ASSERT_TRUE(shown(std::string(WEEKLY_BUTTON) + "/DorvelTime"));
  const std::string countdown = textAt(std::string(WEEKLY_BUTTON) + "/DorvelTime")->text;
  const std::string head = text("time_left") + " 6" + text("day_label") + " 1";
  EXPECT_EQ(countdown.rfind(head, 0), 0u) << countdown;
  EXPECT_EQ(textAt(std::string(WEEKLY_BUTTON) + "/Label")->text, text("menu_dorvel"));
  EXPECT_TRUE(pressable(WEEKLY_BUTTON));
  EXPECT_EQ(textAt("Canvas/TitleScreen/Area/Week")->text, text("week") + " 11");
  screenshot("web_title_weekly.png");
  // One title start asks once for the week, the week's pack and the shop list.
  EXPECT_EQ(requestsFor(" GET /getDorvelWeekAndYear.php "), 1);
  EXPECT_EQ(requestsFor(" GET /gridora/get_week_painting.php?id=11 "), 1);
  EXPECT_EQ(requestsFor(" GET /gridora/getOnlineShop.php "), 1);

  // The weekly painting is kept on the device and opens from the title.
  tap(WEEKLY_BUTTON, 1.0);
  EXPECT_FALSE(shown("Canvas/TitleScreen"));
  EXPECT_TRUE(shown("Canvas/LevelSelection"));
  EXPECT_EQ(scene.screens->currentPaintingSO, device().dorvelPaintingSo.get());
}

// The weekly painting is kept across a restart. The options' redownload: the group buttons wait
// while their packs come in and are released once every pack of the group is installed; the
// painting of the week is fetched again without losing its progress, and the selected catalogue
// follows its group to the rebuilt one.
TEST_F(MenuWebScenario, TheFullRedownloadHoldsTheGroupButtonsUntilTheirPacksAreIn) {
  startServer();
  port = server.port();
  buildScene(port);
  toTitle();
  ASSERT_TRUE(runUntil([&] { return device().currentDorvelWeekDownloaded == 11; }));
  ASSERT_TRUE(settle());
  scene.save->playerInfo->paintingsData[3].SetLevelTime(4, 95);
  scene.save->Save();
  closeScene();

  buildScene(port);
  EXPECT_EQ(device().currentDorvelWeekDownloaded, 11);
  ASSERT_EQ(device().dorvelPaintingSo->GetNumberOfLevel(), 9);
  game::PaintingSaveData& weeklyRecord = scene.save->playerInfo->paintingsData[3];
  EXPECT_EQ(weeklyRecord.GetLevelTime(4), 95);
  toTitle();
  ASSERT_TRUE(settle());
  if (shown("Canvas/PopupNews")) tap("Canvas/PopupNews/Panel/Close", 1.0);
  EXPECT_EQ(device().dorvelPaintingSo->GetNumberOfLevel(), 9);

  const std::string buttons = "Canvas/TitleScreen/Area/ClassicButtons/";
  scene.screens->currentPaintingSO = device().dorvelPaintingSo.get();
  scene.screens->RedownloadAllLevels();
  EXPECT_EQ(scene.screens->currentPaintingSO, device().dorvelPaintingSo.get());
  // The hold is checked before any frame: a frame may deliver a pack (loopback is quick), so
  // checking after some frames would test the machine's speed rather than the hold.
  for (const char* group : {"YearsButton", "FrescoButton", "DorvelButton"}) {
    EXPECT_FALSE(pressable(buttons + group)) << group;
    EXPECT_EQ(textAt(buttons + group + "/Label")->text, text("wait_for_synchro")) << group;
  }
  // No basic gallery beyond the packed ones is offered, so that button stays as it was.
  EXPECT_TRUE(pressable(buttons + "BasicButton"));

  ASSERT_TRUE(runUntil([&] { return pressable(buttons + "YearsButton") && pressable(buttons + "FrescoButton") &&
                                    pressable(buttons + "DorvelButton"); }));
  ASSERT_TRUE(settle());
  EXPECT_EQ(device().catalogue(game::PAINTING_GROUP::YEARS_PAINTING)->GetNumberOfPainting(), 5 * 52);
  EXPECT_EQ(device().catalogue(game::PAINTING_GROUP::FRESCO_PAINTING)->GetNumberOfPainting(), 6);
  EXPECT_EQ(device().dorvelPaintingSo->GetNumberOfLevel(), 9);
  EXPECT_EQ(weeklyRecord.GetLevelTime(4), 95);
  EXPECT_EQ(textAt(buttons + "YearsButton/Label")->text, text("menu_years"));
  EXPECT_EQ(textAt(buttons + "FrescoButton/Label")->text, text("menu_fresco"));
  EXPECT_EQ(textAt(buttons + "DorvelButton/Label")->text, text("menu_dorvel"));
  EXPECT_TRUE(shown(buttons + "DorvelButton/DorvelTime"));
}

TEST_F(MenuWebScenario, WithTheServerDownTheTitleStaysUsableAndTheWeeklyButtonWaits) {
  buildScene(testnet::closedPort());
  toTitle();
  ASSERT_TRUE(settle());
  seconds(2.0);

  EXPECT_EQ(device().currentDorvelWeek, 0);
  EXPECT_EQ(device().dorvelPaintingSo->GetNumberOfLevel(), 0);
  EXPECT_TRUE(shown(WEEKLY_BUTTON));
  EXPECT_FALSE(pressable(WEEKLY_BUTTON));
  EXPECT_FALSE(shown(std::string(WEEKLY_BUTTON) + "/DorvelTime"));
  EXPECT_EQ(textAt(std::string(WEEKLY_BUTTON) + "/Label")->text, text("next_dorvel"));
  screenshot("web_title_server_down.png");

  // A tap on the weekly button does nothing; the packed galleries open as ever.
  tap(WEEKLY_BUTTON);
  EXPECT_TRUE(shown("Canvas/TitleScreen"));
  ASSERT_TRUE(pressable("Canvas/TitleScreen/Area/ClassicButtons/BasicButton"));
  tap("Canvas/TitleScreen/Area/ClassicButtons/BasicButton", 1.0);
  EXPECT_FALSE(shown("Canvas/TitleScreen"));
  EXPECT_EQ(scene.screens->currentPaintingSO, device().catalogue(game::PAINTING_GROUP::BASIC_PAINTING).get());
}

}  // namespace
