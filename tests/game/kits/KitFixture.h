// Shared pieces of the kit tests: small PNG pictures, kit assets and containers built in
// memory, the sample kits of the server content, and a scene with a gridora-server on a free
// loopback port, a save manager on a data folder of its own, the item catalogues read from the
// packed tables and an item manager.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/net/WebClient.h"
#include "engine/render/Images.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/ServerSettings.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemManager.h"
#include "game/companion/KatKitBundle.h"
#include "game/companion/KatKitSprites.h"
#include "game/progress/SaveManager.h"
#include "server/ContentServer.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/support/ContentServerRun.h"
#include "tests/support/ServerAddressSwap.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WebFrames.h"

namespace kits_test {

namespace fs = std::filesystem;

inline fs::path sourceDir() { return fs::path(GRIDORA_SOURCE_DIR); }

using gridora_test::assetsFolder;

inline std::vector<std::uint8_t> readFile(const fs::path& pFile) {
  std::ifstream in(pFile, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const fs::path& pFile, const std::vector<std::uint8_t>& pBytes) {
  fs::create_directories(pFile.parent_path());
  std::ofstream(pFile, std::ios::binary).write(reinterpret_cast<const char*>(pBytes.data()),
                                               static_cast<std::streamsize>(pBytes.size()));
}

// A sample kit of the server content, as the server serves it.
inline std::vector<std::uint8_t> sampleKit(int pNumber) {
  return readFile(sourceDir() / "server-content" / "kits" / "Android" / ("katkit" + std::to_string(pNumber)));
}

// A w x h picture of one colour, PNG encoded.
inline std::vector<std::uint8_t> png(int pWidth, int pHeight, std::uint8_t pRed = 200) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pWidth) * pHeight * 4, 255);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = pRed;
  return engine::render::encodePng(rgba.data(), pWidth, pHeight);
}

inline std::vector<std::uint8_t> bytesOf(const std::string& pText) { return {pText.begin(), pText.end()}; }

// An item record of the item table's schema.
inline nlohmann::json itemRecord(const std::string& pType, const std::string& pName, int pId, const std::string& pSprite) {
  return {{"Type", pType}, {"Name", pName}, {"Rarity", "EPIC"}, {"Price", "900"}, {"LevelUnlock", "0"},
          {"Quantity", "1"}, {"ID", std::to_string(pId)}, {"Lootable", "False"}, {"Hidden", "True"}, {"Sprite", pSprite}};
}

// A kit with a new hat and new glasses (ids 700), its stand pictures and texts.
inline nlohmann::json kitAsset(const std::string& pName = "kit_test") {
  return {{"name", pName},
          {"price", "2500"},
          {"corner", "corner.png"},
          {"frame", "frame.png"},
          {"Hat", itemRecord("Hats", "test_hat", 700, "hat.png")},
          {"Glasses", itemRecord("Glasses", "test_glasses", 700, "glasses.png")},
          {"Cat", nlohmann::json::object()},
          {"Collar", nlohmann::json::object()},
          {"Box", nlohmann::json::object()},
          {"Theme", nlohmann::json::object()},
          {"themeStruct", {{"catavatarBackgroundColor", "#B59CF5"}}},
          {"Texts", nlohmann::json::array({{{"Name", pName}, {"En", "Test kit"}}, {{"Name", "test_hat"}, {"En", "Test hat"}}})}};
}

inline game::KatKitBundle kitBundle(int pNumber, const nlohmann::json& pAsset = kitAsset()) {
  game::KatKitBundle b;
  b.entries.push_back({"katkit" + std::to_string(pNumber) + ".asset", bytesOf(pAsset.dump())});
  b.entries.push_back({"hat.png", png(64, 64, 10)});
  b.entries.push_back({"glasses.png", png(64, 64, 20)});
  b.entries.push_back({"corner.png", png(32, 32, 30)});
  b.entries.push_back({"frame.png", png(48, 48, 40)});
  return b;
}

inline std::vector<std::uint8_t> kitBytes(int pNumber, const nlohmann::json& pAsset = kitAsset()) {
  std::string why;
  std::vector<std::uint8_t> bytes = game::writeKatKitBundle(kitBundle(pNumber, pAsset), why);
  EXPECT_FALSE(bytes.empty()) << why;
  return bytes;
}

// The scene of the item manager's tests. The server's content folder starts empty.
class KitSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = folder.path();
    content = root / "content";
    data = root / "data";
    fs::create_directories(content);
    fs::create_directories(data);
    engine::setLogEcho(std::getenv("GRIDORA_KITS_TEST_LOG") != nullptr);
    startServer();
    address.use(server.address());
    resources = engine::Resources(assetsFolder());
    game::KatKitSprites::clear();
    if (opensScene()) openScene();
  }

  // A test of the whole menu scene builds its own.
  virtual bool opensScene() const { return true; }

  void TearDown() override {
    closeScene();
    stopServer();
    game::KatKitSprites::clear();
    engine::setLogEcho(true);
  }

  // A run of the game on the data folder: fresh catalogues (as packed), the save read again.
  void openScene(bool pWithManager = true) {
    auto items = std::make_unique<game::ItemCatalogues>();
    ASSERT_TRUE(items->load(resources));
    game::ItemCatalogues::setInstance(std::move(items));
    engine = std::make_unique<engine::Engine>();
    web = std::make_unique<engine::WebClient>(webSettings());
    engine->addSystem(web.get());
    catalogue = engine->scene().createObject("catalogue")->addComponent<game::CatalogueManager>();
    gridora_test::fillAuthoredCatalogues(*catalogue);
    settings = std::make_unique<engine::StoredSettings>((data / "settings.json").string());
    save = engine->scene().createObject("save")->addComponent<game::SaveManager>(data, settings.get());
    if (pWithManager) {
      engine::GameObject* o = engine->scene().createObject("items");
      o->setActive(false);
      manager = o->addComponent<game::ItemManager>();
      manager->reportBundleIssue = [this](const std::string& pWhy) { bundleIssues.push_back(pWhy); };
      manager->isTitleMenuShown = [this] { return titleShown; };
      manager->displayPopupNews = [this](const std::string& pTitle) { newsPopups.push_back(pTitle); };
      configure(*manager);
      o->setActive(true);
    }
    engine->step(1);
  }

  void closeScene() {
    engine.reset();
    web.reset();
    manager = nullptr;
    game::ItemCatalogues::setInstance(nullptr);
  }

  void restart(bool pWithManager = true) {
    closeScene();
    openScene(pWithManager);
  }

  // Settings of the item manager made by openScene, before it wakes.
  std::function<void(game::ItemManager&)> configure = [](game::ItemManager&) {};

  engine::WebSettings webSettings() const {
    engine::WebSettings s;
    s.connectTimeout = std::chrono::milliseconds(2000);
    s.totalTimeout = std::chrono::milliseconds(8000);
    return s;
  }

  void startServer() {
    ASSERT_TRUE(server.start(server.config(content, 4)));
    port = server.port();
  }
  void stopServer() { server.stop(); }

  void serve(const std::string& pRelative, const std::vector<std::uint8_t>& pBytes) { writeFile(content / pRelative, pBytes); }
  void serveKit(int pNumber, const std::vector<std::uint8_t>& pBytes) {
    serve("kits/Android/katkit" + std::to_string(pNumber), pBytes);
  }

  // Runs frames of pFrameSeconds, waiting for the web client's answers between them, until the
  // manager is idle with nothing in flight, then two frames more; false after a generous number
  // of frames.
  bool settle(double pFrameSeconds = 1.0 / 30.0) {
    if (!gridora_test::framesUntil([&] { engine->step(1, pFrameSeconds); }, web.get(),
                                   [&] { return web->pending() == 0 && (manager == nullptr || !manager->isBusy()); }))
      return false;
    engine->step(2, pFrameSeconds);
    return true;
  }

  // Past the wait before the bought kits are loaded, and until that is done.
  bool settleOwnedKits() {
    engine->step(1, game::ItemManager::OWNED_KITS_DELAY + 0.1);
    return settle();
  }

  // Saves at once, past the guard that drops a save made within seconds of another.
  void saveNow() {
    save->tick(game::SaveManager::ACCESS_GUARD_SECONDS + 1.0);
    save->Save();
  }

  game::PlayerInfo& profile() { return *save->playerInfo; }
  game::LocalInfo& local() { return *save->localInfo; }
  game::CustomisationSO& items() { return game::ItemCatalogues::Instance().customisationSO; }
  std::size_t count(const game::CustomisationSO::ItemList& pList, const std::string& pName) {
    std::size_t n = 0;
    for (const auto& item : pList) n += item->name == pName ? 1 : 0;
    return n;
  }

  gridora_test::TempFolder folder{"kits"};
  fs::path root, content, data;
  engine::Resources resources;
  gridora_test::ContentServerRun server;
  gridora_test::ServerAddressSwap address;
  int port = -1;

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::WebClient> web;
  std::unique_ptr<engine::StoredSettings> settings;
  game::CatalogueManager* catalogue = nullptr;
  game::SaveManager* save = nullptr;
  game::ItemManager* manager = nullptr;
  std::vector<std::string> bundleIssues;
  std::vector<std::string> newsPopups;
  bool titleShown = true;
};

}  // namespace kits_test
