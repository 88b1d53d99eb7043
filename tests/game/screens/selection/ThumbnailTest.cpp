// Painting thumbnails: which colour each pixel takes for done, unfinished and suspended levels,
// where each level of a mosaic lands, the touch cells over it and the reveal blink.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "game/play/PaintThumbnail.h"
#include "game/play/PaintThumbnailTheme.h"
#include "tests/game/screens/selection/SelectionFixture.h"

namespace gridora_test {
namespace {

using engine::render::Texture;
using game::MosaicSource;
using game::PaintThumbnail;

// The tests build small mosaics from strings of palette digits, set which levels are done through
// the host's record, and compare single pixels with the expected colour. Some call the static
// builders directly and pass every input in a MosaicSource; others draw through a thumbnail
// component, which also creates the touch cells and can take the suspended level from the shared
// continue record. Pixel positions are given as line and column from the top left, with the first
// palette colours being red, green and blue.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

// With this operator googletest prints the four channel values when a comparison fails, instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgba& c) { return os << c.r << "," << c.g << "," << c.b << "," << c.a; }

// The pixel of a texture at a line counted from the top.
Rgba pixelAt(const Texture& pTexture, int pLineFromTop, int pColumn) {
  // The bytes are stored with the top line first, four per pixel, unlike getPixel, which counts
  // lines from the bottom. Neither position is checked against the size, so tests compare the
  // width and height first where these matter.
  const std::uint8_t* p = pTexture.pixels() + (static_cast<std::size_t>(pLineFromTop) * pTexture.width() + pColumn) * 4;
  return {p[0], p[1], p[2], p[3]};
}

constexpr Rgba RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};
// These two are the squares of the checkerboard that stands for cells without a visible colour.
constexpr Rgba LIGHT{255, 255, 255, 255}, DARK{230, 230, 230, 255};

class ThumbnailTest : public SelectionTest {};

TEST_F(ThumbnailTest, PixelsOfDoneUnfinishedAndSuspendedLevels) {
  // 5 x 5, palette red / green / blue; 9 is an empty cell.
  const std::string solution = "01201" "09012" "12021" "20102" "00000";
  const std::string suspendedGrid = "00000" "00200" "00900" "00000" "00000";
  game::PaintingsSO catalogue;
  catalogue.paintingGroup = game::PAINTING_GROUP::FRESCO_PAINTING;
  game::PaintingStructClass painting;
  painting.id = 1;
  painting.levelsStruct = {colouredLevel(1, solution)};
  host.record(game::PAINTING_GROUP::FRESCO_PAINTING).Init(1, 1);
  // The same colour is written out in bytes as FRAME below, so the two must be changed together.
  const engine::Color completion = engine::Color::fromHex(0x7FD6B0);
  const Rgba FRAME{0x7F, 0xD6, 0xB0, 255};

  struct Case {
    const char* what;
    bool done, suspended;
    int line, column;
    Rgba expected;
  };
  // The checkerboard depends on the sum of column, mosaic row and line. With a single level the
  // row is 0, so cell 0,0 is light and 0,1 is dark. The 9 at 1,1 gives the sum 2 and is light as
  // well. For a suspended level the outer ring of cells is the frame, whatever the grid holds
  // there.
  const Case cases[] = {
      {"done: palette colour", true, false, 0, 0, RED},
      {"done: a 9 in the solution draws as checkerboard", true, false, 1, 1, LIGHT},
      {"done: blue cell", true, false, 2, 1, BLUE},
      {"done: green cell", true, false, 3, 2, GREEN},
      {"not done: light square where column + row + line is even", false, false, 0, 0, LIGHT},
      {"not done: grey square where it is odd", false, false, 0, 1, DARK},
      {"not done: colours stay hidden", false, false, 2, 1, DARK},
      {"suspended: border in the completion colour even where filled", false, true, 0, 0, FRAME},
      {"suspended: bottom border too", false, true, 4, 2, FRAME},
      {"suspended: a coloured cell of the saved grid", false, true, 1, 2, BLUE},
      {"suspended: an empty cell of the saved grid is checkerboard", false, true, 2, 2, LIGHT},
      {"suspended: an interior cell shows the saved colour, not the solution", false, true, 3, 3, RED},
  };
  for (const Case& c : cases) {
    // A time of -1 means not done. It is written for every case, because the record is shared and
    // would otherwise keep the 42 of the case before.
    host.record(game::PAINTING_GROUP::FRESCO_PAINTING).SetLevelTime(0, c.done ? 42 : -1);
    MosaicSource source;
    source.painting = &painting;
    source.catalogue = &catalogue;
    source.isContinueLevel = c.suspended;
    // The id and the grid are set for every case, so only the isContinueLevel flag decides whether
    // the saved grid is drawn.
    source.continueLevelId = 1;
    source.continueSlots = suspendedGrid;
    source.completionColor = completion;
    auto texture = PaintThumbnail::buildMosaic(source);
    ASSERT_EQ(texture->width(), 5) << c.what;
    ASSERT_EQ(texture->height(), 5) << c.what;
    // Each cell is a single pixel, so any smoothing would blur neighbouring cells when the picture
    // is enlarged.
    EXPECT_EQ(texture->filterMode, engine::render::FilterMode::Point) << c.what;
    EXPECT_EQ(pixelAt(*texture, c.line, c.column), c.expected) << c.what;
  }
}

TEST_F(ThumbnailTest, MosaicPlacesLevelsRowByRowWithTheTopRowAtTheTop) {
  game::PaintingsSO catalogue;
  catalogue.paintingGroup = game::PAINTING_GROUP::YEARS_PAINTING;
  game::PaintingStructClass painting;
  painting.id = 1;
  painting.numberOfColumn = 2;
  // Each level is filled with one digit, 0, 1, 2 and again 0, so the colour of a pixel tells which
  // level was drawn there.
  for (int k = 0; k < 4; ++k) painting.levelsStruct.push_back(colouredLevel(k + 1, std::string(25, static_cast<char>('0' + k % 3))));
  host.record(game::PAINTING_GROUP::YEARS_PAINTING).Init(4, 1);
  // Only the first three levels get a time; the fourth stays hidden.
  for (int k = 0; k < 3; ++k) host.record(game::PAINTING_GROUP::YEARS_PAINTING).SetLevelTime(k, 10);
  MosaicSource source;
  source.painting = &painting;
  source.catalogue = &catalogue;
  auto texture = PaintThumbnail::buildMosaic(source);
  // Two columns of five cells make the width, and four levels in two columns make two rows of five
  // lines.
  ASSERT_EQ(texture->width(), 10);
  ASSERT_EQ(texture->height(), 10);
  EXPECT_EQ(pixelAt(*texture, 0, 0), RED);    // level 1: mosaic row 0, column 0
  EXPECT_EQ(pixelAt(*texture, 4, 9), GREEN);  // level 2: row 0, column 1
  EXPECT_EQ(pixelAt(*texture, 5, 4), BLUE);   // level 3: row 1, column 0
  // Level 4 is not done: its checkerboard counts the mosaic row (1) into the parity.
  EXPECT_EQ(pixelAt(*texture, 5, 5), DARK);
  EXPECT_EQ(pixelAt(*texture, 5, 6), LIGHT);
  // The engine's texture rows count from the bottom: the top line is the last row.
  EXPECT_EQ(texture->getPixel(0, 9), engine::Color(1, 0, 0, 1));
}

TEST_F(ThumbnailTest, LevelsOfAnotherSizeAreDrawnAtTheFirstLevelsOffsets) {
  game::PaintingsSO catalogue;
  catalogue.paintingGroup = game::PAINTING_GROUP::YEARS_PAINTING;
  game::PaintingStructClass painting;
  painting.id = 1;
  painting.numberOfColumn = 2;
  // The second level is 10 x 10 beside a first one of 5 x 5, and the first one sets the cell size
  // of the whole mosaic.
  painting.levelsStruct = {colouredLevel(1, std::string(25, '0')), colouredLevel(2, std::string(100, '2'), 10)};
  host.record(game::PAINTING_GROUP::YEARS_PAINTING).Init(2, 1);
  host.record(game::PAINTING_GROUP::YEARS_PAINTING).SetLevelTime(0, 1);
  host.record(game::PAINTING_GROUP::YEARS_PAINTING).SetLevelTime(1, 1);
  MosaicSource source;
  source.painting = &painting;
  source.catalogue = &catalogue;
  auto texture = PaintThumbnail::buildMosaic(source);
  // The picture is 2 x 5 wide and 5 high, so the larger level starts at column 5 and only its top
  // left 5 x 5 part fits.
  ASSERT_EQ(texture->width(), 10);
  ASSERT_EQ(texture->height(), 5);
  EXPECT_EQ(pixelAt(*texture, 0, 4), RED);
  EXPECT_EQ(pixelAt(*texture, 0, 5), BLUE);
  EXPECT_EQ(pixelAt(*texture, 4, 9), BLUE);
}

TEST_F(ThumbnailTest, DamagedSavedGridDrawsItsUnreadableCellsAsCheckerboard) {
  game::PaintingStructClass painting;
  painting.id = 1;
  painting.levelsStruct = {colouredLevel(1, std::string(25, '0'))};
  struct Case {
    const char* what;
    std::string grid;
    Rgba cell12, cell22;  // interior cells (line, column) 1,2 and 2,2
  };
  const Case cases[] = {
      {"too short", "0", DARK, LIGHT},
      {"empty", "", DARK, LIGHT},
      {"letters between digits", "x0x0x0x0x0x0x0x0x0x0x0x0x", RED, LIGHT},
  };
  for (const Case& c : cases) {
    MosaicSource source;
    source.painting = &painting;
    source.isContinueLevel = true;
    source.continueLevelId = 1;
    source.continueSlots = c.grid;
    auto texture = PaintThumbnail::buildMosaic(source);
    EXPECT_EQ(pixelAt(*texture, 1, 2), c.cell12) << c.what;
    EXPECT_EQ(pixelAt(*texture, 2, 2), c.cell22) << c.what;
  }
}

TEST_F(ThumbnailTest, OneLevelPictureShowsEveryCellInItsPaletteColour) {
  // No record or catalogue is involved here, so the colours show whether or not the level is done,
  // and without a frame.
  auto texture = PaintThumbnail::buildLevel(colouredLevel(1, "01201" "22222" "11111" "00000" "21021"));
  ASSERT_EQ(texture->width(), 5);
  EXPECT_EQ(pixelAt(*texture, 0, 1), GREEN);
  EXPECT_EQ(pixelAt(*texture, 1, 3), BLUE);
  EXPECT_EQ(pixelAt(*texture, 4, 4), GREEN);
  EXPECT_EQ(texture->filterMode, engine::render::FilterMode::Point);
}

// A thumbnail component with its picture and touch-cell layout, as a painting entry has.
PaintThumbnail* makeThumbnail(engine::GameObject& pParent) {
  engine::GameObject* o = engine::ui::createRect(pParent, "Thumbnail", {0.5f, 0.5f}, {0, 0}, {600, 240});
  auto* image = engine::ui::addImage(*o, nullptr);
  engine::GameObject* cells = engine::ui::createStretched(*o, "Cells");
  // The touch cells become children of this object, and the layout group on it arranges them over
  // the picture.
  cells->addComponent<engine::ui::GridLayoutGroup>();
  auto* t = o->addComponent<PaintThumbnail>();
  // Both references must be set before drawTexture is called, since it fills the image and the
  // cell layout.
  t->paintedImage = image;
  t->gridLayoutGroup = cells;
  return t;
}

TEST_F(ThumbnailTest, FrescoOfFortyLevelsHasOneTouchCellPerLevel) {
  game::PaintingsSO fresco = game::makeAuthoredCatalogue(game::PAINTING_GROUP::FRESCO_PAINTING);
  fresco.listOfPainting.push_back(mosaic(1, 40, 10, 1));
  host.record(game::PAINTING_GROUP::FRESCO_PAINTING).Init(40, 1);
  // These are record slots starting at 0, so levels 1, 8 and 40 are done.
  for (int k : {0, 7, 39}) host.record(game::PAINTING_GROUP::FRESCO_PAINTING).SetLevelTime(k, 30);
  PaintThumbnail* thumbnail = makeThumbnail(*root);
  thumbnail->drawTexture(fresco.listOfPainting[0], &fresco, false, -1, true, "", -1);
  // Ten columns of levels 10 cells wide give 100, and the forty levels fill four rows of 10 lines,
  // which gives 40.
  EXPECT_EQ(thumbnail->getWidth(), 100);
  EXPECT_EQ(thumbnail->getHeight(), 40);
  const auto cells = thumbnail->cells();
  ASSERT_EQ(cells.size(), 40u);
  for (int k = 0; k < 40; ++k) {
    const engine::Color c = cells[static_cast<std::size_t>(k)]->getComponent<engine::ui::Image>()->color;
    const bool done = k == 0 || k == 7 || k == 39;
    // Both colours have alpha 0, so no cell covers the picture. Only the channels behind it
    // differ, black for done and white for not done.
    EXPECT_EQ(c, done ? engine::Color(0, 0, 0, 0) : engine::Color(1, 1, 1, 0)) << "cell " << k;
  }
  // Redrawing replaces the cells instead of adding to them.
  thumbnail->drawTexture(fresco.listOfPainting[0], &fresco, false, -1, true, "", -1);
  // The old cells need one frame to leave the layout; the child count checked below would
  // otherwise be able to include them.
  frames(1);
  EXPECT_EQ(thumbnail->cells().size(), 40u);
  EXPECT_EQ(thumbnail->gridLayoutGroup->childCount(), 40);
}

TEST_F(ThumbnailTest, SingleLevelCellIsTransparentBlackAndForwardsItsPress) {
  PaintThumbnail* thumbnail = makeThumbnail(*root);
  std::vector<int> pressed;
  // The callback receives the index of the cell, counted from 0, and not the level id.
  thumbnail->onCellPressed = [&pressed](int k) { pressed.push_back(k); };
  thumbnail->drawTexture(basic.listOfPainting[4], &basic, false, -1, true, "", -1);
  const auto cells = thumbnail->cells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->getComponent<engine::ui::Image>()->color, engine::Color(0, 0, 0, 0));
  cells[0]->getComponent<engine::ui::Button>()->press();
  EXPECT_EQ(pressed, std::vector<int>{0});
}

TEST_F(ThumbnailTest, RevealedLevelBlinksWhiteAndEndsTransparent) {
  game::PaintingsSO years = game::makeAuthoredCatalogue(game::PAINTING_GROUP::YEARS_PAINTING);
  years.listOfPainting.push_back(mosaic(1, 9, 3, 1));
  host.record(game::PAINTING_GROUP::YEARS_PAINTING).Init(9, 1);
  PaintThumbnail* thumbnail = makeThumbnail(*root);
  // The last argument is the id of the level to reveal, so 5 is the cell with index 4; the other
  // tests pass -1 to reveal none.
  thumbnail->drawTexture(years.listOfPainting[0], &years, false, -1, true, "", 5);
  auto* revealed = thumbnail->cells()[4]->getComponent<engine::ui::Image>();
  auto* other = thumbnail->cells()[3]->getComponent<engine::ui::Image>();
  // The blink starts fully opaque, which hides the level until the delay is over, while the cells
  // beside it stay transparent.
  EXPECT_EQ(revealed->color.a, 1.0f);
  EXPECT_EQ(other->color.a, 0.0f);
  frames(30);  // 0.5 s: delay over, first fade running
  EXPECT_LT(revealed->color.a, 1.0f);
  // With the 30 frames before, 150 frames or 2.5 seconds have passed, well beyond the 1.5 seconds
  // that the delay and the five fades take.
  frames(120);  // past 0.25 + 5 x 0.25 s
  EXPECT_EQ(revealed->color.a, 0.0f);
}

TEST_F(ThumbnailTest, SuspendedPaintingIsDrawnFromTheContinueRecordOfItsOwnGroupOnly) {
  FakeContinue suspended;
  suspended.record.continueLevelId = 1;
  suspended.record.continuePaintingId = 1;
  // Every cell of the saved grid is empty, so the only colour it can put in the corner is that of
  // the frame.
  suspended.record.continueLevelSlots = std::string(100, '9');
  game::IPlayerInfo::instance = &suspended;
  // The short form of drawTexture is given no catalogue, so the current one is set here for it to
  // use.
  screens.setCurrentCatalogue(&basic);
  PaintThumbnail* thumbnail = makeThumbnail(*root);
  const Rgba FRAME{0x7F, 0xD6, 0xB0, 255};
  const Rgba BLACK{0, 0, 0, 255};

  struct Case {
    const char* what;
    int group, paintingId;
    Rgba corner;
  };
  // Only the first case matches both the group and the painting. In the other two the level counts
  // as neither done nor suspended, and its corner is the light square of the checkerboard.
  const Case cases[] = {
      {"same group and painting: the saved grid with its frame", 0, 1, FRAME},
      {"a suspended level of another group", 2, 1, LIGHT},
      {"another painting", 0, 2, LIGHT},
  };
  for (const Case& c : cases) {
    suspended.record.continueLevelPaintingGroup = c.group;
    suspended.record.continuePaintingId = c.paintingId;
    // Without a time the solution stays hidden, so the corner depends on the continue record
    // alone.
    host.record(game::PAINTING_GROUP::BASIC_PAINTING).SetLevelTime(0, -1);
    thumbnail->drawTexture(basic.listOfPainting[0], -1);
    EXPECT_EQ(pixelAt(*thumbnail->texture2D, 0, 0), c.corner) << c.what;
  }
  // A done level not suspended shows its solution.
  host.record(game::PAINTING_GROUP::BASIC_PAINTING).SetLevelTime(0, 12);
  // Painting 2 is named as the suspended one, so painting 1 is drawn from its own record.
  suspended.record.continuePaintingId = 2;
  thumbnail->drawTexture(basic.listOfPainting[0], -1);
  // The sum 3 + 3 is even, so a hidden level would be light here; black shows that the solution
  // was drawn.
  EXPECT_EQ(pixelAt(*thumbnail->texture2D, 3, 3), BLACK);
}

}  // namespace
}  // namespace gridora_test
