// The feeding rule of every achievement at its packed threshold, reports to the social service
// and analytics, light feeds, gifts opened once, and records missing from older saves.
#include <gtest/gtest.h>

#include <fstream>

#include "game/catalogue/ItemRecords.h"
#include "game/progress/AchievementRules.h"
#include "game/services/LocalSocialService.h"
#include "tests/game/achievements/AchievementsFixture.h"

namespace achievetest {
namespace {

using game::ACHIEVEMENTS;

// The thresholds the packed constants asset gives (assets/data/constants.json).
struct Threshold {
  ACHIEVEMENTS id;
  int threshold;
};
// Written out here and not read from the catalogue, so the check on thresholdValue below notices
// when a packed number changes.
constexpr Threshold PACKED[] = {
    {ACHIEVEMENTS::PERFECT, 3},          {ACHIEVEMENTS::YOUNG_TALENT, 20},    {ACHIEVEMENTS::CONFIRMED_ARTIST, 100},
    {ACHIEVEMENTS::GREAT_ARTIST, 700},   {ACHIEVEMENTS::MASTER, 2100},        {ACHIEVEMENTS::SPEED_PAINTING, 1},
    {ACHIEVEMENTS::IMPLACABLE_LOGIC, 1}, {ACHIEVEMENTS::SEE_YOU_DORVEL, 1},   {ACHIEVEMENTS::ADDICTED, 10},
    {ACHIEVEMENTS::SARDINOVORE, 100000}, {ACHIEVEMENTS::GOLD_MINER, 10},      {ACHIEVEMENTS::FASHION_VICTIM, 1},
    {ACHIEVEMENTS::FRESCOHOLIC, 1},      {ACHIEVEMENTS::YUMMY, 50},           {ACHIEVEMENTS::BANKER, 20000},
    {ACHIEVEMENTS::TOP_HUNDRED, 1},      {ACHIEVEMENTS::IMPRESSIVE, 50},      {ACHIEVEMENTS::CHAPARDEUR, 100},
};

// Feeds each achievement just below and then above its threshold. For PERFECT, with threshold 3,
// the value 2 leaves it open and sends nothing, while 10 completes it and is stored as 3.
TEST_F(AchievementsTest, EveryAchievementCompletesExactlyAtItsPackedThreshold) {
  ASSERT_EQ(profile().achievementsArray.size(), 18u);
  for (const Threshold& row : PACKED) {
    SCOPED_TRACE(std::string(game::achievementName(row.id)));
    game::Achievements& r = record(row.id);
    EXPECT_EQ(r.thresholdValue, row.threshold);
    // Cleared for each row, so the counts of one below belong to this achievement alone.
    analytics.earned.clear();
    social.reports.clear();

    // With a threshold of 1 the value below it would be 0, which is no progress, so that step is
    // left out.
    if (row.threshold > 1) {
      manager().checkAndReplaceAchievement(row.id, row.threshold - 1);
      EXPECT_FALSE(r.isAchieved());
      EXPECT_TRUE(analytics.earned.empty());
      EXPECT_TRUE(social.reports.empty());
    }
    manager().checkAndReplaceAchievement(row.id, row.threshold + 7);
    EXPECT_TRUE(r.isAchieved());
    EXPECT_EQ(r.currentValue, row.threshold) << "a value above the threshold is stored as the threshold";
    ASSERT_EQ(analytics.earned.size(), 1u);
    // Analytics receives the numeric id as text together with the name, while the social service
    // gets the name and a percentage.
    EXPECT_EQ(analytics.earned[0].first, std::to_string(static_cast<int>(row.id)));
    EXPECT_EQ(analytics.earned[0].second, game::achievementName(row.id));
    ASSERT_EQ(social.reports.size(), 1u);
    EXPECT_EQ(social.reports[0].first, game::achievementName(row.id));
    EXPECT_GE(social.reports[0].second, 100.0);
  }
}

TEST_F(AchievementsTest, ProfileOperationsFeedTheirAchievements) {
  game::PlayerInfo& p = profile();
  p.AddCoins(20000);
  EXPECT_TRUE(record(ACHIEVEMENTS::BANKER).isAchieved());

  // One sardine short of the 100000 threshold, so the next call shows that single additions are
  // summed up exactly.
  p.addSardines(99999);
  EXPECT_EQ(record(ACHIEVEMENTS::SARDINOVORE).currentValue, 99999);
  EXPECT_FALSE(record(ACHIEVEMENTS::SARDINOVORE).isAchieved());
  p.addSardines(1);
  EXPECT_TRUE(record(ACHIEVEMENTS::SARDINOVORE).isAchieved());

  // Only food taken away counts for YUMMY: adding 100 feeds nothing, removing 49 gives 49, and
  // removing one more reaches the threshold of 50.
  p.AddFood(0, 100);
  p.AddFood(0, -49);
  EXPECT_EQ(record(ACHIEVEMENTS::YUMMY).currentValue, 49);
  p.AddFood(0, -1);
  EXPECT_TRUE(record(ACHIEVEMENTS::YUMMY).isAchieved());
}

// The threshold is 10. After 6, a value of 2 changes nothing. Once 10 is reached, a later 3 does
// not lower the record, but it does send a second report to both services.
TEST_F(AchievementsTest, LowerValuesKeepTheBestButAnAchievedOneIsReportedAgain) {
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::GOLD_MINER, 6);
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::GOLD_MINER, 2);
  EXPECT_EQ(record(ACHIEVEMENTS::GOLD_MINER).currentValue, 6);
  EXPECT_TRUE(analytics.earned.empty());

  manager().checkAndReplaceAchievement(ACHIEVEMENTS::GOLD_MINER, 10);
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::GOLD_MINER, 3);
  EXPECT_EQ(record(ACHIEVEMENTS::GOLD_MINER).currentValue, 10);
  EXPECT_EQ(analytics.earned.size(), 2u);
  EXPECT_EQ(social.reports.size(), 2u);
}

TEST_F(AchievementsTest, SocialReportsNeedASignedInPlayerAndAnIdentifier) {
  social.signedIn = false;
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::PERFECT, 3);
  EXPECT_TRUE(social.reports.empty());

  social.signedIn = true;
  // GOLD_MINER's id lies beyond the shortened list, so the manager has to cope with an id that has
  // no entry at all, not only with an empty one.
  manager().achievements_googleplaygames_id.resize(5);  // identifiers for ids 0..4 only
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::GOLD_MINER, 10);
  // Here the entry exists but is empty, which must also keep the report from being sent.
  manager().achievements_googleplaygames_id[0].clear();
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::PERFECT, 3);
  EXPECT_TRUE(social.reports.empty());

  social.throws = true;
  // The identifier is put back so that the call gets as far as the service, which now throws.
  // PERFECT is already achieved by then, and an achieved record is reported again on each feed.
  manager().achievements_googleplaygames_id[0] = "PERFECT";
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::PERFECT, 3);
  EXPECT_TRUE(record(ACHIEVEMENTS::PERFECT).isAchieved()) << "a failing service leaves the progress alone";
}

// The inner block ends the first service before a second one opens the same folder, so whatever
// the second one knows must have come from the file.
TEST_F(AchievementsTest, TheLocalSocialServiceUnlocksEachAchievementOnceAndKeepsIt) {
  {
    game::LocalSocialService local(dir);
    game::GameServices::setSocial(&local);
    // Three completed reports, and one more from ReportAllAchievement, still count as one
    // announced unlock.
    for (int i = 0; i < 3; ++i) manager().checkAndReplaceAchievement(ACHIEVEMENTS::PERFECT, 3);
    // 4 of 10 is partial progress, which is reported at most as a percentage and must not unlock
    // anything.
    manager().checkAndReplaceAchievement(ACHIEVEMENTS::GOLD_MINER, 4);
    manager().ReportAllAchievement();
    EXPECT_EQ(local.announcedUnlocks(), 1);
    EXPECT_TRUE(local.isUnlocked("PERFECT"));
    EXPECT_FALSE(local.isUnlocked("GOLD_MINER"));
    local.reportSardineScore(1200);
    // The lower score comes second, so a service that kept the last score and not the best would
    // fail below.
    local.reportSardineScore(800);
    // The fixture's service is put back before the local one is destroyed at the end of the block.
    game::GameServices::setSocial(&social);
  }
  game::LocalSocialService reopened(dir);
  EXPECT_TRUE(reopened.isUnlocked("PERFECT"));
  EXPECT_EQ(reopened.bestSardineScore(), 1200);
  // The unlock was read from the file, so completing it again is no news and the new object's
  // count stays at 0.
  reopened.reportAchievementProgress("PERFECT", 100.0);
  EXPECT_EQ(reopened.announcedUnlocks(), 0);
}

TEST_F(AchievementsTest, ADamagedLocalSocialFileStartsEmpty) {
  // The second text starts with a valid score line, yet one bad line discards the whole file: the
  // score must be 0 and not 12.
  for (const char* text : {"garbage\n", "score 12\nbad id!\n", "score -5\n"}) {
    std::ofstream(dir / game::LocalSocialService::FILE_NAME, std::ios::binary | std::ios::trunc) << text;
    game::LocalSocialService local(dir);
    EXPECT_TRUE(local.unlocked().empty()) << text;
    EXPECT_EQ(local.bestSardineScore(), 0) << text;
  }
}

TEST_F(AchievementsTest, ALightFeedIsKeptOnlyByTheNextSave) {
  // The third argument asks for a light feed: the record in memory changes, but the profile is not
  // written.
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::CHAPARDEUR, 40, true);
  EXPECT_EQ(record(ACHIEVEMENTS::CHAPARDEUR).currentValue, 40);
  start();
  EXPECT_EQ(record(ACHIEVEMENTS::CHAPARDEUR).currentValue, 0) << "a light feed does not save";

  manager().checkAndReplaceAchievement(ACHIEVEMENTS::CHAPARDEUR, 40, true);
  // An ordinary feed of another achievement saves the whole profile, and the earlier light value
  // is stored along with it.
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::YUMMY, 5);
  start();
  EXPECT_EQ(record(ACHIEVEMENTS::CHAPARDEUR).currentValue, 40);
  EXPECT_EQ(record(ACHIEVEMENTS::YUMMY).currentValue, 5);
}

// Walks through the gift's states: refused before the achievement is complete, granted once, then
// refused again, also after the profile has been loaded anew.
TEST_F(AchievementsTest, AGiftWithARewardItemGrantsTheItemOnce) {
  const game::CommonItemClass* hat = manager().GetRewardItem(ACHIEVEMENTS::PERFECT);
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->name, "party_hat");
  EXPECT_EQ(hat->type, game::ITEM_TYPE::Hats);
  EXPECT_FALSE(profile().IsTheItemUnlocked(hat));

  EXPECT_EQ(manager().openGift(0).kind, game::AchievementGift::Kind::None) << "not achieved yet";
  // A refused attempt must not set the flag, or the gift would be lost before it was earned.
  EXPECT_FALSE(record(ACHIEVEMENTS::PERFECT).giftWasOpened);

  manager().checkAndReplaceAchievement(ACHIEVEMENTS::PERFECT, 3);
  const game::AchievementGift gift = manager().openGift(0);
  EXPECT_EQ(gift.kind, game::AchievementGift::Kind::Item);
  EXPECT_EQ(gift.itemName, "party_hat");
  EXPECT_TRUE(profile().IsTheItemUnlocked(hat));
  EXPECT_EQ(manager().openGift(0).kind, game::AchievementGift::Kind::None) << "a gift opens once";

  start();
  EXPECT_TRUE(record(ACHIEVEMENTS::PERFECT).giftWasOpened) << "the opened flag is saved";
  // The item is looked up again after the restart, so the check does not rely on the pointer
  // obtained before it.
  EXPECT_TRUE(profile().IsTheItemUnlocked(manager().GetRewardItem(ACHIEVEMENTS::PERFECT)));
  EXPECT_EQ(manager().openGift(0).kind, game::AchievementGift::Kind::None);
}

TEST_F(AchievementsTest, AGiftWithoutARewardItemGivesOneChestOfKindZeroOnce) {
  ASSERT_EQ(manager().GetRewardItem(ACHIEVEMENTS::SEE_YOU_DORVEL), nullptr);
  // Only the difference matters, so the test does not depend on how many chests a new profile
  // owns.
  const int before = profile().chestOwned.at(0);
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::SEE_YOU_DORVEL, 1);
  EXPECT_EQ(manager().openGift(7).kind, game::AchievementGift::Kind::Chest);
  EXPECT_EQ(manager().openGift(7).kind, game::AchievementGift::Kind::None);
  // Two openings raise the count by one, so the refused second call gave nothing.
  EXPECT_EQ(profile().chestOwned.at(0), before + 1);
}

// Both a wrong type and an unknown name make GetRewardItem return null, the same answer as for an
// achievement without a reward item, for which openGift gives a chest.
TEST_F(AchievementsTest, ARewardNamingAnItemOfAnotherTypeGivesAChest) {
  auto& rewards = catalogue->constantsDataSO.achievementRewards;
  for (auto& r : rewards)
    if (r.name == ACHIEVEMENTS::PERFECT) r.rewardType = game::ITEM_TYPE::Collars;  // party_hat is a hat
  EXPECT_EQ(manager().GetRewardItem(ACHIEVEMENTS::PERFECT), nullptr);
  // The type is correct again here, so the unknown name alone causes the null.
  for (auto& r : rewards)
    if (r.name == ACHIEVEMENTS::PERFECT) r = {ACHIEVEMENTS::PERFECT, game::ITEM_TYPE::Hats, "no_such_hat", 3};
  EXPECT_EQ(manager().GetRewardItem(ACHIEVEMENTS::PERFECT), nullptr);
}

TEST_F(AchievementsTest, EveryPackedRewardNamesAnItemOfItsType) {
  for (const game::AchievementReward& r : catalogue->constantsDataSO.achievementRewards) {
    // An empty name means that no item is meant, so there is nothing to look up.
    if (r.rewardName.empty()) continue;
    EXPECT_NE(manager().GetRewardItem(r.name), nullptr) << r.rewardName;
  }
}

// Cutting the list to ten records leaves ids 10 to 17 without one. Feeding one of them has to fill
// the list before the record is used.
TEST_F(AchievementsTest, ARecordListFromAnOlderSaveIsCompletedBeforeUse) {
  profile().achievementsArray.resize(10);
  record(ACHIEVEMENTS::PERFECT).currentValue = 2;
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::CHAPARDEUR, 12);
  ASSERT_EQ(profile().achievementsArray.size(), 18u);
  // A record's id equals its position in the list, and the appended records have to keep that.
  for (int id = 10; id < 18; ++id) EXPECT_EQ(profile().achievementsArray[static_cast<std::size_t>(id)].id, id);
  EXPECT_EQ(record(ACHIEVEMENTS::CHAPARDEUR).currentValue, 12);
  // The appended record takes its threshold from the packed constants, as a new profile does.
  EXPECT_EQ(record(ACHIEVEMENTS::CHAPARDEUR).thresholdValue, 100);
  EXPECT_EQ(record(ACHIEVEMENTS::PERFECT).currentValue, 2) << "stored records stay as they were";
}

TEST_F(AchievementsTest, TheTwoArgumentRecordTakesTheProfilesValues) {
  record(ACHIEVEMENTS::YUMMY).currentValue = 31;
  record(ACHIEVEMENTS::YUMMY).giftWasOpened = true;
  // The threshold comes from the argument, 80, while the value 31 and the opened gift are taken
  // from the profile's record with id 13.
  const game::Achievements copy(13, 80);
  EXPECT_EQ(copy, game::Achievements(13, 80, 31, true));
  // The profile has no record 42, so the value falls back to 0 and the gift to unopened.
  EXPECT_EQ(game::Achievements(42, 5), game::Achievements(42, 5, 0, false));
  // Setting a new threshold on a stored record must not cost the player the progress or the opened
  // flag.
  manager().initAchievement(13, 80);
  EXPECT_EQ(record(ACHIEVEMENTS::YUMMY), game::Achievements(13, 80, 31, true));
}

TEST_F(AchievementsTest, IncreasingAddsAndCapsAtTheThreshold) {
  manager().increaseAndCheckAchievement(ACHIEVEMENTS::YUMMY, 30);
  manager().increaseAndCheckAchievement(ACHIEVEMENTS::YUMMY, 30);
  // 30 + 30 would be 60, but the record stops at the threshold of 50.
  EXPECT_EQ(record(ACHIEVEMENTS::YUMMY).currentValue, 50);
  // Loading again shows that increasing saves the profile, unlike a light feed.
  start();
  EXPECT_EQ(record(ACHIEVEMENTS::YUMMY).currentValue, 50);
}

}  // namespace
}  // namespace achievetest
