// Web packs written by the tool read back through the game's pack splitter and level reader, and
// the level tool's command line on bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/catalogue/LevelDocument.h"
#include "game/catalogue/WebPack.h"
#include "tools/levels/Cli.h"
#include "tools/levels/Packs.h"

namespace levels {
namespace {
namespace fs = std::filesystem;

// The low ten bits of the id are repeated over the 25 cells, so ids below 1024 all give different
// grids and a swapped level shows up in a comparison. Id 5 has bits 0 and 2 set, which puts a '1'
// in cells 0, 2, 10, 12, 20 and 22.
game::LevelStructClass numberedLevel(int pId) {
  game::LevelStructClass level;
  level.id = pId;
  level.colors = {{0.1f, 0.2f, 0.3f, 1}, {0.9f, 0.8f, static_cast<float>(pId % 100) / 100.0f, 1}};
  level.backgroundColor = {1, 1, 1, 1};
  level.numberOfColumns = 5;
  level.slots = std::string(25, '0');
  for (int i = 0; i < 25; ++i)
    if ((pId >> (i % 10)) & 1) level.slots[static_cast<std::size_t>(i)] = '1';
  return level;
}

// The members are initialised in the order they are declared, so root has to stay ahead of the two
// folders built from it.
struct PackFolder : ::testing::Test {
  // One folder per test: ctest runs the cases of this fixture in parallel processes.
  fs::path root = fs::path(GRIDORA_BINARY_DIR) / "test_tmp" /
                  (std::string("levels_packs_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path levelsDir = root / "levels";
  fs::path outDir = root / "packs";
  nlohmann::json index = nlohmann::json::array();

  void SetUp() override {
    // Packs left by an earlier run would upset the checks that a file does not exist.
    fs::remove_all(root);
    fs::create_directories(levelsDir);
  }
  // Writes the level files at once but only adds the painting to the index in memory. A call with
  // "years", 2, 3, 10, 9 writes level_10.xml to level_18.xml and lists them under painting 2.
  void addPainting(const std::string& group, int id, int columns, int firstLevel, int count) {
    std::vector<std::string> files;
    for (int k = 0; k < count; ++k) {
      const std::string file = group + "/level_" + std::to_string(firstLevel + k) + ".xml";
      fs::create_directories((levelsDir / file).parent_path());
      std::ofstream(levelsDir / file) << game::writeLevelDocument(numberedLevel(firstLevel + k));
      files.push_back(file);
    }
    index.push_back({{"group", group}, {"id", id}, {"numberOfColumn", columns}, {"files", files}});
  }
  // Has to follow the last addPainting and come before writePacks, or the catalogue on disk lacks
  // paintings.
  void writeIndex() { std::ofstream(levelsDir / "catalogue.json") << index.dump(); }
  // Ids are handed out by position from firstId, so a lost or reordered document makes the later
  // levels compare unequal. A level that fails to read is still added, which keeps the positions
  // of the others.
  std::vector<game::LevelStructClass> readPack(const std::string& name, int firstId) {
    std::ifstream in(outDir / name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::vector<game::LevelStructClass> levels;
    int id = firstId;
    for (const std::string& doc : game::splitWebPack(ss.str())) {
      const game::LevelDocumentResult r = game::readLevelDocument(doc, id++);
      EXPECT_TRUE(r.ok) << r.error;
      levels.push_back(r.level);
    }
    return levels;
  }
};

TEST_F(PackFolder, GameReaderGetsBackTheSameLevels) {
  for (int id = 1; id <= 20; ++id) addPainting("basic", id, 1, id, 1);
  // Painting 52 starts at level 9 * 51 + 1 = 460 and ends at 468, the size expected of the year
  // pack below.
  for (int id = 1; id <= 52; ++id) addPainting("years", id, 3, 9 * (id - 1) + 1, 9);
  addPainting("fresco", 1, 10, 1, 40);
  addPainting("weekly", 7, 3, 1000, 9);
  writeIndex();
  const PackReport report = writePacks(levelsDir.string(), outDir.string());
  ASSERT_TRUE(report.ok) << (report.problems.empty() ? "" : report.problems[0]);

  const auto basic = readPack(packFileName("basic", 1), 1);
  ASSERT_EQ(basic.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(basic[static_cast<std::size_t>(i)], numberedLevel(i + 1));
  const auto year = readPack(packFileName("years", 1), 1);
  ASSERT_EQ(year.size(), 468u);
  EXPECT_EQ(year[467], numberedLevel(468));
  const auto fresco = readPack(packFileName("fresco", 1), 1);
  ASSERT_EQ(fresco.size(), 40u);
  EXPECT_EQ(fresco[39], numberedLevel(40));
  // The weekly levels start at 1000, so the ninth is level 1008.
  const auto week = readPack(packFileName("weekly", 7), 1000);
  ASSERT_EQ(week.size(), 9u);
  EXPECT_EQ(week[8], numberedLevel(1008));
  // Weeks before 7 have no painting: no pack is written for them and nothing fails.
  EXPECT_FALSE(fs::exists(outDir / packFileName("weekly", 1)));

  // The body puts text in front of the first declaration, so the splitter keeps document one.
  std::ifstream in(outDir / packFileName("basic", 1), std::ios::binary);
  // The extra parentheses around the first argument keep this line from being parsed as a function
  // declaration.
  std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searching backwards from position 0 can only match at the very start, so any result other than
  // 0 means the body does not begin with the declaration.
  EXPECT_NE(body.rfind(std::string(game::WEB_PACK_DECLARATION), 0), 0u);
}

// Each group is one level short of the full pack in the test above: 19 of 20 and 39 of 40.
TEST_F(PackFolder, IncompletePackIsReportedAndNotWritten) {
  for (int id = 1; id <= 19; ++id) addPainting("basic", id, 1, id, 1);
  addPainting("fresco", 1, 10, 1, 39);
  writeIndex();
  const PackReport report = writePacks(levelsDir.string(), outDir.string());
  EXPECT_FALSE(report.ok);
  EXPECT_FALSE(fs::exists(outDir / packFileName("basic", 1)));
  EXPECT_FALSE(fs::exists(outDir / packFileName("fresco", 1)));
}

// Unknown commands, missing arguments, refused option values and paths that do not exist all share
// code 2, apart from the 1 that solve gives for an ambiguous level. Asking for help is a success.
TEST(LevelsCli, BadInputGivesExitCodeTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"solve"},
      {"solve", "no/such/level.xml"},
      {"import", "no/such/picture.png"},
      {"import", "x.png", "--shape", "7"},
      {"import", "x.png", "--colors", "12"},
      {"check", "no/such/folder"},
      {"build", "--manifest"},
  };
  for (const auto& args : cases) EXPECT_EQ(runCli(args), 2) << (args.empty() ? "" : args[0]);
  EXPECT_EQ(runCli({"solve", "--help"}), 0);
}

// In the checker 01/10 every row and column holds one cell of each colour, so its mirror 10/01 has
// the same clues and solve returns 1. In the stripes 00/11 each row has a single colour, which
// leaves one solution and code 0.
TEST(LevelsCli, SolveReportsTwoSolutions) {
  const fs::path dir = fs::path(GRIDORA_BINARY_DIR) / "test_tmp" / "levels_cli";
  fs::create_directories(dir);
  game::LevelStructClass level;
  level.colors = {{1, 1, 1, 1}, {0, 0, 0, 1}};
  level.numberOfColumns = 2;
  level.slots = "0110";
  std::ofstream(dir / "checker.xml") << game::writeLevelDocument(level);
  EXPECT_EQ(runCli({"solve", (dir / "checker.xml").string()}), 1);
  level.slots = "0011";
  std::ofstream(dir / "stripes.xml") << game::writeLevelDocument(level);
  EXPECT_EQ(runCli({"solve", (dir / "stripes.xml").string()}), 0);
}

}  // namespace
}  // namespace levels
