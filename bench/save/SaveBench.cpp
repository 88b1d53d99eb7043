// One save and one load of a profile-sized record set (about 100 KB), through the real
// file system with its flushes, and the game's save of two records into a twin file
// renamed over the main one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "tests/engine/save/SampleTypes.h"

namespace {

struct Fixture {
  Fixture() {
    engine::setLogEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "gridora-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    sample::registerAll(types);
    // About 1,400 painting records of nine times and nine flags each: a long-played profile.
    profile = sample::makeProfile(1, 1400);
    local = sample::makeProfile(2, 20);
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  engine::SaveTypes types;
  sample::Profile profile, local;
};

std::size_t fileBytes(const std::filesystem::path& p) { return static_cast<std::size_t>(std::filesystem::file_size(p)); }

void BM_SaveProfileRecord(benchmark::State& state) {
  Fixture f;
  engine::SaveFiles files(f.folder, f.types);
  for (auto _ : state) {
    if (!files.save("SavedGridora.txt?tag=PlayerInfo", f.profile)) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = static_cast<double>(fileBytes(f.folder / "SavedGridora.txt"));
}
BENCHMARK(BM_SaveProfileRecord)->Unit(benchmark::kMillisecond);

void BM_LoadProfileRecord(benchmark::State& state) {
  Fixture f;
  engine::SaveFiles files(f.folder, f.types);
  files.save("SavedGridora.txt?tag=PlayerInfo", f.profile);
  files.save("SavedGridora.txt?tag=LocalInfo", f.local);
  sample::Profile loaded;
  for (auto _ : state) {
    if (!files.load("SavedGridora.txt?tag=PlayerInfo", loaded)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["file_bytes"] = static_cast<double>(fileBytes(f.folder / "SavedGridora.txt"));
}
BENCHMARK(BM_LoadProfileRecord)->Unit(benchmark::kMillisecond);

void BM_SaveTwinAndRename(benchmark::State& state) {
  Fixture f;
  engine::SaveFiles files(f.folder, f.types);
  for (auto _ : state) {
    bool ok = files.save("SavedGridoratemp.txt?tag=PlayerInfo", f.profile) &&
              files.save("SavedGridoratemp.txt?tag=LocalInfo", f.local) &&
              files.rename("SavedGridoratemp.txt", "SavedGridora.txt");
    if (!ok) state.SkipWithError("save failed");
  }
  state.counters["file_bytes"] = static_cast<double>(fileBytes(f.folder / "SavedGridora.txt"));
}
BENCHMARK(BM_SaveTwinAndRename)->Unit(benchmark::kMillisecond);

}  // namespace
