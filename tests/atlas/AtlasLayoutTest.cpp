// The layout check over every atlas state of the real game, in both languages and at the three
// screen sizes. A finding fails the test unless the list of known failures beside this file
// names its state, object path and rule; fixing a fault means taking its lines off the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/LayoutCheck.h"
#include "gridora_atlas.h"
#include "gridora_atlas_states.h"

namespace {

using Known = std::set<std::tuple<std::string, std::string, std::string>>;

// Lines "state<TAB>path<TAB>rule"; '#' starts a comment.
Known loadKnown() {
  // If the list cannot be opened the set stays empty, and every finding then counts as unknown.
  Known known;
  std::ifstream in(std::string(GRIDORA_SOURCE_DIR) + "/tests/atlas/known-layout-failures.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string state, path, rule;
    // A line with fewer than three fields is dropped. The third read stops at a tab, so a fourth
    // column is ignored and a line copied from the failure output, detail included, works as an
    // entry.
    if (std::getline(fields, state, '\t') && std::getline(fields, path, '\t') && std::getline(fields, rule, '\t'))
      known.insert({state, path, rule});
  }
  return known;
}

struct Variant {
  bool english;
  engine::Vec2 size;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Variant.
void PrintTo(const Variant& v, std::ostream* os) {
  *os << (v.english ? "en " : "zh ") << v.size.x << "x" << v.size.y;
}

class AtlasLayout : public ::testing::TestWithParam<Variant> {};

TEST_P(AtlasLayout, EveryStatePassesTheLayoutCheckOrIsAKnownFailure) {
  const char* assets = std::getenv("GRIDORA_ASSETS");
  engine::Resources resources(engine::Resources::locate(assets != nullptr ? assets : ""));
  if (!resources.valid()) GTEST_SKIP() << "no assets folder";
  const Known known = loadKnown();
  // The switch outlives this test body, so it is turned back on after the loop. An ASSERT inside
  // the loop would return before that; the checks there are EXPECTs.
  engine::setLogEcho(false);
  const Variant v = GetParam();
  std::ostringstream unknown;
  int unknownCount = 0;
  for (const gridora_app::AtlasState& state : gridora_app::atlasStates()) {
    // Process id, language and width keep variants apart, also when they run in parallel
    // processes: process 4321 gives "gridora-atlas-test-4321-zh-540". The height is not in the
    // name, so two sizes of equal width would share a folder, as all states of one variant do.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("gridora-atlas-test-" + std::to_string(::getpid()) + (v.english ? "-en-" : "-zh-") +
                                        std::to_string(static_cast<int>(v.size.x)));
    const gridora_app::AtlasShot shot = gridora_app::shootAtlasState(resources, state, v.english, v.size, data, false);
    // The known list cannot excuse a state that was not reached; this fails on its own.
    EXPECT_TRUE(shot.reached) << state.name << ": " << shot.whyNot;
    for (const engine::ui::LayoutFinding& f : shot.findings) {
      const char* rule = engine::ui::layoutRuleName(f.rule);
      // State, path and rule must all match exactly. The variant is not part of the key, so one
      // entry excuses the finding in both languages and at every size.
      if (known.count({state.name, f.path, rule}) > 0) continue;
      ++unknownCount;
      unknown << state.name << "\t" << f.path << "\t" << rule << "\t" << f.detail << "\n";
    }
  }
  engine::setLogEcho(true);
  EXPECT_EQ(unknownCount, 0) << "findings not on the known list (state, path, rule, detail):\n" << unknown.str();
}

INSTANTIATE_TEST_SUITE_P(Variants, AtlasLayout,
                         ::testing::Values(Variant{false, {540, 960}}, Variant{true, {540, 960}}, Variant{false, {1080, 2400}},
                                           Variant{true, {1080, 2400}}, Variant{false, {1536, 2048}}, Variant{true, {1536, 2048}}),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                           // GoogleTest allows only letters, digits and underscores here, and each
                           // name must be unique. The casts drop any decimal part, whose point
                           // would be refused: "zh_540x960".
                           return std::string(info.param.english ? "en_" : "zh_") + std::to_string(static_cast<int>(info.param.size.x)) +
                                  "x" + std::to_string(static_cast<int>(info.param.size.y));
                         });

}  // namespace
