// Texts take their parameters at '@' marks, each mark the next parameter in order. Every text of
// the databases the game shows (the packed one and the server's text sheets) is checked against
// the parameters the game fills it with: a text with marks nobody fills, a filled text missing a
// mark in one language, or a text in another convention ("{0}") would show its raw marks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Every text the game fills, with the number of parameters it passes.
const std::map<std::string, int> FILLED = {
    {"use_coins_validation", 1},  // the item's price
    {"first_new_level", 1},       // the player level reached
    {"new_level", 1},             // the player level reached
    {"tuto_old_player_1", 2},     // the old player's sardines, then the coins they earn
    {"number_of_chests", 1},      // chests waiting
    {"share_saved_to", 1},        // the picture's file
    {"menu_level_number", 1},     // the player level
    {"week_painting_title", 2},   // the calendar year, then the week
    {"year_gallery_title", 1},    // the calendar year
};

const std::vector<std::string> LANGUAGES = {"En", "Fr", "Sp", "Ge", "Du", "No"};

fs::path sourceDir() { return fs::path(GRIDORA_SOURCE_DIR); }

json loadRows(const fs::path& pFile) {
  std::ifstream in(pFile);
  if (!in) {
    ADD_FAILURE() << "cannot open " << pFile.filename();
    return json::array();
  }
  return json::parse(in);
}

int marks(const std::string& pText) { return static_cast<int>(std::count(pText.begin(), pText.end(), '@')); }

TEST(TextParameters, EveryTextHoldsAsManyMarksAsTheGameFillsInEveryLanguage) {
  const std::regex braces(R"(\{[0-9]+\})");
  for (const fs::path& file : {sourceDir() / "assets/data/texts.json", sourceDir() / "server-content/sheets/TextsData.json",
                               sourceDir() / "server-content/text/GridoraDBTexts.json"}) {
    const json rows = loadRows(file);
    ASSERT_TRUE(rows.is_array()) << file.filename();
    for (const json& row : rows) {
      const std::string key = row.value("Name", "");
      const auto filled = FILLED.find(key);
      const int expected = filled != FILLED.end() ? filled->second : 0;
      for (const std::string& language : LANGUAGES) {
        const std::string text = row.value(language, "");
        if (text.empty()) continue;  // falls back to English
        EXPECT_FALSE(std::regex_search(text, braces)) << file.filename() << " " << key << " " << language << ": " << text;
        EXPECT_EQ(marks(text), expected) << file.filename() << " " << key << " " << language << ": " << text;
      }
    }
  }
}

TEST(TextParameters, EveryFilledTextIsInThePackedDatabase) {
  const json rows = loadRows(sourceDir() / "assets/data/texts.json");
  for (const auto& [key, count] : FILLED) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&key](const json& r) { return r.value("Name", "") == key; });
    ASSERT_NE(row, rows.end()) << key;
    EXPECT_EQ(marks(row->value("En", "")), count) << key;
    EXPECT_EQ(marks(row->value("Sp", "")), count) << key;
  }
}

}  // namespace
