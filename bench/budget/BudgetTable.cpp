// The budget table, every row measured in one run on this machine:
//   - process start to the first title frame (gridora --headless --frames 1, fresh data folder)
//     beside a minimal SDL program on SDL's offscreen driver;
//   - peak memory of 600 frames: the title, then the first tutorial board;
//   - the drag frame on the real play scene of the menu with a shipped 15 x 10 level (p99);
//   - one durable save of a 92 KB record, and the game's twin-file save, each beside a plain
//     write + fsync + rename + folder fsync of the same bytes.
// Absolute figures drift with the load of the machine; the ratios are what the goals bound.
//
// usage: budget_table [--runs N] [--frames N] [--saves N] [--only start|memory|drag|save]
// (--only runs one part, for a profiler)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/UrlOpener.h"
#include "engine/save/SaveFiles.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/play/Game.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"
#include "game/scene/MenuScene.h"
#include "game/screens/ScreensManager.h"
#include "tests/engine/save/SampleTypes.h"

// Measures start-up and memory by spawning programs and reading their wall time and resource use,
// and measures dragging and saving inside this process. Each part works in its own temporary
// folder and hands back a plain struct or number, in which zeros or a false flag stand for "not
// measured". main turns these into ratios and prints one Markdown row per goal, so a part left out
// by --only still prints a row, marked as not met. main returns 0 whether or not the goals are
// met.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The steady clock never runs backwards, so a change of the system time cannot distort a
// measurement.
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// CPU time of the calling thread: what a frame costs, whatever else the machine runs.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Sorts its own copy, so the caller's order is kept. An even count gives the upper middle value:
// 1, 2, 3, 4 yields 3. An empty list gives 0, which the table treats as not measured.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0.0;
  // With 1000 samples and p = 0.99 the index is 990, leaving nine larger values above it. The
  // clamp matters for p = 1, where the index would otherwise be one past the end.
  std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

fs::path freshFolder(const char* what) {
  std::string pattern = (fs::temp_directory_path() / (std::string("gridora-budget-") + what + "-XXXXXX")).string();
  // mkdtemp writes the unique name over the XXXXXX in place, so the string must be writable and
  // holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "budget_table: cannot make a temporary folder\n");
    std::exit(1);
  }
  return pattern;
}

// ok is true only for a program that was started, waited for and exited with 0. A failing exit
// code still leaves the time and memory filled in, so callers look at ok.
struct RunResult {
  double seconds = 0.0;
  long peakKiB = 0;
  bool ok = false;
};

// Runs a program to its end with its output discarded; wall time and peak resident memory.
RunResult runProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
  for (const std::string& e : extraEnv) envText.push_back(e);
  // The pointers are taken only once envText is complete; adding strings later could reallocate
  // the vector and leave them dangling.
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 are opened on /dev/null in the child, so the speed of a terminal does not
  // enter the time.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  RunResult result;
  pid_t pid = 0;
  // Started before the spawn, so creating the process and loading its libraries count as start-up.
  const auto start = Clock::now();
  // posix_spawn does not search PATH, so the first argument must be a path to the program. Errors
  // come back as the return value, not through errno.
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  struct rusage usage {};
  // wait4 reports the usage of this one child. getrusage for children would give the largest peak
  // of all children so far, which would mix the runs.
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  result.seconds = secondsSince(start);
  // On Linux ru_maxrss is in KiB, which the field's name and the later division by 1024 rely on.
  result.peakKiB = usage.ru_maxrss;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

const std::string ASSETS = GRIDORA_SOURCE_DIR "/assets";

// ---------------------------------------------------------------- start-up and memory

struct StartUp {
  double gridora = 0.0, reference = 0.0;
};

StartUp measureStartUp(int runs) {
  std::vector<double> game, reference;
  for (int i = 0; i < runs; ++i) {
    // Interleaved, so that both see the same load.
    const fs::path data = freshFolder("start");
    // Each run gets an empty data folder, so no run profits from files that an earlier one saved.
    RunResult g = runProgram({GRIDORA_PROGRAM, "--headless", "--frames", "1", "--assets", ASSETS, "--data", data.string()});
    fs::remove_all(data);
    RunResult r = runProgram({MINIMAL_SDL_PROGRAM}, {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software"});
    // If either program fails, the whole pair is dropped, so both medians cover the same rounds.
    // If all rounds fail, both are 0 and the row is not met.
    if (!g.ok || !r.ok) {
      std::fprintf(stderr, "budget_table: a start-up run failed (gridora %d, minimal_sdl %d)\n", g.ok, r.ok);
      continue;
    }
    game.push_back(g.seconds);
    reference.push_back(r.seconds);
  }
  return {median(game), median(reference)};
}

// The title, a tap on it, and the first tutorial board for the rest of 600 frames.
long measurePeakMemory() {
  const fs::path data = freshFolder("memory");
  const fs::path script = data / "tutorial.script";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    if (f == nullptr) return 0;
    std::fputs("at 1.0 tap @Canvas/LaunchScreen\n", f);
    std::fclose(f);
  }
  // The profile goes into a subfolder, so the script file does not lie in the game's own data
  // folder.
  RunResult r = runProgram({GRIDORA_PROGRAM, "--headless", "--frames", "600", "--assets", ASSETS, "--data",
                            (data / "profile").string(), "--script", script.string()});
  fs::remove_all(data);
  if (!r.ok) std::fprintf(stderr, "budget_table: the 600-frame run failed\n");
  return r.peakKiB;
}

// ---------------------------------------------------------------- the drag frame

struct DragResult {
  // All three are in seconds and become milliseconds only when printed. p50 and p99 are wall time;
  // cpuP99 counts only this thread's own processor time.
  double p50 = 0.0, p99 = 0.0, cpuP99 = 0.0;
  int frames = 0;
  bool ok = false;
};

DragResult measureDrag(int frames) {
  DragResult out;
  const fs::path data = freshFolder("drag");
  engine::setLogEcho(false);
  engine::Resources resources(ASSETS);
  auto eng = std::make_unique<engine::Engine>();
  engine::ui::uiSystem().setScreenSize({540, 960});
  auto settings = std::make_unique<engine::StoredSettings>((data / "settings.json").string());
  engine::RecordingUrlOpener links;
  game::MenuSceneSetup setup;
  setup.resources = &resources;
  setup.dataFolder = data;
  setup.settings = settings.get();
  setup.urlOpener = &links;
  game::MenuScene scene = game::buildMenuScene(eng->scene(), setup);
  // Past the tutorial, so that no companion text pauses the level.
  scene.save->playerInfo->tutoState = static_cast<std::int16_t>(game::TUTO_STATE::HYPOTHESIS);
  eng->step(30);

  // The first shipped basic painting of 15 lines and 10 columns.
  const game::PaintingsSO& basic = *scene.save->localInfo->basicPaintingSo;
  const game::PaintingStructClass* chosen = nullptr;
  for (const game::PaintingStructClass& p : basic.listOfPainting) {
    // The size is tested first, so element 0 exists when its lines and columns are read. Paintings
    // split into several levels are passed over.
    if (p.levelsStruct.size() == 1 && p.levelsStruct[0].getNumberOfLines() == 15 && p.levelsStruct[0].numberOfColumns == 10) {
      chosen = &p;
      break;
    }
  }
  if (chosen == nullptr || scene.screens == nullptr || scene.game == nullptr) {
    std::fprintf(stderr, "budget_table: no 15 x 10 level in the assets\n");
    return out;
  }
  scene.screens->LaunchLevel(*chosen, 0, 0.0f, false);
  eng->step(120);
  game::Board* board = scene.game->board;
  // Checked before any timing: without an active, unpaused level the figures would describe
  // something other than a drag.
  if (board == nullptr || !scene.game->gameObject().activeInHierarchy() || scene.game->pause) {
    std::fprintf(stderr, "budget_table: the level did not start\n");
    return out;
  }
  auto cellAt = [&](int line, int column) {
    return engine::ui::screenToDevice(engine::ui::screenCenter(board->getSlot(line, column)->gameObject()));
  };
  auto input = [&](engine::render::InputKind kind, engine::Vec2 at) {
    engine::render::InputEvent e;
    e.kind = kind;
    e.position = at;
    engine::ui::uiSystem().queueInput(e);
  };
  // A drag back and forth along a middle line: every frame moves to the next cell, and the
  // pencil changes at each end so that every pass colours cells again.
  input(engine::render::InputKind::PointerDown, cellAt(7, 0));
  eng->frame(1.0 / 60.0);
  std::vector<double> times, cpuTimes;
  // Space is reserved up front because the push to cpuTimes happens inside the wall-clock span,
  // where a reallocation would show up in the p99.
  times.reserve(static_cast<std::size_t>(frames));
  cpuTimes.reserve(static_cast<std::size_t>(frames));
  int column = 0, direction = 1, colour = 0;
  const int colours = static_cast<int>(board->currentLevel().colors.size());
  for (int i = 0; i < frames; ++i) {
    column += direction;
    // Starting at 0, the column reaches 9 in the ninth round, turns, and is back at 0 in the
    // eighteenth. At each end the next colour is chosen, wrapping to 0 after the last; max(1,
    // colours) keeps the remainder from dividing by zero.
    if (column == 9 || column == 0) {
      direction = -direction;
      colour = (colour + 1) % std::max(1, colours);
      scene.game->changeColor(colour, false);
    }
    input(engine::render::InputKind::PointerMove, cellAt(7, column));
    // The clocks start after the colour change and the queued move, so only the engine's frame is
    // measured. The CPU span lies inside the wall span.
    const auto start = Clock::now();
    const double cpuStart = threadSeconds();
    eng->frame(1.0 / 60.0);
    cpuTimes.push_back(threadSeconds() - cpuStart);
    times.push_back(secondsSince(start));
    // Done after both times are taken, so trimming the shared queue costs no sample while keeping
    // it from growing through a long run.
    if (game::Slot::slotQueue.size() > 300) game::Slot::slotQueue.clear();
  }
  input(engine::render::InputKind::PointerUp, cellAt(7, column));
  eng->frame(1.0 / 60.0);
  out.p50 = percentile(times, 0.5);
  out.p99 = percentile(times, 0.99);
  out.cpuP99 = percentile(cpuTimes, 0.99);
  out.frames = frames;
  // Set only here, so an early return leaves the row as not met.
  out.ok = true;
  // The scene was given plain pointers to the settings, the link recorder and the resources, so
  // the engine is torn down while they still exist, and before its data folder is removed.
  eng.reset();
  fs::remove_all(data);
  return out;
}

// ---------------------------------------------------------------- durable saves

// What a careful C program does to replace a file durably.
bool plainDurableWrite(const fs::path& folder, const std::vector<std::uint8_t>& bytes) {
  // Both names lie in the same folder, because rename replaces a file atomically only within one
  // file system.
  const std::string temp = (folder / "plain.tmp").string(), target = (folder / "plain.dat").string();
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A short write counts as a failure; it is not continued.
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // The call stands left of "&& ok", so it runs even after a failed write; the same order below
  // makes sure the descriptor is closed.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  // Here ok comes first: the target is replaced only if the bytes were written, synced and closed
  // without error.
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  // Syncing the file does not cover its directory entry; this makes the rename itself survive a
  // power loss.
  ok = ::fsync(dir) == 0 && ok;
  ::close(dir);
  return ok;
}

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  // file_size throws if the file does not exist, so the file must have been saved before. The
  // buffer is then cut to what fread delivered.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(fs::file_size(path)));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f != nullptr) {
    out.resize(std::fread(out.data(), 1, out.size(), f));
    std::fclose(f);
  }
  return out;
}

struct SidePair {
  double ours = 0.0, plain = 0.0;
  std::size_t bytes = 0;
};

// Alternates one of ours with one plain write of the same bytes; medians of each.
SidePair sideBySide(int runs, const fs::path& folder, const fs::path& produced, const std::function<bool()>& ours) {
  SidePair out;
  // This first save is not timed. It creates the file whose bytes the plain write will copy, and
  // keeps the cost of a first save out of the median.
  if (!ours()) return out;
  const std::vector<std::uint8_t> bytes = fileBytes(produced);
  out.bytes = bytes.size();
  std::vector<double> a, b;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    // Any failure discards all samples and returns zeros, so a partly failed series never shows up
    // as a good ratio.
    if (!ours()) return {};
    a.push_back(secondsSince(start));
    start = Clock::now();
    if (!plainDurableWrite(folder, bytes)) return {};
    b.push_back(secondsSince(start));
  }
  out.ours = median(a);
  out.plain = median(b);
  return out;
}

SidePair measureRecordSave(int runs) {
  const fs::path folder = freshFolder("record");
  engine::SaveTypes types;
  sample::registerAll(types);
  // About 1,400 painting records of nine times and nine flags each: a long-played profile.
  const sample::Profile profile = sample::makeProfile(1, 1400);
  engine::SaveFiles files(folder, types);
  // The file is looked up without the "?tag=" part, which appears in the save path but not in the
  // name on disk.
  SidePair r = sideBySide(runs, folder, folder / "SavedGridora.txt",
                          [&] { return files.save("SavedGridora.txt?tag=PlayerInfo", profile).ok(); });
  fs::remove_all(folder);
  return r;
}

SidePair measureTwinSave(int runs) {
  const fs::path folder = freshFolder("twin");
  engine::Resources resources(ASSETS);
  auto settings = std::make_unique<engine::StoredSettings>((folder / "settings.json").string());
  SidePair r;
  {
    // Both objects live in this inner block, so they are gone before the folder is removed, while
    // the settings they may use outlive them.
    auto catalogue = std::make_unique<game::CatalogueManager>();
    catalogue->loadAuthoredAssets(resources);
    game::SaveManager save(folder, settings.get());
    save.startUp();
    // A long-played profile: times and finished paintings across the catalogues.
    for (auto& record : save.playerInfo->paintingsData) {
      // Every second level gets a time between 100 and 398: index 0 gives 100, index 298 gives
      // 398, and index 300 starts again at 100. The next line marks every third painting as done.
      for (std::size_t i = 0; i < record.timePerLevel.size(); i += 2) record.timePerLevel[i] = 100 + static_cast<int>(i % 300);
      for (std::size_t i = 0; i < record.hasDonePainting.size(); i += 3) record.hasDonePainting[i] = true;
    }
    r = sideBySide(runs, folder, folder / "SavedGridora.txt", [&] {
      // The result of Save() is not used; a save counts as successful when isAccessingSave is
      // false after the call.
      save.Save();
      return !save.isAccessingSave;
    });
  }
  fs::remove_all(folder);
  return r;
}

// ---------------------------------------------------------------- the table

void row(const char* what, const std::string& ours, const std::string& reference, const std::string& ratio, const char* goal,
         bool met) {
  std::printf("| %s | %s | %s | %s | %s | %s |\n", what, ours.c_str(), reference.c_str(), ratio.c_str(), goal,
              met ? "met" : "not met");
}

// The format must take exactly one double. Text beyond 63 characters is cut off by the buffer
// size.
std::string fmt(const char* format, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15, frames = 1000, saveRuns = 200;
  std::string only;
  // Arguments are read in pairs, so a last option without a value is ignored, and an unknown one
  // is skipped along with its value. atoi gives 0 for text that is not a number, which the lower
  // limits raise to 1 or 10.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    else if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[i + 1]));
    else if (std::strcmp(argv[i], "--saves") == 0) saveRuns = std::max(1, std::atoi(argv[i + 1]));
    else if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
  }
  auto part = [&](const char* name) { return only.empty() || only == name; };
  const StartUp start = part("start") ? measureStartUp(runs) : StartUp{};
  const long peakKiB = part("memory") ? measurePeakMemory() : 0;
  const DragResult drag = part("drag") ? measureDrag(frames) : DragResult{};
  const SidePair record = part("save") ? measureRecordSave(saveRuns) : SidePair{};
  const SidePair twin = part("save") ? measureTwinSave(saveRuns) : SidePair{};

  std::printf("| what | Gridora | reference, same run | ratio | goal | |\n|---|---|---|---|---|---|\n");
  // A missing reference gives 0 instead of a division by zero. The "> 0" in the goal test is
  // needed because 0 would otherwise pass "≤ 1.5". For example, 0.24 s against 0.20 s gives 1.2
  // and is met.
  const double startRatio = start.reference > 0 ? start.gridora / start.reference : 0.0;
  row("process start to the first title frame (median)",
      fmt("%.3f s", start.gridora), "minimal SDL2 program: " + fmt("%.3f s", start.reference), fmt("%.1f×", startRatio),
      "≤ 1.5×", startRatio > 0 && startRatio <= 1.5);
  // KiB to MiB, so a peak of 61440 prints as 60 MiB.
  const double mib = static_cast<double>(peakKiB) / 1024.0;
  row("peak memory, 600 frames of title and a tutorial board", fmt("%.0f MiB", mib), "—", "—", "≤ 80 MiB",
      peakKiB > 0 && mib <= 80.0);
  row("drag frame on a 15 × 10 board, p99 over the frames", fmt("%.3f ms", drag.p99 * 1e3),
      "p50 " + fmt("%.3f ms", drag.p50 * 1e3) + ", thread CPU p99 " + fmt("%.3f ms", drag.cpuP99 * 1e3) + ", " +
          std::to_string(drag.frames) + " frames",
      "—", "≤ 0.5 ms",
      drag.ok && drag.p99 <= 0.5e-3);
  const double recordRatio = record.plain > 0 ? record.ours / record.plain : 0.0;
  // KB means 1000 bytes here, unlike the MiB above: 92,000 bytes print as 92. The joined title is
  // a temporary that lives until row() returns, so passing its c_str() is valid.
  row(("one durable Save() of a " + fmt("%.0f", static_cast<double>(record.bytes) / 1000.0) + " KB record").c_str(),
      fmt("%.3f ms", record.ours * 1e3), "plain C write + fsync + rename + folder fsync: " + fmt("%.3f ms", record.plain * 1e3),
      fmt("%.2f×", recordRatio), "≤ 1.2×", recordRatio > 0 && recordRatio <= 1.2);
  const double twinRatio = twin.plain > 0 ? twin.ours / twin.plain : 0.0;
  row(("the twin-file save (" + fmt("%.0f", static_cast<double>(twin.bytes) / 1000.0) + " KB)").c_str(),
      fmt("%.3f ms", twin.ours * 1e3), "the plain C durable write: " + fmt("%.3f ms", twin.plain * 1e3),
      fmt("%.2f×", twinRatio), "≤ 2×", twinRatio > 0 && twinRatio <= 2.0);
  return 0;
}
