// The levels committed under assets/levels: every one unique and solvable by line reasoning, the
// catalogue shapes the importers expect, and complete packs for the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/catalogue/LevelDocument.h"
#include "tools/levels/Catalogue.h"
#include "tools/levels/Cli.h"
#include "tools/levels/Packs.h"
#include "tools/levels/PixelArt.h"
#include "tools/levels/Rating.h"

namespace levels {
namespace {
namespace fs = std::filesystem;

std::string levelsDir() {
  const char* assets = std::getenv("GRIDORA_ASSETS");
  return (fs::path(assets ? assets : GRIDORA_SOURCE_DIR "/assets") / "levels").string();
}

TEST(ShippedLevels, EveryLevelIsUniqueAndLineSolvable) { EXPECT_EQ(runCli({"check", levelsDir()}), 0); }

TEST(ShippedLevels, TheRatingCurveCoversEveryGalleryYearFrescoAndTheWeeksWithDistinctColours) {
  const CurveReport r = rateCatalogue(levelsDir());
  ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : r.problems.front());
  std::map<std::string, int> rows;
  int levels = 0;
  for (const CurveRow& row : r.rows) {
    ++rows[row.group];
    levels += row.levels;
    EXPECT_LE(row.minRounds, row.meanRounds) << row.group << " " << row.gallery;
    EXPECT_LE(row.meanRounds, row.maxRounds) << row.group << " " << row.gallery;
  }
  for (const std::string& difficulty : basicDifficultyNames()) EXPECT_EQ(rows[difficulty], 5) << difficulty;
  EXPECT_EQ(rows["year"], 5);
  EXPECT_EQ(rows["fresco"], 6);
  EXPECT_EQ(rows["weekly"], 1);
  EXPECT_EQ(levels, r.counts.levels);
  EXPECT_EQ(r.counts.notLineSolvable, 0);
  // Every pair of colours a level uses stands plainly apart, and no level is one plain colour.
  EXPECT_EQ(r.counts.indistinctLevels, 0);
  EXPECT_EQ(r.counts.singleColour, 0);
}

nlohmann::json readJson(const fs::path& pFile) {
  std::ifstream in(pFile);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(ShippedLevels, NoPictureIsShownTwice) {
  const nlohmann::json names = readJson(fs::path(GRIDORA_SOURCE_DIR) / "assets/levels-src/painting_names.json");
  ASSERT_TRUE(names.is_array() && !names.empty());
  struct Shown {
    std::string key, subject;
    bool drawn;
  };
  std::vector<Shown> shown;
  std::map<std::string, std::string> pictures;
  for (const nlohmann::json& n : names) {
    const std::string key = n.value("key", ""), picture = n.value("picture", "");
    EXPECT_FALSE(picture.empty()) << key;
    const auto [p, newPicture] = pictures.emplace(picture, key);
    EXPECT_TRUE(newPicture) << key << " shows " << picture << " as " << p->second << " does";
    shown.push_back({key, subjectKey(n.value("en", "")), picture.rfind("art/", 0) == 0});
    EXPECT_FALSE(shown.back().subject.empty()) << key;
  }
  // The drawn pictures are told apart by their own checker (a "Barn owl" and an "Owl" may both
  // be drawn on purpose); any painting from another picture must show a subject of its own.
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (shown[i].drawn && shown[j].drawn) continue;
      EXPECT_FALSE(sameSubject(shown[i].subject, shown[j].subject))
          << shown[j].key << " (" << shown[j].subject << ") shows what " << shown[i].key << " (" << shown[i].subject
          << ") does";
    }
}

TEST(ShippedLevels, DrawnPaintingsShowTheirPictureSaveTheCellsTheRepairChanged) {
  // The drawn pictures as the manifest handed them to the build (not the art folder, which may
  // hold pictures drawn since).
  const fs::path sources = fs::path(GRIDORA_SOURCE_DIR) / "assets/levels-src";
  const nlohmann::json manifest = readJson(sources / "manifest.json");
  ASSERT_TRUE(manifest.is_object());
  std::map<std::string, const nlohmann::json*> drawn;
  for (const nlohmann::json& set : manifest.at("sets"))
    for (const nlohmann::json& e : set.at("pool"))
      if (e.contains("grid")) drawn[e.at("picture").get<std::string>()] = &e;
  std::vector<IndexedPainting> index;
  std::string error;
  ASSERT_TRUE(readCatalogueIndex(levelsDir(), index, &error)) << error;
  std::map<std::string, std::string> fileOf;
  for (const IndexedPainting& p : index)
    if (p.group == "basic") fileOf[p.key] = p.files.at(0);
  int paintings = 0, changedCells = 0, changedPaintings = 0;
  for (const nlohmann::json& n : readJson(sources / "painting_names.json")) {
    const auto source = drawn.find(n.value("picture", ""));
    if (source == drawn.end()) continue;
    ++paintings;
    const std::string key = n.value("key", "");
    ASSERT_TRUE(fileOf.count(key)) << key;
    std::ifstream in(fs::path(levelsDir()) / fileOf[key], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const game::LevelDocumentResult level = game::readLevelDocument(text.str(), 1);
    ASSERT_TRUE(level.ok) << key << ": " << level.error;
    const auto rows = source->second->at("grid").get<std::vector<std::string>>();
    const auto palette = source->second->at("palette").get<std::vector<std::string>>();
    ASSERT_EQ(static_cast<int>(rows.size()), level.level.getNumberOfLines()) << key;
    int changed = 0;
    for (int y = 0; y < level.level.getNumberOfLines(); ++y)
      for (int x = 0; x < level.level.getNumberOfColumns(); ++x) {
        game::Color drawnColour;
        ASSERT_TRUE(colorFromHex(palette.at(static_cast<std::size_t>(rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x)) - '0')), drawnColour));
        const int k = level.level.getSlot(y, x);
        changed += level.level.colors.at(static_cast<std::size_t>(k)) == drawnColour ? 0 : 1;
      }
    const int cells = level.level.getNumberOfLines() * level.level.getNumberOfColumns();
    EXPECT_LE(changed, pixelArtHardEditLimit(cells)) << key << " (" << n.value("en", "") << ")";
    changedCells += changed;
    changedPaintings += changed > 0 ? 1 : 0;
  }
  std::printf("drawn paintings: %d, changed by the repair: %d, cells changed: %d\n", paintings, changedPaintings,
              changedCells);
}

TEST(ShippedLevels, TheCurveRisesThroughEachDifficultyAndFromEachToTheNext) {
  // Galleries of a difficulty never easier than the one before, each difficulty starting at or
  // above the median of the one before, every year, weekly and fresco tile in its band.
  const CurveReport r = rateCatalogue(levelsDir());
  ASSERT_TRUE(r.ok);
  for (const std::string& problem : curveRuleProblems(r)) ADD_FAILURE() << problem;
  // Inside each gallery the paintings follow their score.
  const auto& names = basicDifficultyNames();
  for (const CurveRow& row : r.rows) {
    if (std::find(names.begin(), names.end(), row.group) == names.end()) continue;
    EXPECT_TRUE(std::is_sorted(row.scores.begin(), row.scores.end())) << row.group << " gallery " << row.gallery;
  }
  // A level solved in one round only opens the game, in the first easy gallery.
  EXPECT_EQ(r.counts.firstRoundOutsideFirstGallery, 0);
}

TEST(ShippedLevels, CataloguesHaveTheExpectedShape) {
  std::vector<IndexedPainting> index;
  std::string error;
  ASSERT_TRUE(readCatalogueIndex(levelsDir(), index, &error)) << error;
  std::map<std::string, int> builtIn, web;
  std::map<std::string, std::map<int, const IndexedPainting*>> byId;
  for (const IndexedPainting& p : index) {
    (p.web ? web : builtIn)[p.group]++;
    byId[p.group][p.id] = &p;
  }
  EXPECT_EQ(builtIn["basic"], 700);
  EXPECT_EQ(builtIn["years"], 3 * 52);
  EXPECT_EQ(builtIn["fresco"], 1);
  EXPECT_EQ(web["years"], 2 * 52);
  EXPECT_EQ(web["fresco"], 5);
  EXPECT_EQ(web["weekly"], 52);
  for (const auto& [group, paintings] : byId) {
    int expected = 1;
    for (const auto& [id, p] : paintings) EXPECT_EQ(id, expected++) << group;  // ids 1..n, no gap
  }
  // The shape of every basic painting follows its difficulty (100 paintings each).
  const std::pair<int, int> shapes[] = {{5, 5}, {10, 5}, {10, 10}, {10, 10}, {15, 10}, {15, 10}, {15, 10}};
  for (int id = 1; id <= 700; id += 33) {
    const IndexedPainting* p = byId["basic"][id];
    ASSERT_NE(p, nullptr);
    std::ifstream in(fs::path(levelsDir()) / p->files.at(0), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const game::LevelDocumentResult r = game::readLevelDocument(ss.str(), id);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.level.getNumberOfLines(), shapes[(id - 1) / 100].first) << id;
    EXPECT_EQ(r.level.getNumberOfColumns(), shapes[(id - 1) / 100].second) << id;
  }
  EXPECT_EQ(byId["years"][1]->files.size(), 9u);
  EXPECT_EQ(byId["fresco"][1]->files.size(), 40u);
}

TEST(ShippedLevels, ServerPacksAreComplete) {
  const fs::path out = fs::path(GRIDORA_BINARY_DIR) / "test_tmp" / "shipped_packs";
  fs::remove_all(out);
  const PackReport r = writePacks(levelsDir(), out.string());
  ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : r.problems[0]);
  EXPECT_EQ(r.written.size(), 35u + 5u + 6u + 52u);
  for (const char* name : {"packs/gallery/35.txt", "packs/year/5.txt", "packs/fresco/6.txt", "packs/week/52.txt"})
    EXPECT_TRUE(fs::exists(out / name)) << name;
  // The server's committed content must be what the levels produce today.
  const fs::path served = fs::path(GRIDORA_SOURCE_DIR) / "server-content";
  auto slurp = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  for (const std::string& name : r.written)
    EXPECT_TRUE(slurp(out / name) == slurp(served / name))
        << name << " is stale; run: gridora-levels packs --levels assets/levels --out server-content";
}

}  // namespace
}  // namespace levels
