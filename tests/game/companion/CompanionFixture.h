// A scene with a 540 x 960 screen and a 1080 x 1920 canvas, the economy catalogues read from
// the packed tables, a catalogue manager and a save manager on a data folder of their own, and
// the companion's random source seeded.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/companion/CompanionHooks.h"
#include "game/companion/CompanionRandom.h"
#include "game/companion/ItemCatalogues.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/ProgressHooks.h"
#include "game/progress/SaveManager.h"

namespace companion_test {

// The environment variable wins, so the tests can run against assets outside the source tree;
// otherwise the folder comes from the source path set at build time.
inline std::filesystem::path assetsFolder() {
  const char* env = std::getenv("GRIDORA_ASSETS");
  return env != nullptr ? std::filesystem::path(env) : std::filesystem::path(GRIDORA_SOURCE_DIR) / "assets";
}

// Records what the companion asked of the screens and services.
struct RecordingHooks : game::ICompanionHooks {
  int rewardsAsked = 0;
  // Set to false to act as a player who closes the video early: the request is still counted, but
  // the success callback is not run.
  bool rewardWatched = true;
  std::vector<std::string> toasts;
  std::vector<std::string> purchases;
  std::vector<int> chestGold;
  // The callback runs before this returns, so a test can check the granted reward straight after
  // the call, without running frames.
  void showReward(std::function<void()> pSuccess) override {
    ++rewardsAsked;
    if (rewardWatched && pSuccess) pSuccess();
  }
  void showToast(const std::string& pText) override { toasts.push_back(pText); }
  void analyseBuyCusto(const std::string& pType, const std::string& pName, int pPrice, const std::string& pRarity) override {
    purchases.push_back(pType + "/" + pName + "/" + std::to_string(pPrice) + "/" + pRarity);
  }
  void earnedGoldByChest(int pGold) override { chestGold.push_back(pGold); }
};

class CompanionTest : public ::testing::Test {
 protected:
  // The order matters: resources feed the catalogues, and the save manager needs the settings. A
  // failed load ends the set-up here, and the test body is then skipped.
  void SetUp() override {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test programs apart and the counter keeps tests of one program
    // apart. A folder left by an earlier run with the same id is removed first.
    dir = std::filesystem::temp_directory_path() /
          ("gridora-companion-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    resources = engine::Resources(assetsFolder());
    catalogue = std::make_unique<game::CatalogueManager>();
    auto items = std::make_unique<game::ItemCatalogues>();
    ASSERT_TRUE(items->load(resources));
    game::ItemCatalogues::setInstance(std::move(items));
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
    // The save manager gets a plain pointer to the settings, so the settings must outlive it;
    // TearDown resets the two in that order.
    save = std::make_unique<game::SaveManager>(dir, settings.get());
    save->startUp();
    game::CompanionRandom::seed(1234);
    // The hooks are a member of this fixture, so the global pointer must be cleared in TearDown
    // before the object goes.
    game::ICompanionHooks::set(&hooks);

    ui = &engine.service<engine::ui::UiSystem>();
    // The canvas is twice the screen in both directions, so two canvas units cover one pixel.
    ui->setScreenSize({540, 960});
    canvas = engine::ui::createCanvas(engine.scene(), "Canvas", {1080, 1920});
    root = &canvas->gameObject();
  }
  void TearDown() override {
    game::ICompanionHooks::set(nullptr);
    save.reset();
    settings.reset();
    game::ItemCatalogues::setInstance(nullptr);
    catalogue.reset();
    std::filesystem::remove_all(dir);
  }

  // The profile belongs to the save manager, so a reference to it must not be used after TearDown.
  game::PlayerInfo& profile() { return *save->playerInfo; }
  game::CustomisationSO& items() { return game::ItemCatalogues::Instance().customisationSO; }
  game::ChestSO& chests() { return game::ItemCatalogues::Instance().chestSO; }
  game::CommonItemClass& item(std::string_view pName) {
    game::CommonItemClass* found = items().findItem(pName);
    EXPECT_NE(found, nullptr) << pName;
    return *found;
  }
  void frames(int pCount, double pDt = 1.0 / 60.0) {
    for (int i = 0; i < pCount; ++i) engine.frame(pDt);
  }

  std::filesystem::path dir;
  engine::Resources resources;
  std::unique_ptr<game::CatalogueManager> catalogue;
  std::unique_ptr<engine::StoredSettings> settings;
  std::unique_ptr<game::SaveManager> save;
  // Declared before the engine and therefore destroyed after it, so components can still reach the
  // hooks while the scene is taken down.
  RecordingHooks hooks;
  engine::Engine engine;
  // This and the two pointers below refer to objects reached through the engine and are not
  // deleted here.
  engine::ui::UiSystem* ui = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::GameObject* root = nullptr;
};

}  // namespace companion_test
