// Rebuilding a profile from the older version's stored settings.
#include "tests/game/progress/ProgressFixture.h"

using namespace game;
using namespace gridora_test;

namespace {

class LegacyImportTest : public ProgressTest {};

// No key is written before start(), so these are the values a profile ends up with when the import
// finds nothing to read.
TEST_F(LegacyImportTest, WithoutSettingsTheProfileKeepsItsDefaults) {
  start();
  EXPECT_EQ(profile().sardines, 0);
  EXPECT_EQ(profile().magicPaintBrushNumber, 3);
  EXPECT_EQ(profile().tutoState, 1);
  EXPECT_TRUE(profile().autosaveOn);
  EXPECT_EQ(profile().catCustoIndex, 1);
  EXPECT_TRUE(profile().requestSend.empty());
}

// The old settings hold only a star count, so each count becomes a time just on the right side of
// a limit: one star gives 300 + 1 = 301, two give 300 - 1 = 299, three give 240 - 1 = 239. The
// keys must be set before start(), which runs the import.
TEST_F(LegacyImportTest, OldStarsBecomeTimesThatGiveThemBack) {
  settings->setInt("scoreLevels_5", 1);
  settings->setInt("scoreLevels_6", 2);
  settings->setInt("scoreLevels_7", 3);
  settings->setInt("scoreLevels_8", 4);
  start();
  const PaintingSaveData& basic = profile().paintingsData[0];
  PaintingsSO& so = *local().basicPaintingSo;
  // 10 x 10 levels: two-star time 300, three-star time 240.
  EXPECT_EQ(basic.GetLevelTime(5), 301);
  EXPECT_EQ(so.getStars(6), 1);
  EXPECT_EQ(basic.GetLevelTime(6), 299);
  EXPECT_EQ(so.getStars(7), 2);
  EXPECT_EQ(basic.GetLevelTime(7), 239);
  EXPECT_EQ(so.getStars(8), 3);
  EXPECT_EQ(basic.GetLevelTime(8), -1);  // more than three stars: done without a time
  // Done is recorded apart from the time, so painting 8 counts as done although its time is -1.
  // Painting 4 has no key and stays undone.
  for (int i = 5; i <= 8; ++i) EXPECT_TRUE(basic.HasDonePaintingOnce(i)) << i;
  EXPECT_FALSE(basic.HasDonePaintingOnce(4));
}

TEST_F(LegacyImportTest, YearStringFinishesWeekOneAndTwoLevelsOfWeekThree) {
  // Tokens are week_level, both counted from 1 and joined by dashes. The index is (week - 1) x 9 +
  // level - 1, so 3_8 gives 2 x 9 + 7 = 25 and 3_1 gives 18; their order in the string does not
  // matter.
  settings->setString("dorvelSeasonLevels_0", "1_1-1_2-1_3-1_4-1_5-1_6-1_7-1_8-1_9-3_8-3_1");
  // The key's suffix is the year counted from 0, and each year takes 52 x 9 = 468 entries. 52_9
  // therefore lands at 468 + 51 x 9 + 8 = 935. Week 0, week 53 and level 10 are out of range.
  settings->setString("dorvelSeasonLevels_1", "52_9-x-0_1-53_1-2_10-junk");
  start();
  const PaintingSaveData& years = profile().paintingsData[1];
  for (int k = 0; k < 9; ++k) EXPECT_EQ(years.GetLevelTime(k), 359) << k;  // three-star 15 x 10 time - 1
  EXPECT_TRUE(years.HasDonePaintingOnce(0));
  EXPECT_EQ(years.GetLevelTime(18), 359);  // week 3, level 1
  EXPECT_EQ(years.GetLevelTime(25), 359);  // week 3, level 8
  EXPECT_EQ(years.GetLevelTime(19), -1);
  EXPECT_FALSE(years.HasDonePaintingOnce(2));
  // Year 2, week 52, level 9; malformed and out-of-range tokens are skipped.
  EXPECT_EQ(years.GetLevelTime(468 + 467), 359);
  // Counting every set time over three years shows that no bad token landed on some other level: 9
  // for week 1, 2 for week 3 and 1 for year 2 make 12.
  int set = 0;
  for (int i = 0; i < 3 * 468; ++i) set += years.GetLevelTime(i) >= 0 ? 1 : 0;
  EXPECT_EQ(set, 12);
  // An empty string still gives a full year of entries, so the length does not depend on the
  // input.
  EXPECT_EQ(PlayerInfo::decodeYearString("").size(), 468u);
}

TEST_F(LegacyImportTest, WeeklyPaintingNeedsAllNineLevels) {
  for (int j = 0; j < 8; ++j) settings->setInt("dorvelLevelFinished_" + std::to_string(j), 1);
  settings->setInt("currentDorvelWeek", 33);
  start();
  EXPECT_EQ(local().currentDorvelWeek, 33);
  EXPECT_EQ(local().currentDorvelWeekDownloaded, 0);
  // The weekly painting is not downloaded yet: its times stay under every board's three-star time.
  EXPECT_EQ(profile().paintingsData[3].GetLevelTime(7), game::CatalogueConstants::TIME_FOR_5X5_3 - 1);
  EXPECT_FALSE(profile().paintingsData[3].HasDonePaintingOnce(0));

  settings->setInt("dorvelLevelFinished_8", 1);
  // Importing again on the live profile picks up the ninth flag, which completes the painting.
  profile().InitOldSave(*settings);
  EXPECT_TRUE(profile().paintingsData[3].HasDonePaintingOnce(0));
}

TEST_F(LegacyImportTest, ScalarsRequestsAndAchievements) {
  settings->setInt("sardines", 2500);
  settings->setInt("magicPaintBrushNumber", 9);
  settings->setInt("tutoState", 0x10005);   // low 16 bits
  settings->setInt("lastAdTimer", 0x1FFFF);  // low 16 bits, signed
  settings->setInt("autosave_on", 0);
  settings->setInt("hasShownTutoHelp", 1);
  settings->setInt("haveBoughtRemoveAds", 1);
  settings->setInt("hasGvReward", 1);
  settings->setInt("numberOfDorvelLevelCompleted", 4);
  settings->setInt("requestCount", 2);
  settings->setString("request_0", "alice");
  settings->setString("request_1", "bob");
  settings->setInt("achievementsValue_3", 42);
  settings->setInt("achievementsValue_12", 5);  // ids from 10 on are not imported
  start();
  const PlayerInfo& p = profile();
  EXPECT_EQ(p.sardines, 2500);
  EXPECT_TRUE(p.oldPlayer);
  EXPECT_EQ(p.magicPaintBrushNumber, 9);
  EXPECT_EQ(p.tutoState, 5);
  EXPECT_EQ(p.lastAdTimer, -1);
  EXPECT_FALSE(p.autosaveOn);
  EXPECT_TRUE(p.hasShownTutoHelp);
  EXPECT_TRUE(p.haveBoughtRemoveAds);
  EXPECT_TRUE(p.hasGivenRewardFromVersion201609);
  EXPECT_EQ(p.numberOfDorvelLevelCompleted, 4);
  EXPECT_EQ(p.requestSend, (std::vector<std::string>{"alice", "bob"}));
  EXPECT_EQ(p.achievementsArray[3].currentValue, 42);
  EXPECT_EQ(p.achievementsArray[12].currentValue, 0);
  EXPECT_EQ(p.achievementsArray[14].thresholdValue, 1000);
}

TEST_F(LegacyImportTest, ReimportResetsProgressButKeepsCoinsAndItems) {
  settings->setInt("scoreLevels_0", 3);
  start();
  PlayerInfo& p = profile();
  p.coins = 400;
  p.hatCustoOwned[4] = true;
  // Level 1 has no stored key, so the second import must clear this time, while level 0 gets its
  // 239 back from scoreLevels_0.
  p.paintingsData[0].SetLevelTime(1, 50);
  p.achievementsArray[5].currentValue = 1;
  p.InitOldSave(*settings);
  EXPECT_EQ(p.coins, 400);
  EXPECT_TRUE(p.hatCustoOwned[4]);
  EXPECT_EQ(p.paintingsData[0].GetLevelTime(1), -1);
  EXPECT_EQ(p.paintingsData[0].GetLevelTime(0), 239);
  EXPECT_EQ(p.achievementsArray[5].currentValue, 0);

  // The requests are written in the layout the import reads, a count and numbered keys. A separate
  // file keeps them apart from the imported settings.
  engine::StoredSettings out((dir / "out.json").string());
  p.requestSend = {"x"};
  p.setRequestSend(out);
  EXPECT_EQ(out.getInt("requestCount"), 1);
  EXPECT_EQ(out.getString("request_0"), "x");
}

}  // namespace
