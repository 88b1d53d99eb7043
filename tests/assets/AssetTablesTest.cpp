// Checks the item, theme, chest, achievement and sound tables under assets/data against the
// rules the game relies on, and that every picture and clip they name is a real file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// GRIDORA_ASSETS takes precedence over the source tree; a variable that is set but empty counts as
// unset.
fs::path assetsDir() {
    if (const char* env = std::getenv("GRIDORA_ASSETS"); env && *env) return env;
    return fs::path(GRIDORA_SOURCE_DIR) / "assets";
}

// A missing file is recorded as a failure and yields a null value, so the calling test runs on.
// Malformed JSON makes parse throw, which GoogleTest reports as a failure of that test.
json loadTable(const std::string& name) {
    std::ifstream in(assetsDir() / "data" / name);
    if (!in) {
        ADD_FAILURE() << "cannot open assets/data/" << name;
        return json();
    }
    return json::parse(in);
}

const std::vector<std::string> kItemTypes = {"MagicBrushes", "Coins", "Food", "Cats", "Themes",
                                             "Collars", "Hats", "Animations", "Boxes", "Glasses"};
// The position in this list is the rarity's number. The tests below use 0, 1, 2, 3 and 6 directly,
// so a name inserted in the middle would change what they check.
const std::vector<std::string> kRarities = {"OWNED", "COMMON", "RARE", "EPIC", "CONSO", "BRUSH", "LEGENDARY"};

// Gives -1 for a name that is not in the list, which the table tests look for with a "not below 0"
// check.
int rarityValue(const std::string& name) {
    auto it = std::find(kRarities.begin(), kRarities.end(), name);
    return it == kRarities.end() ? -1 : int(it - kRarities.begin());
}

// Item records are spreadsheet rows: every value is text.
std::string text(const json& record, const char* key) {
    // A missing key and a value that is not text both give an empty string, so a faulty row fails
    // an expectation instead of throwing here.
    return record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : std::string();
}

// stoi throws on text without a leading number, which ends the running test.
// EveryRecordIsAWellFormedRow is the test that names the row and key at fault.
int integer(const json& record, const char* key) { return std::stoi(text(record, key)); }

// Exactly "True" counts as set; other spellings and a missing key read as false.
bool flag(const json& record, const char* key) { return text(record, key) == "True"; }

struct PngSize {
    bool valid = false;
    uint32_t width = 0, height = 0;
};

// Reads just the first 24 bytes: the 8-byte signature, the length and type of the first chunk (4
// bytes each), then width at offset 16 and height at 20, both big-endian. A short file or a wrong
// signature gives valid = false and a size of 0 by 0.
PngSize pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return {};
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, h.begin())) return {};
    auto be = [&](int o) { return uint32_t(h[o]) << 24 | uint32_t(h[o + 1]) << 16 | uint32_t(h[o + 2]) << 8 | h[o + 3]; };
    return {true, be(16), be(20)};
}

// A failed ASSERT leaves this helper, not the test that called it, so the caller goes on to its
// next picture and one run can list several missing files. ASSERT also needs the void return type.
void expectPng(const std::string& rel, const std::string& context) {
    const fs::path p = assetsDir() / rel;
    ASSERT_TRUE(fs::is_regular_file(p)) << context << " names missing picture " << rel;
    EXPECT_TRUE(pngSize(p).valid) << rel << " is not a PNG";
}

class ItemTable : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the table is read again each time and no
    // test sees another's changes.
    void SetUp() override { items = loadTable("items.json"); }

    // Returns copies in table order; ANewProfileWearsItemsItOwns relies on that order for the
    // first theme.
    std::vector<json> ofType(const std::string& type) const {
        std::vector<json> out;
        for (const auto& r : items)
            if (text(r, "Type") == type) out.push_back(r);
        return out;
    }

    // Points into items, so the result is good as long as the fixture's table is not changed.
    // Gives null when no row matches both type and name.
    const json* find(const std::string& type, const std::string& name) const {
        for (const auto& r : items)
            if (text(r, "Type") == type && text(r, "Name") == name) return &r;
        return nullptr;
    }

    json items;
};

TEST_F(ItemTable, EveryRecordIsAWellFormedRow) {
    ASSERT_TRUE(items.is_array());
    // regex_match needs the whole text to fit, so an empty value or "12 " fails. A minus sign is
    // let through here; negative ids are refused by the next test.
    const std::regex decimal("-?[0-9]+");
    for (const auto& r : items) {
        const std::string name = text(r, "Name");
        EXPECT_FALSE(name.empty()) << r.dump();
        EXPECT_NE(std::find(kItemTypes.begin(), kItemTypes.end(), text(r, "Type")), kItemTypes.end()) << name;
        EXPECT_GE(rarityValue(text(r, "Rarity")), 0) << name << " has rarity " << text(r, "Rarity");
        for (const char* key : {"Price", "LevelUnlock", "Quantity", "ID"})
            EXPECT_TRUE(std::regex_match(text(r, key), decimal)) << name << " " << key;
        for (const char* key : {"AvailableInShop", "Lootable", "Hidden"})
            EXPECT_TRUE(text(r, key) == "True" || text(r, key) == "False") << name << " " << key;
    }
}

// Ids are compared within one type, so a hat and a cat may share a number. Types not listed in
// maxId, such as Coins, have no upper bound but still must be unique and not negative.
TEST_F(ItemTable, IdsAreUniquePerTypeAndWithinTheProfileBounds) {
    // Owned flags cover ids 0..998; food counts and chest counts cover 0..8.
    const std::map<std::string, int> maxId = {{"Cats", 998},  {"Hats", 998},   {"Glasses", 998}, {"Collars", 998},
                                              {"Themes", 998}, {"Boxes", 998}, {"Food", 8}};
    std::map<std::string, std::set<int>> seen;
    for (const auto& r : items) {
        const std::string type = text(r, "Type");
        const int id = integer(r, "ID");
        // insert reports false when the id was already in the set for that type.
        EXPECT_TRUE(seen[type].insert(id).second) << type << " id " << id << " used twice";
        EXPECT_GE(id, 0) << text(r, "Name");
        if (auto it = maxId.find(type); it != maxId.end()) {
            EXPECT_LE(id, it->second) << text(r, "Name");
        }
    }
    // Comparing whole sets catches a gap as well as an extra id: without food 4 the sets differ
    // even though the ids present are all in range.
    EXPECT_EQ(seen["Food"], (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "every food id 0..8 needs an item";
}

// These are lower bounds, so adding items never breaks the test. The 9 for Food agrees with the
// ids 0..8 demanded above.
TEST_F(ItemTable, EnoughItemsPerTypeForARotatingShop) {
    const std::map<std::string, size_t> minimum = {{"Hats", 12},  {"Glasses", 8}, {"Collars", 8},
                                                   {"Boxes", 8},  {"Cats", 8},    {"Themes", 6},
                                                   {"Food", 9},   {"Coins", 1},   {"MagicBrushes", 1}};
    for (const auto& [type, n] : minimum) EXPECT_GE(ofType(type).size(), n) << type;
}

TEST_F(ItemTable, NamesAreUniqueAcrossTheListsSearchedByName) {
    // The hat and the glasses both called "empty" are the one shared exception the rules name.
    std::map<std::string, std::string> owner;
    for (const auto& r : items) {
        const std::string type = text(r, "Type"), name = text(r, "Name");
        // emplace leaves the first owner in place when the name is already known, so the message
        // can name both types. A name used twice within one type is caught the same way.
        auto [it, fresh] = owner.emplace(name, type);
        if (!fresh) {
            EXPECT_EQ(name, "empty") << name << " is both " << it->second << " and " << type;
        }
    }
}

TEST_F(ItemTable, DefaultItemsExist) {
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {"Cats", "mewlor_classic"}, {"Cats", "dummy_cat"},      {"Hats", "painter_classic"},
        {"Hats", "empty"},          {"Glasses", "empty"},       {"Collars", "collar_black"},
        {"Boxes", "paper_craft"},   {"Themes", "default"}};
    // A pair is looked up by type and name together, because "empty" is needed both as a hat and
    // as glasses.
    for (const auto& [type, name] : defaults) EXPECT_NE(find(type, name), nullptr) << type << " " << name;
    // The guard avoids dereferencing null; a missing dummy_cat has already been reported by the
    // loop above.
    if (const json* dummy = find("Cats", "dummy_cat")) {
        EXPECT_FALSE(flag(*dummy, "Lootable"));
        EXPECT_FALSE(flag(*dummy, "AvailableInShop"));
    }
}

TEST_F(ItemTable, ANewProfileWearsItemsItOwns) {
    // A new profile equips cat 1, hat 1, collar 1, box 0, glasses 0 and theme 0.
    const std::vector<std::pair<std::string, int>> start = {{"Cats", 1},  {"Hats", 1},    {"Collars", 1},
                                                            {"Boxes", 0}, {"Glasses", 0}, {"Themes", 0}};
    for (const auto& [type, id] : start) {
        const auto list = ofType(type);
        auto it = std::find_if(list.begin(), list.end(), [&](const json& r) { return integer(r, "ID") == id; });
        // ASSERT rather than EXPECT, since the iterator is dereferenced right below.
        ASSERT_NE(it, list.end()) << type << " has no id " << id;
        // A cat may also qualify by a price of 0, whatever its rarity; the other types need the
        // rarity OWNED.
        EXPECT_TRUE(text(*it, "Rarity") == "OWNED" || (type == "Cats" && integer(*it, "Price") == 0))
            << type << " " << text(*it, "Name") << " is worn from the start but not owned";
    }
    // front() needs a non-empty list, which the ASSERT for theme id 0 in the loop has established.
    EXPECT_EQ(text(ofType("Themes").front(), "Name"), "default");
}

// Compares price ranges, not averages: the cheapest item of a rarity must cost at least as much as
// the dearest of the rarities below it. With COMMON at 100 to 300, a RARE item at 300 passes and
// one at 299 fails.
TEST_F(ItemTable, PricesRiseWithRarity) {
    for (const std::string type : {"Cats", "Hats", "Glasses", "Collars", "Boxes", "Themes"}) {
        std::map<int, std::vector<int>> prices;
        for (const auto& r : ofType(type)) prices[rarityValue(text(r, "Rarity"))].push_back(integer(r, "Price"));
        for (int p : prices[0]) EXPECT_EQ(p, 0) << type << ": an owned item costs nothing";
        int previousMax = 0;
        // CONSO and BRUSH, numbers 4 and 5, are left out of the comparison.
        for (int rarity : {1, 2, 3, 6}) {  // COMMON, RARE, EPIC, LEGENDARY
            // min_element on an empty list would return its end, which must not be dereferenced.
            // Skipping also keeps previousMax, so EPIC is compared with COMMON when a type has no
            // RARE items.
            if (prices[rarity].empty()) continue;
            const int lo = *std::min_element(prices[rarity].begin(), prices[rarity].end());
            EXPECT_GE(lo, previousMax) << type << ": " << kRarities[rarity] << " cheaper than a lower rarity";
            previousMax = *std::max_element(prices[rarity].begin(), prices[rarity].end());
        }
    }
}

TEST_F(ItemTable, EveryItemHasItsPictures) {
    const std::vector<std::string> catLayers = {"head", "ear_l", "ear_r", "nose", "eye_l", "eye_r",
                                                "mouth", "body", "paw_l", "paw_r", "shadow"};
    for (const auto& r : items) {
        const std::string name = text(r, "Name"), type = text(r, "Type");
        // This ASSERT sits in the test body, so the first item without a Sprite ends the whole
        // test, unlike a missing file inside expectPng.
        ASSERT_FALSE(text(r, "Sprite").empty()) << name;
        expectPng(text(r, "Sprite"), name);
        // Icon is optional, but once present it has to name a real picture.
        if (r.contains("Icon")) expectPng(r["Icon"].get<std::string>(), name);
        if (type == "Cats") {
            ASSERT_TRUE(r.contains("Layers")) << name;
            // Layers beyond these eleven are allowed and are not checked here.
            for (const auto& layer : catLayers) {
                ASSERT_TRUE(r["Layers"].contains(layer)) << name << " lacks layer " << layer;
                expectPng(r["Layers"][layer].get<std::string>(), name);
            }
        }
    }
}

TEST_F(ItemTable, AvatarLayersShareOneCanvas) {
    // Layers stack without offsets only if every cat layer and worn item has the same size.
    std::set<std::pair<uint32_t, uint32_t>> sizes;
    for (const auto& r : items) {
        const std::string type = text(r, "Type");
        if (type == "Cats")
            for (const auto& [layer, rel] : r["Layers"].items()) {
                // An unreadable picture comes back as 0 by 0 and so shows up as one more size in
                // the set.
                auto s = pngSize(assetsDir() / rel.get<std::string>());
                sizes.insert({s.width, s.height});
            }
        if (type == "Hats" || type == "Glasses" || type == "Collars" || type == "Boxes") {
            auto s = pngSize(assetsDir() / text(r, "Sprite"));
            sizes.insert({s.width, s.height});
        }
    }
    // The set must hold exactly one size; ASSERT also protects the begin() below from an empty
    // set. The last check then asks for a square canvas.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes.begin()->first, sizes.begin()->second);
}

TEST(ThemeTable, MatchesTheThemeItemsAndNamesRealPictures) {
    const json themes = loadTable("themes.json");
    const json items = loadTable("items.json");
    ASSERT_TRUE(themes.is_array());
    ASSERT_FALSE(themes.empty());
    EXPECT_EQ(themes[0]["name"], "default") << "the first theme stands in for unknown names";
    // Eight hex digits are required after the '#', so a six-digit colour without the last two
    // fails.
    const std::regex colour("#[0-9A-Fa-f]{8}");
    std::map<std::string, int> themeItems;
    // Maps each theme item's name to its id, the other half of the two-way comparison made below.
    for (const auto& r : items)
        if (text(r, "Type") == "Themes") themeItems[text(r, "Name")] = integer(r, "ID");
    std::set<std::string> names;
    for (const auto& t : themes) {
        const std::string name = t.at("name");
        EXPECT_TRUE(names.insert(name).second) << name;
        // This has to stop the test before the next line: operator[] would add the unknown name
        // with id 0 and enlarge the map that the final size check counts.
        ASSERT_TRUE(themeItems.count(name)) << "theme " << name << " has no item";
        EXPECT_EQ(t.at("id").get<int>(), themeItems[name]) << name;
        for (const char* key : {"lightColor", "darkColor", "buttonColor", "catavatarBackgroundColor", "completionColor"})
            EXPECT_TRUE(std::regex_match(t.at(key).get<std::string>(), colour)) << name << " " << key;
        for (const char* key : {"headerSprite", "frameSprite", "labelSprite"}) expectPng(t.at(key), name);
        EXPECT_GE(t.at("price").get<int>(), 0);
    }
    // Each theme was found among the items above, so with unique names equal counts mean that no
    // theme item is left without an entry in themes.json.
    EXPECT_EQ(names.size(), themeItems.size()) << "every theme item needs its colours";
}

class ChestTable : public ::testing::Test {
protected:
    void SetUp() override {
        chests = loadTable("chests.json");
        items = loadTable("items.json");
    }

    // Gives null for an unknown name, which is how the first chest test finds a chest that refers
    // to a drop class that does not exist.
    const json* drop(const std::string& name) const {
        for (const auto& d : chests["listOfDrops"])
            if (d["name"] == name) return &d;
        return nullptr;
    }

    // Chance that one slot drawn from this drop class gives a wearable, cat or theme of RARE or better.
    double rareChance(const json& dropClass) const {
        // The percentages act as weights and are divided by their own total, so they need not add
        // up to 100: 30 out of a total of 60 gives 0.5. A total of 0 gives a chance of 0 instead
        // of a division by zero.
        double total = 0, good = 0;
        for (const auto& e : dropClass["rarityPercent"]) {
            const int r = rarityValue(e["rarity"]);
            total += e["percent"].get<int>();
            // 2, 3 and 6 are the positions of RARE, EPIC and LEGENDARY in kRarities.
            if (r == 2 || r == 3 || r == 6) good += e["percent"].get<int>();
        }
        return total > 0 ? good / total : 0;
    }

    json chests, items;
};

TEST_F(ChestTable, KindsNameExistingDropClassesWithPositiveWeights) {
    // ASSERT because two kinds are the minimum the game needs; the upper bound does not stop the
    // rest of the test.
    ASSERT_GE(chests["listOfChests"].size(), 2u) << "the game grants kinds 0 and 1";
    EXPECT_LE(chests["listOfChests"].size(), 9u) << "the profile counts kinds 0..8";
    for (const auto& c : chests["listOfChests"]) {
        const std::string name = c["name"];
        EXPECT_FALSE(c["dropElement"].empty()) << name;
        for (const auto& d : c["dropElement"]) EXPECT_NE(drop(d), nullptr) << name << " names drop " << d;
        expectPng(c["openSprite"], name);
        expectPng(c["closeSprite"], name);
    }
    for (const auto& d : chests["listOfDrops"]) {
        // Single weights may be 0, but their sum may not, since a drop class whose weights are all
        // 0 leaves nothing to choose.
        int total = 0;
        for (const auto& e : d["rarityPercent"]) {
            EXPECT_GE(rarityValue(e["rarity"]), 0) << d["name"];
            EXPECT_GE(e["percent"].get<int>(), 0) << d["name"];
            total += e["percent"].get<int>();
        }
        EXPECT_GT(total, 0) << d["name"] << " cannot be drawn from";
    }
}

TEST_F(ChestTable, EveryDrawableRarityHasLootableItems) {
    // Chests draw from hats, collars, coins, brushes, food, themes, glasses and cats; never boxes.
    const std::set<std::string> lootLists = {"Hats", "Collars", "Coins", "MagicBrushes", "Food", "Themes", "Glasses", "Cats"};
    std::map<int, int> lootable;
    // Counts per rarity over all the lists together, so three lootable RARE items are enough even
    // if they are all hats.
    for (const auto& r : items)
        if (lootLists.count(text(r, "Type")) && flag(r, "Lootable")) ++lootable[rarityValue(text(r, "Rarity"))];
    for (const auto& d : chests["listOfDrops"])
        for (const auto& e : d["rarityPercent"])
            if (e["percent"].get<int>() > 0) {
                // operator[] gives 0 for a rarity that no lootable item has, so such a rarity
                // fails here too. Entries with a weight of 0 were skipped, as they are not drawn.
                EXPECT_GE(lootable[rarityValue(e["rarity"])], 3)
                    << d["name"] << " draws " << e["rarity"] << " but fewer items than a chest's slots have it";
            }
}

TEST_F(ChestTable, KindOneIsBetterThanKindZero) {
    auto expected = [&](const json& chest) {
        double sum = 0;
        // Adding the chances of the slots gives the expected number of good items per chest: slots
        // of 0.2 and 0.5 make 0.7. A chest can therefore win by having more slots as well as
        // better ones.
        for (const auto& d : chest["dropElement"]) sum += rareChance(*drop(d));
        return sum;
    };
    EXPECT_GT(expected(chests["listOfChests"][1]), expected(chests["listOfChests"][0]));
}

TEST(AchievementTable, EighteenIconsInIdOrder) {
    const std::vector<std::string> names = {"PERFECT", "YOUNG_TALENT", "CONFIRMED_ARTIST", "GREAT_ARTIST", "MASTER",
                                            "SPEED_PAINTING", "IMPLACABLE_LOGIC", "SEE_YOU_DORVEL", "ADDICTED",
                                            "SARDINOVORE", "GOLD_MINER", "FASHION_VICTIM", "FRESCOHOLIC", "YUMMY",
                                            "BANKER", "TOP_HUNDRED", "IMPRESSIVE", "CHAPARDEUR"};
    const json table = loadTable("achievements.json");
    // Equal lengths are needed before the loop indexes both lists with the same i.
    ASSERT_EQ(table.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(table[i]["name"], names[i]);
        // The id must equal the position, so moving a row without renumbering it fails, and so
        // does renumbering without moving.
        EXPECT_EQ(table[i]["id"].get<size_t>(), i);
        expectPng(table[i]["sprite"], names[i]);
    }
}

TEST(SoundTable, OneClipPerSoundIdInOrder) {
    const std::vector<std::string> ids = {"CLIC", "ERASE", "INCREMENT", "JINGLE", "MAGIC_PAINT", "PAINT_OVER",
                                          "PLITCH", "SELECT_COLOR", "STAR", "ERROR", "GOLDEN_APPEAR",
                                          "GOLDEN_DISAPPEAR", "COIN_DROP", "OPEN_CHEST", "POP", "EXPLOSION", "EAT",
                                          "JINGLE_ITEM", "JINGLE_POPUP_REWARD", "JINGLE_EQUIP", "INCREMENT_GOLD"};
    const json table = loadTable("sounds.json");
    const json& clips = table["soundElements"];
    // ASSERT keeps the loop, and the clips[1] checks after it, inside the array.
    ASSERT_EQ(clips.size(), ids.size());
    std::vector<std::string> files;
    for (size_t i = 0; i < ids.size(); ++i) {
        const json& e = clips[i];
        EXPECT_EQ(e["Name"], ids[i]);
        EXPECT_EQ(e["soundId"].get<size_t>(), i);
        const double lo = e["pitchMin"], hi = e["pitchMax"], volume = e["volume"];
        EXPECT_GT(lo, 0.0) << ids[i];
        // Equal bounds are allowed and mean a fixed pitch.
        EXPECT_LE(lo, hi) << ids[i];
        EXPECT_GT(volume, 0.0) << ids[i];
        EXPECT_LE(volume, 1.0) << ids[i];
        files.push_back(e["audioClip"]);
    }
    // Index 1 is ERASE, as the loop above has checked by name.
    EXPECT_DOUBLE_EQ(clips[1]["pitchMin"].get<double>(), 0.5) << "erasing draws its pitch in [0.5, 3]";
    EXPECT_DOUBLE_EQ(clips[1]["pitchMax"].get<double>(), 3.0);
    // The menu music has no sound id, but it joins the list so that it goes through the same file
    // checks as the clips.
    files.push_back(table["musicMenuClip"]);
    for (const auto& rel : files) {
        const fs::path p = assetsDir() / rel;
        ASSERT_TRUE(fs::is_regular_file(p)) << rel;
        // The size must stay below 307200 bytes; a file of exactly that size fails.
        EXPECT_LT(fs::file_size(p), 300u * 1024u) << rel;
        std::ifstream in(p, std::ios::binary);
        // Starts as zeros, so a file shorter than four bytes compares unequal to the marker
        // instead of leaving undefined characters.
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic, 4), "OggS") << rel << " is not an Ogg file";
    }
}

}  // namespace
