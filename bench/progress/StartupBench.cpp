// Start-up loading (the packed catalogues and texts, then the main save with progress in every
// painting group and the catalogue files) and one Save() of the profile and device info.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/progress/SaveManager.h"
#include "tests/game/catalogue/CatalogueFixture.h"

namespace {

namespace fs = std::filesystem;

// The environment variable wins; without it the assets folder of the source tree, fixed at compile
// time, is used.
engine::Resources assets() {
  const char* env = std::getenv("GRIDORA_ASSETS");
  return engine::Resources(env != nullptr ? env : GRIDORA_SOURCE_DIR "/assets");
}

// Packed catalogues where the assets lack some, so that the records have their full sizes.
void completeCatalogues(game::CatalogueManager& pManager) {
  using namespace gridora_test;
  // Assigns through the pointer, so the object stays the same and only its contents are replaced.
  if (pManager.defaultBasicPaintingSO->GetNumberOfPainting() < 700) *pManager.defaultBasicPaintingSO = makeBasicCatalogue();
  game::PaintingsSO& years = *pManager.defaultYearsPaintingSO;
  if (years.GetNumberOfPainting() < 156) {
    years.Init();
    // The last argument advances by 9 per painting, the same 9 as the second argument: id 1 gets
    // 1, id 2 gets 10 and id 156 gets 1396.
    for (int id = 1; id <= 156; ++id) years.listOfPainting.push_back(makePainting(id, 9, 15, 10, 9 * (id - 1) + 1));
  }
  game::PaintingsSO& fresco = *pManager.defaultFrescoPaintingSO;
  if (fresco.GetNumberOfPainting() < 1) fresco.listOfPainting.push_back(makePainting(1, 40, 10, 10, 1));
}

// A data folder holding a main save with progress in all four groups and the catalogue files.
struct SavedFolder {
  // The process id keeps benchmarks running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("gridora-bench-" + std::to_string(::getpid()));
  engine::Resources resources = assets();
  std::unique_ptr<game::CatalogueManager> catalogue;
  std::unique_ptr<engine::StoredSettings> settings;
  std::unique_ptr<game::SaveManager> save;

  SavedFolder() {
    engine::setLogEcho(false);
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    catalogue = std::make_unique<game::CatalogueManager>();
    catalogue->loadAuthoredAssets(resources);
    completeCatalogues(*catalogue);
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
    save = std::make_unique<game::SaveManager>(dir, settings.get());
    save->startUp();
    for (auto& record : save->playerInfo->paintingsData) {
      // Every second level gets a time from 100 to 398: index 0 gives 100, index 298 gives 398 and
      // index 300 starts again at 100. Every third level is marked done.
      for (std::size_t i = 0; i < record.timePerLevel.size(); i += 2) record.timePerLevel[i] = 100 + static_cast<int>(i % 300);
      for (std::size_t i = 0; i < record.hasDonePainting.size(); i += 3) record.hasDonePainting[i] = true;
    }
    // Needs at least four records. It comes after the loop, so the pattern above is not applied to
    // what Reinit() leaves.
    save->playerInfo->paintingsData[3].Reinit(9, 1);
    save->Save();
    save->SaveBasicLevelsSO();
    save->SaveYearLevelsSO();
    save->SaveFrescoLevelsSO();
  }
  // The save manager goes first, so it no longer exists when its folder is removed.
  ~SavedFolder() {
    save.reset();
    fs::remove_all(dir);
  }
};

// Built on the first call and kept until the program exits. Callers fetch it before their timed
// loop, so neither the building nor repeated calls of a benchmark add to the measured time.
SavedFolder& folder() {
  static SavedFolder f;
  return f;
}

// Does not use folder(), so it turns the log echo off itself. Building and destroying the manager
// are part of the time.
void BM_LoadPackedCatalogues(benchmark::State& state) {
  engine::setLogEcho(false);
  const engine::Resources resources = assets();
  for (auto _ : state) {
    game::CatalogueManager manager;
    manager.loadAuthoredAssets(resources);
    benchmark::DoNotOptimize(manager.defaultBasicPaintingSO->GetNumberOfLevel());
  }
}
BENCHMARK(BM_LoadPackedCatalogues)->Unit(benchmark::kMillisecond);

// Each iteration starts a new manager on the files written by SavedFolder; the settings object is
// shared, so constructing it is not measured.
void BM_LoadMainSaveAndCatalogueFiles(benchmark::State& state) {
  SavedFolder& f = folder();
  for (auto _ : state) {
    game::SaveManager manager(f.dir, f.settings.get());
    manager.startUp();
    benchmark::DoNotOptimize(manager.playerInfo->paintingsData.size());
  }
}
BENCHMARK(BM_LoadMainSaveAndCatalogueFiles)->Unit(benchmark::kMillisecond);

// Catalogues come before the save, the same order as in SavedFolder. Completing them is inside the
// loop, so generated entries add to the time where the assets lack some.
void BM_StartUp(benchmark::State& state) {
  SavedFolder& f = folder();
  for (auto _ : state) {
    game::CatalogueManager manager;
    manager.loadAuthoredAssets(f.resources);
    completeCatalogues(manager);
    game::SaveManager save(f.dir, f.settings.get());
    save.startUp();
    benchmark::DoNotOptimize(save.playerInfo->sardines);
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  SavedFolder& f = folder();
  for (auto _ : state) {
    f.save->Save();
    // The flag still being set once Save() has returned is taken as the sign of failure.
    if (f.save->isAccessingSave) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace
