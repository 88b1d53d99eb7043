// The weekly online shop list and the spreadsheet rows, fetched from gridora-server.
#include "game/catalogue/GoogleSheetDatabase.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/OnlineShopList.h"
#include "game/catalogue/SheetRows.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/web/WebFixture.h"

namespace gridora_web_test {
namespace {

// week_1 comes first and its name is a prefix of week_12, so matching element names by prefix
// would hand week 12 the beret and the collar instead of its own three items.
const char* SHOP_LIST =
    "<?xml version=\"1.0\"?>\n<onlineShop>\n"
    "  <week_1><item>beret_red</item><item>collar_red_bell</item></week_1>\n"
    "  <week_12><item>wizard_hat</item><item>sunglasses_star</item><item>box_wood</item></week_12>\n"
    "</onlineShop>\n";

class OnlineShopTest : public WebTest {
 protected:
  // Returns a reference into the live local info, so assigning to it seeds the stored list that
  // the check then replaces, empties or keeps.
  std::vector<std::string>& list() { return local().listOfItemOnlineShop; }
  // True only means that the check's routine ended in time, not that a list arrived; the tests
  // read list() to learn the outcome.
  bool check(int pWeek) { return finish(*checks, checks->checkOnLineShop(pWeek)); }
};

TEST_F(OnlineShopTest, TheListOfTheWeekReplacesTheStoredOne) {
  writeContent("shop/online_shop.xml", SHOP_LIST);
  list() = {"old"};
  engine::LogCapture log;
  ASSERT_TRUE(check(12));
  EXPECT_EQ(list(), (std::vector<std::string>{"wizard_hat", "sunglasses_star", "box_wood"}));
  // The text of the document's top-level nodes goes to the log.
  EXPECT_TRUE(log.contains("beret_redcollar_red_bell"));

  // Week 30 is not in the document. The answer was still readable, so the stored list is emptied,
  // unlike after a failed request, which keeps it.
  ASSERT_TRUE(check(30));
  EXPECT_TRUE(list().empty());
}

TEST_F(OnlineShopTest, AnAnswerContainingErrorLeavesTheListEmpty) {
  // The document still holds a valid week 12; only the word in the trailing comment differs. An
  // empty result therefore shows that the answer's raw text decides here, not its elements.
  writeContent("shop/online_shop.xml", std::string(SHOP_LIST) + "<!-- Error: stale -->");
  list() = {"old"};
  ASSERT_TRUE(check(12));
  EXPECT_TRUE(list().empty());
}

TEST_F(OnlineShopTest, NoAnswerOrAnUnreadableOneKeepsTheStoredList) {
  // A missing file is a 404: a failed request.
  list() = {"kept"};
  ASSERT_TRUE(check(12));
  EXPECT_EQ(list(), (std::vector<std::string>{"kept"}));

  // The text breaks off inside the first item of the requested week, so installing whatever was
  // read up to the break would show up as "half".
  writeContent("shop/online_shop.xml", "<onlineShop><week_12><item>half");
  ASSERT_TRUE(check(12));
  EXPECT_EQ(list(), (std::vector<std::string>{"kept"}));
}

TEST(OnlineShopListTest, ReadsTheChildrenOfTheFirstWeekElementAtAnyDepth) {
  struct Case {
    const char* text;
    int week;
    std::vector<std::string> items;
  };
  // In the first case the nested week_3 wins because it comes first in document order, and the
  // text of an item's descendants is joined: "y" and "z" give "yz". Bare text counts as an item,
  // while blanks and comments do not. An empty document gives an empty list, not a missing one.
  const Case cases[] = {
      {"<a><b><week_3><i>x</i><i>y<z>z</z></i></week_3></b><week_3><i>second</i></week_3></a>", 3, {"x", "yz"}},
      {"<a><week_3>plain text</week_3></a>", 3, {"plain text"}},
      {"<a><week_3>\n  <i>x</i>\n  <!-- note -->\n</week_3></a>", 3, {"x"}},
      {"<a><week_30><i>x</i></week_30></a>", 3, {}},
      {"", 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto list = game::readOnlineShopList(c.text, c.week);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->items, c.items);
  }
  // 401 items go in, and the list must come out at exactly the item limit; too many items shorten
  // the list, whereas too many bytes refuse the whole document.
  std::string many = "<a><week_1>";
  for (int i = 0; i < 400; ++i) many += "<i>n" + std::to_string(i) + "</i>";
  many += "<i>" + std::string(300, 'L') + "</i></week_1></a>";
  EXPECT_EQ(game::readOnlineShopList(many, 1)->items.size(), game::MAX_ONLINE_SHOP_ITEMS);
  EXPECT_FALSE(game::readOnlineShopList(std::string(game::MAX_ONLINE_SHOP_BYTES + 1, ' '), 1).has_value());
  std::string deep;
  // 100000 unclosed elements make a reader that recurses once per level risk running out of stack;
  // the expected result is an ordinary refusal.
  for (int i = 0; i < 100000; ++i) deep += "<d>";
  EXPECT_FALSE(game::readOnlineShopList(deep, 1).has_value());
}

class SpreadsheetTest : public WebTest {
 protected:
  void SetUp() override {
    // The base has to run first: it sets the content folder that writeContent fills and builds the
    // scene before the database is looked up.
    WebTest::SetUp();
    database = game::GoogleSheetDatabase::Instance();
    ASSERT_NE(database, nullptr);
    texts = database->textDatasConnector;
    ASSERT_EQ(texts->sheetName, "TextsData");
    writeContent("sheets/itemsData.json", R"([{"Type":"Hats","Name":"beret_red","ID":"3"}])");
    writeContent("sheets/TextsData.json",
                 R"([{"Name":"menu_dorvel","En":"Weekly","Sp":"每周"},{"Name":"time_left","En":"Time left"}])");
  }

  // finish waits only for the database's own routine. settle then runs on until no request is in
  // flight, so the sheet's rows have been handled before a test reads them.
  bool synchronise() { return finish(*database, database->SynchroDatabase()) && settle(); }

  game::GoogleSheetDatabase* database = nullptr;
  game::SpreadsheetConnector* texts = nullptr;
};

TEST_F(SpreadsheetTest, TextRowsOverlayTheTextDatabase) {
  // One row for each outcome: menu_dorvel has a new "Sp" text in the sheet, time_left is there
  // without that column, and pause_title is not there at all. getString reads the fourth field
  // here.
  catalogue->defaultTextDataSO.DoSomethingWithTheData(std::vector<game::LanguageStructClass>{
      {"menu_dorvel", "", "Weekly painting", "每周画作", "", "", ""},
      {"time_left", "", "Time left:", "剩余：", "", "", ""},
      {"pause_title", "", "Paused", "暂停", "", "", ""}});
  ASSERT_TRUE(synchronise());
  game::LanguageManager& language = game::LanguageManager::Instance();
  EXPECT_EQ(language.getString("menu_dorvel"), "每周");
  // A column the sheet's row lacks keeps the game's text; a row it lacks stays.
  EXPECT_EQ(language.getString("time_left"), "剩余：");
  EXPECT_EQ(language.getString("pause_title"), "暂停");
  // Still three rows: a sheet row is matched by its name and merged, not appended.
  EXPECT_EQ(catalogue->defaultTextDataSO.listOfLanguageStruct.size(), 3u);
  EXPECT_FALSE(texts->isFetching());
}

TEST_F(SpreadsheetTest, RefusedOrMalformedAnswersChangeNothing) {
  catalogue->defaultTextDataSO.DoSomethingWithTheData(std::vector<game::LanguageStructClass>{{"menu_dorvel", "", "", "Hebdo", "", "", ""}});
  // gridora-server never sends a sheet that is not rows, so those answers come from a raw server.
  std::string rawBody;
  // The handler captures rawBody by reference, so each case sets the next answer by assigning to
  // it. rawBody is declared before the server and so is destroyed after it.
  testnet::LoopbackServer raw;
  raw.on("/sheet", [&](testnet::Connection& c) { c.send(testnet::LoopbackServer::response(200, rawBody)); });
  raw.start();
  struct Case {
    const char* password;
    const char* rawAnswer;  // null: gridora-server answers
    const char* logged;
  };
  // The last case sends the right password and gets status 200, so the refusal has to be
  // recognised from the body, even with its trailing newline.
  const Case cases[] = {
      {"wrong", nullptr, "password refused"},
      {SHEET_PASSWORD, R"({"Name":"menu_dorvel"})", "not an array"},
      {SHEET_PASSWORD, R"([{"Name":"menu_dorvel","Sp":7}])", "not text"},
      {SHEET_PASSWORD, R"([{"Name":"menu_dorvel","Sp":"cut)", "not JSON"},
      {SHEET_PASSWORD, "\"Incorrect Password.\"\n", "password refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    texts->password = c.password;
    texts->address = c.rawAnswer != nullptr ? raw.url("/sheet") : std::string();
    rawBody = c.rawAnswer != nullptr ? c.rawAnswer : "";
    // A new capture for each case keeps the first "password refused" from satisfying the last one.
    engine::LogCapture log;
    ASSERT_TRUE(synchronise());
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_EQ(game::LanguageManager::Instance().getString("menu_dorvel"), "Hebdo");
  }
}

TEST_F(SpreadsheetTest, AConnectorGivesUpAfterItsWaitingTimeAndCanConnectAgain) {
  testnet::LoopbackServer raw;
  // The header promises 100 bytes that do not follow, so the request stays open. The connector's
  // 0.2 second limit is far below the client's 4 and 8 second ones, so it is the connector that
  // gives up.
  raw.on("/sheet", [](testnet::Connection& c) {
    c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
    c.pause(20000);
  });
  raw.start();
  texts->address = raw.url("/sheet");
  texts->maxWaitingTime = 0.2f;
  engine::LogCapture log;
  texts->Connect();
  EXPECT_TRUE(texts->isFetching());
  // A second Connect while fetching starts nothing.
  texts->Connect();
  ASSERT_TRUE(runUntil([&] { return !texts->isFetching(); }));
  EXPECT_TRUE(log.contains("no answer within"));
  EXPECT_EQ(log.count("no answer within"), 1);

  texts->address.clear();
  texts->Connect();
  ASSERT_TRUE(runUntil([&] { return !texts->isFetching(); }));
  EXPECT_EQ(game::LanguageManager::Instance().getString("menu_dorvel"), "每周");
}

TEST_F(SpreadsheetTest, NoConnectionMeansNoSheetRequest) {
  // Only the connectivity check is pointed at a closed port; the sheet itself could still be
  // fetched, so its absence from the log is due to the failed check.
  database->connectivityCheckUrl = "http://127.0.0.1:" + std::to_string(testnet::closedPort()) + "/";
  engine::LogCapture log;
  ASSERT_TRUE(synchronise());
  EXPECT_TRUE(log.contains("no connection"));
  EXPECT_FALSE(log.contains("sheet TextsData"));
}

TEST(SheetRowsTest, OnlyArraysOfRowObjectsOfTextAreRows) {
  EXPECT_EQ(game::readSheetRows("\"Incorrect Password.\"").answer, game::SheetAnswer::Refused);
  EXPECT_EQ(game::readSheetRows("[]").answer, game::SheetAnswer::Rows);
  EXPECT_EQ(game::readSheetRows(R"([{"a":"1"},{"b":"2"}])").rows.size(), 2u);
  // Both kinds of failure end in NotRows: broken JSON, such as the empty text and the unclosed
  // array, and valid JSON of the wrong shape, such as a number as a row or an object as a cell.
  for (const char* bad : {"", "null", "[1]", "[[]]", R"([{"a":{"b":"c"}}])", R"([{"a":["b"]}])", "[{\"a\":\"1\"}"})
    EXPECT_EQ(game::readSheetRows(bad).answer, game::SheetAnswer::NotRows) << bad;
  std::string deep(200000, '[');
  EXPECT_EQ(game::readSheetRows(deep).answer, game::SheetAnswer::NotRows);
  // Brackets inside texts are only text.
  EXPECT_EQ(game::readSheetRows(R"([{"a":"[[[{{{\"]]]"}])").answer, game::SheetAnswer::Rows);
}

}  // namespace
}  // namespace gridora_web_test
