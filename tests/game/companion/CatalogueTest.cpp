// The item, chest and theme catalogues: filling from the packed tables and from spreadsheet
// rows, the lookups with their fallbacks, lootable lists and the weighted rarity draw.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/companion/ChestSO.h"
#include "game/companion/CompanionRandom.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ThemesSO.h"
#include "tests/game/companion/CompanionFixture.h"

namespace {

using game::CommonItemClass;
using game::CustomisationSO;
using game::ITEM_TYPE;
using game::RARITY;
using nlohmann::json;

// Every value is text, so the fill has to parse the numbers and flags itself. The mixed-case tRuE
// must come out as true and no as false. Name, rarity and id vary by test; the level stays at 4
// and is checked below.
json row(const std::string& name, const std::string& rarity = "RARE", const std::string& id = "3") {
  return json{{"Type", "Hats"}, {"Name", name}, {"Rarity", rarity}, {"Price", "700"}, {"LevelUnlock", "4"},
              {"Quantity", "1"}, {"ID", id}, {"Lootable", "tRuE"}, {"Hidden", "no"}};
}

class CatalogueTest : public companion_test::CompanionTest {};

TEST_F(CatalogueTest, PackedTablesFillEveryListWithItsPicturesAndTheDefaultsExist) {
  // The sizes mirror the packed tables, so adding an item to an asset table means changing them
  // here. The 16 hats are also counted on by the malformed row test.
  const CustomisationSO& so = items();
  EXPECT_EQ(so.listOfCats.size(), 12u);
  EXPECT_EQ(so.listOfHats.size(), 16u);
  EXPECT_EQ(so.listOfBoxes.size(), 9u);
  for (const char* name : {"mewlor_classic", "painter_classic", "collar_black", "paper_craft", "empty", "dummy_cat", "default"})
    EXPECT_NE(so.getItem(name), nullptr) << name;
  // The cast is unchecked and holds only because this name belongs to the cat list. It gives
  // access to the separate part pictures, such as cat and paw_r.
  const auto* mewlor = static_cast<const game::CatClass*>(so.getItem("mewlor_classic"));
  EXPECT_EQ(mewlor->type, ITEM_TYPE::Cats);
  EXPECT_EQ(mewlor->cat, "sprites/cats/mewlor_classic/head.png");
  EXPECT_EQ(mewlor->paw_r, "sprites/cats/mewlor_classic/paw_r.png");
  EXPECT_EQ(so.iconOf(*so.getItem("party_hat")), "sprites/hats/party_hat_icon.png");
  // "empty" is both a hat and glasses; the name lookup finds the hat first.
  EXPECT_EQ(so.getItem("empty")->type, ITEM_TYPE::Hats);
  EXPECT_EQ(chests().listOfChests.size(), 3u);
  EXPECT_EQ(game::ItemCatalogues::Instance().getTheme(1).name, "night_sky");
  // No theme has the id 77, so the lookup gives the theme named default instead of failing.
  EXPECT_EQ(game::ItemCatalogues::Instance().getTheme(77).name, "default");
}

TEST_F(CatalogueTest, RowsUpdateItemsInPlaceKeepingPicturesAndAppendNewOnesWithout) {
  CustomisationSO& so = items();
  // Rows are matched to items by name. The pointer is kept to tell an item changed in place from
  // one replaced by a new object with the same name.
  CommonItemClass* top = so.findItem("top_hat");
  // This is a copy, because a reference would follow the item and the later comparison would pass
  // even if the fill cleared the picture.
  const std::string picture = top->sprite;
  const std::size_t before = so.listOfHats.size();
  // One row names a known hat and the other does not, so the list must grow by exactly one. The
  // rows carry no picture column, which is why the known hat keeps its sprite and the new one has
  // none.
  ASSERT_TRUE(so.InitDataFromWeb({row("top_hat", "EPIC", "7"), row("brand_new_hat", "RARE", "40")}, so.listOfHats, ITEM_TYPE::Hats));
  EXPECT_EQ(so.findItem("top_hat"), top);
  EXPECT_EQ(top->rarity, RARITY::EPIC);
  EXPECT_EQ(top->levelUnlocked, 4);
  EXPECT_TRUE(top->lootable);
  EXPECT_FALSE(top->hidden);
  EXPECT_EQ(top->sprite, picture);
  ASSERT_EQ(so.listOfHats.size(), before + 1);
  // New items go to the end of the list, so the last entry is the added hat.
  const CommonItemClass* added = so.listOfHats.back().get();
  EXPECT_EQ(added->name, "brand_new_hat");
  EXPECT_EQ(added->id, 40);
  EXPECT_EQ(added->type, ITEM_TYPE::Hats);
  EXPECT_TRUE(added->sprite.empty());
}

TEST_F(CatalogueTest, MalformedRowEndsTheFillAndEarlierRowsKeepTheirValues) {
  CustomisationSO& so = items();
  json noRarity = row("hat_b");
  noRarity.erase("Rarity");
  json badPrice = row("hat_c");
  // Digits followed by a letter make the whole row malformed; the price is not read as 12.
  badPrice["Price"] = "12x";
  for (const json& bad : {noRarity, badPrice}) {
    const std::size_t before = so.listOfHats.size();
    // The bad row sits in the middle to check both sides of it: hat_a before it stays in the list
    // and hat_d after it is not reached. Nothing is rolled back when the fill returns false.
    EXPECT_FALSE(so.InitDataFromWeb({row("hat_a", "RARE", "50"), bad, row("hat_d", "RARE", "51")}, so.listOfHats, ITEM_TYPE::Hats));
    EXPECT_NE(so.findItem("hat_a"), nullptr);
    EXPECT_EQ(so.findItem("hat_d"), nullptr);
    // The catalogue is kept between the two passes. In the first, hat_a is new and the list grows
    // from 16 to 17; in the second, hat_a is found and updated, so the size stays 17.
    EXPECT_EQ(so.listOfHats.size(), before + (before == 16 ? 1u : 0u));
  }
  EXPECT_EQ(so.findItem("hat_b"), nullptr);
  EXPECT_EQ(so.findItem("hat_c"), nullptr);
}

TEST_F(CatalogueTest, TextsMapToEnumerationsExactlyWithTheirDefaults) {
  EXPECT_EQ(game::getRarity("EPIC"), RARITY::EPIC);
  // Matching is case sensitive, so epic falls to COMMON just as an unknown type falls to Hats. A
  // mistyped text gives a default, not an error.
  EXPECT_EQ(game::getRarity("epic"), RARITY::COMMON);
  EXPECT_EQ(game::getItemType("Hat"), ITEM_TYPE::Hats);
  EXPECT_EQ(game::getItemType("Glasses"), ITEM_TYPE::Glasses);
  EXPECT_EQ(game::getItemType("whatever"), ITEM_TYPE::Hats);
}

TEST_F(CatalogueTest, LookupsWithFallbacksNeverFailWhileTheListHasItems) {
  CustomisationSO& so = items();
  // The fallback depends on the list searched: default for coins, empty for hats, dummy_cat for
  // cats. The id lookup for hats falls back to 0 in the same spirit.
  EXPECT_EQ(so.getItem(ITEM_TYPE::Coins, "nothing")->name, "default");
  EXPECT_EQ(so.getItem(ITEM_TYPE::Hats, "nothing")->name, "empty");
  EXPECT_EQ(so.getCatClass("nothing", false)->name, "dummy_cat");
  EXPECT_EQ(so.getHatId("nothing"), 0);
  EXPECT_EQ(so.getGlassesId("sunglasses"), 3);
  EXPECT_EQ(so.getItem("coins_small"), nullptr);  // coins are never found by name
  // This lookup has no fallback, so its callers must expect null, unlike the typed getItem above.
  EXPECT_EQ(so.FindItem("nothing", so.listOfHats), nullptr);
  const std::size_t cats = so.listOfCats.size();
  // With true, an unknown cat is created under the asked name and added to the list, which grows
  // by one. With false, as above, the list is left alone and dummy_cat is returned.
  EXPECT_EQ(so.getCatClass("kit_cat", true)->name, "kit_cat");
  EXPECT_EQ(so.listOfCats.size(), cats + 1);
  EXPECT_EQ(so.getFood(1)->name, "food_sardine");
  EXPECT_EQ(so.getFood(42), nullptr);
}

TEST_F(CatalogueTest, LootListsHoldOnlyLootableItemsAndNeverBoxesOrAnimations) {
  CustomisationSO& so = items();
  // Marking the boxes lootable makes the check below meaningful: they must be left out because of
  // their type, not because their flag happens to be off.
  for (auto& box : so.listOfBoxes) box->lootable = true;
  for (int r = 0; r <= static_cast<int>(RARITY::LEGENDARY); ++r) {
    for (const CommonItemClass* i : so.getAllListOfItems(static_cast<RARITY>(r))) {
      EXPECT_TRUE(i->lootable);
      EXPECT_EQ(i->rarity, static_cast<RARITY>(r));
      EXPECT_NE(i->type, ITEM_TYPE::Boxes);
      EXPECT_NE(i->type, ITEM_TYPE::Animations);
    }
  }
  const auto legendary = so.getAllListOfItems(RARITY::LEGENDARY);
  ASSERT_EQ(legendary.size(), 3u);  // halo_angel, starlight_gold, golden_sun
  // Asking for five when only three exist must still bring up all three. The set drops repeats, so
  // its size counts different items.
  const auto drawn = so.getRandomItems(RARITY::LEGENDARY, 5);
  EXPECT_EQ(std::set<const CommonItemClass*>(drawn.begin(), drawn.end()).size(), 3u);
  EXPECT_EQ(so.getRandomItems(RARITY::LEGENDARY, 2).size(), 2u);
  EXPECT_TRUE(so.getRandomItems(RARITY::OWNED, 3).empty());
}

TEST_F(CatalogueTest, PremiumNamesCountAsOwnedOnlyWithTheNoAdsPurchaseAndLowerCase) {
  game::PlayerInfo& p = profile();
  CommonItemClass& crown = item("crown_premium");
  EXPECT_FALSE(p.IsTheItemUnlocked(&crown));
  p.disableAds();
  EXPECT_TRUE(p.IsTheItemUnlocked(&crown));
  // The change of name is made on a copy, so the catalogue entry keeps its own. Only the case of
  // one letter differs, and that is enough to lose the premium status.
  CommonItemClass capital = crown;
  capital.name = "crown_Premium";
  EXPECT_FALSE(p.IsTheItemUnlocked(&capital));
  EXPECT_TRUE(CustomisationSO::isPremiumItem(crown));
}

TEST(RarityDraw, DrawnValueChoosesTheFirstEntryWhoseRunningTotalReachesIt) {
  // The running totals are 70, 70 and 100. A draw of 70 reaches the first total and gives COMMON;
  // 71 passes both 70s and gives EPIC. RARE adds nothing to the total before it, so no draw can
  // select it.
  game::dropClass d{"d", {{RARITY::COMMON, 70}, {RARITY::RARE, 0}, {RARITY::EPIC, 30}}};
  const std::vector<std::pair<int, RARITY>> table = {
      {1, RARITY::COMMON}, {70, RARITY::COMMON}, {71, RARITY::EPIC}, {100, RARITY::EPIC}};
  for (const auto& [draw, expected] : table) EXPECT_EQ(game::ChestSO::rarityForDraw(d, draw), expected) << draw;
}

TEST_F(CatalogueTest, SeededChestDrawsFollowTheWeights) {
  const game::ChestSO& so = chests();
  const game::dropClass* conso = so.getDropClass("drop_conso");
  ASSERT_NE(conso, nullptr);
  // An unknown name gives the first drop class, compared here by address to show that it is the
  // list's own entry and not a copy.
  EXPECT_EQ(so.getDropClass("no_such_drop"), &so.listOfDrops.front());
  std::map<RARITY, int> counts;
  game::CompanionRandom::seed(7);
  for (int i = 0; i < 2000; ++i) ++counts[so.getRarity(conso)];
  // The number of keys must be checked before the two lines below, because operator[] on the map
  // would insert a missing rarity and hide its absence.
  EXPECT_EQ(counts.size(), 2u);
  // With weights of 70 and 30, 2000 draws should give about 1400 and 600. The fixed seed makes the
  // counts repeatable, so the margin of 90 does not cause occasional failures.
  EXPECT_NEAR(counts[RARITY::CONSO], 1400, 90);
  EXPECT_NEAR(counts[RARITY::BRUSH], 600, 90);
  // The same seed gives the same draws, element by element.
  const game::ChestClass& gold = so.listOfChests[1];
  game::CompanionRandom::seed(99);
  const auto first = so.getRarities(gold);
  game::CompanionRandom::seed(99);
  EXPECT_EQ(so.getRarities(gold), first);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_TRUE(first[0] == RARITY::CONSO || first[0] == RARITY::BRUSH);
  EXPECT_EQ(so.getChestId(gold), 1);
}

TEST(ChestTable, DropClassesThatCannotBeDrawnFromAreRefused) {
  game::ChestSO so;
  // In neg the percentages add up to 5, a positive total, yet the class is refused for its
  // negative entry. In zero there is nothing to draw. Refusing a class does not fail the load.
  const json table = {{"listOfChests", json::array({{{"name", "c"}, {"dropElement", {"zero", "fine"}}}})},
                      {"listOfDrops", json::array({{{"name", "zero"}, {"rarityPercent", {{{"rarity", "RARE"}, {"percent", 0}}}}},
                                                   {{"name", "neg"}, {"rarityPercent", {{{"rarity", "RARE"}, {"percent", -5}}, {{"rarity", "EPIC"}, {"percent", 10}}}}},
                                                   {{"name", "fine"}, {"rarityPercent", {{{"rarity", "EPIC"}, {"percent", 3}}}}}})}};
  ASSERT_TRUE(so.loadFromJson(table));
  ASSERT_EQ(so.listOfDrops.size(), 1u);
  // The chest still names zero, which was refused, so that slot falls back to the first class,
  // fine. Both slots therefore draw from the single EPIC entry.
  EXPECT_EQ(so.getRarities(so.listOfChests[0]), (std::vector<RARITY>{RARITY::EPIC, RARITY::EPIC}));
  // A table of the wrong shape is refused before anything is replaced, so the chest loaded earlier
  // is still there.
  EXPECT_FALSE(so.loadFromJson(json::array()));
  EXPECT_EQ(so.listOfChests.size(), 1u);
}

TEST(ThemeTable, ColoursAreReadAndUnknownNamesFallBackToTheFirstTheme) {
  game::ThemesSO so;
  // Eight digits carry alpha, so 80 gives 128/255, while six digits mean fully opaque. The
  // unreadable buttonColor does not fail the load; that field just keeps its built-in default.
  ASSERT_TRUE(so.loadFromJson(json::array({{{"name", "a"}, {"id", 0}, {"lightColor", "#FF000080"}, {"buttonColor", "oops"}},
                                           {{"name", "b"}, {"id", 1}, {"darkColor", "#00FF00"}}})));
  EXPECT_EQ(so.getThemeStruct("b").darkColor, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(so.getThemeStruct("zzz").name, "a");
  const engine::Color light = so.getThemeStruct("a").colorOf(game::THEME_COLOR::LIGHT_COLOR);
  EXPECT_FLOAT_EQ(light.r, 1.0f);
  EXPECT_NEAR(light.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(so.getThemeStruct("a").buttonColor, game::ThemeStruct{}.buttonColor);
  // With no themes there is no first entry to fall back to, and a built-in theme named default is
  // given instead.
  game::ThemesSO empty;
  EXPECT_EQ(empty.getThemeStruct("x").name, "default");
}

}  // namespace
