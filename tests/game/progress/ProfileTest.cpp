// Profile rules: experience caps and level-up chests, coins, refunds, food, unlock tests, the
// suspended level and the weekly week change.
#include <cmath>

#include "game/progress/ProgressHooks.h"
#include "game/services/ServiceHooks.h"
#include "tests/game/progress/ProgressFixture.h"

using namespace game;
using namespace gridora_test;

namespace {

// Records what the profile asked of the screens.
struct RecordingHooks : ProgressHooks {
  // Chest index and title of each popup asked for. Chests given without a popup show up only in
  // chestOwned.
  std::vector<std::pair<int, std::string>> popups;
  int headerRefreshes = 0;
  std::vector<int> imports;
  bool showWonChest(int k, const std::string& t) override {
    popups.emplace_back(k, t);
    return true;
  }
  void refreshHeader(bool) override { ++headerRefreshes; }
  void importDorvelLevels(int w) override { imports.push_back(w); }
};

class ProfileTest : public ProgressTest {
 protected:
  // The recorder is registered before start(), so requests made while the profile is being set up
  // reach it too.
  void SetUp() override {
    ProgressTest::SetUp();
    ProgressHooks::set(&hooks);
    start();
  }
  // The recorder is a member of the test object, so the global pointer to it must be cleared
  // before that object is destroyed.
  void TearDown() override {
    ProgressHooks::set(nullptr);
    ProgressTest::TearDown();
  }
  RecordingHooks hooks;
};

// A cap is the total experience at which a level ends, so a level's minimum is the cap of the
// level before. Levels below 1 have cap 0. For level 6, 7 to the power 0.8 is about 4.743, which
// gives 2371 + 4500 = 6871 after truncation.
TEST_F(ProfileTest, ExperienceCaps) {
  PlayerInfo& p = profile();
  EXPECT_EQ(p.getXPcapForLevel(0), 0);
  EXPECT_EQ(p.getXPcapForLevel(-3), 0);
  EXPECT_EQ(p.getXPcapForLevel(1), 500);
  EXPECT_EQ(p.getXPcapForLevel(5), 4500);
  // Level 6 adds one term, b = 7, in single precision.
  EXPECT_EQ(p.getXPcapForLevel(6), static_cast<int>(500.0f * std::pow(7.0f, 0.8f) + 4500.0f));
  // From level 999 on the curve is a straight line: each further level costs the same 125493, so
  // two levels cost exactly twice that.
  EXPECT_EQ(p.getXPcapForLevel(1000) - p.getXPcapForLevel(999), 125493);
  EXPECT_EQ(p.getXPcapForLevel(1002) - p.getXPcapForLevel(1000), 2 * 125493);
  // The caps must rise strictly, or some level would have no experience range of its own.
  for (int level = 1; level < 999; ++level) ASSERT_LT(p.getXPcapForLevel(level), p.getXPcapForLevel(level + 1)) << level;
  EXPECT_EQ(p.getMinXpForLevel(3), p.getXPcapForLevel(2));
  EXPECT_EQ(p.getMaxXpForLevel(3), p.getXPcapForLevel(3));
}

// The comparison is strict: a total of 500 equals the cap of level 1 and stays there, and 501
// passes it.
TEST_F(ProfileTest, ReachingTheCapExactlyDoesNotLevelUp) {
  PlayerInfo& p = profile();
  p.addSardines(500);
  EXPECT_EQ(p.level, 1);
  EXPECT_TRUE(hooks.popups.empty());
  p.addSardines(1);
  EXPECT_EQ(p.level, 2);
}

TEST_F(ProfileTest, LevelTwoAlwaysGivesTheBetterChestWithTitle) {
  PlayerInfo& p = profile();
  p.addSardines(501);
  ASSERT_EQ(hooks.popups.size(), 1u);
  EXPECT_EQ(hooks.popups[0].first, 1);
  EXPECT_EQ(hooks.popups[0].second, "first_new_level");  // no text database in this fixture: the key
  EXPECT_EQ(p.chestOwned[1], 1);
}

// The chest kind depends on the level reached, not on those passed: going from 1 to 4 skips level
// 2 and its guaranteed better chest. Three levels gained give three chests but only one popup.
TEST_F(ProfileTest, JumpingLevelsGivesOneTitledChestAndUntitledOnesForTheRest) {
  PlayerInfo& p = profile();
  p.addSardines(2101);  // level 1 -> 4
  EXPECT_EQ(p.level, 4);
  ASSERT_EQ(hooks.popups.size(), 1u);
  EXPECT_EQ(hooks.popups[0].first, 0);
  EXPECT_EQ(p.chestOwned[0], 3);  // the titled one and two for the skipped levels
  EXPECT_EQ(p.chestOwned[1], 0);

  // Returning the low bound makes the rare draw succeed. The total is then 2101 + 1100 = 3201, one
  // level further, and the single chest is the better kind.
  PlayerInfo::randomRange = [](int lo, int) { return lo; };  // the one-in-a-hundred draw
  p.addSardines(1100);
  EXPECT_EQ(p.level, 5);
  EXPECT_EQ(p.chestOwned[1], 1);
}

TEST_F(ProfileTest, BackupFromLevelSixteenOnEverySardineGain) {
  PlayerInfo& p = profile();
  p.addSardines(p.getXPcapForLevel(15) + 1);
  EXPECT_EQ(p.level, 16);
  // The backup is looked for only after the end of the frame, so the test has to run that step by
  // hand.
  save->endOfFrame();
  EXPECT_TRUE(fileExists("BackUp.txt"));
  // With the file removed, its return proves that a gain of one sardine, which does not change the
  // level, asks for a backup again.
  std::filesystem::remove(dir / "BackUp.txt");
  p.addSardines(1);
  save->endOfFrame();
  EXPECT_TRUE(fileExists("BackUp.txt"));
}

TEST_F(ProfileTest, BuyAndRefunds) {
  PlayerInfo& p = profile();
  p.coins = 120;
  // A refused purchase leaves the balance untouched, while a price equal to the balance is
  // accepted and empties it.
  EXPECT_FALSE(p.Buy(121));
  EXPECT_EQ(p.coins, 120);
  EXPECT_TRUE(p.CanBuy(120));
  EXPECT_TRUE(p.Buy(120));
  EXPECT_EQ(p.coins, 0);
  EXPECT_EQ(p.getPriceWIthRefund(105), 105);
  p.disableAds();
  // Once adverts are disabled prices drop. The results fit a tenth off with the reduction cut to
  // whole coins: 105 loses 10, not 10.5, and 9 loses nothing.
  EXPECT_EQ(p.getPriceWIthRefund(105), 95);
  EXPECT_EQ(p.getPriceWIthRefund(9), 9);
  EXPECT_FALSE(p.shouldDisplayAds());
}

TEST_F(ProfileTest, CoinsEarnedFollowOnlyAPositiveBalance) {
  PlayerInfo& p = profile();
  p.AddCoins(300);
  EXPECT_EQ(p.coinsEarnedSinceBegining, 300);
  p.AddCoins(-100);  // a payment that leaves a positive balance lowers the total
  EXPECT_EQ(p.coinsEarnedSinceBegining, 200);
  // This payment takes the balance from 200 to exactly 0, which is not positive, so the running
  // total stays at 200.
  p.AddCoins(-200);
  EXPECT_EQ(p.coins, 0);
  EXPECT_EQ(p.coinsEarnedSinceBegining, 200);
  // The achievement keeps the highest total it was given, 300, although the total itself fell
  // afterwards.
  EXPECT_EQ(p.achievementsArray[static_cast<int>(ACHIEVEMENTS::BANKER)].currentValue, 300);
  EXPECT_EQ(hooks.headerRefreshes, 3);
}

// A negative quantity stands for feeding: it lowers the stock, here from 3 to 2, and raises the
// eaten count by the same step.
TEST_F(ProfileTest, FoodEatenCountsOnlyNegativeQuantities) {
  PlayerInfo& p = profile();
  p.AddFood(2, 3);
  EXPECT_EQ(p.eatenFish, 0);
  p.AddFood(2, -1);
  EXPECT_EQ(p.eatenFish, 1);
  EXPECT_EQ(p.getFoodQty(2), 2);
  p.AddFood(9, 1);  // outside the array: refused
  EXPECT_EQ(p.getFoodQty(9), 0);
}

TEST_F(ProfileTest, UnlockRules) {
  PlayerInfo& p = profile();
  auto item = [](ITEM_TYPE t, const char* name, int id, int price, RARITY r) {
    CommonItemClass i;
    i.type = t;
    i.name = name;
    i.id = id;
    i.price = price;
    i.rarity = r;
    return i;
  };
  // A price of 0 is enough to unlock this cat whatever its rarity. The dummy cat below stays
  // locked despite a price of 0 and the OWNED rarity.
  const CommonItemClass freeCat = item(ITEM_TYPE::Cats, "calico", 6, 0, RARITY::RARE);
  EXPECT_TRUE(p.IsTheItemUnlocked(&freeCat));
  const CommonItemClass dummy = item(ITEM_TYPE::Cats, "dummy_cat", 0, 0, RARITY::OWNED);
  EXPECT_FALSE(p.IsTheItemUnlocked(&dummy));
  const CommonItemClass hat = item(ITEM_TYPE::Hats, "top_hat", 7, 700, RARITY::RARE);
  EXPECT_FALSE(p.IsTheItemUnlocked(&hat));
  p.Unlock(hat);
  EXPECT_TRUE(p.IsTheItemUnlocked(&hat));
  const CommonItemClass owned = item(ITEM_TYPE::Glasses, "empty", 0, 0, RARITY::OWNED);
  EXPECT_TRUE(p.IsTheItemUnlocked(&owned));
  // The two crowns differ only in id and in the case of the word premium in their names. Disabling
  // adverts opens the lower-case one alone, so the name test is case-sensitive.
  const CommonItemClass premium = item(ITEM_TYPE::Hats, "crown_premium", 14, 3000, RARITY::LEGENDARY);
  const CommonItemClass capital = item(ITEM_TYPE::Hats, "Premium_crown", 15, 3000, RARITY::LEGENDARY);
  EXPECT_FALSE(p.IsTheItemUnlocked(&premium));
  p.disableAds();
  EXPECT_TRUE(p.IsTheItemUnlocked(&premium));
  EXPECT_FALSE(p.IsTheItemUnlocked(&capital));
  EXPECT_FALSE(p.IsTheItemUnlocked(nullptr));
  // Food stays locked even with the OWNED rarity, which did unlock the glasses above.
  const CommonItemClass food = item(ITEM_TYPE::Food, "food_sardine", 1, 30, RARITY::OWNED);
  EXPECT_FALSE(p.IsTheItemUnlocked(&food));

  // Selection compares the item's id with the index stored for its type and does not ask whether
  // it is unlocked.
  p.hatCustoIndex = 7;
  EXPECT_TRUE(p.IsTheItemSelected(hat));
  p.themeIndex = 1;
  EXPECT_TRUE(p.IsTheItemSelected(food));  // other types compare with the theme index
  p.UnlockKatKit(12);
  EXPECT_TRUE(p.isKatKitUnlocked(12));
  EXPECT_FALSE(p.isKatKitUnlocked(999));
}

TEST_F(ProfileTest, ResetContinueLevelEndsBothRandomModes) {
  PlayerInfo& p = profile();
  // The background index is set first to show that setContinueLevel leaves it alone: it is still 4
  // afterwards, although the last argument is 5.
  p.continueLevelSaveData.continueLevelBackgroundIndex = 4;
  p.setContinueLevel(12, 3, "0123", 40, PAINTING_GROUP::FRESCO_PAINTING, 5);
  EXPECT_TRUE(p.continueLevelSaveData.HasAContinueLevel());
  EXPECT_EQ(p.continueLevelSaveData.continueLevelBackgroundIndex, 4);
  // Both flags are raised by hand, because resetting the suspended level must also end a random
  // run. An id of -1 means that nothing is suspended.
  p.isRandom = p.isRandomPro = true;
  p.resetContinueLevel();
  EXPECT_FALSE(p.continueLevelSaveData.HasAContinueLevel());
  EXPECT_EQ(p.continueLevelSaveData.continueLevelId, -1);
  EXPECT_FALSE(p.isRandom);
  EXPECT_FALSE(p.isRandomPro);
}

TEST_F(ProfileTest, WeekChange) {
  PlayerInfo& p = profile();
  local().currentDorvelWeek = 7;
  local().currentDorvelWeekDownloaded = 7;
  p.paintingsData[3].Reinit(9, 1);
  p.paintingsData[3].SetLevelTime(0, 30);
  p.setContinueLevel(1, 1, "99", 3, PAINTING_GROUP::DORVEL_PAINTING, 0);

  // Week 0 asks for no import, but the old week 7 still moves to previousWeek.
  p.setCurrentWeek(0);  // imports nothing, still switches
  EXPECT_TRUE(hooks.imports.empty());
  EXPECT_EQ(local().currentDorvelWeek, 0);
  EXPECT_EQ(p.previousWeek, 7);
  // The painting in hand keeps its progress until a new one is installed.
  EXPECT_EQ(p.paintingsData[3].GetLevelTime(0), 30);
  EXPECT_TRUE(p.continueLevelSaveData.HasAContinueLevel());
  // Dropping the suspended weekly level is a step of its own. The week change leaves it in place,
  // so it has to be called separately.
  p.dropWeeklyContinueLevel();
  EXPECT_FALSE(p.continueLevelSaveData.HasAContinueLevel());

  p.setCurrentWeek(8);
  EXPECT_EQ(hooks.imports, std::vector<int>{8});
  EXPECT_EQ(p.previousWeek, 0);
  EXPECT_EQ(p.getCurrentWeek(), 8);
  // The test never calls Save() itself, so the file comes from the profile's own week handling.
  EXPECT_TRUE(fileExists("SavedGridora.txt"));
}

TEST_F(ProfileTest, TutorialTextsAndOneShotTips) {
  PlayerInfo& p = profile();
  p.tutoState = 1;
  // The text belongs to the state before the increment, so state 1 gives tuto1 and leaves 2.
  EXPECT_EQ(p.getTutorialStateStringAndIncrement(), "tuto1");
  EXPECT_EQ(p.tutoState, 2);
  // Asking uses the tip up: the first call answers true and marks it as shown, so the next answers
  // false.
  EXPECT_TRUE(p.mustShowTutoHelp());
  EXPECT_FALSE(p.mustShowTutoHelp());
  EXPECT_TRUE(p.mustShowFacebookTip());
  EXPECT_EQ(settings->getInt("hasShownFacebookTip"), 1);
  EXPECT_EQ(p.getAllTutorialString(), (std::vector<std::string>{"tuto1", "tuto2", "tuto3"}));
}

TEST_F(ProfileTest, FreshDeviceInfo) {
  LocalInfo fresh;
  EXPECT_TRUE(fresh.soundOn);
  EXPECT_TRUE(fresh.musicOn);
  EXPECT_EQ(fresh.infoDisplayed, "no_msg");
  // These compare pointers, so a new device record shares the catalogue's default objects and does
  // not copy them.
  EXPECT_EQ(fresh.basicPaintingSo, catalogue->defaultBasicPaintingSO);
  EXPECT_EQ(fresh.dorvelPaintingSo, catalogue->defaultDorvelPaintingSO);
  // The setter takes effect at once on the platform's frame rate, 30 with the saver on and 60 with
  // it off.
  fresh.setBatterySaverOn(true);
  EXPECT_EQ(GameServices::platform().targetFrameRate, 30);
  fresh.setBatterySaverOn(false);
  EXPECT_EQ(GameServices::platform().targetFrameRate, 60);
}

TEST_F(ProfileTest, AchievementsKeepTheBestValueCappedAtTheThreshold) {
  AchievementManager& a = AchievementManager::Instance();
  // The true flag marks a light feed. Banker is entry 14 with a threshold of 1000, so 100 does not
  // replace 400, and 5000 is stored as 1000.
  a.checkAndReplaceAchievement(ACHIEVEMENTS::BANKER, 400, true);
  a.checkAndReplaceAchievement(ACHIEVEMENTS::BANKER, 100, true);
  EXPECT_EQ(profile().achievementsArray[14].currentValue, 400);
  a.checkAndReplaceAchievement(ACHIEVEMENTS::BANKER, 5000, true);
  EXPECT_EQ(profile().achievementsArray[14].currentValue, 1000);
  EXPECT_TRUE(profile().achievementsArray[14].isAchieved());
  EXPECT_FALSE(fileExists("SavedGridora.txt"));  // light feeds do not save
  // Without the flag the same call writes the save file. The check just above depends on start()
  // not having written one already.
  a.checkAndReplaceAchievement(ACHIEVEMENTS::PERFECT, 1);
  EXPECT_TRUE(fileExists("SavedGridora.txt"));
}

}  // namespace
