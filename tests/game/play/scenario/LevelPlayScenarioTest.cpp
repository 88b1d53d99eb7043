// Plays a hard level (a copy of an earlier level 201, kept beside the script that solves it) through `gridora --headless --level` with an input script (drags, undo, a
// magic stroke, an accepted hypothesis) and checks the two screenshots it takes: the board in
// mid-play and the victory panel with the level's picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/render/Images.h"
#include "game/catalogue/LevelDocument.h"
#include "game/puzzle/EmptyCellTone.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r, g, b;
};

int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The level's palette as drawn: colour 1 dark slate, colour 2 brown, colour 0 white; empty cells
// take the board's empty tone. The run draws its magic coins from a fixed seed: a coin drawn at
// random on a checked empty cell (or caught beside one, with its sparkle) would change what its
// centre shows from one run to the next.
constexpr Rgb DARK{67, 73, 76}, BROWN{194, 144, 100};

Rgb emptyToneOf(const fs::path& pLevel) {
  std::ifstream f(pLevel, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const game::Color tone = game::emptyCellTone(game::readLevelDocument(bytes, 201).level.colors);
  auto byte = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
  return {byte(tone.r), byte(tone.g), byte(tone.b)};
}

class Shot {
 public:
  explicit Shot(const fs::path& pFile) {
    std::ifstream f(pFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    texture_ = engine::render::decodePicture(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                             pFile.string());
  }
  bool valid() const { return texture_ != nullptr; }
  Rgb at(int x, int y) const {
    const std::uint8_t* p = texture_->pixels() + (static_cast<std::size_t>(y) * texture_->width() + x) * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  std::shared_ptr<engine::render::Texture> texture_;
};

#define EXPECT_PIXEL(shot, x, y, colour)                                                            \
  do {                                                                                              \
    const Rgb got_ = (shot).at(x, y);                                                               \
    EXPECT_LE(distance(got_, colour), 24) << "pixel (" << (x) << "," << (y) << ") is " << got_.r << "," \
                                          << got_.g << "," << got_.b;                              \
  } while (0)

TEST(LevelPlayScenarioTest, ScriptedPlayReachesTheVictoryPanel) {
  const fs::path dir = fs::temp_directory_path() / ("gridora-play-scenario-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string source = GRIDORA_SOURCE_DIR;
  const std::string cmd = "cd \"" + dir.string() + "\" && \"" + std::string(GRIDORA_BINARY_DIR) +
                          "/app/gridora\" --headless --size 540x960 --seed 7 --assets \"" + source + "/assets\" --level \"" +
                          source + "/tests/game/play/scenario/level201.xml\" --script \"" + source +
                          "/tests/game/play/scenario/level201.script\" > run.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  std::ifstream logFile(dir / "run.log");
  const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("displayVictory"), std::string::npos) << log;

  const Shot mid(dir / "mid.png");
  ASSERT_TRUE(mid.valid());
  // Cells of 45 px from (82, 315): the centre of line y, column x is at (104 + 45 x, 337 + 45 y).
  EXPECT_PIXEL(mid, 194, 382, DARK);   // line 1, painted by a drag
  EXPECT_PIXEL(mid, 194, 472, BROWN);  // line 3: the wrong cell was undone, the hypothesis kept
  EXPECT_PIXEL(mid, 329, 517, BROWN);  // column 5, from the magic stroke
  EXPECT_PIXEL(mid, 194, 517, emptyToneOf(source + "/tests/game/play/scenario/level201.xml"));  // line 4 is still empty

  const Shot win(dir / "win.png");
  ASSERT_TRUE(win.valid());
  EXPECT_PIXEL(win, 270, 405, BROWN);  // the picture's middle on the victory panel
  EXPECT_PIXEL(win, 270, 330, DARK);   // its line 1
  EXPECT_PIXEL(win, 270, 160, (Rgb{115, 120, 125}));  // the board behind the dimmed cover

  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
