// Text lookup with its fallbacks, spreadsheet row accessors, formatting helpers and the
// language switch components.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/LocalizationManager.h"
#include "game/catalogue/SheetDataAsset.h"
#include "game/catalogue/TextDataSO.h"
#include "game/catalogue/TextUtilsGD.h"

using namespace game;

namespace {

// LanguageManager is a singleton that outlives each test, so the fixture lends it a small table
// and takes it back afterwards. The row fields are the key, then the columns Fr, En, Sp, Ge, Du
// and No. The Chinese text sits in the Sp column.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.DoSomethingWithTheData(std::vector<LanguageStructClass>{
        {"both", "", "Both", "两者", "", "", ""},
        {"english_only", "", "English", "", "", "", ""},
        {"nothing", "", "", "", "", "", ""},
        {"twice", "", "first", "第一", "", "", ""},
        {"twice", "", "second", "第二", "", "", ""},
        {"param", "", "@ coins, @ more", "", "", "", ""},
        {"", "", "dropped", "", "", "", ""},
        {"arr_2", "", "third", "", "", "", ""},
    });
    LanguageManager::Instance().setDatabase(&db);
    // Selects the default language, which the first test expects to be CH.
    LanguageManager::Instance().AffectLocal();
  }
  // The manager holds a pointer to db, which dies with the fixture, so it must be cleared before
  // then.
  void TearDown() override { LanguageManager::Instance().setDatabase(nullptr); }
  TextDataSO db;
};

// An empty column counts as missing: the language column is tried first, then English, then the
// key itself is shown. With a repeated key the first row wins, though both rows stay in the list,
// which is why 7 of the 8 rows remain.
TEST_F(LanguageTest, LookupFallsBackToEnglishThenToTheKey) {
  const LanguageManager& t = LanguageManager::Instance();
  EXPECT_EQ(t.local, LanguageManager::LOCAL::CH);
  EXPECT_EQ(t.getString("both"), "两者");
  EXPECT_EQ(t.getString("english_only"), "English");
  EXPECT_EQ(t.getString("nothing"), "nothing");
  EXPECT_EQ(t.getString("missing"), "missing");
  EXPECT_EQ(t.getString("twice"), "第一");
  // The array form joins name and index with an underscore, so this looks up arr_2.
  EXPECT_EQ(t.getStringArray("arr", 2), "third");
  EXPECT_EQ(db.listOfLanguageStruct.size(), 7u);  // the row without a key is dropped
}

// The single-parameter form puts the same text at each mark. An empty parameter means no
// replacement, so the marks stay visible.
TEST_F(LanguageTest, ParameterReplacesEveryAtSign) {
  const LanguageManager& t = LanguageManager::Instance();
  EXPECT_EQ(t.getString("param", "12"), "12 coins, 12 more");
  EXPECT_EQ(t.getString("param", ""), "@ coins, @ more");
}

TEST_F(LanguageTest, SeveralParametersTakeTheMarksInOrder) {
  const LanguageManager& t = LanguageManager::Instance();
  EXPECT_EQ(t.getStringWithParameters("param", {"12", "3"}), "12 coins, 3 more");
  // A parameter holding a mark is not filled again; marks beyond the parameters stay.
  EXPECT_EQ(t.getStringWithParameters("param", {"@"}), "@ coins, @ more");
  // The search goes on after the inserted text. The first mark becomes a literal @, which is
  // skipped, and x therefore lands in the second mark.
  EXPECT_EQ(LanguageManager::fillMarks("@ coins, @ more", {"@", "x"}), "@ coins, x more");
  // An unknown key comes back as itself and has no mark to fill.
  EXPECT_EQ(t.getStringWithParameters("missing", {"1"}), "missing");
}

// Each row field holds its own column name, so the answer shows which column was read. EN and JP
// both read the Sp column here.
TEST_F(LanguageTest, ColumnsByLanguage) {
  db.DoSomethingWithTheData(std::vector<LanguageStructClass>{{"k", "fr", "en", "sp", "ge", "du", "no"}});
  LanguageManager& t = LanguageManager::Instance();
  const std::pair<LanguageManager::LOCAL, const char*> cases[] = {
      {LanguageManager::LOCAL::FR, "fr"}, {LanguageManager::LOCAL::EN, "sp"}, {LanguageManager::LOCAL::GE, "ge"},
      {LanguageManager::LOCAL::DU, "du"}, {LanguageManager::LOCAL::NO, "no"}, {LanguageManager::LOCAL::JP, "sp"}};
  for (auto [local, text] : cases) {
    t.local = local;
    EXPECT_EQ(t.getString("k"), text);
  }
  // Puts the language back, since the manager is shared with the tests that follow.
  t.AffectLocal();
}

// The JSON overload merges into the loaded table. Of the six rows one adds a key, two change
// existing ones and three are ignored for having no usable key, so the list grows by one.
TEST_F(LanguageTest, SpreadsheetRowsOverrideOrAddButNeverRemove) {
  const std::size_t before = db.listOfLanguageStruct.size();
  const std::vector<nlohmann::json> rows = {
      nlohmann::json{{"Name", "both"}, {"Sp", "新的"}},                 // overrides one column
      nlohmann::json{{"Name", "english_only"}, {"En", ""}, {"Sp", "英"}},  // an empty column keeps the text
      nlohmann::json{{"Name", "fresh"}, {"En", "Fresh"}},               // a new key is added
      nlohmann::json{{"Sp", "无键"}},                                    // no key: ignored
      nlohmann::json{{"Name", ""}, {"En", "blank key"}},
      nlohmann::json("not a row"),
  };
  db.DoSomethingWithTheData(rows);
  EXPECT_EQ(db.listOfLanguageStruct.size(), before + 1);
  struct Case {
    const char* key;
    const char* shown;
  };
  const Case cases[] = {
      {"both", "新的"}, {"english_only", "英"}, {"fresh", "Fresh"}, {"param", "@ coins, @ more"}, {"arr_2", "third"},
  };
  // The key fresh has no Chinese text and is shown through the English fallback; param and arr_2
  // are not in the sheet and must be unchanged.
  for (const Case& c : cases) EXPECT_EQ(LanguageManager::Instance().getString(c.key), c.shown) << c.key;
  // Overriding Sp must leave the other columns of the same row alone.
  EXPECT_EQ(db.find("both")->En, "Both");
  EXPECT_EQ(db.find("english_only")->En, "English");
  // An empty sheet changes nothing.
  db.DoSomethingWithTheData(std::vector<nlohmann::json>{});
  EXPECT_EQ(db.listOfLanguageStruct.size(), before + 1);
}

// Bad input gives a neutral value instead of an exception: 0, 0.0, false, an empty list, or a
// message naming the key for strings.
TEST(SheetDataAssetTest, AccessorsNeverFail) {
  const nlohmann::json row = {{"Name", "hat"}, {"Price", "120"}, {"Bad", "12x"}, {"Ratio", "0.25"}, {"Flag", "tRuE"},
                              {"Off", "yes"}, {"List", "1;2;;x;5"}, {"Num", 7}};
  EXPECT_EQ(SheetDataAsset::getStringValue("Name", row), "hat");
  EXPECT_EQ(SheetDataAsset::getStringValue("Name", nlohmann::json::object()), "Clé inconnu : Name");
  // The message depends on the key asked for: Fr answers with a missing translation, Name with an
  // unknown key.
  EXPECT_EQ(SheetDataAsset::getStringValue("Fr", row), "Pas de trad : Fr");
  EXPECT_EQ(SheetDataAsset::getIntValue("Price", row), 120);
  // The whole text has to be a number: 12x gives 0, not 12.
  EXPECT_EQ(SheetDataAsset::getIntValue("Bad", row), 0);
  EXPECT_EQ(SheetDataAsset::getIntValue("Missing", row), 0);
  // A JSON number is accepted as well as a number written as text.
  EXPECT_EQ(SheetDataAsset::getIntValue("Num", row), 7);
  EXPECT_FLOAT_EQ(SheetDataAsset::getFloatValue("Ratio", row), 0.25f);
  EXPECT_EQ(SheetDataAsset::getFloatValue("Missing", row), 0.0f);
  EXPECT_TRUE(SheetDataAsset::getBoolValue("Flag", row));
  EXPECT_FALSE(SheetDataAsset::getBoolValue("Off", row));
  EXPECT_FALSE(SheetDataAsset::getBoolValue("Missing", row));
  // An empty or unreadable piece becomes 0 and keeps its place, so later values do not shift: 5
  // stays at index 4.
  EXPECT_EQ(SheetDataAsset::getArrayOfIntValue("List", row, ';'), (std::vector<std::int32_t>{1, 2, 0, 0, 5}));
  EXPECT_TRUE(SheetDataAsset::getArrayOfIntValue("Missing", row, ';').empty());
  // A row that is not an object is treated like a missing key.
  EXPECT_EQ(SheetDataAsset::getIntValue("Name", nlohmann::json::array()), 0);
}

// Both parts have at least two digits, and minutes do not roll over into hours: 3600 s is 60:00.
TEST(TextUtilsTest, ClockTexts) {
  const std::pair<int, const char*> cases[] = {{9, "00:09"}, {65, "01:05"}, {599, "09:59"}, {600, "10:00"}, {3600, "60:00"}, {0, "00:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(TextUtilsGD::getStringTimer(seconds), text) << seconds;
}

// Units that are zero are left out, so 0 s gives an empty text and 125 s gives 2 minutes and 5
// seconds. No text table is set in this test, so the labels appear as their keys.
TEST(TextUtilsTest, DurationsWithLabels) {
  EXPECT_EQ(TextUtilsGD::getStringTimerWithHoursAndDays(0), "");
  EXPECT_EQ(TextUtilsGD::getStringTimerWithHoursAndDays(86400 + 3600 + 60 + 1), "1day_label1hour_label1minute_label1second_label");
  EXPECT_EQ(TextUtilsGD::getStringTimerWithHoursAndDays(3600), "1hour_label");
  EXPECT_EQ(TextUtilsGD::getStringTimerWithHoursAndDays(125), "2minute_label5second_label");
}

TEST(TextUtilsTest, WordWrapAndLines) {
  // A space follows each word but does not count against the width: aa bb fills exactly 5
  // characters, and cc would exceed it.
  EXPECT_EQ(TextUtilsGD::formatString("aa bb cc", 5, 1), "aa bb \ncc ");
  // A word longer than the width is not split. The break is placed before it, even at the very
  // start.
  EXPECT_EQ(TextUtilsGD::formatString("toolongword", 3, 1), "\ntoolongword ");
  // The count is the number of line feeds plus one, so a trailing line feed opens a third line and
  // an empty text has one.
  EXPECT_EQ(TextUtilsGD::countLines("a\nb\n"), 3);
  EXPECT_EQ(TextUtilsGD::countLines(""), 1);
}

// Marks are matched by number, so {0} may be used twice. A number without a parameter stays as
// written.
TEST(TextUtilsTest, NumberedParametersInOrder) {
  EXPECT_EQ(TextUtilsGD::getStringWithParams("{0} sardines give {1} coins, {0}!", {"10", "2"}), "10 sardines give 2 coins, 10!");
  EXPECT_EQ(TextUtilsGD::getStringWithParams("{1}", {}), "{1}");
}

// The draw runs from 1 to the sum and is compared with the running sum. Weights 1, 0, 3 give 1, 1,
// 4: a draw of 1 picks index 0, draws 2 to 4 pick index 2, and a zero weight is not reachable.
// With nothing to draw from the answer is -1.
TEST(TextUtilsTest, WeightedIndex) {
  const std::vector<int> weights = {1, 0, 3};
  EXPECT_EQ(TextUtilsGD::getRandomIndexFor(weights, 1), 0);
  for (int r : {2, 3, 4}) EXPECT_EQ(TextUtilsGD::getRandomIndexFor(weights, r), 2) << r;
  EXPECT_EQ(TextUtilsGD::getRandomIndex({}), -1);
  EXPECT_EQ(TextUtilsGD::getRandomIndex({0, 0}), -1);
  // The sum is 2, so a draw of 3 is refused; by running sum alone the first weight, 5, would have
  // matched it.
  EXPECT_EQ(TextUtilsGD::getRandomIndexFor({5, -3}, 3), -1);  // the draw is above the sum
  for (int i = 0; i < 50; ++i) EXPECT_NE(TextUtilsGD::getRandomIndex(weights), 1);
}

// A text component standing in for the interface's text.
class FakeText : public engine::Component, public ITextTarget {
 public:
  // Public, so that tests can read what the switch component wrote.
  std::string text;
  Color color;
  std::string getText() const override { return text; }
  void setText(const std::string& t) override { text = t; }
  void setTextColor(const Color& c) override { color = c; }
};

TEST(LocalizationTest, SwitchComponentsFollowTheLanguage) {
  engine::Engine engine;
  LocalizationManager manager;
  engine::GameObject* object = engine.scene().createObject("label");
  auto* text = object->addComponent<FakeText>();
  auto* sw = object->addComponent<LocalizationCompent>();
  // Entry 0 is the Chinese text and entry 1 the English one. With useSwitchLine set, the bar is
  // turned into a line feed.
  sw->_chinesizeStringGroup = {"你好|世界", "Hello"};
  sw->useSwitchLine = true;
  sw->apply();
  EXPECT_EQ(text->text, "你好\n世界");
  manager.isChinese = false;
  sw->apply();
  EXPECT_EQ(text->text, "Hello");

  // In Disable mode the component switches its whole object off instead of changing the text. The
  // language is still English from the step above, which is the case the flag below asks for.
  sw->selectType = LocalizationCompent::FuncType::Disable;
  sw->disableSelfInEnglish = true;
  sw->apply();
  EXPECT_FALSE(object->activeSelf());

  // The input holds a backslash followed by the letter n, which becomes one real line feed. The
  // lone backslash at the end has no partner and stays.
  EXPECT_EQ(LineFeedText::withLineFeeds("a\\nb\\"), "a\nb\\");
  // A null target is ignored.
  manager.SetTextSrcByLanguageType(nullptr, "x", "y");
  manager.SetTextSrcByLanguageType(text, "x", "y");
  EXPECT_EQ(text->text, "y");
}

}  // namespace
