// Packed level files: what a pack holds comes back exactly, any damage is refused with the
// catalogue untouched, the shipped packs hold exactly what the level documents say, and a
// damaged or missing pack sends the start-up back to the documents.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LevelPack.h"

using namespace game;

namespace {

// Tests the packed form of the level catalogue from both sides. A small catalogue is encoded,
// decoded and compared, and then each possible cut and a changed bit in each byte must be refused.
// The shipped packs are compared with a catalogue read from the level documents. Finally a folder
// with a missing or damaged pack must make the manager read the documents instead. The sample
// varies its level counts, ids and cells so that mixed-up entries show in the comparison.
PaintingsSO sampleCatalogue() {
  PaintingsSO so;
  so.textKey = "painting_basic";
  for (int p = 1; p <= 3; ++p) {
    std::vector<LevelStructClass> levels;
    for (int k = 0; k < p; ++k) {
      LevelStructClass level;
      // Painting p has p levels with ids from 10 * p, so painting 3 holds 30, 31 and 32. Their
      // grids alternate between all 0 and all 1.
      level.id = 10 * p + k;
      level.numberOfColumns = 5;
      level.slots = std::string(25, static_cast<char>('0' + k % 2));
      level.backgroundColor = Color{0.1f, 0.2f, 0.3f, 1.0f};
      // Values such as 1/3 have no exact binary or 8-bit form. As the comparison is exact, a pack
      // that rounded its colours would fail.
      level.colors = {Color{0.6906f, 0.1601f, 0.2047f, 1.0f}, Color{0.0f, 0.0f, 1.0f / 3.0f, 0.5f}};
      levels.push_back(level);
    }
    so.AddPainting(p, std::move(levels), p);
  }
  return so;
}

TEST(LevelPack, HoldsTheCatalogueExactlyAndRefusesAnyDamage) {
  const PaintingsSO original = sampleCatalogue();
  const std::vector<std::uint8_t> bytes = encodeLevelPack(original);
  PaintingsSO decoded;
  std::string why;
  ASSERT_TRUE(decodeLevelPack(bytes.data(), bytes.size(), decoded, why)) << why;
  EXPECT_EQ(decoded.textKey, original.textKey);
  EXPECT_EQ(decoded.listOfPainting, original.listOfPainting);

  PaintingsSO untouched = sampleCatalogue();
  // A key that differs from the one in the pack reveals a decoder that writes to its target before
  // it has accepted the whole pack.
  untouched.textKey = "kept";
  auto refused = [&](const std::vector<std::uint8_t>& pBytes) {
    PaintingsSO into = untouched;
    std::string reason;
    const bool ok = decodeLevelPack(pBytes.data(), pBytes.size(), into, reason);
    // A proper refusal means three things together: a false result, a reason for the log, and a
    // target that is left as it was.
    return !ok && !reason.empty() && into.textKey == "kept" && into.listOfPainting == untouched.listOfPainting;
  };
  // Covers each shorter length from 0 up to one byte less than the full pack, so no cut may pass
  // for a smaller valid pack.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_TRUE(refused(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)))) << "cut at " << cut;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::vector<std::uint8_t> flipped = bytes;
    // Flips one bit in a single byte. Many such changes still look like plausible cells or
    // colours, so checking the structure alone would not catch them all.
    flipped[at] ^= 0x10;
    EXPECT_TRUE(refused(flipped)) << "byte " << at;
  }
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0);
  // Extra bytes at the end count as damage too, even though everything before them is intact.
  EXPECT_TRUE(refused(longer));
  EXPECT_TRUE(refused({}));
}

engine::Resources shippedAssets() {
  const char* assets = std::getenv("GRIDORA_ASSETS");
  return engine::Resources(assets != nullptr ? assets : GRIDORA_SOURCE_DIR "/assets");
}

TEST(LevelPack, TheShippedPacksHoldWhatTheLevelDocumentsSay) {
  const engine::Resources resources = shippedAssets();
  CatalogueManager packed;
  packed.loadAuthoredAssets(resources);
  // Without packs the manager falls back to the documents, and the comparison below would then set
  // the documents against themselves and pass.
  ASSERT_TRUE(packed.levelsFromPacks()) << "assets/levels lacks its packs: run gridora-levels pack --levels assets/levels";
  CatalogueManager documents;
  documents.loadLevelDocuments(resources);
  EXPECT_FALSE(documents.levelsFromPacks());
  for (int g = 0; g < PAINTING_GROUP_COUNT; ++g) {
    SCOPED_TRACE(CatalogueManager::LEVEL_PACK_PATHS[g]);
    const PaintingsSO& a = *packed.defaultCatalogue(static_cast<PAINTING_GROUP>(g));
    const PaintingsSO& b = *documents.defaultCatalogue(static_cast<PAINTING_GROUP>(g));
    EXPECT_EQ(a.textKey, b.textKey);
    EXPECT_EQ(a.listOfPainting.size(), b.listOfPainting.size());
    // Out of step: rebuild them with gridora-levels pack --levels assets/levels.
    EXPECT_TRUE(a.listOfPainting == b.listOfPainting);
  }
}

TEST(LevelPack, AMissingOrDamagedPackSendsTheStartBackToTheDocuments) {
  const std::filesystem::path shipped = shippedAssets().root();
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("gridora-packs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "levels");
  for (const char* file : {"catalogue.json", "level_1.xml", "level_2.xml", "basic.pack", "years.pack", "fresco.pack"})
    std::filesystem::copy_file(shipped / "levels" / file, root / "levels" / file);
  // An index of two documents, unlike the packs of the whole catalogue.
  std::ofstream(root / "levels" / "catalogue.json")
      << R"([{"files": ["level_1.xml"], "group": "basic", "id": 1, "key": "painting_basic_0", "numberOfColumn": 1},
             {"files": ["level_2.xml"], "group": "basic", "id": 2, "key": "painting_basic_1", "numberOfColumn": 1}])";
  const engine::Resources resources(root);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases share one folder and build on each other, so their order matters. The first runs
  // with weekly.pack absent, since it was not among the copied files.
  const Case cases[] = {
      {"one pack missing", [] {}},
      {"one pack damaged",
       [&] {
         // Completes the set first, so that the damaged years.pack is the only reason left for
         // falling back.
         std::filesystem::copy_file(shipped / "levels" / "weekly.pack", root / "levels" / "weekly.pack");
         // Opening for both reading and writing keeps the file's content; writing alone would
         // empty it. The change below then overwrites one byte and leaves the length as it was.
         std::fstream f(root / "levels" / "years.pack", std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(40);
         f.put('\x7f');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // Has to exist before the manager loads, or the message checked below would not be captured.
    engine::LogCapture log;
    CatalogueManager manager;
    manager.loadAuthoredAssets(resources);
    // One bad pack rules out all of them, even though basic.pack is intact, so groups never come
    // from different sources.
    EXPECT_FALSE(manager.levelsFromPacks());
    EXPECT_TRUE(log.contains("reading the level documents"));
    // The short index lists two basic paintings and no years. The packs would have given 700 basic
    // paintings, so these counts show where the levels came from.
    EXPECT_EQ(manager.defaultBasicPaintingSO->GetNumberOfPainting(), 2);
    EXPECT_EQ(manager.defaultYearsPaintingSO->GetNumberOfPainting(), 0);
  }
  std::filesystem::remove_all(root);
}

}  // namespace
