// The whole menu scene on a fresh data folder against gridora-server in this process, serving the
// committed content folder read-only on a free loopback port named by the stored server address:
// past the launch screen the title downloads the week's painting and shows its countdown; with
// the server down the title stays usable and the weekly button waits, not pressable. Frames are
// written to GRIDORA_SHOT_DIR when that is set.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/net/WebClient.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/ServerSettings.h"
#include "game/companion/ItemManager.h"
#include "game/companion/MenuWebChecks.h"
#include "game/progress/SaveManager.h"
#include "game/scene/MenuScene.h"
#include "game/screens/ScreensManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "server/ContentServer.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* WEEKLY_BUTTON = "Canvas/TitleScreen/Area/ClassicButtons/DorvelButton";

class MenuWebScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* assets = std::getenv("GRIDORA_ASSETS");
    resources = engine::Resources(engine::Resources::locate(assets != nullptr ? assets : ""));
    if (!resources.valid()) GTEST_SKIP() << "no assets folder";
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() / ("gridora-web-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::setLogEcho(std::getenv("GRIDORA_WEB_TEST_LOG") != nullptr);
    savedServerSettings = game::serverSettings();
    // The stored address is the one this test names, not one from the environment.
    if (const char* env = std::getenv(game::ServerSettings::ENV_SERVER_ADDRESS)) savedEnvironment = env;
    ::unsetenv(game::ServerSettings::ENV_SERVER_ADDRESS);
    ASSERT_TRUE(backend.init({}));
  }

  void TearDown() override {
    closeScene();
    settings.reset();
    stopServer();
    game::serverSettings() = savedServerSettings;
    if (!savedEnvironment.empty()) ::setenv(game::ServerSettings::ENV_SERVER_ADDRESS, savedEnvironment.c_str(), 1);
    engine::setLogEcho(true);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // gridora-server over the committed content, its clock stopped on a Wednesday of week 11.
  void startServer() {
    server::ServerConfig config;
    config.contentDir = fs::path(GRIDORA_SOURCE_DIR) / "server-content";
    config.now = [] { return *server::parseInstant("2025-03-12T10:00:00Z"); };
    config.threads = 8;
    config.limits.keepAliveSeconds = 1;
    accessLog = std::make_unique<server::AccessLog>();
    contentServer = std::make_unique<server::ContentServer>(std::move(config), *accessLog);
    ASSERT_TRUE(contentServer->valid());
    port = contentServer->bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    serverThread = std::thread([this] { contentServer->run(); });
  }

  void stopServer() {
    if (contentServer) contentServer->stop();
    if (serverThread.joinable()) serverThread.join();
    contentServer.reset();
  }

  // The menu scene as gridora builds it, with the server address and English stored on the
  // device, past the very first start (which would open the first tutorial level at once).
  void buildScene(int pServerPort) {
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
    settings->setString(game::ServerSettings::KEY_SERVER_ADDRESS, "http://127.0.0.1:" + std::to_string(pServerPort));
    settings->setInt("gridora_language_english", 1);
    ASSERT_TRUE(settings->save());
    engine = std::make_unique<engine::Engine>();
    engine::ui::uiSystem().setScreenSize({540, 960});
    engine::WebSettings limits;
    limits.connectTimeout = std::chrono::milliseconds(2000);
    limits.totalTimeout = std::chrono::milliseconds(8000);
    web = std::make_unique<engine::WebClient>(limits);
    engine->addSystem(web.get());
    game::MenuSceneSetup setup;
    setup.resources = &resources;
    setup.dataFolder = dir / "data";
    setup.settings = settings.get();
    scene = game::buildMenuScene(engine->scene(), setup);
    ASSERT_NE(scene.screens, nullptr);
    scene.save->playerInfo->tutoState = 2;
    seconds(0.3);
  }

  // The game quits; its data folder stays.
  void closeScene() {
    if (engine && web) engine->removeSystem(web.get());
    if (engine && player) engine->removeSystem(player.get());
    engine.reset();
    web.reset();
    player.reset();
  }

  void seconds(double pSeconds) { engine->step(static_cast<int>(pSeconds * 60.0) + 1, 1.0 / 60.0); }

  // Frames of game time until the predicate holds, waiting on the web client between frames
  // instead of sleeping; false after 10 s of wall-clock time.
  bool runUntil(const std::function<bool()>& pDone) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      engine->step(1, 1.0 / 60.0);
      if (pDone()) return true;
      if (web->pending() > 0) web->waitForResult(std::chrono::milliseconds(20));
    }
    return false;
  }

  bool settle() {
    const bool done = runUntil([&] { return web->pending() == 0; });
    seconds(0.1);
    return done;
  }

  void tap(const std::string& pPath, double pAfter = 0.6) {
    std::string error;
    auto script = engine::ui::InputScript::parse("at 0.05 tap @" + pPath + "\n", error);
    ASSERT_TRUE(script.has_value()) << error;
    if (player) engine->removeSystem(player.get());
    player = std::make_unique<engine::ui::ScriptPlayer>(std::move(*script));
    engine->addSystem(player.get());
    for (int i = 0; i < 600 && !player->finished(); ++i) engine->frame(1.0 / 60.0);
    seconds(pAfter);
  }

  bool shown(const std::string& pPath) {
    engine::GameObject* o = engine->scene().find(pPath);
    return o != nullptr && o->activeInHierarchy();
  }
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

  void screenshot(const char* pName) {
    backend.present(engine::ui::uiSystem().drawList());
    if (const char* folder = std::getenv("GRIDORA_SHOT_DIR")) {
      EXPECT_TRUE(backend.saveScreenshot((fs::path(folder) / pName).string()));
    }
  }

  game::LocalInfo& device() { return *scene.save->localInfo; }

  engine::Resources resources;
  fs::path dir;
  game::ServerSettings savedServerSettings;
  std::string savedEnvironment;
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<server::AccessLog> accessLog;
  std::unique_ptr<server::ContentServer> contentServer;
  std::thread serverThread;
  int port = -1;
  std::unique_ptr<engine::StoredSettings> settings;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::WebClient> web;
  std::unique_ptr<engine::ui::ScriptPlayer> player;
  game::MenuScene scene;
};

TEST_F(MenuWebScenario, TheTitleDownloadsTheWeeksPaintingAndCountsDownToTheNext) {
  startServer();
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
  seconds(0.05);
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
