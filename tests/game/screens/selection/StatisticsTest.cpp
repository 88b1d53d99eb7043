// Statistics from a given profile (owned items, collection value, counters, the week shown) and
// the weekly leaderboard: cat strings, paging of both boards and the desktop's local service.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/scene/StatisticsScreen.h"
#include "game/screens/Leaderboard.h"
#include "game/screens/Statistics.h"
#include "tests/game/screens/selection/SelectionFixture.h"

namespace gridora_test {
namespace {

using game::CommonItemClass;
using game::GalleryScore;
using game::ITEM_TYPE;
using game::RARITY;
using game::StatScreen;

// Statistics are computed from a profile and a small item list whose expected figures can be added
// up by hand, then compared with what the screen's texts show. The item list reaches the screen
// through a shared source function, which the fixture replaces before each test and puts back
// afterwards. The leaderboard tests feed entries straight into the board, turn its pages and read
// the visible rows, or let the local service answer from the host's records. Two plain tests run
// the week number and the cat string through tables of cases.
CommonItemClass item(ITEM_TYPE pType, int pId, int pPrice, int pLevel, RARITY pRarity = RARITY::COMMON) {
  CommonItemClass c;
  c.type = pType;
  c.id = pId;
  c.name = std::string(game::itemTypeName(pType)) + std::to_string(pId);
  c.price = pPrice;
  c.levelUnlocked = pLevel;
  c.rarity = pRarity;
  return c;
}

class StatisticsTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    // Hat 2 needs level 10 and hats 2 and 3 are epic, so one epic hat can be usable and the other
    // not at the level the test uses.
    items[ITEM_TYPE::Hats] = {item(ITEM_TYPE::Hats, 1, 100, 0), item(ITEM_TYPE::Hats, 2, 300, 10, RARITY::EPIC),
                              item(ITEM_TYPE::Hats, 3, 50, 0, RARITY::EPIC)};
    items[ITEM_TYPE::Themes] = {item(ITEM_TYPE::Themes, 0, 0, 0, RARITY::OWNED), item(ITEM_TYPE::Themes, 1, 800, 3)};
    items[ITEM_TYPE::Cats] = {item(ITEM_TYPE::Cats, 1, 0, 0), item(ITEM_TYPE::Cats, 2, 500, 0, RARITY::EPIC)};
    // Asking count() first keeps the lookup from adding empty entries to the map. The function
    // reads the fixture's own map through this, so it must not stay installed after the fixture is
    // gone.
    source = [this](ITEM_TYPE t) { return items.count(t) != 0 ? items[t] : std::vector<CommonItemClass>{}; };
    StatScreen::itemSource() = source;
  }
  void TearDown() override {
    // The earlier source goes back first, so nothing can call into this fixture's items any more.
    StatScreen::itemSource() = saved;
    SelectionTest::TearDown();
  }
  // This initializer runs when the fixture is constructed, before SetUp replaces the source, so it
  // holds the earlier function.
  StatScreen::ItemSource saved = StatScreen::itemSource();
  std::map<ITEM_TYPE, std::vector<CommonItemClass>> items;
  StatScreen::ItemSource source;
};

TEST_F(StatisticsTest, FiguresFromAProfile) {
  // Level 5 lies between the level 3 needed by theme 1 and the level 10 needed by hat 2.
  profile.level = 5;
  profile.UnlockHat(items[ITEM_TYPE::Hats][0]);
  profile.UnlockHat(items[ITEM_TYPE::Hats][1]);  // unlocked above the player's level
  profile.UnlockHat(items[ITEM_TYPE::Hats][2]);
  profile.UnlockTheme(items[ITEM_TYPE::Themes][1]);
  profile.achievementsArray[2].currentValue = profile.achievementsArray[2].thresholdValue;
  // Going past the threshold counts the same as reaching it, and the achievement still counts
  // once.
  profile.achievementsArray[7].currentValue = profile.achievementsArray[7].thresholdValue + 5;
  profile.coinsEarnedSinceBegining = 1234;
  profile.coinsCollected = 56;
  profile.goldenTilesHit = 7;
  profile.eatenFish = 8;
  profile.playTime = 3725;

  const game::StatFigures f = StatScreen::computeFigures(profile, source);
  EXPECT_EQ(f.achievementsCompleted, 2);
  // Cats: the free one is owned; hats: the one above the player's level is not; themes: both.
  EXPECT_EQ(f.kinds[0], (game::ItemKindFigures{1, 2, 0, 1}));
  // The four numbers are owned, total, epic owned and epic total. Hats 1 and 3 count as owned, 2
  // of 3; of the epic hats 2 and 3 only hat 3 does, 1 of 2. The detail texts below show the same
  // pairs.
  EXPECT_EQ(f.kinds[1], (game::ItemKindFigures{2, 3, 1, 2}));
  // Theme 0 is owned through its rarity without being unlocked, and theme 1 was unlocked and needs
  // only level 3.
  EXPECT_EQ(f.kinds[4], (game::ItemKindFigures{2, 2, 0, 0}));
  // The owned sum is 1 cat, 2 hats and 2 themes; the total of 7 is 2 + 3 + 2.
  EXPECT_EQ(f.itemsOwned, 5);
  EXPECT_EQ(f.itemsInGame, 7);
  // Every unlocked item's price counts, level or not: 100 + 300 + 50 hats, 800 theme, 0 cat.
  EXPECT_EQ(f.collectionValue, 1250);
  EXPECT_EQ(f.coinsEarned, 1234);
  EXPECT_EQ(f.coinsCollected, 56);
  EXPECT_EQ(f.magicTiles, 7);
  EXPECT_EQ(f.fishEaten, 8);
  EXPECT_EQ(f.playTime, 3725);

  // The screen shows them.
  engine::GameObject* screen = game::buildStatisticsScreen(*root, game::SelectionArt(nullptr));
  screen->setActive(true);  // hides itself when created
  EXPECT_FALSE(screen->activeSelf());
  // Init fills the texts and shows the screen again, so it has to come after the activation that
  // hid it.
  StatScreen::instance->Init();
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(StatScreen::instance->nbAchievementCompleted->text, "2/18");
  EXPECT_EQ(StatScreen::instance->totalItemsOwned->text, "5/7");
  EXPECT_EQ(StatScreen::instance->collectionValue->text, "1250");
  // The names differ from the profile's: this text shows the coins earned since the beginning,
  // while tileCoins below shows the profile's coinsCollected.
  EXPECT_EQ(StatScreen::instance->coinsCollected->text, "1234");
  EXPECT_EQ(StatScreen::instance->tileCoins->text, "56");
  EXPECT_EQ(StatScreen::instance->week_number->text, game::LanguageManager::Instance().getString("week") + " 52");
  EXPECT_FALSE(StatScreen::instance->myScore->gameObject().activeSelf());  // not connected
  // The details take the header's place, so the two are never expected to be visible together
  // here.
  StatScreen::instance->detailOfItemOwned();
  EXPECT_TRUE(StatScreen::instance->details->activeSelf());
  EXPECT_FALSE(StatScreen::instance->header->activeSelf());
  EXPECT_EQ(StatScreen::instance->itemDetails[1]->epic->text, "1/2");
  EXPECT_EQ(StatScreen::instance->itemDetails[1]->total->text, "2/3");
}

TEST(PreviousWeek, ShownWeekNumber) {
  struct Case {
    int current, recorded, shown;
  };
  // From week 2 on the answer is the current week minus 1 and the recorded week is ignored, so 2
  // with 40 recorded gives 1. In week 1 or 0 there is no earlier week in the year: a recorded week
  // is shown if there is one, as 30 is, and otherwise 52.
  const Case cases[] = {{10, 0, 9}, {2, 40, 1}, {1, 30, 30}, {1, 0, 52}, {0, 0, 52}, {52, 0, 51}};
  for (const Case& c : cases)
    EXPECT_EQ(StatScreen::previousWeekNumber(c.current, c.recorded), c.shown) << c.current << " / " << c.recorded;
}

TEST(CatString, PiecesAreReadInOrderAndStopAtTheFirstNonNumber) {
  struct Case {
    const char* text;
    game::CatPieces pieces;
  };
  // Fewer than three pieces give all zeros, even when they are numbers. The fourth piece is read
  // only when there are exactly four, so five pieces leave it at 0. A piece that is not a number,
  // or is empty, ends the reading: the values before it stay and the rest are 0, as in 7;8;;9.
  const Case cases[] = {
      {"3;4;5", {3, 4, 5, 0}},  {"3;4;5;6", {3, 4, 5, 6}}, {"3;4", {0, 0, 0, 0}},   {"3;x;5;6", {3, 0, 0, 0}},
      {"1;2;3;4;5", {1, 2, 3, 0}}, {"", {0, 0, 0, 0}},      {"7;8;;9", {7, 8, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::parseCatString(c.text), c.pieces) << c.text;
}

class LeaderboardTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    screenRoot = game::buildLeaderboardScreen(*root, game::SelectionArt(nullptr));
    screenRoot->setActive(true);
    // The instance is picked up only after the screen has been built and activated, and Init then
    // prepares the board for each test.
    scores = GalleryScore::Instance;
    scores->Init();
  }
  void TearDown() override {
    game::ILeaderboardService::set(nullptr);
    // The destroyed screen gets one frame to leave the scene before the base class takes the rest
    // down.
    screenRoot->destroy();
    frames(1);
    SelectionTest::TearDown();
  }
  // The boards have a fixed set of rows and hide the unused ones, so only active rows are read, in
  // their order on the screen.
  std::vector<std::string> shownRanks(const std::vector<engine::Ref<game::scoreElement>>& pRows) const {
    std::vector<std::string> out;
    for (const auto& r : pRows)
      if (r->gameObject().activeSelf()) out.push_back(r->grade->text);
    return out;
  }
  engine::GameObject* screenRoot = nullptr;
  GalleryScore* scores = nullptr;
};

TEST_F(LeaderboardTest, StandardBoardPagesSixRanksAtATime) {
  ASSERT_EQ(scores->stdRows.size(), 6u);
  // Fourteen entries at six a page give first ranks 1, 7 and 13, with two rows on the last page.
  // Scores start at 61 seconds, which the last check reads as 01:01.
  for (int r = 1; r <= 14; ++r) {
    game::leaderBoardElement e;
    e.rank = r;
    e.score = 60.0 + r;
    e.name = "p" + std::to_string(r);
    scores->addStandardEntry(e);
  }
  scores->showPage(1);
  EXPECT_EQ(shownRanks(scores->stdRows), (std::vector<std::string>{"1.", "2.", "3.", "4.", "5.", "6."}));
  scores->turnPageRight();
  EXPECT_EQ(scores->currentFirstRank, 7);
  EXPECT_TRUE(scores->rightButton->interactable);
  EXPECT_TRUE(scores->leftButton->interactable);
  scores->turnPageRight();
  EXPECT_EQ(shownRanks(scores->stdRows), (std::vector<std::string>{"13.", "14."}));
  // Rank 14 is already visible, so there is no page further right.
  EXPECT_FALSE(scores->rightButton->interactable);
  scores->turnPageLeft();
  EXPECT_EQ(scores->currentFirstRank, 7);
  EXPECT_TRUE(scores->leftButton->interactable);
  scores->turnPageLeft();
  EXPECT_EQ(scores->currentFirstRank, 1);
  EXPECT_FALSE(scores->leftButton->interactable);
  EXPECT_EQ(scores->stdRows[0]->score->text, "01:01");
}

TEST_F(LeaderboardTest, FriendsBoardWithFewerEntriesThanAPageHidesTheRest) {
  // The arguments are the time, the name, the rank and the cat string. The ranks arrive as 2, 3,
  // 1, 4 and the board must still show them in order.
  scores->populateFriendScore("90", "ana", "2", "1;2;3");
  // An entry whose time is not a number is dropped, which is why rank 3 is missing from the rows
  // without the others moving up.
  scores->populateFriendScore("not a time", "bob", "3", "");
  scores->populateFriendScore("70", "", "1", "4;5;6;7");
  scores->populateFriendScore("120", "cy", "4", "");
  EXPECT_EQ(shownRanks(scores->fbRows), (std::vector<std::string>{"1.", "2.", "4."}));
  EXPECT_EQ(scores->fbRows[0]->name->text, "anonymous");
  // Rank 1 comes first although it was added third, and its glasses are the fourth piece of
  // 4;5;6;7.
  EXPECT_EQ(scores->leaderBoardFacebookBook[0].glasses, 7);
  // Three entries fit on one page, so neither arrow can be used.
  EXPECT_FALSE(scores->fbRightButton->interactable);
  EXPECT_FALSE(scores->fbLeftButton->interactable);
}

TEST_F(LeaderboardTest, PlayerWithoutANumericRankIsShownUnranked) {
  // A rank that is not a number adds no entry and shows the message instead; the same call with
  // rank 3 adds the player under the name me.
  scores->populateMyScore("95", "", "unranked", "");
  EXPECT_TRUE(scores->unrankedSentence->gameObject().activeSelf());
  EXPECT_EQ(scores->unrankedSentence->text, game::LanguageManager::Instance().getString("unranked_msg"));
  EXPECT_TRUE(scores->leaderBoardFacebookBook.empty());
  scores->populateMyScore("95", "", "3", "");
  ASSERT_EQ(scores->leaderBoardFacebookBook.size(), 1u);
  EXPECT_EQ(scores->leaderBoardFacebookBook[0].name, "me");
  EXPECT_TRUE(scores->leaderBoardFacebookBook[0].isPlayer);
  EXPECT_EQ(scores->myRank, 3);
}

TEST_F(LeaderboardTest, LocalServiceSaysOnlineBoardsAreUnavailableAndShowsTheOwnTime) {
  EXPECT_TRUE(scores->statusText->gameObject().activeSelf());
  EXPECT_EQ(scores->statusText->text, game::LanguageManager::Instance().getString("online_boards_unavailable"));
  EXPECT_FALSE(scores->leaderBoardButton->gameObject().activeSelf());

  // No finished weekly painting: the player is unranked.
  scores->showFirstRank();
  EXPECT_TRUE(scores->unrankedSentence->gameObject().activeSelf());

  game::CatalogueManager manager;
  game::PaintingsSO& weekly = *manager.defaultDorvelPaintingSO;
  // The mosaic has nine levels in three columns, and the record below needs a time for each of
  // them before the painting counts as finished.
  weekly.listOfPainting = {mosaic(1, 9, 3, 1)};
  host.record(game::PAINTING_GROUP::DORVEL_PAINTING).Init(9, 1);
  for (int k = 0; k < 9; ++k) host.record(game::PAINTING_GROUP::DORVEL_PAINTING).SetLevelTime(k, 20);
  // The board is set up again once the times are stored, so that it starts from the finished
  // painting.
  scores->Init();
  scores->showFirstRank();
  EXPECT_EQ(shownRanks(scores->stdRows), std::vector<std::string>{"1."});
  // The player's time for a painting is the sum over its levels: 9 x 20 = 180 seconds.
  EXPECT_EQ(scores->stdRows[0]->score->text, "03:00");
  EXPECT_TRUE(scores->stdRows[0]->playerImage->activeSelf());
}

}  // namespace
}  // namespace gridora_test
