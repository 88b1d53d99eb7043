// The committed default content folder, served as the game would ask for it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "ServerFixture.h"

namespace server {
namespace {

class SampleContentTest : public testing_support::ContentServerTest {
 protected:
  void SetUp() override {
    ContentServerTest::SetUp();
    ServerConfig config = baseConfig();
    config.contentDir = std::filesystem::path(GRIDORA_SOURCE_DIR) / "server-content";
    startServer(std::move(config));
  }

  nlohmann::json sheet(const std::string& name) {
    const auto res =
        client()->Get("/gridora/spreadsheet?ssid=1&sheet=" + name + "&pass=correct%20horse&action=GetData");
    EXPECT_TRUE(res);
    if (!res) return {};
    EXPECT_EQ(res->status, 200) << name;
    return nlohmann::json::parse(res->body, nullptr, false);
  }
};

TEST_F(SampleContentTest, ItemRowsHoldTheDefaultItemsAsStrings) {
  const nlohmann::json rows = sheet("itemsData");
  ASSERT_TRUE(rows.is_array());
  std::set<std::pair<std::string, std::string>> items;
  for (const auto& row : rows) {
    for (const char* key : {"Type", "Name", "Rarity"}) ASSERT_TRUE(row.contains(key)) << row.dump();
    for (const auto& [key, value] : row.items()) EXPECT_TRUE(value.is_string()) << key;
    items.insert({row["Type"].get<std::string>(), row["Name"].get<std::string>()});
  }
  const std::pair<std::string, std::string> defaults[] = {
      {"Cats", "mewlor_classic"}, {"Hats", "painter_classic"}, {"Collars", "collar_black"},
      {"Boxes", "paper_craft"},   {"Glasses", "empty"},        {"Hats", "empty"},
      {"Cats", "dummy_cat"},      {"Themes", "default"},
  };
  for (const auto& d : defaults) EXPECT_TRUE(items.count(d)) << d.first << " " << d.second;
}

TEST_F(SampleContentTest, ItemRowsAreTheGameItemsAsTheGameKnowsThem) {
  // Rows are merged into the game's items by name: a row the game lacks would become an item
  // without pictures, a differing id or price would change a bought item.
  std::ifstream in(std::filesystem::path(GRIDORA_SOURCE_DIR) / "assets/data/items.json");
  const nlohmann::json game = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(game.is_array());
  std::map<std::pair<std::string, std::string>, nlohmann::json> byTypeAndName;
  for (const auto& item : game) byTypeAndName[{item.value("Type", ""), item.value("Name", "")}] = item;
  const nlohmann::json rows = sheet("itemsData");
  ASSERT_TRUE(rows.is_array());
  for (const auto& row : rows) {
    const auto item = byTypeAndName.find({row.value("Type", ""), row.value("Name", "")});
    ASSERT_NE(item, byTypeAndName.end()) << row.dump();
    for (const char* key : {"ID", "Price", "Rarity", "LevelUnlock", "AvailableInShop", "Hidden"})
      EXPECT_EQ(row.value(key, ""), item->second.value(key, "")) << row.value("Name", "") << " " << key;
  }
}

TEST_F(SampleContentTest, TextRowsHaveAKeyAndTheLanguageColumns) {
  const nlohmann::json rows = sheet("TextsData");
  ASSERT_TRUE(rows.is_array());
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows)
    for (const char* key : {"Name", "Fr", "En", "Sp", "Ge", "Du", "No"})
      EXPECT_TRUE(row.contains(key) && row[key].is_string()) << row.dump();
}

// Names the game can show in its online shop: its own items and the pieces of the kits it sells.
std::set<std::string> gameItemNames() {
  const std::filesystem::path source(GRIDORA_SOURCE_DIR);
  std::set<std::string> names;
  std::ifstream items(source / "assets/data/items.json");
  for (const auto& row : nlohmann::json::parse(items, nullptr, false))
    if (row.is_object() && row.contains("Name")) names.insert(row["Name"].get<std::string>());
  std::error_code ec;
  for (const auto& kit : std::filesystem::directory_iterator(source / "tools/kits/samples", ec)) {
    std::ifstream in(kit.path() / (kit.path().filename().string() + ".asset"));
    const nlohmann::json asset = nlohmann::json::parse(in, nullptr, false);
    if (!asset.is_object()) continue;
    for (const char* piece : {"Hat", "Glasses", "Cat", "Collar", "Box", "Theme"})
      if (asset.contains(piece) && asset[piece].contains("Name")) names.insert(asset[piece]["Name"].get<std::string>());
  }
  return names;
}

TEST_F(SampleContentTest, EveryWeekOfTheShopOffersItemsTheGameHas) {
  const std::set<std::string> names = gameItemNames();
  ASSERT_GT(names.size(), 20u);
  const auto res = client()->Get("/gridora/getOnlineShop.php");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  EXPECT_EQ(res->body.find("Error"), std::string::npos);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(res->body.c_str()));
  for (int week = 1; week <= 52; ++week) {
    const std::string element = "week_" + std::to_string(week);
    const pugi::xpath_node node = doc.select_node(("//" + element).c_str());
    ASSERT_TRUE(node) << element;
    int offered = 0;
    for (const pugi::xml_node item : node.node().children()) {
      EXPECT_TRUE(names.count(item.text().get())) << element << ": " << item.text().get();
      ++offered;
    }
    EXPECT_GT(offered, 0) << element;
  }
}

}  // namespace
}  // namespace server
