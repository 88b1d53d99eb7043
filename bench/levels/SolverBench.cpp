// Solves every shipped level with our solver and with the CaDiCaL binary on the exported CNF
// (counting to two with a blocking clause), checks that both agree on every solution count and
// solution, and reports the ratio of total times. Levels come from $GRIDORA_ASSETS/levels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "game/catalogue/LevelDocument.h"
#include "tools/levels/Cnf.h"
#include "tools/levels/Solver.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Parses the .xml files under the levels folder, subfolders included, into puzzles. A document
// that cannot be read or converted is dropped silently, so the result can be shorter than the file
// list.
std::vector<levels::Puzzle> loadShippedPuzzles() {
  const char* assets = std::getenv("GRIDORA_ASSETS");
  const fs::path dir = fs::path(assets ? assets : GRIDORA_SOURCE_DIR "/assets") / "levels";
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path());
  // Directory iteration order is unspecified; sorting gives the same puzzle order on each run.
  std::sort(files.begin(), files.end());
  std::vector<levels::Puzzle> puzzles;
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const game::LevelDocumentResult r = game::readLevelDocument(ss.str(), 1);
    levels::Puzzle p;
    if (r.ok && levels::puzzleFromLevel(r.level, p)) puzzles.push_back(std::move(p));
  }
  return puzzles;
}

// Runs the cadical binary on a CNF file; returns 10 (satisfiable, model filled), 20 or -1.
int runCadical(const std::string& pPath, std::vector<bool>& pModel, int pVariables) {
  const std::string command = "cadical -q '" + pPath + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  // Entry 0 stays unused because CNF variables count from 1. Starting from false means negative
  // literals need no handling below.
  pModel.assign(static_cast<std::size_t>(pVariables + 1), false);
  char line[8192];
  while (std::fgets(line, sizeof line, pipe)) {
    // The assignment is printed on lines starting with v, as signed literals closed by a 0. For "v
    // 1 -2 3 0", entries 1 and 3 become true, 2 keeps its false and the 0 fails the lit > 0 test.
    if (line[0] != 'v') continue;
    std::istringstream ss(line + 1);
    int lit = 0;
    while (ss >> lit)
      if (lit > 0 && lit <= pVariables) pModel[static_cast<std::size_t>(lit)] = true;
  }
  // The shell started by popen passes on the solver's exit code, which is how 10 or 20 arrives
  // here; an end by signal gives -1.
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Solves the puzzles with our solver first and keeps the results, then runs the binary on the same
// puzzles and compares index by index. The two sides are timed by hand with Clock because each
// needs its own total.
void BM_OursAgainstCadical(benchmark::State& state) {
  const std::vector<levels::Puzzle> puzzles = loadShippedPuzzles();
  if (puzzles.empty()) {
    state.SkipWithError("no shipped levels found");
    return;
  }
  if (std::system("cadical --version > /dev/null 2>&1") != 0) {
    state.SkipWithError("the cadical binary is not installed");
    return;
  }
  const fs::path cnfPath = fs::temp_directory_path() / ("gridora_bench_" + std::to_string(getpid()) + ".cnf");
  for (auto _ : state) {
    // Ours: several rounds over every level, so the total is well above the clock's resolution.
    constexpr int ROUNDS = 5;
    std::vector<levels::SolveResult> ours(puzzles.size());
    const auto t0 = Clock::now();
    // Later rounds overwrite the same entries, so the results are those of the last round, while
    // the time is divided down to one pass.
    for (int round = 0; round < ROUNDS; ++round)
      for (std::size_t i = 0; i < puzzles.size(); ++i) ours[i] = levels::solvePuzzle(puzzles[i]);
    const double oursSeconds = std::chrono::duration<double>(Clock::now() - t0).count() / ROUNDS;

    int disagreements = 0;
    double cadicalSeconds = 0;
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
      levels::Cnf cnf = levels::exportCnf(puzzles[i]);
      int count = 0;
      std::vector<int> first;
      // Building the CNF stays outside the clock; writing the file, running the process, decoding
      // the model and adding the clause are inside.
      const auto c0 = Clock::now();
      // With exactly one solution the first run answers 10, the second does not, and count ends at
      // 1. With two or more, both answer 10 and count stops at 2.
      for (; count < 2; ++count) {
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before the binary opens it.
        std::ofstream(cnfPath, std::ios::binary) << cnf.toDimacs();
        std::vector<bool> model;
        const int answer = runCadical(cnfPath.string(), model, cnf.variables);
        if (answer != 10) break;
        const std::vector<int> solution = levels::solutionFromModel(puzzles[i], model);
        if (count == 0) first = solution;
        // Rules out the solution just found, so another answer of 10 means that a different one
        // exists.
        cnf.clauses.push_back(levels::blockingClause(puzzles[i], solution));
      }
      cadicalSeconds += std::chrono::duration<double>(Clock::now() - c0).count();
      const bool sameCount = count == ours[i].solutionCount;
      // Without a solution there is nothing to compare; otherwise the emptiness test must come
      // before the index.
      const bool sameSolution = count == 0 || (!ours[i].solutions.empty() && ours[i].solutions[0] == first);
      if (!sameCount || !sameSolution) ++disagreements;
    }
    // What a run of the binary costs before it solves anything (start, parse, exit), measured
    // on a one-clause CNF, to also give the ratio without that overhead.
    constexpr int STARTS = 30;
    std::ofstream(cnfPath, std::ios::binary) << "p cnf 1 1\n1 0\n";
    const auto s0 = Clock::now();
    for (int k = 0; k < STARTS; ++k) {
      std::vector<bool> model;
      runCadical(cnfPath.string(), model, 1);
    }
    const double startSeconds = std::chrono::duration<double>(Clock::now() - s0).count() / STARTS;
    std::size_t runs = 0;
    // Counts the runs made above: a puzzle with 0 solutions took 0 + 1 = 1 run, one with 1 or 2
    // solutions took 1 + 1 = 2.
    for (const auto& r : ours) runs += static_cast<std::size_t>(std::min(r.solutionCount, 1)) + 1;
    // The start-up time is an average from separate runs, so the difference could dip below zero;
    // it is clamped there.
    const double solvingSeconds = std::max(0.0, cadicalSeconds - startSeconds * static_cast<double>(runs));
    state.counters["levels"] = static_cast<double>(puzzles.size());
    state.counters["ratio_without_start"] = oursSeconds > 0 ? solvingSeconds / oursSeconds : 0;
    state.counters["ours_s"] = oursSeconds;
    state.counters["cadical_s"] = cadicalSeconds;
    state.counters["ratio"] = oursSeconds > 0 ? cadicalSeconds / oursSeconds : 0;
    state.counters["disagreements"] = disagreements;
    std::printf("levels %zu: ours %.4f s, cadical %.3f s (two runs per level, process included), "
                "cadical/ours %.0fx, disagreements %d\n",
                puzzles.size(), oursSeconds, cadicalSeconds, oursSeconds > 0 ? cadicalSeconds / oursSeconds : 0.0,
                disagreements);
    std::printf("cadical start-up %.2f ms per run; without it cadical %.3f s, cadical/ours %.0fx\n",
                startSeconds * 1000, solvingSeconds, oursSeconds > 0 ? solvingSeconds / oursSeconds : 0.0);
  }
  fs::remove(cnfPath);
}

void BM_OurSolverPerLevel(benchmark::State& state) {
  const std::vector<levels::Puzzle> puzzles = loadShippedPuzzles();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(levels::solvePuzzle(puzzles[i]));
    i = (i + 1) % puzzles.size();
  }
}

BENCHMARK(BM_OursAgainstCadical)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_OurSolverPerLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
