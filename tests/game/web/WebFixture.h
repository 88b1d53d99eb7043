// A gridora-server in this process on a free loopback port over a throw-away content folder, an
// engine with a web client of short time-outs, and the menu scene's web side: the catalogue
// manager (authored catalogues of the real shapes), the save manager on its own data folder
// and the menu's web checks. Frames run until a routine ends, waiting on the web client
// between frames instead of sleeping.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/StoredSettings.h"
#include "engine/net/WebClient.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LevelDocument.h"
#include "game/catalogue/ServerSettings.h"
#include "game/catalogue/WebPack.h"
#include "game/companion/MenuWebChecks.h"
#include "game/progress/ProgressHooks.h"
#include "game/progress/SaveManager.h"
#include "server/ContentServer.h"
#include "server/WeekClock.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/support/ContentServerRun.h"
#include "tests/support/ServerAddressSwap.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WebFrames.h"

namespace gridora_web_test {

namespace fs = std::filesystem;

inline constexpr const char* SHEET_PASSWORD = "tabby cat & co";

// A 5 x 5 level whose cells spell the tag in binary, so that a test can tell which document of
// which pack a level came from.
inline game::LevelStructClass taggedLevel(int pTag) {
  game::LevelStructClass level;
  level.colors = {{0.9f, 0.8f, 0.1f, 1.0f}, {0.1f, 0.2f, 0.7f, 1.0f}};
  level.backgroundColor = game::Color::white();
  level.numberOfColumns = 5;
  for (int cell = 0; cell < 25; ++cell) level.slots.push_back(((pTag >> (cell % 24)) & 1) != 0 ? '1' : '0');
  return level;
}

// The slots a tagged level reads back with.
inline std::string taggedSlots(int pTag) { return taggedLevel(pTag).slots; }

// A pack of pCount documents tagged pFirstTag, pFirstTag + 1, ...
inline std::string taggedPack(int pFirstTag, int pCount) {
  std::vector<std::string> documents;
  for (int i = 0; i < pCount; ++i) documents.push_back(game::writeLevelDocument(taggedLevel(pFirstTag + i)));
  return game::joinWebPack(documents);
}

// Forwards the profile's weekly download to the catalogue manager, as the screen manager does.
class WeeklyProgressHooks : public game::ProgressHooks {
 public:
  void importDorvelLevels(int pWeek) override {
    if (game::CatalogueManager* manager = game::CatalogueManager::InstanceOrNull()) manager->ImportDorvelLevels(pWeek);
  }
};

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> folderSnapshot(const fs::path& pDir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(pDir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = folder.path();
    content = root / "content";
    data = root / "data";
    fs::create_directories(content);
    fs::create_directories(data);
    engine::setLogEcho(std::getenv("GRIDORA_WEB_TEST_LOG") != nullptr);
    setNow("2025-03-12T10:00:00Z");  // week 11 of 2025
    startServer();
    address.use("http://127.0.0.1:" + std::to_string(port), SHEET_PASSWORD);

    engine = std::make_unique<engine::Engine>();
    web = std::make_unique<engine::WebClient>(webSettings());
    engine->addSystem(web.get());
    game::ProgressHooks::set(&weeklyHooks);

    engine::GameObject* catalogueObject = engine->scene().createObject("catalogue");
    catalogue = catalogueObject->addComponent<game::CatalogueManager>();
    gridora_test::fillAuthoredCatalogues(*catalogue);
    settings = std::make_unique<engine::StoredSettings>((data / "settings.json").string());
    save = engine->scene().createObject("save")->addComponent<game::SaveManager>(data, settings.get());
    checks = game::addMenuWebChecks(engine->scene());
    checks->galleryButtonState = [this](game::PAINTING_GROUP g, bool waiting) {
      buttonEvents.push_back({g, waiting});
    };
    engine->step(1);
  }

  void TearDown() override {
    engine.reset();
    web.reset();
    game::ProgressHooks::set(nullptr);
    stopServer();
    engine::setLogEcho(true);
  }

  // Short limits, with room for the server compressing a large pack before the first byte.
  virtual engine::WebSettings webSettings() const {
    engine::WebSettings s;
    s.connectTimeout = std::chrono::milliseconds(2000);
    s.totalTimeout = std::chrono::milliseconds(8000);
    s.lowSpeedBytesPerSecond = 1000;
    s.lowSpeedTime = std::chrono::seconds(4);
    return s;
  }

  void startServer() {
    server::ServerConfig config = server.config(content, 16);  // the game asks for several packs at once
    config.password = server::SheetPassword(SHEET_PASSWORD);
    ASSERT_TRUE(server.start(std::move(config)));
    port = server.port();
  }
  void stopServer() { server.stop(); }
  void setNow(const char* pInstant) { ASSERT_TRUE(server.setNow(pInstant)) << pInstant; }

  void writeContent(const std::string& pRelative, const std::string& pBytes) { gridora_test::writeFile(content / pRelative, pBytes); }

  // Runs frames until the predicate holds, waiting for the web client's answers between them;
  // false after a generous number of frames.
  bool runUntil(const std::function<bool()>& pDone, double pFrameSeconds = 1.0 / 60.0) {
    return gridora_test::framesUntil([&] { engine->step(1, pFrameSeconds); }, web.get(), pDone);
  }

  // Runs frames until the component's routine has ended.
  bool finish(engine::Component& pOwner, engine::RoutineHandle pHandle) {
    if (!pHandle) return true;
    return runUntil([&] { return !pOwner.isRoutineRunning(pHandle); });
  }

  // Runs until no request has been in flight for a few frames in a row.
  bool settle(double pFrameSeconds = 1.0 / 60.0) {
    return gridora_test::framesUntilQuiet([&] { engine->step(1, pFrameSeconds); }, *web);
  }

  game::PaintingsSO& live(game::PAINTING_GROUP pGroup) { return *save->localInfo->catalogue(pGroup); }
  game::PlayerInfo& profile() { return *save->playerInfo; }
  game::LocalInfo& local() { return *save->localInfo; }
  game::PaintingSaveData& record(game::PAINTING_GROUP pGroup) {
    return profile().paintingsData[static_cast<std::size_t>(pGroup)];
  }

  // The profile, the device info and the three catalogue files written as they stand.
  void saveEverything() {
    save->Save();
    save->SaveBasicLevelsSO();
    save->SaveYearLevelsSO();
    save->SaveFrescoLevelsSO();
  }

  struct ButtonEvent {
    game::PAINTING_GROUP group;
    bool waiting;
    bool operator==(const ButtonEvent&) const = default;
  };

  gridora_test::TempFolder folder{"web"};
  fs::path root, content, data;
  gridora_test::ContentServerRun server;
  gridora_test::ServerAddressSwap address;
  int port = -1;

  WeeklyProgressHooks weeklyHooks;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::WebClient> web;
  std::unique_ptr<engine::StoredSettings> settings;
  game::CatalogueManager* catalogue = nullptr;
  game::SaveManager* save = nullptr;
  game::MenuWebChecks* checks = nullptr;
  std::vector<ButtonEvent> buttonEvents;
};

}  // namespace gridora_web_test
