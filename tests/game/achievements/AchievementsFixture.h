// A profile in a data folder of its own, with the packed constants (thresholds and rewards) and
// item catalogue, a recording analytics service and social service, and the achievement
// manager's identifier table set to the achievement names.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "game/catalogue/CatalogueConstants.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/companion/ItemCatalogues.h"
#include "game/progress/Achievements.h"
#include "game/progress/SaveManager.h"
#include "game/services/ServiceHooks.h"

namespace achievetest {

// Gives each achievement test a whole save environment. SetUp makes an empty folder, loads the
// shipped assets, points the process-wide services at recorders held in the fixture, and lets
// start() bring up a save manager. Tests change the live profile through profile() and record(),
// then read the recorders, or call start() again to see what was saved. The process-wide hooks
// hold plain pointers to fixture members, so TearDown must clear them before those members die.
inline std::filesystem::path assetsFolder() {
  const char* env = std::getenv("GRIDORA_ASSETS");
  return env != nullptr ? std::filesystem::path(env) : std::filesystem::path(GRIDORA_SOURCE_DIR) / "assets";
}

struct RecordingAnalytics final : game::IAnalytics {
  std::vector<std::pair<std::string, std::string>> earned;
  void earnedNewAchievement(const std::string& pId, std::string_view pName) override { earned.emplace_back(pId, std::string(pName)); }
};

struct RecordingSocial final : game::ISocialService {
  bool signedIn = true;
  bool throws = false;
  std::vector<std::pair<std::string, double>> reports;
  bool isAuthenticated() const override { return signedIn; }
  // With throws set the call fails before anything is recorded, so reports lists only the calls
  // that went through.
  void reportAchievementProgress(const std::string& pIdentifier, double pPercent) override {
    if (throws) throw std::runtime_error("service down");
    reports.emplace_back(pIdentifier, pPercent);
  }
};

class AchievementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is shared by the tests of one process and the process id separates processes, so
    // tests running side by side get different folders.
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("gridora-achieve-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    resources = std::make_unique<engine::Resources>(assetsFolder());
    catalogue = std::make_unique<game::CatalogueManager>();
    catalogue->loadAuthoredAssets(*resources);
    auto items = std::make_unique<game::ItemCatalogues>();
    items->load(*resources);
    game::ItemCatalogues::setInstance(std::move(items));
    // The item catalogues were moved into the instance just above, so the address must be taken
    // from there. It would be null or stale if this ran before setInstance.
    catalogue->customisationSO = &game::ItemCatalogues::Instance().customisationSO;
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
    game::GameServices::setAnalytics(&analytics);
    game::GameServices::setSocial(&social);
    game::AchievementManager::Instance().useNamesAsIdentifiers();
    // The save manager starts last, so the services, identifiers and catalogues are already in
    // place for whatever its start-up does.
    start();
  }
  void TearDown() override {
    // The save manager was given a plain pointer to the settings, so it goes before they do.
    save.reset();
    game::AchievementManager::Instance().achievements_googleplaygames_id.clear();
    game::GameServices::setAnalytics(nullptr);
    game::GameServices::setSocial(nullptr);
    game::ItemCatalogues::setInstance(nullptr);
    catalogue.reset();
    settings.reset();
    std::filesystem::remove_all(dir);
  }
  // A save manager started on the folder, as at application start (loads what was saved).
  game::SaveManager& start() {
    // Dropping the old manager first matters: a plain reassignment would build the new one while
    // the old one still held the same folder.
    save.reset();
    save = std::make_unique<game::SaveManager>(dir, settings.get());
    save->startUp();
    return *save;
  }
  game::PlayerInfo& profile() { return *save->playerInfo; }
  // The reference belongs to the current save manager, so fetch it again after start(). An id
  // outside the array throws from at().
  game::Achievements& record(game::ACHIEVEMENTS pId) { return profile().achievementsArray.at(static_cast<std::size_t>(pId)); }
  game::AchievementManager& manager() { return game::AchievementManager::Instance(); }

  std::filesystem::path dir;
  std::unique_ptr<engine::Resources> resources;
  std::unique_ptr<game::CatalogueManager> catalogue;
  std::unique_ptr<engine::StoredSettings> settings;
  std::unique_ptr<game::SaveManager> save;
  RecordingAnalytics analytics;
  RecordingSocial social;
};

}  // namespace achievetest
