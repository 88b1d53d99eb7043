// Which achievements a victory and a completed basic painting feed, the percentage an element
// shows, the pictures of the achievements table and the completion of short record lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/progress/AchievementRules.h"
#include "tests/game/achievements/AchievementsFixture.h"

namespace achievetest {
namespace {

using game::ACHIEVEMENTS;
using game::AchievementFeed;
using Feeds = std::vector<AchievementFeed>;

// Describes a plain win, to which a case adds only the facts it is about. The 2 stars set here are
// the value that PERFECT is fed in the expected lists.
game::VictoryFacts win(int pLines, int pColumns, int pSeconds) {
  game::VictoryFacts f;
  f.lines = pLines;
  f.columns = pColumns;
  f.seconds = pSeconds;
  f.stars = 2;
  return f;
}

// The pairs of cases sit on both sides of each limit: 15 lines and 10 columns count as large where
// 14 or 9 do not, and 60 seconds are fast enough where 61 are not.
TEST(AchievementRules, VictoryFeeds) {
  struct Case {
    const char* what;
    game::VictoryFacts facts;
    Feeds expected;
  };
  game::VictoryFacts timed = win(15, 10, 30);
  // A timed series suppresses even PERFECT and the large board feeds, although 15 x 10 in 30
  // seconds without an error would earn them all.
  timed.timedSeries = true;
  game::VictoryFacts withError = win(15, 10, 61);
  withError.anyError = true;
  game::VictoryFacts coins = win(5, 5, 10);
  coins.coinsCaught = 8;
  // One below the 8 coins caught, so the record is beaten and GOLD_MINER is fed 8. The copy below
  // raises it to 8, and an equal number feeds nothing.
  coins.coinsRecord = 7;
  game::VictoryFacts sameCoins = coins;
  sameCoins.coinsRecord = 8;
  game::VictoryFacts weekly = win(10, 10, 100);
  weekly.weeklyPaintingCompleted = true;
  // Counts the paintings before this one, so ADDICTED is fed 4 + 1 = 5.
  weekly.weeklyPaintingsBefore = 4;
  game::VictoryFacts timedCoins = timed;
  timedCoins.coinsCaught = 3;

  const Case cases[] = {
      {"small board", win(10, 10, 20), {{ACHIEVEMENTS::PERFECT, 2}}},
      {"large board in a minute, no error",
       win(15, 10, 60),
       {{ACHIEVEMENTS::PERFECT, 2}, {ACHIEVEMENTS::SPEED_PAINTING, 1}, {ACHIEVEMENTS::IMPLACABLE_LOGIC, 1}}},
      {"large board, 61 s", win(15, 10, 61), {{ACHIEVEMENTS::PERFECT, 2}, {ACHIEVEMENTS::IMPLACABLE_LOGIC, 1}}},
      {"large board with an error", withError, {{ACHIEVEMENTS::PERFECT, 2}}},
      {"14 lines are not enough", win(14, 10, 30), {{ACHIEVEMENTS::PERFECT, 2}}},
      {"9 columns are not enough", win(15, 9, 30), {{ACHIEVEMENTS::PERFECT, 2}}},
      {"timed series feeds nothing of its own", timed, {}},
      {"timed series still beats the coin record", timedCoins, {{ACHIEVEMENTS::GOLD_MINER, 3}}},
      {"coin record beaten", coins, {{ACHIEVEMENTS::GOLD_MINER, 8}, {ACHIEVEMENTS::PERFECT, 2}}},
      {"coin record equalled", sameCoins, {{ACHIEVEMENTS::PERFECT, 2}}},
      {"weekly painting completed",
       weekly,
       {{ACHIEVEMENTS::PERFECT, 2}, {ACHIEVEMENTS::SEE_YOU_DORVEL, 1}, {ACHIEVEMENTS::ADDICTED, 5}}},
  };
  // Comparing the vectors also fixes the order of the feeds: a beaten coin record comes before
  // PERFECT.
  for (const Case& c : cases) EXPECT_EQ(game::victoryFeeds(c.facts), c.expected) << c.what;
}

TEST(AchievementRules, BasicCompletionFeedsTheGalleryCountsOnlyUpward) {
  // The gallery count of 4 is above the 3 it is compared with, so YOUNG_TALENT is fed; the
  // difficulty count of 15 only equals its 15, so CONFIRMED_ARTIST is not.
  game::BasicCompletionFacts f{120, 300, 15, 4, 15, 3};
  EXPECT_EQ(game::basicCompletionFeeds(f),
            (Feeds{{ACHIEVEMENTS::GREAT_ARTIST, 120}, {ACHIEVEMENTS::MASTER, 300}, {ACHIEVEMENTS::YOUNG_TALENT, 4}}));
  // Now the two swap: 16 is above 15 and feeds CONFIRMED_ARTIST, while the gallery count of 2 is
  // below 3 and feeds nothing.
  f.paintingsInDifficulty = 16;
  f.paintingsInGallery = 2;
  EXPECT_EQ(game::basicCompletionFeeds(f),
            (Feeds{{ACHIEVEMENTS::GREAT_ARTIST, 120}, {ACHIEVEMENTS::MASTER, 300}, {ACHIEVEMENTS::CONFIRMED_ARTIST, 16}}));
}

// Digits are cut off and not rounded, so an unfinished achievement never reads as complete: 99999
// of 100000 is 99.999 percent and shows 99.99%. A threshold of 0 counts as complete, which also
// avoids a division by zero.
TEST(AchievementRules, PercentTextIsCutToTwoDecimals) {
  struct Case {
    int current, threshold;
    const char* text;
    bool complete;
  };
  const Case cases[] = {
      {0, 20, "0.00%", false},         {1, 3, "33.33%", false},          {2, 3, "66.66%", false},
      {9999, 10000, "99.99%", false},  {99999, 100000, "99.99%", false}, {3, 3, "100.00%", true},
      {20000, 20000, "100.00%", true}, {1, 0, "100.00%", true},
  };
  for (const Case& c : cases) {
    const game::Achievements r(0, c.threshold, c.current, false);
    EXPECT_EQ(game::percentText(r), c.text) << c.current << "/" << c.threshold;
    EXPECT_EQ(game::isComplete(r), c.complete) << c.current << "/" << c.threshold;
  }
}

// Ids start at 0 but the text keys at 1, so the last id, 17, uses key 18.
TEST(AchievementRules, TextKeysCountFromOne) {
  EXPECT_EQ(game::titleKey(0), "Achievements_title_1");
  EXPECT_EQ(game::descriptionKey(17), "Achievements_description_18");
}

TEST(AchievementRules, ThePackedTableHasAnExistingPictureForEveryAchievement) {
  std::ifstream in(assetsFolder() / "data/achievements.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  const auto paths = game::achievementIconPaths(text.str(), why);
  // Checked with ASSERT because the value is dereferenced below; the reason the parser gave is
  // printed when it fails.
  ASSERT_TRUE(paths.has_value()) << why;
  ASSERT_EQ(paths->size(), 18u);
  for (int id = 0; id < 18; ++id) {
    // The packed table and the built-in default paths have to agree, so falling back to a default
    // shows the same picture.
    EXPECT_EQ((*paths)[static_cast<std::size_t>(id)], game::defaultIconPath(id));
    EXPECT_TRUE(std::filesystem::exists(assetsFolder() / (*paths)[static_cast<std::size_t>(id)])) << id;
  }
}

// Text that is not JSON, or whose top level is not a list, rejects the whole table. A bad row
// inside a list is only skipped: a path that climbs out of the folder, an id out of range, an id
// given as text, or an entry that is not an object.
TEST(AchievementRules, AchievementsTableIsCheckedRowByRow) {
  std::string why;
  EXPECT_FALSE(game::achievementIconPaths("{not json", why).has_value());
  EXPECT_FALSE(game::achievementIconPaths("{}", why).has_value());
  const auto paths = game::achievementIconPaths(
      R"([{"id": 2, "sprite": "sprites/other.png"}, {"id": 3, "sprite": "../../etc/passwd"},
          {"id": 40, "sprite": "sprites/x.png"}, {"id": "4", "sprite": "sprites/y.png"}, 7])",
      why);
  ASSERT_TRUE(paths.has_value());
  EXPECT_EQ((*paths)[2], "sprites/other.png");
  // The skipped rows leave the default path in place, so every id still has a picture.
  EXPECT_EQ((*paths)[3], game::defaultIconPath(3));
  EXPECT_EQ((*paths)[4], game::defaultIconPath(4));
}

TEST(AchievementRules, MissingRecordsAreAppendedWithTheirIds) {
  std::vector<game::Achievements> list{{0, 3, 2, true}, {1, 20, 5, false}};
  // The thresholds come from a function of the id, so each appended record shows which id was
  // asked for: id 17 gets 100 + 17 = 117.
  game::supplyMissingRecords(list, [](ACHIEVEMENTS pId) { return 100 + static_cast<int>(pId); });
  ASSERT_EQ(list.size(), 18u);
  // A record already in the list keeps its own threshold, value and gift flag, even though the
  // function would give 100 for id 0.
  EXPECT_EQ(list[0], game::Achievements(0, 3, 2, true));
  EXPECT_EQ(list[17], game::Achievements(17, 117, 0, false));
  // The list is complete by now, so nothing is added and an empty function is accepted.
  game::supplyMissingRecords(list, {});
  EXPECT_EQ(list.size(), 18u);
}

}  // namespace
}  // namespace achievetest
