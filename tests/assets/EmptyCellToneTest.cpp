// Every shipped level: an empty cell of its board is plainly told apart from every colour of its
// palette (OKLab distance), white and near-white palettes included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/catalogue/LevelDocument.h"
#include "game/puzzle/EmptyCellTone.h"
#include "game/puzzle/Oklab.h"

namespace fs = std::filesystem;

namespace {

// A set but empty GRIDORA_ASSETS counts as unset, so the search falls back to the source tree.
fs::path levelsDir() {
  if (const char* env = std::getenv("GRIDORA_ASSETS"); env && *env) return fs::path(env) / "levels";
  return fs::path(GRIDORA_SOURCE_DIR) / "assets" / "levels";
}

TEST(EmptyCellTone, EveryShippedLevelsEmptyCellStandsApartFromEachOfItsColours) {
  int levels = 0;
  // Only a distance below 1 replaces this start value; if none is found, worstFile stays empty in
  // the summary line.
  float worst = 1.0f;
  std::string worstFile;
  for (const auto& entry : fs::recursive_directory_iterator(levelsDir())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const game::LevelDocumentResult read = game::readLevelDocument(bytes.str(), 1);
    // An unreadable document ends the test here, while a distance that is too small is only
    // recorded, so one run lists every level that fails it.
    ASSERT_TRUE(read.ok) << entry.path() << ": " << read.error;
    // With no colours there is nothing to measure against. Such a level is not counted either, so
    // the check after the loop needs at least one level with a palette.
    if (read.level.colors.empty()) continue;
    ++levels;
    const game::Color tone = game::emptyCellTone(read.level.colors);
    const float distance = game::distanceToPalette(tone, read.level.colors);
    EXPECT_GE(distance, game::EMPTY_CELL_MIN_DISTANCE) << entry.path();
    if (distance < worst) {
      worst = distance;
      worstFile = entry.path().filename().string();
    }
  }
  ASSERT_GT(levels, 0) << "no level documents under " << levelsDir();
  std::cout << levels << " levels; nearest palette colour to an empty cell: " << worst << " (" << worstFile << ")\n";
}

TEST(EmptyCellTone, APaletteWithoutLightNeutralsKeepsTheLightNeutralTile) {
  // Whites and greys in the palette push the tone away; a saturated palette leaves it light.
  struct Case {
    const char* name;
    std::vector<game::Color> palette;
  };
  // The "greys everywhere" row steps by 0.2 from black to white, so any neutral grey lies within
  // 0.1 per channel of an entry: 0.7 is 0.1 from both 0.6 and 0.8.
  const Case cases[] = {
      {"pure white", {{1, 1, 1, 1}, {0.69f, 0.16f, 0.2f, 1}, {0.1f, 0.23f, 0.49f, 1}}},
      {"near white and light grey", {{0.995f, 0.995f, 0.996f, 1}, {0.85f, 0.85f, 0.86f, 1}, {0.2f, 0.2f, 0.2f, 1}}},
      {"greys everywhere", {{1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.4f, 0.4f, 0.4f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}}},
      {"saturated", {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.6f, 0.2f, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const game::Color tone = game::emptyCellTone(c.palette);
    EXPECT_GE(game::distanceToPalette(tone, c.palette), game::EMPTY_CELL_MIN_DISTANCE);
  }
  // Index 3 is the "saturated" row, so a case inserted before it must move this index too.
  const game::Color saturated = game::emptyCellTone(cases[3].palette);
  // OKLab lightness runs from 0 for black to 1 for white, so above 0.9 is close to white.
  EXPECT_GT(game::colorToOklab(saturated).L, 0.9f);
}

}  // namespace
