// The weekly painting: the week check, the download that replaces last week's painting, its
// failure, and the countdown to the next week.
#include "engine/ui/Text.h"
#include "game/catalogue/DorvelTimeLeft.h"
#include "game/catalogue/TextDataSO.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/web/WebFixture.h"

namespace gridora_web_test {
namespace {

using game::PAINTING_GROUP;

class WeeklyTest : public WebTest {
 protected:
  // Week 10's painting is installed and half played.
  void SetUp() override {
    WebTest::SetUp();
    local().currentDorvelWeek = 10;
    local().currentDorvelWeekDownloaded = 10;
    profile().previousWeek = 9;
    std::vector<game::LevelStructClass> levels;
    for (int i = 0; i < 9; ++i) {
      levels.push_back(taggedLevel(900 + i));
      levels.back().id = i + 1;
    }
    weekly().AddPainting(1, std::move(levels), 3);
    record(PAINTING_GROUP::DORVEL_PAINTING).Init(9, 1);
    for (int i = 0; i < 4; ++i) record(PAINTING_GROUP::DORVEL_PAINTING).SetLevelTime(i, 30 + i);
    writeContent("shop/online_shop.xml",
                 "<?xml version=\"1.0\"?>\n<onlineShop>\n  <week_10><item>beret_red</item></week_10>\n"
                 "  <week_11><item>straw_hat</item><item>theme_ocean</item></week_11>\n</onlineShop>\n");
  }

  game::PaintingsSO& weekly() { return live(PAINTING_GROUP::DORVEL_PAINTING); }

  bool runWeekCheck() {
    checks->checkDorvelWeek();
    return settle();
  }
};

TEST_F(WeeklyTest, ANewWeekReplacesLastWeeksPaintingAndClearsItsProgress) {
  writeContent("packs/week/11.txt", taggedPack(1100, 9));
  profile().setContinueLevel(3, 1, "0101", 12, PAINTING_GROUP::DORVEL_PAINTING, 0);
  ASSERT_TRUE(runWeekCheck());

  ASSERT_EQ(weekly().GetNumberOfPainting(), 1);
  const game::PaintingStructClass& painting = weekly().listOfPainting[0];
  EXPECT_EQ(painting.id, 1);
  EXPECT_EQ(painting.numberOfColumn, 3);
  ASSERT_EQ(painting.levelsStruct.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(painting.levelsStruct[static_cast<std::size_t>(i)].id, i + 1);
    EXPECT_EQ(painting.levelsStruct[static_cast<std::size_t>(i)].slots, taggedSlots(1100 + i));
  }
  EXPECT_EQ(record(PAINTING_GROUP::DORVEL_PAINTING).timePerLevel, std::vector<std::int32_t>(9, -1));
  EXPECT_EQ(record(PAINTING_GROUP::DORVEL_PAINTING).hasDonePainting, std::vector<bool>(1, false));
  EXPECT_EQ(local().currentDorvelWeek, 11);
  EXPECT_EQ(local().currentDorvelWeekDownloaded, 11);
  EXPECT_EQ(profile().previousWeek, 10);
  EXPECT_EQ(profile().currentYear, 2025 - 2013);
  EXPECT_FALSE(profile().continueLevelSaveData.HasAContinueLevel());
  // The week check goes on to the online shop list of that week.
  EXPECT_EQ(local().listOfItemOnlineShop, (std::vector<std::string>{"straw_hat", "theme_ocean"}));
  EXPECT_EQ(buttonEvents.back(), (ButtonEvent{PAINTING_GROUP::DORVEL_PAINTING, false}));

  // What was downloaded survives a restart: the weekly catalogue is saved with the device info.
  const std::vector<game::LevelStructClass> installed = painting.levelsStruct;
  game::SaveManager reloaded(data, settings.get());
  reloaded.startUp();
  ASSERT_EQ(reloaded.localInfo->dorvelPaintingSo->GetNumberOfPainting(), 1);
  EXPECT_EQ(reloaded.localInfo->dorvelPaintingSo->listOfPainting[0].levelsStruct, installed);
  EXPECT_EQ(reloaded.localInfo->currentDorvelWeekDownloaded, 11);
}

// Last week's painting and its progress stay playable until the new week's pack is in hand:
// a failed download (a 404, a short pack, an error inside) takes nothing away, on disk either.
TEST_F(WeeklyTest, AFailedDownloadKeepsLastWeeksPaintingAndProgress) {
  const std::string tooShort = taggedPack(1100, 8);
  const std::string errorInside = taggedPack(1100, 9) + "Error: not found";
  const game::PaintingsSO before = weekly();
  const game::PaintingSaveData progress = record(PAINTING_GROUP::DORVEL_PAINTING);
  profile().setContinueLevel(3, 1, "0101", 12, PAINTING_GROUP::DORVEL_PAINTING, 0);
  for (const std::string& body : {std::string(), tooShort, errorInside}) {
    SCOPED_TRACE(body.empty() ? std::string("no pack") : body.substr(body.size() - 20));
    if (!body.empty()) writeContent("packs/week/11.txt", body);
    ASSERT_TRUE(runWeekCheck());
    EXPECT_EQ(local().currentDorvelWeek, 11);
    EXPECT_EQ(local().currentDorvelWeekDownloaded, 10);
    EXPECT_TRUE(weekly().sameContent(before));
    EXPECT_EQ(record(PAINTING_GROUP::DORVEL_PAINTING), progress);
    EXPECT_TRUE(profile().continueLevelSaveData.HasAContinueLevel());
    EXPECT_EQ(buttonEvents.back(), (ButtonEvent{PAINTING_GROUP::DORVEL_PAINTING, false}));
  }

  // The next check downloads again once the pack is there, and only then replaces the old one.
  writeContent("packs/week/11.txt", taggedPack(1100, 9));
  ASSERT_TRUE(runWeekCheck());
  EXPECT_EQ(local().currentDorvelWeek, 11);
  EXPECT_EQ(local().currentDorvelWeekDownloaded, 11);
  EXPECT_EQ(weekly().GetNumberOfLevel(), 9);
  EXPECT_EQ(record(PAINTING_GROUP::DORVEL_PAINTING).timePerLevel, std::vector<std::int32_t>(9, -1));
  EXPECT_FALSE(profile().continueLevelSaveData.HasAContinueLevel());
}

// Every document is held to the board's own rule before anything is installed: one level the
// board would refuse (no colours, no columns, a grid it cannot show) drops the whole pack.
TEST_F(WeeklyTest, APackWithOneUnplayableLevelIsNotInstalled) {
  const game::PaintingsSO before = weekly();
  struct Case {
    const char* what;
    void (*spoil)(game::LevelStructClass&);
  };
  const Case cases[] = {
      {"no colours", [](game::LevelStructClass& l) { l.colors.clear(); }},
      {"no columns", [](game::LevelStructClass& l) { l.numberOfColumns = 0; }},
      {"a 3 x 3 grid", [](game::LevelStructClass& l) {
         l.numberOfColumns = 3;
         l.slots = "010101010";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> documents;
    for (int i = 0; i < 9; ++i) {
      game::LevelStructClass level = taggedLevel(1100 + i);
      if (i == 4) c.spoil(level);
      documents.push_back(game::writeLevelDocument(level));
    }
    writeContent("packs/week/11.txt", game::joinWebPack(documents));
    ASSERT_TRUE(runWeekCheck());
    EXPECT_EQ(local().currentDorvelWeekDownloaded, 10);
    EXPECT_TRUE(weekly().sameContent(before));
  }
}

// The week change saves; what it saves after a failed download still holds the old painting.
TEST_F(WeeklyTest, AFailedDownloadKeepsTheSavedPaintingAndProgress) {
  const game::PaintingsSO before = weekly();
  const game::PaintingSaveData progress = record(PAINTING_GROUP::DORVEL_PAINTING);
  ASSERT_TRUE(runWeekCheck());  // no pack for week 11
  game::SaveManager reloaded(data, settings.get());
  reloaded.startUp();
  EXPECT_EQ(reloaded.localInfo->currentDorvelWeekDownloaded, 10);
  EXPECT_TRUE(reloaded.localInfo->dorvelPaintingSo->sameContent(before));
  EXPECT_EQ(reloaded.playerInfo->paintingsData[static_cast<std::size_t>(PAINTING_GROUP::DORVEL_PAINTING)], progress);
}

TEST_F(WeeklyTest, TheSameWeekWithItsPaintingPresentDownloadsNothing) {
  setNow("2025-03-06T10:00:00Z");  // week 10
  const game::PaintingsSO before = weekly();
  const game::PaintingSaveData progress = record(PAINTING_GROUP::DORVEL_PAINTING);
  ASSERT_TRUE(runWeekCheck());
  EXPECT_TRUE(weekly().sameContent(before));
  EXPECT_EQ(record(PAINTING_GROUP::DORVEL_PAINTING), progress);
  EXPECT_TRUE(buttonEvents.empty());
  EXPECT_EQ(local().listOfItemOnlineShop, (std::vector<std::string>{"beret_red"}));
}

TEST_F(WeeklyTest, NoAnswerFromTheWeekEndpointChangesNothing) {
  game::serverSettings().serverAddress = "http://127.0.0.1:" + std::to_string(testnet::closedPort());
  const game::PaintingsSO before = weekly();
  local().listOfItemOnlineShop = {"kept"};
  ASSERT_TRUE(runWeekCheck());
  EXPECT_TRUE(weekly().sameContent(before));
  EXPECT_EQ(local().currentDorvelWeek, 10);
  EXPECT_EQ(local().currentDorvelWeekDownloaded, 10);
  EXPECT_EQ(local().listOfItemOnlineShop, (std::vector<std::string>{"kept"}));
}

TEST_F(WeeklyTest, TheWeeklyEntryShowsTheNextPaintingStateOnceEveryLevelIsDone) {
  engine::GameObject* time = engine->scene().createObject("dorvel time");
  checks->dorvelTime = time;
  checks->dorvelTitle = engine->scene().createObject("dorvel title")->addComponent<engine::ui::Text>();
  game::IMenuWebChecks::get().setDorvelDone();
  EXPECT_FALSE(time->activeSelf());
  EXPECT_EQ(checks->dorvelTitle->text, "next_dorvel");
  game::IMenuWebChecks::get().undoDorvelDone();
  EXPECT_TRUE(time->activeSelf());
  EXPECT_EQ(checks->dorvelTitle->text, "menu_dorvel");
}

class CountdownTest : public WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    std::vector<game::LanguageStructClass> rows;
    for (auto [key, text] : {std::pair{"time_left", "Next painting in"}, std::pair{"day_label", "d"},
                             std::pair{"hour_label", "h"}, std::pair{"minute_label", "m"}, std::pair{"second_label", "s"},
                             std::pair{"error_connection", "No connection"}}) {
      game::LanguageStructClass row;
      row.Name = key;
      row.Sp = text;
      rows.push_back(row);
    }
    catalogue->defaultTextDataSO.DoSomethingWithTheData(rows);
  }

  // A countdown on the title menu, started; returns once the server's answer is shown.
  game::DorvelTimeLeft& startCountdown(bool pCheckWeek = false) {
    engine::GameObject* object = engine->scene().createObject("dorvel time");
    object->setActive(false);
    text = object->addComponent<engine::ui::Text>();
    countdown = object->addComponent<game::DorvelTimeLeft>();
    countdown->checkDorvelTimeIfZero = pCheckWeek;
    object->setActive(true);
    // Short frames: the answer is shown well before the first one-second tick.
    EXPECT_TRUE(runUntil([&] { return countdown->timeLeft != 0 || countdown->error; }, 0.001));
    return *countdown;
  }

  engine::ui::Text* text = nullptr;
  game::DorvelTimeLeft* countdown = nullptr;
};

TEST_F(CountdownTest, FiftyNineSecondsShowOnlyTheSeconds) {
  setNow("2025-03-18T23:59:01Z");
  game::DorvelTimeLeft& c = startCountdown();
  EXPECT_EQ(text->text, "Next painting in 59s ");
  EXPECT_EQ(c.timeLeft, 58);
}

TEST_F(CountdownTest, ExactlyOneHourShowsOnlyTheHours) {
  setNow("2025-03-18T23:00:00Z");
  game::DorvelTimeLeft& c = startCountdown();
  EXPECT_EQ(text->text, "Next painting in 1h ");
  EXPECT_EQ(c.timeLeft, 3599);
}

TEST_F(CountdownTest, EveryPartAboveZeroIsShown) {
  setNow("2025-03-17T22:58:59Z");  // 1 day, 1 hour, 1 minute and 1 second before week 12
  startCountdown();
  EXPECT_EQ(text->text, "Next painting in 1d 1h 1m 1s ");
  engine->step(70, 1.0 / 60.0);
  EXPECT_EQ(text->text, "Next painting in 1d 1h 1m ");
}

TEST_F(CountdownTest, HidingTheTitleDoesNotStopTheCount) {
  setNow("2025-03-18T23:00:00Z");
  game::DorvelTimeLeft& c = startCountdown();
  ASSERT_EQ(c.timeLeft, 3599);
  c.gameObject().setActive(false);
  engine->step(600, 1.0 / 60.0);  // ten seconds on another screen
  c.gameObject().setActive(true);
  engine->step(1, 1.0 / 60.0);
  EXPECT_EQ(c.timeLeft, 3588);
  EXPECT_EQ(text->text, "Next painting in 59m 49s ");
  engine->step(121, 1.0 / 60.0);  // and it keeps counting once a second
  EXPECT_EQ(c.timeLeft, 3586);
}

TEST_F(CountdownTest, ACountThatRanOutWhileHiddenAsksAgainWhenShown) {
  setNow("2025-03-18T23:59:58Z");
  writeContent("packs/week/11.txt", taggedPack(1100, 9));
  writeContent("packs/week/12.txt", taggedPack(1200, 9));
  game::DorvelTimeLeft& c = startCountdown(true);
  checks->checkDorvelWeek();
  ASSERT_TRUE(settle(0.001));
  c.gameObject().setActive(false);
  setNow("2025-03-19T00:00:10Z");
  engine->step(600, 1.0 / 60.0);
  c.gameObject().setActive(true);
  ASSERT_TRUE(runUntil([&] { return c.timeLeft > 1000; }, 0.001));
  ASSERT_TRUE(settle(0.001));
  EXPECT_EQ(local().currentDorvelWeek, 12);
  EXPECT_EQ(local().currentDorvelWeekDownloaded, 12);
}

TEST_F(CountdownTest, AFetchFailureShowsTheConnectionErrorUntilAnAnswerArrives) {
  const std::string address = game::serverSettings().serverAddress;
  game::serverSettings().serverAddress = "http://127.0.0.1:" + std::to_string(testnet::closedPort());
  game::DorvelTimeLeft& c = startCountdown();
  EXPECT_TRUE(c.error);
  EXPECT_EQ(text->text, "No connection");

  setNow("2025-03-18T23:59:01Z");
  game::serverSettings().serverAddress = address;
  ASSERT_TRUE(finish(c, c.getTimeLeft()));
  EXPECT_FALSE(c.error);
  EXPECT_EQ(text->text, "Next painting in 59s ");
}

TEST_F(CountdownTest, ReachingZeroFetchesAgainAndStartsTheWeekCheck) {
  setNow("2025-03-18T23:59:58Z");
  writeContent("packs/week/11.txt", taggedPack(1100, 9));
  writeContent("packs/week/12.txt", taggedPack(1200, 9));
  // The title checks the week as it opens; the countdown's first answer leaves the week alone.
  const int weekBefore = local().currentDorvelWeek;
  game::DorvelTimeLeft& c = startCountdown(true);
  EXPECT_EQ(c.timeLeft, 1);
  ASSERT_TRUE(settle(0.001));
  EXPECT_EQ(local().currentDorvelWeek, weekBefore);
  checks->checkDorvelWeek();
  ASSERT_TRUE(settle(0.001));
  EXPECT_EQ(local().currentDorvelWeek, 11);
  // The server's clock moves into week 12 before the count runs out.
  setNow("2025-03-19T00:00:00Z");
  ASSERT_TRUE(runUntil([&] { return c.timeLeft != 1; }));
  EXPECT_EQ(c.timeLeft, 0);
  ASSERT_TRUE(settle(0.001));
  // The new answer is shown and counted from at once.
  EXPECT_EQ(c.timeLeft, 604799);
  EXPECT_EQ(local().currentDorvelWeek, 12);
  EXPECT_EQ(local().currentDorvelWeekDownloaded, 12);
}

}  // namespace
}  // namespace gridora_web_test
