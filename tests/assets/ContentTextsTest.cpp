// Texts that must agree with other content: the server's text rows (the spreadsheet sheet and the
// published file) are overlaid on the game's table, so each must name a text the game has and carry
// the game's own wording; and each fresco's title is the name the level pipeline gave its scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json loadRows(const fs::path& pFile) {
  std::ifstream in(pFile);
  return json::parse(in, nullptr, false);
}

TEST(ContentTexts, EveryServerRowIsAGameTextWithTheGameWording) {
  const fs::path source(GRIDORA_SOURCE_DIR);
  const json game = loadRows(source / "assets/data/texts.json");
  ASSERT_TRUE(game.is_array());
  std::map<std::string, json> byKey;
  for (const json& row : game) byKey.emplace(row.value("Name", ""), row);
  for (const char* file : {"server-content/sheets/TextsData.json", "server-content/text/GridoraDBTexts.json"}) {
    const json rows = loadRows(source / file);
    ASSERT_TRUE(rows.is_array() && !rows.empty()) << file;
    for (const json& row : rows) {
      const std::string key = row.value("Name", "");
      const auto mine = byKey.find(key);
      ASSERT_NE(mine, byKey.end()) << file << ": " << key << " is no text of the game";
      for (const char* language : {"En", "Sp", "Fr"})
        EXPECT_EQ(row.value(language, ""), mine->second.value(language, "")) << file << ": " << key << " " << language;
    }
  }
}

TEST(ContentTexts, EveryFrescoTitleNamesItsScene) {
  const fs::path source(GRIDORA_SOURCE_DIR);
  std::map<std::string, json> texts;
  for (const json& row : loadRows(source / "assets/data/texts.json")) texts.emplace(row.value("Name", ""), row);
  int frescos = 0;
  for (const json& name : loadRows(source / "assets/levels-src/painting_names.json")) {
    const std::string key = name.value("key", "");
    const std::string prefix = "painting_fresco_";
    if (key.rfind(prefix, 0) != 0) continue;
    ++frescos;
    const std::string title = "fresco_title_" + std::to_string(std::stoi(key.substr(prefix.size())) + 1);
    const auto row = texts.find(title);
    ASSERT_NE(row, texts.end()) << title;
    EXPECT_EQ(row->second.value("En", ""), name.value("en", "")) << title;
    EXPECT_EQ(row->second.value("Sp", ""), name.value("zh", "")) << title;
  }
  EXPECT_GT(frescos, 0);
}

}  // namespace
