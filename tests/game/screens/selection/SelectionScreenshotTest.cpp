// Draws the selection screens with the packed art, levels and texts on the headless backend at
// phone sizes, with some progress, and checks what the pictures show: the thumbnails' colours
// and the cards' art. Set GRIDORA_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/Images.h"
#include "engine/ui/Image.h"
#include "game/play/PaintThumbnailTheme.h"
#include "game/scene/LevelSelectionScreen.h"
#include "game/scene/StatisticsScreen.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/Leaderboard.h"
#include "game/screens/Statistics.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/game/screens/selection/SelectionFixture.h"

namespace gridora_test {
namespace {

namespace fs = std::filesystem;

// The fixture loads the real assets and catalogues, gives each of the four painting groups a
// record sized to its catalogue, and lays a header over the test's root. A test then writes
// progress into the profile and the records, builds its screens under that root, activates them
// and opens them through the hooks or the screen's own instance. Progress has to be written before
// the display call, because the screens draw from it. At the end shoot runs the scene for a number
// of frames, presents it, saves a PNG and decodes that file again, so the colour checks work on
// the saved picture.
class SelectionScreenshotTest : public SelectionTest {
 protected:
  // The base SetUp runs first, since the host, the ui and the root used below are not created
  // here.
  void SetUp() override {
    SelectionTest::SetUp();
    const char* env = std::getenv("GRIDORA_ASSETS");
    resources = engine::Resources(env != nullptr ? fs::path(env) : fs::path(GRIDORA_SOURCE_DIR) / "assets");
    // A failed ASSERT leaves SetUp at once and googletest then skips the test body, so no test
    // runs without its art.
    ASSERT_TRUE(resources.valid());
    engine::render::Font::setDefaultAssetsFolder(resources.root());
    pictures = std::make_unique<engine::render::PictureLibrary>(resources);
    manager = std::make_unique<game::CatalogueManager>();
    manager->loadAuthoredAssets(resources);
    for (int g = 0; g < 4; ++g) {
      // The device slot holds a pointer to the manager's catalogue itself, so a test that changes
      // a catalogue through catalogue() changes what the host hands out.
      game::PaintingsSO* so = manager->defaultCatalogue(static_cast<game::PAINTING_GROUP>(g)).get();
      host.device[g] = so;
      // The record is sized from its own catalogue, one slot per level, before any test writes a
      // time into it.
      host.records[static_cast<std::size_t>(g)].Init(so->GetNumberOfLevel(), so->GetNumberOfPainting());
    }
    ui->backgroundColor = game::PaintThumbnailTheme::current().lightColor;
    const char* keep = std::getenv("GRIDORA_SCREENSHOT_DIR");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A variable that is set but empty counts as not set, so the pictures go to the temporary
    // folder and are removed afterwards.
    keepPictures = keep != nullptr && *keep != '\0';
    // The process id keeps parallel runs apart, and the test name keeps tests of the same process
    // apart, so one TearDown can't delete another's pictures.
    dir = keepPictures ? fs::path(keep) : fs::temp_directory_path() / ("gridora-selection-" + std::to_string(::getpid()) + "-" + info->name());
    // An existing folder is not an error here, which lets several tests and repeated runs share
    // the kept folder.
    fs::create_directories(dir);
    // The header the screen manager lays over every menu screen, for a faithful picture.
    engine::GameObject* header = engine::ui::createRect(*root, "Header", {0.5f, 1.0f}, {0, 0}, {1080, 270}, {0.5f, 1.0f});
    // The anchors span the whole top edge, so the x of sizeDelta is added to the parent's width: 0
    // means exactly as wide as the parent at each screen size, and 270 is the height. This
    // replaces the fixed width of 1080 given at creation.
    header->transform().anchorMin = {0, 1};
    header->transform().anchorMax = {1, 1};
    header->transform().sizeDelta = {0, 270};
    engine::ui::addImage(*header, pictures->sprite("sprites/themes/default/header.png"));
  }
  void TearDown() override {
    // Only the folder made for this test is removed; one named by the environment variable keeps
    // its content.
    if (!keepPictures) fs::remove_all(dir);
    SelectionTest::TearDown();
  }
  // The group's number indexes both host.device and host.records, so the two must stay in the same
  // order.
  game::PaintingsSO& catalogue(game::PAINTING_GROUP pGroup) { return *host.device[static_cast<int>(pGroup)]; }
  // Level ids start at 1 and record slots at 0: id 35 is stored in slot 34. The group's record
  // must already have been sized for that id.
  void done(game::PAINTING_GROUP pGroup, int pLevelId, int pSeconds) {
    host.records[static_cast<std::size_t>(pGroup)].SetLevelTime(pLevelId - 1, pSeconds);
  }

  // Renders the current scene at a size and returns the picture.
  std::shared_ptr<engine::render::Texture> shoot(const std::string& pName, int pWidth, int pHeight, int pFrames = 90) {
    // Each shot gets a backend of its own, so the same scene can be drawn at several sizes within
    // one test.
    platform::headless::HeadlessBackend backend;
    engine::render::BackendConfig config;
    config.width = pWidth;
    config.height = pHeight;
    backend.init(config);
    // The new size must reach the ui before the frames run, so that the layout and the animations
    // settle at the size that is presented.
    ui->setScreenSize(backend.outputSize());
    frames(pFrames);
    backend.present(ui->drawList());
    const fs::path out = dir / (pName + "_" + std::to_string(pWidth) + "x" + std::to_string(pHeight) + ".png");
    // EXPECT is used instead of ASSERT because this method returns a value, and a fatal googletest
    // assertion only compiles in a function returning void. Callers check the returned picture
    // with ASSERT_NE.
    EXPECT_TRUE(backend.saveScreenshot(out.string()));
    std::ifstream f(out, std::ios::binary);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(file.empty());
    // The path is passed along with the bytes, and the callers treat a null result as a failed
    // shot.
    return engine::render::decodePicture(file.data(), file.size(), out.string());
  }

  // Pixels of a picture close to a colour.
  static int count(const engine::render::Texture& pShot, engine::Color pColour, int pTolerance = 12) {
    // The colour is turned into bytes once, so the loop compares whole numbers.
    const int r = engine::render::toByte(pColour.r), g = engine::render::toByte(pColour.g), b = engine::render::toByte(pColour.b);
    int n = 0;
    const std::uint8_t* p = pShot.pixels();
    // The pointer moves four bytes per pixel and the alpha byte is ignored. The tolerance limits
    // the sum of the three channel differences, not each one: with 12, a pixel that is off by 4 in
    // every channel counts, while one off by 5 in every channel gives 15 and does not. The
    // comparison itself adds 0 or 1.
    for (int i = 0; i < pShot.width() * pShot.height(); ++i, p += 4)
      n += std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) <= pTolerance;
    return n;
  }

  // It is declared before the picture library built from it, so it is destroyed after the library.
  engine::Resources resources;
  std::unique_ptr<engine::render::PictureLibrary> pictures;
  std::unique_ptr<game::CatalogueManager> manager;
  fs::path dir;
  bool keepPictures = false;
};

TEST_F(SelectionScreenshotTest, CatalogueChoice) {
  profile.level = 3;
  // Ids 1 to 35 all get two minutes, so the basic group has visible progress while the other three
  // groups have none.
  for (int id = 1; id <= 35; ++id) done(game::PAINTING_GROUP::BASIC_PAINTING, id, 120);
  engine::GameObject* screen = game::buildCatalogueChoiceScreen(*root, game::SelectionArt(pictures.get()));
  screen->setActive(true);
  // Both sizes have the same 9:16 shape, so the second shot shows the same layout at twice the
  // scale.
  for (auto size : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    auto shot = shoot("catalogue_choice", size.first, size.second);
    ASSERT_NE(shot, nullptr);
    // The four cards' tinted badges.
    EXPECT_GT(count(*shot, engine::Color::fromHex(0xFF7A6B)), 100);
    EXPECT_GT(count(*shot, engine::Color::fromHex(0x6EC6FF)), 100);
  }
}

TEST_F(SelectionScreenshotTest, GalleryPage) {
  game::PaintingsSO& basic = catalogue(game::PAINTING_GROUP::BASIC_PAINTING);
  // Every third level gets 400 seconds and the others 150, so levels 3, 6, 9, 12, 15 and 18 are
  // slow ones and the page shows a mix of times.
  for (int id = 1; id <= 20; ++id) done(game::PAINTING_GROUP::BASIC_PAINTING, id, id % 3 == 0 ? 400 : 150);
  // These seven levels carry the progress past the first twenty without finishing the next twenty.
  for (int id = 21; id <= 27; ++id) done(game::PAINTING_GROUP::BASIC_PAINTING, id, 200);
  engine::GameObject* screen = game::buildGallerySelectionScreen(*root, game::SelectionArt(pictures.get()));
  screen->setActive(true);
  game::LevelSelectionHooks::get().DisplayGallerySelection(&basic, false);
  for (auto size : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    auto shot = shoot("gallery_page", size.first, size.second);
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(count(*shot, engine::Color::fromHex(0x7FD6B0), 20), 200);  // progress fills
  }
}

TEST_F(SelectionScreenshotTest, GalleryPaintings) {
  game::PaintingsSO& basic = catalogue(game::PAINTING_GROUP::BASIC_PAINTING);
  // The times rise with the id, from 150 seconds for level 1 to 600 for level 6.
  for (int id = 1; id <= 6; ++id) done(game::PAINTING_GROUP::BASIC_PAINTING, id, 60 + 90 * id);
  FakeContinue suspended;
  // Level 7 is the first one without a time, so it can only be drawn as the suspended level.
  suspended.record.continueLevelId = 7;
  suspended.record.continuePaintingId = 7;
  const game::LevelStructClass& level = basic.getPainting(7)->levelsStruct[0];
  // The first half of the saved grid copies the solution and the rest is filled with 9, the empty
  // cell. A level of 100 cells gives 50 solved cells followed by 50 empty ones.
  suspended.record.continueLevelSlots = level.slots.substr(0, level.slots.size() / 2) + std::string(level.slots.size() / 2, '9');
  // Drawing reads the suspended level through this global, so it is set before the screen is
  // opened.
  game::IPlayerInfo::instance = &suspended;
  engine::GameObject* screen = game::buildLevelSelectionScreen(*root, game::SelectionArt(pictures.get()));
  screen->setActive(true);
  game::LevelSelectionHooks::get().DisplayLevelSelection(&basic, 1, true, -1);
  frames(60);
  // The painting is selected only after the opened page has run for 60 frames, so the shots show a
  // settled list with painting 5 chosen.
  game::LevelSelection::instance->SelectPainting(game::LevelSelection::instance->findPainting(5), 0);
  for (auto size : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    auto shot = shoot("gallery_paintings", size.first, size.second);
    ASSERT_NE(shot, nullptr);
  }
}

TEST_F(SelectionScreenshotTest, RevealAfterVictory) {
  game::PaintingsSO& basic = catalogue(game::PAINTING_GROUP::BASIC_PAINTING);
  for (int id = 1; id <= 3; ++id) done(game::PAINTING_GROUP::BASIC_PAINTING, id, 50);
  engine::GameObject* screen = game::buildLevelSelectionScreen(*root, game::SelectionArt(pictures.get()));
  screen->setActive(true);
  game::LevelSelectionHooks::get().DisplayLevelSelection(&basic, 1, false, 3);
  frames(60);
  // The amount must be waiting in the profile before the reveal, which passes it on to the
  // screens; the check below expects exactly one call with 130.
  profile.sardineToAddTmp = 130;
  game::LevelSelection::instance->RevealPainting(3, *basic.getPainting(3));
  // 40 frames instead of the usual 90 take the picture while the confetti is still over the
  // screen.
  auto shot = shoot("reveal", 540, 960, 40);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(screens.sardines, std::vector<int>{130});
  // Gold confetti over the screen.
  EXPECT_GT(count(*shot, engine::Color::fromHex(0xFFD166), 40), 200);
}

TEST_F(SelectionScreenshotTest, FrescoPaintingView) {
  game::PaintingsSO& fresco = catalogue(game::PAINTING_GROUP::FRESCO_PAINTING);
  // The list is checked before its first element is taken, since an empty catalogue would make
  // that access invalid.
  ASSERT_FALSE(fresco.listOfPainting.empty());
  const game::PaintingStructClass& painting = fresco.listOfPainting[0];
  // The first ten levels are all done, and after them the first six of each ten. With forty levels
  // that makes 10 + 18 = 28 done, leaving a block of hidden squares beside the revealed part.
  for (std::size_t k = 0; k < painting.levelsStruct.size(); ++k)
    if (k % 10 < 6 || k < 10) done(game::PAINTING_GROUP::FRESCO_PAINTING, painting.levelsStruct[k].id, 90);
  engine::GameObject* screen = game::buildLevelSelectionScreen(*root, game::SelectionArt(pictures.get()));
  screen->setActive(true);
  game::LevelSelectionHooks::get().DisplayGallerySelection(&fresco, false);
  frames(40);
  game::LevelSelection* selection = game::LevelSelection::instance;
  ASSERT_EQ(selection->listOfPainting.size(), 1u);
  selection->SelectPainting(selection->findPainting(1), 0);
  for (auto size : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    auto shot = shoot("fresco_view", size.first, size.second);
    ASSERT_NE(shot, nullptr);
    // The picture of the done levels shows: its top-left colour covers a good part of the screen.
    const engine::Color corner = selection->findPainting(1)->thumbnailImage->texture2D->getPixel(0, 39);
    EXPECT_GT(count(*shot, corner, 6), size.first * size.first / 40);
  }
}

TEST_F(SelectionScreenshotTest, StatisticsAndLeaderboard) {
  profile.coinsEarnedSinceBegining = 4820;
  profile.coinsCollected = 312;
  profile.goldenTilesHit = 27;
  profile.eatenFish = 14;
  profile.playTime = 3 * 3600 + 25 * 60;
  // Reaching the threshold exactly is enough to complete an achievement, so this line and the next
  // give two completed ones.
  profile.achievementsArray[0].currentValue = profile.achievementsArray[0].thresholdValue;
  profile.achievementsArray[3].currentValue = profile.achievementsArray[3].thresholdValue;
  // itemSource() gives access to one shared function, so the earlier value is copied here and put
  // back at the end for the tests that follow.
  const game::StatScreen::ItemSource saved = game::StatScreen::itemSource();
  game::StatScreen::itemSource() = [](game::ITEM_TYPE t) {
    std::vector<game::CommonItemClass> list(t == game::ITEM_TYPE::Hats ? 12 : 6);
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i].type = t;
      list[i].id = static_cast<int>(i);
      list[i].price = 100;
      // Items 0 to 2 are owned, and of the rest those with an index divisible by 4 are epic: 4 and
      // 8 among the twelve hats, only 4 in a list of six.
      list[i].rarity = i < 3 ? game::RARITY::OWNED : (i % 4 == 0 ? game::RARITY::EPIC : game::RARITY::COMMON);
    }
    return list;
  };
  engine::GameObject* stats = game::buildStatisticsScreen(*root, game::SelectionArt(pictures.get()));
  engine::GameObject* board = game::buildLeaderboardScreen(*root, game::SelectionArt(pictures.get()));
  stats->setActive(true);
  game::LevelSelectionHooks::get().displayStatMenu();
  auto shot = shoot("statistics", 540, 960);
  ASSERT_NE(shot, nullptr);
  game::StatScreen::instance->detailOfItemOwned();
  // The returned picture is not needed, because shoot itself already checks that the file was
  // saved and is not empty.
  shoot("statistics_details", 540, 960);
  // A weekly painting finished on this device: the local board shows the player's own time.
  game::PaintingsSO& weekly = catalogue(game::PAINTING_GROUP::DORVEL_PAINTING);
  // The weekly catalogue gets a copy of the first yearly painting; at() throws if there is none
  // instead of reading past the end.
  weekly.listOfPainting = {catalogue(game::PAINTING_GROUP::YEARS_PAINTING).listOfPainting.at(0)};
  // The borrowed levels keep their own ids, and done() writes to slot id - 1, so the record gets
  // 1000 extra slots for ids above the number of levels.
  host.records[3].Init(weekly.GetNumberOfLevel() + 1000, 1);
  for (const auto& level : weekly.listOfPainting[0].levelsStruct) done(game::PAINTING_GROUP::DORVEL_PAINTING, level.id, 41);
  board->setActive(true);
  game::LevelSelectionHooks::get().DisplayScoreMenu();
  shoot("leaderboard", 540, 960);
  game::StatScreen::itemSource() = saved;
}

}  // namespace
}  // namespace gridora_test
