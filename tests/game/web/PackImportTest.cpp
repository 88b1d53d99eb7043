// Basic galleries, years and frescos downloaded from gridora-server and installed into the live
// catalogues: ids, mosaic order, progress records, the gallery buttons and the catalogue files.
#include "tests/game/web/WebFixture.h"

namespace gridora_web_test {
namespace {

using game::PAINTING_GROUP;

// 52 paintings of 9 levels each: 52 * 9 = 468.
constexpr int YEAR_LEVELS = 468;

TEST_F(WebTest, AYearPackInstallsFiftyTwoPaintingsOfNineLevelsWithTheirIds) {
  writeContent("packs/year/4.txt", taggedPack(1000, YEAR_LEVELS));
  ASSERT_TRUE(finish(*catalogue, catalogue->ImportYearLevelFromWeb(4)));

  const game::PaintingsSO& years = live(PAINTING_GROUP::YEARS_PAINTING);
  // Three years are in the catalogue beforehand, so year 4 fills positions 156 to 207 with the ids
  // 157 to 208.
  ASSERT_EQ(years.GetNumberOfPainting(), 4 * 52);
  for (int k = 0; k < 52; ++k) {
    const game::PaintingStructClass& painting = years.listOfPainting[static_cast<std::size_t>(3 * 52 + k)];
    EXPECT_EQ(painting.id, 3 * 52 + k + 1);
    EXPECT_EQ(painting.numberOfColumn, 3);
    ASSERT_EQ(painting.levelsStruct.size(), 9u);
    for (int i = 0; i < 9; ++i) {
      const game::LevelStructClass& level = painting.levelsStruct[static_cast<std::size_t>(i)];
      // Level ids run on across the years: 468 * 3 = 1404 levels come before, so year 4 goes from
      // 1405 (k = 0, i = 0) to 1872 (k = 51, i = 8).
      EXPECT_EQ(level.id, YEAR_LEVELS * 3 + 9 * k + i + 1);
      // The pack lists its documents painting by painting, so document 9 * k + i is level i of
      // painting k; painting 2, level 4 carries the tag 1022.
      EXPECT_EQ(level.slots, taggedSlots(1000 + 9 * k + i));
    }
  }
  EXPECT_EQ(years.numberOfGalleries, catalogue->NumberOfYearsGalleriesRemote());
  // The progress record must have room for every installed level and painting, here 1872 and 208.
  // It may be longer, so only the lower bound is checked.
  EXPECT_GE(record(PAINTING_GROUP::YEARS_PAINTING).timePerLevel.size(), static_cast<std::size_t>(4 * YEAR_LEVELS));
  EXPECT_GE(record(PAINTING_GROUP::YEARS_PAINTING).hasDonePainting.size(), static_cast<std::size_t>(4 * 52));
  // Four of five years: the button waits for the last one, and the year file is not written yet.
  EXPECT_EQ(buttonEvents, (std::vector<ButtonEvent>{{PAINTING_GROUP::YEARS_PAINTING, true}}));
  EXPECT_FALSE(fs::exists(data / save->filenameYearLvl));

  // The tags start at 5000, clear of year 4's 1000 to 1467. This is the last year expected, so its
  // arrival releases the button and writes the year file.
  writeContent("packs/year/5.txt", taggedPack(5000, YEAR_LEVELS));
  ASSERT_TRUE(finish(*catalogue, catalogue->ImportYearLevelFromWeb(5)));
  EXPECT_EQ(years.GetNumberOfPainting(), 5 * 52);
  EXPECT_EQ(buttonEvents.back(), (ButtonEvent{PAINTING_GROUP::YEARS_PAINTING, false}));
  EXPECT_TRUE(fs::exists(data / save->filenameYearLvl));
  EXPECT_TRUE(fs::exists(data / save->filename));
}

TEST_F(WebTest, ABasicGalleryIsAppendedOrReplacedInPlaceKeepingProgress) {
  writeContent("packs/gallery/36.txt", taggedPack(100, 20));
  writeContent("packs/gallery/2.txt", taggedPack(200, 20));
  game::PaintingsSO& basic = live(PAINTING_GROUP::BASIC_PAINTING);
  // Index 25 counts from zero and belongs to painting 26, which lies in gallery 2 (ids 21 to 40).
  // The time is set before that gallery is replaced, so that losing it would show below.
  record(PAINTING_GROUP::BASIC_PAINTING).SetLevelTime(25, 61);

  ASSERT_TRUE(finish(*catalogue, catalogue->ImportBasicLevelFromWeb(36)));
  // 35 galleries of 20 paintings make 700, so gallery 36 is appended at positions 700 to 719.
  ASSERT_EQ(basic.GetNumberOfPainting(), 720);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(basic.listOfPainting[static_cast<std::size_t>(700 + i)].id, 701 + i);
    EXPECT_EQ(basic.listOfPainting[static_cast<std::size_t>(700 + i)].levelsStruct.at(0).slots, taggedSlots(100 + i));
  }
  EXPECT_TRUE(fs::exists(data / save->filenameBasicLvl));

  ASSERT_TRUE(finish(*catalogue, catalogue->ImportBasicLevelFromWeb(2)));
  EXPECT_EQ(basic.GetNumberOfPainting(), 720);
  EXPECT_EQ(basic.listOfPainting[25].id, 26);
  // Painting 26 is the sixth of gallery 2, so it gets the sixth document: 200 + 5 = 205.
  EXPECT_EQ(basic.listOfPainting[25].levelsStruct.at(0).slots, taggedSlots(205));
  EXPECT_EQ(record(PAINTING_GROUP::BASIC_PAINTING).GetLevelTime(25), 61);
  // Each import reports one waiting event and one release, whether it appended or replaced.
  EXPECT_EQ(buttonEvents, (std::vector<ButtonEvent>{{PAINTING_GROUP::BASIC_PAINTING, true},
                                                    {PAINTING_GROUP::BASIC_PAINTING, false},
                                                    {PAINTING_GROUP::BASIC_PAINTING, true},
                                                    {PAINTING_GROUP::BASIC_PAINTING, false}}));
}

// Galleries land on the paintings of their ids whatever order they arrive in, and a catalogue
// with a gap gets the missing painting back instead of handing its level to the next one.
TEST_F(WebTest, BasicGalleriesLandOnThePaintingsOfTheirIds) {
  game::PaintingsSO& basic = live(PAINTING_GROUP::BASIC_PAINTING);
  struct Arrival {
    int gallery;
    int firstTag;
  };
  // Calling the installer directly fixes the arrival order without any request. Gallery 38 comes
  // first, while the ids 701 to 740 do not exist yet, so appending by position would misplace it.
  for (const Arrival& a : {Arrival{38, 380}, Arrival{36, 360}, Arrival{37, 370}})
    ASSERT_TRUE(catalogue->installBasicGalleryPack(taggedPack(a.firstTag, 20), a.gallery)) << a.gallery;
  ASSERT_EQ(basic.GetNumberOfPainting(), 760);
  // The rule for the whole catalogue is that the painting at a position has the id position + 1.
  // It is asserted because the loops below find paintings by position.
  for (int position = 0; position < 760; ++position)
    ASSERT_EQ(basic.listOfPainting[static_cast<std::size_t>(position)].id, position + 1) << position;
  for (int gallery = 36; gallery <= 38; ++gallery)
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(basic.listOfPainting[static_cast<std::size_t>(20 * (gallery - 1) + i)].levelsStruct.at(0).slots,
                taggedSlots(10 * gallery + i))
          << gallery << " " << i;

  // Painting 26 goes missing; gallery 2 brings it back and leaves painting 27 with its own level.
  basic.listOfPainting.erase(basic.listOfPainting.begin() + 25);
  // With 759 paintings left, position 25 holds painting 27. Installing by position would give it
  // tag 205, which belongs to painting 26; going by id restores 26 and gives 27 its own 206.
  ASSERT_TRUE(catalogue->installBasicGalleryPack(taggedPack(200, 20), 2));
  ASSERT_EQ(basic.GetNumberOfPainting(), 760);
  EXPECT_EQ(basic.listOfPainting[25].id, 26);
  EXPECT_EQ(basic.listOfPainting[25].levelsStruct.at(0).slots, taggedSlots(205));
  EXPECT_EQ(basic.listOfPainting[26].id, 27);
  EXPECT_EQ(basic.listOfPainting[26].levelsStruct.at(0).slots, taggedSlots(206));
}

TEST_F(WebTest, AFrescoThatExistsIsNotAddedTwice) {
  writeContent("packs/fresco/1.txt", taggedPack(300, 40));
  writeContent("packs/fresco/2.txt", taggedPack(400, 40));
  game::PaintingsSO& frescos = live(PAINTING_GROUP::FRESCO_PAINTING);
  // This is a copy, since a reference would follow a change to the painting and the comparison
  // below could not fail.
  const game::PaintingStructClass before = frescos.listOfPainting.at(0);

  ASSERT_TRUE(finish(*catalogue, catalogue->ImportFrescosLevelFromWeb(1)));
  EXPECT_EQ(frescos.GetNumberOfPainting(), 1);
  EXPECT_EQ(frescos.listOfPainting.at(0), before);

  // Two downloads of the same fresco at once: the first to arrive is kept, the other dropped.
  const engine::RoutineHandle first = catalogue->ImportFrescosLevelFromWeb(2);
  // Started before any frame runs for the first, so both downloads are under way when the first
  // pack is installed.
  const engine::RoutineHandle second = catalogue->ImportFrescosLevelFromWeb(2);
  ASSERT_TRUE(finish(*catalogue, first));
  ASSERT_TRUE(finish(*catalogue, second));
  ASSERT_EQ(frescos.GetNumberOfPainting(), 2);
  // The reference is taken only after both routines have ended, because adding a painting can move
  // the list's storage.
  const game::PaintingStructClass& added = frescos.listOfPainting.at(1);
  EXPECT_EQ(added.id, 2);
  EXPECT_EQ(added.numberOfColumn, 10);
  ASSERT_EQ(added.levelsStruct.size(), 40u);
  // A fresco has 40 levels, so fresco 2 continues after the 40 of fresco 1 with the ids 41 to 80;
  // its last document has the tag 400 + 39 = 439.
  EXPECT_EQ(added.levelsStruct.front().id, 41);
  EXPECT_EQ(added.levelsStruct.back().id, 80);
  EXPECT_EQ(added.levelsStruct.back().slots, taggedSlots(439));
}

TEST_F(WebTest, RaisingTheRemoteCountsFetchesWhatIsMissing) {
  // The packs must be in the content folder before the counts are raised, because raising a count
  // starts the downloads. Fresco 1 is already in the catalogue and needs no pack.
  for (int f = 2; f <= 3; ++f) writeContent("packs/fresco/" + std::to_string(f) + ".txt", taggedPack(100 * f, 40));
  writeContent("packs/gallery/36.txt", taggedPack(10, 20));
  writeContent("packs/gallery/37.txt", taggedPack(30, 20));

  catalogue->SetNumberOfFrescoRemote(3);
  catalogue->SetNumberOfBasicGalleriesRemote(37);
  catalogue->SetNumberOfYearsDifficultiesRemote(2);
  ASSERT_TRUE(settle());

  EXPECT_EQ(live(PAINTING_GROUP::FRESCO_PAINTING).GetNumberOfPainting(), 3);
  EXPECT_EQ(live(PAINTING_GROUP::BASIC_PAINTING).GetNumberOfPainting(), 740);
  // The two galleries are fetched side by side; each lands on its own paintings.
  for (int i = 0; i < 20; ++i) {
    // The tags 10 to 29 and 30 to 49 do not overlap, so a painting that received the other
    // gallery's level cannot pass.
    EXPECT_EQ(live(PAINTING_GROUP::BASIC_PAINTING).listOfPainting[static_cast<std::size_t>(700 + i)].levelsStruct.at(0).slots,
              taggedSlots(10 + i));
    EXPECT_EQ(live(PAINTING_GROUP::BASIC_PAINTING).listOfPainting[static_cast<std::size_t>(720 + i)].levelsStruct.at(0).slots,
              taggedSlots(30 + i));
  }
  EXPECT_EQ(live(PAINTING_GROUP::BASIC_PAINTING).numberOfGalleries, 37);
  EXPECT_EQ(live(PAINTING_GROUP::YEARS_PAINTING).numberOfDifficulties, 2);
  // Every fresco of the new count is there: the fresco file is written and the button released.
  EXPECT_TRUE(fs::exists(data / save->filenameFrescoLvl));
  // Two frescos were fetched, yet there is exactly one release: the button waits for the last of
  // them instead of being released after each.
  EXPECT_EQ(std::count(buttonEvents.begin(), buttonEvents.end(), ButtonEvent{PAINTING_GROUP::FRESCO_PAINTING, false}), 1);

  // Setting the count it already has fetches nothing.
  buttonEvents.clear();
  // No frame runs between this call and the check, so the check covers what the setter does within
  // the call itself.
  catalogue->SetNumberOfBasicGalleriesRemote(37);
  EXPECT_TRUE(buttonEvents.empty());
}

TEST_F(WebTest, TheFullRedownloadRebuildsEveryGroupFromTheAuthoredCatalogues) {
  writeContent("packs/year/4.txt", taggedPack(1000, YEAR_LEVELS));
  writeContent("packs/year/5.txt", taggedPack(5000, YEAR_LEVELS));
  // Fresco 1 and the years 1 to 3 are in the authored catalogues, so only the later ones need
  // packs.
  for (int f = 2; f <= 6; ++f) writeContent("packs/fresco/" + std::to_string(f) + ".txt", taggedPack(100 * f, 40));
  writeContent("packs/week/11.txt", taggedPack(77, 9));
  // A downloaded week behind the current one marks week 11 as still to fetch; the redownload must
  // bring both to 11.
  local().currentDorvelWeek = 11;
  local().currentDorvelWeekDownloaded = 10;
  // A basic painting beyond the built-in galleries, left over from an earlier import.
  live(PAINTING_GROUP::BASIC_PAINTING).AddPainting(701, {taggedLevel(1)}, 1);

  // There is no routine handle to wait on here, so the test runs until the web client has been
  // quiet for a few frames.
  catalogue->RedownloadAllPaintingsSO();
  ASSERT_TRUE(settle());

  // The extra painting 701 is gone, which shows that the group was rebuilt instead of topped up.
  EXPECT_EQ(live(PAINTING_GROUP::BASIC_PAINTING).GetNumberOfPainting(), 700);
  EXPECT_EQ(live(PAINTING_GROUP::YEARS_PAINTING).GetNumberOfPainting(), 5 * 52);
  EXPECT_EQ(live(PAINTING_GROUP::FRESCO_PAINTING).GetNumberOfPainting(), 6);
  ASSERT_EQ(live(PAINTING_GROUP::DORVEL_PAINTING).GetNumberOfPainting(), 1);
  EXPECT_EQ(live(PAINTING_GROUP::DORVEL_PAINTING).listOfPainting[0].levelsStruct.at(0).slots, taggedSlots(77));
  EXPECT_EQ(local().currentDorvelWeekDownloaded, 11);
  // catalogue() returns something live() has to dereference, so this compares identity: the live
  // catalogue is the authored object itself, not a copy with equal paintings.
  for (PAINTING_GROUP g : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::FRESCO_PAINTING,
                           PAINTING_GROUP::DORVEL_PAINTING})
    EXPECT_EQ(local().catalogue(g), catalogue->defaultCatalogue(g));
}

}  // namespace
}  // namespace gridora_web_test
