// A data folder of its own, stored settings, a catalogue manager holding catalogues of the
// real shapes, and a save manager started on them.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <unistd.h>

#include "engine/io/StoredSettings.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "tests/game/catalogue/CatalogueFixture.h"

namespace gridora_test {

// Forwards to the real file system and fails writes on demand.
class FaultyOps final : public engine::FileOps {
 public:
  // While set, opening a file gives -1 and writing gives false without reaching the real file
  // system. The other operations still pass through, so files already in the folder stay readable.
  bool failWrites = false;
  int openForWrite(const std::string& p) override { return failWrites ? -1 : real.openForWrite(p); }
  bool write(int h, const void* d, std::size_t s) override { return !failWrites && real.write(h, d, s); }
  bool sync(int h) override { return real.sync(h); }
  bool close(int h) override { return real.close(h); }
  bool rename(const std::string& a, const std::string& b) override { return real.rename(a, b); }
  bool syncDir(const std::string& d) override { return real.syncDir(d); }
  engine::ReadStatus read(const std::string& p, std::size_t m, std::vector<std::uint8_t>& o) override { return real.read(p, m, o); }
  bool remove(const std::string& p) override { return real.remove(p); }
  bool exists(const std::string& p) override { return real.exists(p); }
  bool makeDirs(const std::string& d) override { return real.makeDirs(d); }
  engine::PosixFileOps real;
};

// The basic catalogue is assigned over the existing object, while the year, fresco and reward
// entries are appended. A second call on the same manager would therefore double those lists.
inline void fillAuthoredCatalogues(game::CatalogueManager& pManager) {
  using namespace game;
  *pManager.defaultBasicPaintingSO = makeBasicCatalogue();
  PaintingsSO& years = *pManager.defaultYearsPaintingSO;
  // The last argument advances by 9 for each painting, in step with the second argument: painting
  // 1 gets 1, painting 2 gets 10 and painting 156 gets 1396.
  for (int id = 1; id <= 156; ++id) years.listOfPainting.push_back(makePainting(id, 9, 15, 10, 9 * (id - 1) + 1));
  PaintingsSO& fresco = *pManager.defaultFrescoPaintingSO;
  fresco.listOfPainting.push_back(makePainting(1, 40, 10, 10, 1));
  ConstantsDataSO& c = pManager.constantsDataSO;
  c.xpLevel1 = 500;
  c.xpLevel2 = 1200;
  c.xpLevel3 = 2100;
  c.xpLevel4 = 3200;
  c.xpLevel5 = 4500;
  c.xpBasicLevels = {100, 150, 250, 400, 600, 800, 1000};
  c.achievementRewards.push_back({ACHIEVEMENTS::BANKER, ITEM_TYPE::Hats, "", 1000});
}

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, and the counter separates tests
    // within one process.
    dir = std::filesystem::temp_directory_path() /
          ("gridora-progress-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier process with the same id would otherwise be read as existing
    // saves.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    catalogue = std::make_unique<game::CatalogueManager>();
    fillAuthoredCatalogues(*catalogue);
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
    // The random source is static and outlives the test, so it is kept here and put back in
    // TearDown.
    savedRandom = game::PlayerInfo::randomRange;
    // Level-up chests above level 2 are of kind 0 unless a test asks otherwise.
    game::PlayerInfo::randomRange = [](int lo, int) { return lo + 1; };
  }
  void TearDown() override {
    // The save manager goes first because it was given a raw pointer to the settings and uses the
    // folder, which is removed last.
    save.reset();
    settings.reset();
    catalogue.reset();
    game::PlayerInfo::randomRange = savedRandom;
    std::filesystem::remove_all(dir);
  }
  // A save manager started on the folder, as at application start.
  game::SaveManager& start() {
    // Destroying the former manager first drops whatever was not saved, as a real restart would.
    // References taken from profile() or local() before this call must be fetched again.
    save.reset();
    save = std::make_unique<game::SaveManager>(dir, settings.get(), ops);
    save->startUp();
    return *save;
  }
  // Valid only after start(), because SetUp leaves the save manager unset.
  game::PlayerInfo& profile() { return *save->playerInfo; }
  game::LocalInfo& local() { return *save->localInfo; }
  bool fileExists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  // A missing file gives an empty string, so check that the file exists before comparing contents.
  std::string bytes(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir;
  // Declared before the save manager, so it is also destroyed after it.
  FaultyOps ops;
  std::unique_ptr<game::CatalogueManager> catalogue;
  std::unique_ptr<engine::StoredSettings> settings;
  std::unique_ptr<game::SaveManager> save;
  std::function<int(int, int)> savedRandom;
};

}  // namespace gridora_test
