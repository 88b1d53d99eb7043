// The kit container and the kit asset inside it: what is read back, and everything that makes a
// container or an asset be refused whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/save/Crc32.h"
#include "game/companion/KatKit.h"
#include "game/companion/KatKitBundle.h"
#include "tests/game/kits/KitFixture.h"

namespace kits_test {
namespace {

using game::KatKitBundle;
using game::KatKitBundleFormat;

// Takes kits through three stages: writeKatKitBundle turns entries into bytes, readKatKitBundle
// turns bytes back into entries, and loadKatKitAsset builds the kit from the asset and pictures
// among them. Each stage refuses by returning an empty result and putting the reason in a string.
// Most refusal tests start from a good kit built in memory and break one thing, so the failure can
// be pinned to one rule and one stage. No scene or server is needed.
TEST(KatKitBundle, WhatIsWrittenReadsBackEntryForEntry) {
  const KatKitBundle original = kitBundle(3);
  std::string why;
  const std::vector<std::uint8_t> bytes = game::writeKatKitBundle(original, why);
  ASSERT_FALSE(bytes.empty()) << why;
  auto back = game::readKatKitBundle(bytes, why);
  ASSERT_TRUE(back.has_value()) << why;
  ASSERT_EQ(back->entries.size(), original.entries.size());
  for (std::size_t i = 0; i < original.entries.size(); ++i) {
    EXPECT_EQ(back->entries[i].name, original.entries[i].name);
    EXPECT_EQ(back->entries[i].bytes, original.entries[i].bytes);
  }
  ASSERT_NE(back->findKitAsset(3), nullptr);
  EXPECT_EQ(back->findKitAsset(3)->name, "katkit3.asset");
  EXPECT_EQ(back->findKitAsset(4), nullptr);
}

TEST(KatKitBundle, TheKitAssetIsFoundByItsWholeNumber) {
  KatKitBundle b;
  // Text before "katkit" is allowed, but the number must match whole: 12 is found here, while 2 is
  // not, although the name ends in "2.asset".
  b.entries.push_back({"spring_katkit12.asset", bytesOf("{}")});
  EXPECT_NE(b.findKitAsset(12), nullptr);
  EXPECT_EQ(b.findKitAsset(2), nullptr);
  b.entries.push_back({"katkit2.asset", bytesOf("{}")});
  // The search passes over the kit 12 entry that comes first and returns the exact match.
  EXPECT_EQ(b.findKitAsset(2)->name, "katkit2.asset");
}

TEST(KatKitBundle, EntryNamesArePlainNamesNeverPaths) {
  struct Case {
    const char* name;
    bool plain;
  };
  // Single dots inside a name are fine, but not a leading dot or two in a row, and the permitted
  // extension has to come last: "hat.png.sh" fails. Separators, spaces, colons and non-ASCII
  // letters fail as well.
  const Case cases[] = {
      {"hat.png", true},         {"katkit1.asset", true},  {"a-b_c.1.png", true},   {"../hat.png", false},
      {"pics/hat.png", false},   {"pics\\hat.png", false}, {"/hat.png", false},     {".hat.png", false},
      {"hat..png", false},       {"hat.exe", false},       {"hat.png.sh", false},   {".png", false},
      {"", false},               {"h at.png", false},      {"hät.png", false},      {"C:hat.png", false},
  };
  for (const Case& c : cases) EXPECT_EQ(game::isKatKitEntryName(c.name), c.plain) << c.name;
  // The limit is 64 bytes with the extension: 61 + 4 = 65 is refused, 60 + 4 = 64 passes.
  EXPECT_FALSE(game::isKatKitEntryName(std::string(61, 'a') + ".png"));
  EXPECT_TRUE(game::isKatKitEntryName(std::string(60, 'a') + ".png"));
}

// Containers that must be refused: each is the good container with one thing broken.
TEST(KatKitBundle, ADamagedContainerIsRefusedWhole) {
  std::string why;
  const std::vector<std::uint8_t> good = kitBytes(1);
  // The undamaged bytes must read first, otherwise the refusals below would prove nothing about
  // the damage.
  ASSERT_TRUE(game::readKatKitBundle(good, why)) << why;

  struct Case {
    const char* what;
    std::function<std::vector<std::uint8_t>()> make;
  };
  const std::vector<Case> cases = {
      {"empty", [] { return std::vector<std::uint8_t>{}; }},
      {"truncated by one byte", [&] { return std::vector<std::uint8_t>(good.begin(), good.end() - 1); }},
      {"truncated to its header", [&] { return std::vector<std::uint8_t>(good.begin(), good.begin() + 24); }},
      {"one more byte", [&] {
         auto b = good;
         // Extra data after the trailer is refused just like missing data.
         b.push_back(0);
         return b;
       }},
      {"a byte flipped in the magic", [&] {
         auto b = good;
         b[0] ^= 0x20;
         return b;
       }},
      {"a byte flipped in the entry table", [&] {
         auto b = good;
         // The entry table starts at offset 24, where the header case above cuts, so this is the
         // table's second byte.
         b[25] ^= 0x01;
         return b;
       }},
      {"a byte flipped in a picture", [&] {
         auto b = good;
         b[b.size() - 100] ^= 0x40;
         return b;
       }},
      {"a byte flipped in the trailer", [&] {
         auto b = good;
         // The last byte belongs to the stored checksum: the contents are intact here, but no
         // longer agree with it.
         b.back() ^= 0x80;
         return b;
       }},
      {"not a container at all", [] { return bytesOf("<html>Error: not found</html>"); }},
  };
  for (const Case& c : cases) {
    // The string is shared by all cases; without clearing it, an earlier reason could pass for
    // this one's.
    why.clear();
    EXPECT_FALSE(game::readKatKitBundle(c.make(), why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(KatKitBundle, EntriesThatBreakARuleAreNotWritten) {
  struct Case {
    const char* what;
    std::function<void(KatKitBundle&)> change;
  };
  // Entry 0 is the kit asset, 1 is hat.png and 2 is glasses.png, in the order kitBundle adds them.
  // The size cases go one byte over their limit.
  const std::vector<Case> cases = {
      {"a name with a path", [](KatKitBundle& b) { b.entries[1].name = "../hat.png"; }},
      {"a name with a folder", [](KatKitBundle& b) { b.entries[1].name = "sprites/hat.png"; }},
      {"two entries of one name", [](KatKitBundle& b) { b.entries[2].name = b.entries[1].name; }},
      {"an empty entry", [](KatKitBundle& b) { b.entries[1].bytes.clear(); }},
      {"an oversize entry",
       [](KatKitBundle& b) { b.entries[1].bytes.resize(KatKitBundleFormat::MAX_ENTRY_BYTES + 1, 0); }},
      {"an oversize kit asset", [](KatKitBundle& b) { b.entries[0].bytes.resize(KatKitBundleFormat::MAX_ASSET_BYTES + 1, ' '); }},
      {"a picture that is not a PNG", [](KatKitBundle& b) { b.entries[1].bytes = bytesOf("GIF89a not a png at all"); }},
      {"too many entries",
       [](KatKitBundle& b) {
         // Starts at the current count and runs through MAX_ENTRIES itself, so the bundle ends up
         // with MAX_ENTRIES + 1 entries, one too many.
         for (std::size_t i = b.entries.size(); i <= KatKitBundleFormat::MAX_ENTRIES; ++i)
           b.entries.push_back({"extra" + std::to_string(i) + ".png", png(2, 2)});
       }},
      {"no entries", [](KatKitBundle& b) { b.entries.clear(); }},
  };
  for (const Case& c : cases) {
    // A fresh bundle for every case, so the changes don't add up.
    KatKitBundle b = kitBundle(1);
    c.change(b);
    std::string why;
    // Empty bytes are the writer's sign of failure; nothing is written in part.
    EXPECT_TRUE(game::writeKatKitBundle(b, why).empty()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

// A container whose table names a path must be refused on reading too, whoever wrote it: the
// name field of the first entry is rewritten in place and the checksums made to match again.
TEST(KatKitBundle, AHandMadeContainerWithAPathInANameIsRefused) {
  KatKitBundle b;
  b.entries.push_back({"katkit1.asset", bytesOf("{}")});
  // The writer refuses path names, so a harmless name of the same length goes in first and is
  // overwritten in the finished bytes.
  b.entries.push_back({"xxhat.png", png(4, 4)});
  std::string why;
  std::vector<std::uint8_t> bytes = game::writeKatKitBundle(b, why);
  ASSERT_FALSE(bytes.empty());
  const std::string needle = "xxhat.png";
  auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
  ASSERT_NE(at, bytes.end());
  std::copy_n("../ha.png", 9, at);  // the same length, so the table stays well formed
  // The checksum covers everything except the last four bytes, which hold it.
  const std::uint32_t crc = engine::crc32(bytes.data(), bytes.size() - 4);
  // Stored low byte first: a checksum of 0x11223344 ends the container as 44 33 22 11.
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
  EXPECT_FALSE(game::readKatKitBundle(bytes, why));
  // The reason quotes the name, which shows that the name check refused the container and not a
  // checksum mismatch.
  EXPECT_NE(why.find("../ha.png"), std::string::npos) << why;
}

TEST(KatKitAsset, ASampleKitOfTheServerContentReadsAsItsKit) {
  for (int number : {1, 2}) {
    std::string why;
    auto bundle = game::readKatKitBundle(sampleKit(number), why);
    ASSERT_TRUE(bundle) << why;
    auto kit = game::loadKatKitAsset(*bundle, number, why);
    ASSERT_TRUE(kit) << why;
    EXPECT_EQ(kit->number, number);
    EXPECT_FALSE(kit->Hat->name.empty());
    EXPECT_EQ(kit->Hat->type, game::ITEM_TYPE::Hats);
    EXPECT_EQ(kit->Glasses->type, game::ITEM_TYPE::Glasses);
    // A piece the kit lacks is still an object, so absence is read from its empty name and not
    // from a null pointer.
    EXPECT_TRUE(kit->Cat->name.empty());
    // The sample kits name the hat's picture file after the hat, and nameOf adds the kit number.
    EXPECT_EQ(kit->Hat->sprite, game::KatKitSprites::nameOf(number, kit->Hat->name + ".png"));
    EXPECT_FALSE(kit->texts.empty());
    for (const auto& [name, sprite] : kit->pictures) {
      ASSERT_NE(sprite, nullptr) << name;
      EXPECT_LE(sprite->texture->width(), game::KatKitLimits::MAX_PICTURE_SIDE);
    }
  }
}

TEST(KatKitAsset, ReadsTheRecordPiecesPicturesAndTexts) {
  std::string why;
  auto bundle = game::readKatKitBundle(kitBytes(5), why);
  ASSERT_TRUE(bundle) << why;
  // Starts at the opposite of the expected value, so the check below proves that the loader sets
  // it.
  bool noAsset = true;
  auto kit = game::loadKatKitAsset(*bundle, 5, why, &noAsset);
  ASSERT_TRUE(kit) << why;
  EXPECT_FALSE(noAsset);
  EXPECT_EQ(kit->name, "kit_test");
  EXPECT_EQ(kit->price, 2500);
  EXPECT_EQ(kit->Hat->name, "test_hat");
  // The asset holds ids and prices as strings, such as "700" and "2500"; the loader turns them
  // into numbers.
  EXPECT_EQ(kit->Hat->id, 700);
  EXPECT_EQ(kit->Hat->rarity, game::RARITY::EPIC);
  // Sprite names carry the kit number, so a hat.png in two kits gives two different names.
  EXPECT_EQ(kit->Hat->sprite, "katkit5/hat.png");
  EXPECT_EQ(kit->corner, "katkit5/corner.png");
  EXPECT_TRUE(kit->Box->name.empty());
  // The asset's Box is an empty object, so its type comes from the slot it stands in and not from
  // the record.
  EXPECT_EQ(kit->Box->type, game::ITEM_TYPE::Boxes);
  EXPECT_EQ(kit->themeStruct.catavatarBackgroundColor, engine::Color::fromHex(0xB59CF5));
  ASSERT_EQ(kit->texts.size(), 2u);
  EXPECT_EQ(kit->texts[1].En, "Test hat");
  // The hat, glasses, corner and frame; the fifth entry of the container is the asset itself.
  EXPECT_EQ(kit->pictures.size(), 4u);
}

TEST(KatKitAsset, AContainerWithoutTheKitsAssetIsEmptyNotDamaged) {
  std::string why;
  auto bundle = game::readKatKitBundle(kitBytes(5), why);
  ASSERT_TRUE(bundle);
  bool noAsset = false;
  // The container holds katkit5.asset, so asking for kit 6 finds no asset; the flag tells this
  // apart from an asset that is there but can't be used.
  EXPECT_FALSE(game::loadKatKitAsset(*bundle, 6, why, &noAsset));
  EXPECT_TRUE(noAsset);
}

// Each case breaks one thing of a good kit; the kit is refused with a reason.
TEST(KatKitAsset, AnythingWrongRefusesTheWholeKit) {
  using nlohmann::json;
  // A case may edit the asset's JSON, the container's entries, or both.
  struct Case {
    const char* what;
    std::function<void(json&, KatKitBundle&)> change;
  };
  const std::vector<Case> cases = {
      {"not JSON", [](json&, KatKitBundle& b) { b.entries[0].bytes = bytesOf("{\"name\": "); }},
      {"a JSON list", [](json&, KatKitBundle& b) { b.entries[0].bytes = bytesOf("[1, 2]"); }},
      {"no name", [](json& a, KatKitBundle&) { a.erase("name"); }},
      {"a name that is not a key", [](json& a, KatKitBundle&) { a["name"] = "kit test!"; }},
      {"a negative price", [](json& a, KatKitBundle&) { a["price"] = "-5"; }},
      {"a price that is not a number", [](json& a, KatKitBundle&) { a["price"] = "12 coins"; }},
      {"a hat without rarity", [](json& a, KatKitBundle&) { a["Hat"].erase("Rarity"); }},
      {"a hat id out of range", [](json& a, KatKitBundle&) { a["Hat"]["ID"] = "999"; }},
      {"a hat whose picture is missing", [](json& a, KatKitBundle&) { a["Hat"]["Sprite"] = "nothing.png"; }},
      {"a picture named with a path", [](json& a, KatKitBundle&) { a["Hat"]["Sprite"] = "../sprites/hats/top_hat.png"; }},
      {"a corner that is the asset", [](json& a, KatKitBundle&) { a["corner"] = "katkit1.asset"; }},
      {"a piece that is not a record", [](json& a, KatKitBundle&) { a["Glasses"] = "round_glasses"; }},
      {"a text for a key of the game", [](json& a, KatKitBundle&) { a["Texts"].push_back({{"Name", "menu_ok"}, {"En", "Hi"}}); }},
      {"a text that is not text", [](json& a, KatKitBundle&) { a["Texts"][0]["En"] = 5; }},
      {"a theme named apart from the kit's theme",
       [](json& a, KatKitBundle&) {
         a["Theme"] = itemRecord("Themes", "test_theme", 700, "");
         a["themeStruct"]["name"] = "other_theme";
       }},
      {"a damaged picture",
       [](json&, KatKitBundle& b) {
         // Half a PNG still begins with the PNG signature, so the container accepts it and the
         // fault appears only when the picture is decoded.
         b.entries[2].bytes.resize(b.entries[2].bytes.size() / 2);
       }},
      {"a picture larger than the limit", [](json&, KatKitBundle& b) { b.entries[2].bytes = png(1025, 4); }},
  };
  // The echo setting outlives the test, so it is turned on again after the loop.
  engine::setLogEcho(false);
  for (const Case& c : cases) {
    json asset = kitAsset();
    KatKitBundle b = kitBundle(1);
    c.change(asset, b);
    // Writes the edited JSON into entry 0 only if the case left that entry alone; otherwise the
    // deliberately bad bytes of the "not JSON" and "a JSON list" cases would be replaced by a good
    // asset.
    if (b.entries[0].bytes == kitBundle(1).entries[0].bytes) b.entries[0].bytes = bytesOf(asset.dump());
    std::string why;
    auto bytes = game::writeKatKitBundle(b, why);
    // The container itself must be written and read without complaint, so that the refusal below
    // comes from loadKatKitAsset.
    ASSERT_FALSE(bytes.empty()) << c.what << ": " << why;
    auto bundle = game::readKatKitBundle(bytes, why);
    ASSERT_TRUE(bundle) << c.what << ": " << why;
    engine::LogCapture log;
    bool noAsset = true;
    EXPECT_FALSE(game::loadKatKitAsset(*bundle, 1, why, &noAsset)) << c.what;
    // The asset was found and refused, which must not be reported as a missing one.
    EXPECT_FALSE(noAsset) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  engine::setLogEcho(true);
}

}  // namespace
}  // namespace kits_test
