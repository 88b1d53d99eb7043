// Progress arithmetic of the painting catalogues: ids to galleries and difficulties, stars,
// rewards, completion chests and the growth of progress records.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/catalogue/ConstantsDataSO.h"
#include "game/catalogue/PaintingsSO.h"
#include "tests/game/catalogue/CatalogueFixture.h"

using namespace game;
using namespace gridora_test;

namespace {

// The tests drive a seven-difficulty catalogue and read results back through a fake host, which
// holds the progress records and collects the chests, feeds and achievements raised. Member order
// matters: host is declared before scope, so it is built first and is still alive when scope is
// destroyed. The host keeps pointers to basic, which is why SetUp assigns into the existing member
// instead of creating another catalogue.
class PaintingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    basic = makeBasicCatalogue();
    // The record takes its lengths from the catalogue, so basic has to be filled first.
    host.record(PAINTING_GROUP::BASIC_PAINTING).Init(basic.GetNumberOfLevel(), basic.GetNumberOfPainting());
    host.shown = &basic;
    host.device[0] = &basic;
  }
  // Every level of paintings [from, to] (1-based ids) done in pTime seconds and done once.
  void finish(int from, int to, int pTime = 100) {
    // Takes 1-based ids, while SetDonePainting takes 0-based positions. Recording a time raises no
    // chest, so the chest tests mark paintings as done separately.
    for (int id = from; id <= to; ++id) basic.SetLevelFinished(id, pTime);
  }
  PaintingSaveData& basicRecord() { return host.record(PAINTING_GROUP::BASIC_PAINTING); }

  FakeHost host;
  ScopedHost scope{&host};
  PaintingsSO basic;
};

// A gallery holds 20 paintings and a difficulty 100. Position 350 gives 350 / 100 = difficulty 3,
// and the remaining 50 / 20 = gallery 2. In the other direction, gallery 4 of difficulty 6 starts
// at id 600 + 80 + 1 = 681.
TEST_F(PaintingsTest, BasicCatalogueGalleriesAndDifficulties) {
  EXPECT_EQ(basic.GetNumberOfGalleryPerDifficulty(), 5);
  EXPECT_EQ(basic.GetNumberOfPaintingPerDifficulty(), 100);
  struct Case {
    int position, difficulty, gallery;
  };
  // The first element names Case because the type of a braced list cannot be deduced from bare
  // inner braces.
  for (const Case c : {Case{0, 0, 0}, {19, 0, 0}, {20, 0, 1}, {99, 0, 4}, {100, 1, 0}, {350, 3, 2}, {699, 6, 4}}) {
    EXPECT_EQ(basic.getDifficultyIndex(c.position), c.difficulty) << c.position;
    EXPECT_EQ(basic.GetGalleryId(c.position), c.gallery) << c.position;
  }
  // First painting id of gallery g of difficulty d (both 0-based).
  EXPECT_EQ(basic.getFirstLevelIndex(0, 0), 1);
  EXPECT_EQ(basic.getFirstLevelIndex(0, 1), 21);
  EXPECT_EQ(basic.getFirstLevelIndex(1, 0), 101);
  EXPECT_EQ(basic.getFirstLevelIndex(6, 4), 681);
}

// A default catalogue has zero counts, and these counts are divisors. The answer must be 0 rather
// than a division fault, and a difficulty with nothing in it does not count as finished.
TEST_F(PaintingsTest, ZeroDivisorsGiveZero) {
  PaintingsSO empty;
  EXPECT_EQ(empty.GetNumberOfGalleryPerDifficulty(), 0);
  EXPECT_EQ(empty.getDifficultyIndex(12), 0);
  EXPECT_EQ(empty.GetGalleryId(12), 0);
  EXPECT_FALSE(empty.isAllPaintingFinishedForThisDifficulty(0));
}

// The limits are inclusive and the average keeps its fraction: 960 / 4 = 240 earns 3 stars, while
// 961 / 4 = 240.25 earns 2. With integer division both would be 240 and the second case would
// fail. A total of zero seconds or a single unfinished level gives no star.
TEST_F(PaintingsTest, StarsFollowTheAverageTimeAgainstTheShapeThresholds) {
  struct Case {
    const char* what;
    int lines, columns;
    std::vector<int> times;
    int stars;
  };
  const std::vector<Case> cases = {
      {"10x10 average 240", 10, 10, {200, 250, 260, 250}, 3},
      {"10x10 average 240.25", 10, 10, {200, 250, 260, 251}, 2},
      {"15x10 average 600", 15, 10, {600, 600}, 2},
      {"15x10 average 601", 15, 10, {601, 601}, 1},
      {"5x5 at 60", 5, 5, {60}, 3},
      {"5x10 counts as 15x10", 5, 10, {360}, 3},
      {"all under one second", 10, 10, {0, 0, 0}, 0},
      {"one level not done", 10, 10, {100, -1}, 0},
  };
  for (const Case& c : cases) {
    PaintingsSO so;
    so.paintingGroup = PAINTING_GROUP::FRESCO_PAINTING;
    // One painting is built with as many levels as the case has times, starting at level id 1, so
    // time k belongs to level index k.
    so.listOfPainting.push_back(makePainting(1, static_cast<int>(c.times.size()), c.lines, c.columns, 1));
    PaintingSaveData& record = host.record(PAINTING_GROUP::FRESCO_PAINTING);
    // The record lives in the host and is shared by all the cases, so it is sized again for the
    // level count of each one.
    record.Init(so.GetNumberOfLevel(), 1);
    // A time of -1 is the same value a fresh record holds, so writing it leaves the level not
    // done.
    for (std::size_t k = 0; k < c.times.size(); ++k) record.SetLevelTime(static_cast<int>(k), c.times[k]);
    EXPECT_EQ(so.getStars(1), c.stars) << c.what;
  }
}

// With no levels there is nothing left to finish, so the painting counts as finished, yet it is
// not started. The average must not divide by the zero level count, hence an exact 0 for the time.
TEST_F(PaintingsTest, PaintingWithoutLevelsIsFinishedWithNoTimeAndNoStars) {
  PaintingStructClass none;
  none.id = 1;
  EXPECT_TRUE(basic.IsPaintingFinished(none));
  EXPECT_FALSE(basic.IsPaintingStarted(none));
  EXPECT_EQ(basic.GetPaintingTime(none), 0.0f);
  EXPECT_EQ(basic.getStars(none), 0);
}

TEST_F(PaintingsTest, LookupsWithoutAProfileAnswerNotDone) {
  // Takes away the host that the fixture installed. From here a lookup has no record to read and
  // must fall back to -1, false or 0.
  setCatalogueHost(nullptr);
  EXPECT_EQ(basic.getLevelTime(0), -1);
  EXPECT_FALSE(basic.hasFinishThisLevel(0));
  EXPECT_EQ(basic.getStars(1), 0);
  EXPECT_EQ(basic.GetNumberOfFinishedPaintingForThisGallery(0, 1), 0);
}

TEST_F(PaintingsTest, LevelWonUnderOneSecondCountsAsDone) {
  // Id 3 is stored at level index 2. A time of 0 differs from the not-done value -1, so the level
  // counts as done even though a zero average earns no star.
  basic.SetLevelFinished(3, 0);
  EXPECT_TRUE(basic.hasFinishThisLevel(2));
  EXPECT_EQ(basic.getStars(3), 0);
  EXPECT_EQ(basic.GetNumberOfLevelDone(), 1);
}

// The reward is the base for the group plus a tenth of it per star, in whole numbers. The second
// argument of getXp marks a random play.
TEST_F(PaintingsTest, RewardByGroupAndStars) {
  ConstantsDataSO c;
  c.xpBasicLevels = {100, 200, 300};
  c.xpYearsLevels = 50;
  c.xpFrescoLevels = 70;
  c.xpDorvelLevels = 90;

  // Unfinished: only frescos pay, except a random play which is paid as finished.
  EXPECT_EQ(basic.getXp(basic.listOfPainting[0], false, c), 0);
  EXPECT_EQ(basic.getXp(basic.listOfPainting[0], true, c), 100);
  PaintingsSO fresco;
  fresco.paintingGroup = PAINTING_GROUP::FRESCO_PAINTING;
  fresco.listOfPainting.push_back(makePainting(1, 2, 10, 10, 1));
  host.record(PAINTING_GROUP::FRESCO_PAINTING).Init(2, 1);
  // An unfinished fresco pays 1000, which is not the 70 set in the constants; that rate applies
  // once both levels are done.
  EXPECT_EQ(fresco.getXp(fresco.listOfPainting[0], false, c), 1000);

  // Finished in 3-star time: base + base x 3 / 10.
  finish(1, 1, 10);
  // An average of 10 s is under the 240 s limit, so 3 stars: 100 + 100 * 3 / 10 = 130.
  EXPECT_EQ(basic.getXp(basic.listOfPainting[0], false, c), 130);
  // Difficulty 5 is beyond the table: its last entry serves.
  finish(501, 501, 290);  // 2 stars on a 10 x 10 level
  // Position 500 gives 500 / 100 = difficulty 5, but the table has three entries, so 300 is used.
  // With 2 stars that makes 300 + 60 = 360.
  EXPECT_EQ(basic.getXp(basic.listOfPainting[500], false, c), 300 + 300 * 2 / 10);

  host.record(PAINTING_GROUP::FRESCO_PAINTING).SetLevelTime(0, 700);
  host.record(PAINTING_GROUP::FRESCO_PAINTING).SetLevelTime(1, 700);
  // An average of 700 s is worth 1 star: 70 + 7 = 77.
  EXPECT_EQ(fresco.getXp(fresco.listOfPainting[0], false, c), 70 + 70 * 1 / 10);
}

TEST_F(PaintingsTest, FinishingAGalleryGivesTheGalleryChest) {
  finish(1, 20);
  // Positions 0 to 18 leave one painting of the gallery open, so no chest may appear yet.
  for (int p = 0; p < 19; ++p) basicRecord().SetDonePainting(p, true);
  EXPECT_TRUE(host.chests.empty());
  basicRecord().SetDonePainting(19, true);
  ASSERT_EQ(host.chests.size(), 1u);
  EXPECT_EQ(host.chests[0].kind, 0);
  EXPECT_EQ(host.chests[0].quantity, 1);
  EXPECT_EQ(host.chests[0].title, "gallery_finished");  // no text database: the key
  // Achievements advance by one per painting, not per gallery, so both stand at 20 after a single
  // gallery.
  EXPECT_EQ(host.achievements[static_cast<int>(ACHIEVEMENTS::YOUNG_TALENT)], 20);
  EXPECT_EQ(host.achievements[static_cast<int>(ACHIEVEMENTS::GREAT_ARTIST)], 20);
}

TEST_F(PaintingsTest, LastGalleryOfADifficultyGivesOnlyTheDifficultyChest) {
  // Galleries 1-4 of difficulty 1 first, then gallery 5 last.
  for (int p = 100; p < 180; ++p) basicRecord().SetDonePainting(p, true);
  // Drops the chests of the first four galleries, so that the check below sees just what the last
  // gallery raises.
  host.chests.clear();
  // Position 199 completes its gallery and its difficulty at the same moment. The larger chest,
  // kind 1, replaces the gallery chest instead of joining it.
  for (int p = 180; p < 200; ++p) basicRecord().SetDonePainting(p, true);
  ASSERT_EQ(host.chests.size(), 1u);
  EXPECT_EQ(host.chests[0].kind, 1);
  EXPECT_EQ(host.chests[0].title, "difficulty_finished");
}

// A chest belongs to the change of a flag from false to true. Setting a flag that is already true
// must do nothing, otherwise replaying the last painting of a gallery would pay again each time.
TEST_F(PaintingsTest, DoneOnceFlagRaisesNoSecondChest) {
  for (int p = 0; p < 20; ++p) basicRecord().SetDonePainting(p, true);
  ASSERT_EQ(host.chests.size(), 1u);
  basicRecord().SetDonePainting(19, true);
  // Restarting clears the times but keeps the flag, so winning again gives nothing.
  basicRecord().ReinitLevel(19);
  EXPECT_FALSE(basic.IsPaintingFinished(basic.listOfPainting[19]));
  basicRecord().SetDonePainting(19, true);
  EXPECT_EQ(host.chests.size(), 1u);
}

TEST_F(PaintingsTest, LegacyImportSetsFlagsWithoutEvents) {
  // The third argument marks an import: the flag is stored but no chest or feed follows. The
  // gallery still reads as complete although no time was recorded.
  for (int p = 0; p < 20; ++p) basicRecord().SetDonePainting(p, true, true);
  EXPECT_TRUE(host.chests.empty());
  EXPECT_TRUE(host.feeds.empty());
  EXPECT_TRUE(basic.isAllPaintingFinishedForThisGallery(0, 1));
}

// Completion is rewarded differently by group: a fresco or a weekly painting earns a chest by
// itself, a year painting only together with the other 51 of its year.
TEST_F(PaintingsTest, FrescoYearAndWeeklyChests) {
  PaintingsSO fresco, years, weekly;
  fresco.paintingGroup = PAINTING_GROUP::FRESCO_PAINTING;
  years.paintingGroup = PAINTING_GROUP::YEARS_PAINTING;
  years.numberOfPaintingPerGallery = 52;
  years.numberOfDifficulties = 1;
  years.numberOfGalleries = 2;
  // Nine levels per painting with consecutive level ids: painting 1 starts at level 1, painting 2
  // at 9 * 1 + 1 = 10.
  for (int id = 1; id <= 104; ++id) years.listOfPainting.push_back(makePainting(id, 9, 15, 10, 9 * (id - 1) + 1));
  weekly.paintingGroup = PAINTING_GROUP::DORVEL_PAINTING;
  host.device[1] = &years;
  host.device[2] = &fresco;
  host.device[3] = &weekly;
  host.record(PAINTING_GROUP::FRESCO_PAINTING).Init(40, 6);
  host.record(PAINTING_GROUP::YEARS_PAINTING).Init(years.GetNumberOfLevel(), 104);
  host.record(PAINTING_GROUP::DORVEL_PAINTING).Init(9, 1);

  // The shown catalogue is switched before each group is marked, so that it matches the record
  // being written. Neither fresco nor weekly lists a painting here, and their chests still come.
  host.shown = &fresco;
  host.record(PAINTING_GROUP::FRESCO_PAINTING).SetDonePainting(0, true);
  ASSERT_EQ(host.chests.size(), 1u);
  EXPECT_EQ(host.chests.back().title, "fresco_finished");
  EXPECT_EQ(host.achievements[static_cast<int>(ACHIEVEMENTS::FRESCOHOLIC)], 1);

  host.shown = &weekly;
  host.record(PAINTING_GROUP::DORVEL_PAINTING).SetDonePainting(0, true);
  ASSERT_EQ(host.chests.size(), 2u);
  EXPECT_EQ(host.chests.back().kind, 0);
  EXPECT_EQ(host.chests.back().title, "dorvel_over");

  // A year painting gives a chest only when it completes its year.
  host.shown = &years;
  PaintingSaveData& yearRecord = host.record(PAINTING_GROUP::YEARS_PAINTING);
  // Positions 52 to 102 are 51 of the 52 paintings of the second year, so the chest count stays at
  // 2 until position 103 is marked.
  for (int p = 52; p < 103; ++p) yearRecord.SetDonePainting(p, true);
  EXPECT_EQ(host.chests.size(), 2u);
  yearRecord.SetDonePainting(103, true);
  ASSERT_EQ(host.chests.size(), 3u);
  EXPECT_EQ(host.chests.back().kind, 1);
  EXPECT_EQ(host.chests.back().title, "year_finished");
}

// Index bases differ between these methods. The difficulty is 0-based except in
// GetNumberOfFinishedPaintingForThisDifficulty, and the gallery number is 1-based where it is
// passed with a difficulty.
TEST_F(PaintingsTest, CountsPerDifficultyAndGallery) {
  finish(21, 30, 100);  // ten paintings of gallery 2, difficulty 0: 3 stars each
  // Ids 21 to 30 are positions 20 to 29. The import form sets the flags without raising events.
  for (int p = 20; p < 30; ++p) basicRecord().SetDonePainting(p, true, true);
  // Brings the totals up to date before they are read: ten paintings at 3 stars give 30.
  basic.UpdatePaintingDoneAndStarsNumber();
  EXPECT_EQ(basic.NumberOfPaintingDone(), 10);
  EXPECT_EQ(basic.NumberOfStars(), 30);
  EXPECT_EQ(basic.GetNumberOfPaintingForThisDifficulty(0), 10);
  EXPECT_EQ(basic.GetNumberOfPaintingForThisDifficulty(1), 0);
  EXPECT_EQ(basic.GetNumberOfStarsForThisGroup(0), 30);
  EXPECT_EQ(basic.GetNumberOfFinishedPaintingForThisDifficulty(1), 10);  // 1-based
  EXPECT_EQ(basic.GetNumberOfFinishedPaintingForThisGallery(0, 2), 10);
  EXPECT_EQ(basic.GetNumberOfStarsForThisGallery(0, 2), 30);
  EXPECT_EQ(basic.GetAtLeastOneStarPaintingForThisGallery(0, 2), 10);
  // Ten of the twenty paintings are done, so the gallery is still open.
  EXPECT_FALSE(basic.isAllPaintingFinishedForThisGallery(0, 2));
}

// Two billion times two billion is far beyond a 32-bit int, whose maximum is 2147483647. Loops
// must not run over the claimed counts either, or the test would take far too long.
TEST_F(PaintingsTest, OutlandishCountsFromASaveDoNotOverflowOrStall) {
  basic.numberOfPaintingPerGallery = 2000000000;
  basic.numberOfDifficulties = 1;
  basic.numberOfGalleries = 2000000000;
  EXPECT_FALSE(basic.isAllPaintingFinishedForThisDifficulty(0));
  EXPECT_EQ(basic.GetNumberOfFinishedPaintingForThisDifficulty(2), 0);
  // The sign is what matters: a wrapped product could show up as a negative number.
  EXPECT_GE(basic.GetNumberOfStarsForThisGallery(3, 4), 0);
}

// Growing a record pads times with -1 and flags with false while keeping what is there. A smaller
// catalogue must not cost the player any progress, so Reinit(1, 1) leaves five times and three
// flags.
TEST(PaintingSaveDataTest, ReinitPadsAndNeverShortens) {
  PaintingSaveData data;
  data.Init(3, 2);
  EXPECT_EQ(data.timePerLevel, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(data.hasDonePainting, (std::vector<bool>{false, false}));
  data.SetLevelTime(1, 42);
  data.Reinit(5, 3);
  EXPECT_EQ(data.timePerLevel, (std::vector<int>{-1, 42, -1, -1, -1}));
  data.Reinit(1, 1);
  EXPECT_EQ(data.timePerLevel.size(), 5u);
  EXPECT_EQ(data.hasDonePainting.size(), 3u);
}

TEST(PaintingSaveDataTest, ClearsAndOutOfRangeWrites) {
  PaintingSaveData data;
  data.Init(2, 1);
  data.SetLevelTime(0, 5);
  // The flag is written straight into the vector, since this test has no fixture host to receive
  // events.
  data.hasDonePainting[0] = true;
  // ClearEverything resets the times but keeps the done-once flags; Clear resets the flags as
  // well.
  data.ClearEverything();
  EXPECT_EQ(data.GetLevelTime(0), -1);
  EXPECT_TRUE(data.HasDonePaintingOnce(0));
  data.Clear();
  EXPECT_FALSE(data.HasDonePaintingOnce(0));

  // The capture has to exist before the bad writes, because their only visible effect is the log
  // text.
  engine::LogCapture log;
  data.SetLevelTime(2, 7);
  data.SetLevelTime(-1, 7);
  // The message gives the index and the size. Index 2 of 2 is the first one past the end; the
  // write is dropped and reading it answers -1.
  EXPECT_TRUE(log.contains("Index trop grand 2 / 2"));
  EXPECT_TRUE(log.contains("Index trop petit -1 / 2"));
  EXPECT_EQ(data.GetLevelTime(2), -1);
}

}  // namespace
