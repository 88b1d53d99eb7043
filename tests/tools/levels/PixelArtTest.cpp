// Pictures drawn at the board's size: exact colours, refused input, and the repair of a drawn
// picture whose clues allow two solutions.
#include <gtest/gtest.h>

#include "tools/levels/LevelBuild.h"
#include "tools/levels/PixelArt.h"
#include "tools/levels/Repair.h"

namespace levels {
namespace {

TEST(PixelArt, EveryCellKeepsItsDrawnColour) {
  const std::vector<std::string> rows = {"0001", "0121", "0121", "0001"};
  QuantisedGrid grid;
  std::string error;
  ASSERT_TRUE(gridFromPixelArt(rows, {"#9fd7f5", "#2a2a2a", "#ff0000"}, 4, 4, grid, &error)) << error;
  ASSERT_EQ(grid.palette.size(), 3u);
  EXPECT_EQ(grid.palette[0], (game::Color{0.6235f, 0.8431f, 0.9608f, 1.0f}));  // #9fd7f5, four decimals
  EXPECT_EQ(grid.palette[2], (game::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  for (std::size_t i = 0; i < grid.cells.size(); ++i)
    EXPECT_EQ(grid.cells[i], rows[i / 4][i % 4] - '0') << i;
  // Keeping a cell's colour costs least; a change to the colour most of its neighbours show (0:
  // five of eight) costs less than one to a colour few of them have (2: two of eight).
  EXPECT_LT(grid.cost(5, 1), grid.cost(5, 0));
  EXPECT_LT(grid.cost(5, 0), grid.cost(5, 2));
}

TEST(PixelArt, RefusesGridsThatDoNotFitTheBoard) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> palette;
  };
  const Case cases[] = {
      {"a line too short", {"01", "0"}, {"#000000", "#ffffff"}},
      {"a line too many", {"01", "10", "11"}, {"#000000", "#ffffff"}},
      {"an index without a colour", {"01", "12"}, {"#000000", "#ffffff"}},
      {"a colour that is no colour", {"01", "10"}, {"#000000", "white"}},
      {"no colour at all", {"00", "00"}, {}},
  };
  for (const Case& c : cases) {
    QuantisedGrid grid;
    std::string error;
    EXPECT_FALSE(gridFromPixelArt(c.rows, c.palette, 2, 2, grid, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(PixelArt, RepairMakesATwoSolutionDrawingUniqueWithinTheLimit) {
  // Two diagonal pairs: the clues cannot tell the drawing from its mirror image.
  const std::vector<std::string> rows = {"10000", "01000", "00000", "00010", "00001"};
  QuantisedGrid grid;
  ASSERT_TRUE(gridFromPixelArt(rows, {"#f4e3c1", "#1f4e79"}, 5, 5, grid));
  RepairOptions options;
  options.maxEdits = pixelArtEditLimit(25);
  const RepairResult r = repairGrid(grid, options);
  ASSERT_TRUE(r.ok);
  EXPECT_GE(r.edits.size(), 1u);
  EXPECT_LE(static_cast<int>(r.edits.size()), pixelArtEditLimit(25));
  const LevelVerdict v = checkLevel(levelFromGrid(grid, 1));
  EXPECT_EQ(v.solutions, 1);
  EXPECT_TRUE(v.lineSolvable);
}

}  // namespace
}  // namespace levels
