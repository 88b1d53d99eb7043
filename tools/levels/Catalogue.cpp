// Manifest reading, parallel picture import and the writing of documents and index.
#include "tools/levels/Catalogue.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "game/catalogue/LevelDocument.h"
#include "tools/levels/LevelBuild.h"
#include "tools/levels/Rating.h"

namespace levels {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t MAX_MANIFEST_BYTES = 32 * 1024 * 1024;

bool readText(const std::string& pPath, std::string& pOut, std::size_t pLimit, std::string* pError) {
  std::ifstream in(pPath, std::ios::binary);
  if (!in) {
    if (pError) *pError = "cannot open " + pPath;
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  pOut = ss.str();
  if (pOut.size() > pLimit) {
    if (pError) *pError = pPath + " is too large";
    return false;
  }
  return true;
}

std::string expand(const std::string& pPattern, int pLevel, int pPainting, int pK) {
  std::string out;
  for (std::size_t i = 0; i < pPattern.size();) {
    auto take = [&](const char* token, int value) {
      const std::size_t n = std::strlen(token);
      if (pPattern.compare(i, n, token) == 0) {
        out += std::to_string(value);
        i += n;
        return true;
      }
      return false;
    };
    if (take("{level}", pLevel) || take("{painting}", pPainting) || take("{k}", pK)) continue;
    out += pPattern[i++];
  }
  return out;
}

struct Candidate {
  bool done = false;
  bool ok = false;
  std::string error;
  std::vector<game::LevelStructClass> levels;
  std::vector<int> edits;
  double difficulty = 0;  // difficulty score, summed over the tiles
};

Candidate evaluate(const PaintingSet& pSet, const PoolEntry& pEntry, const std::string& pPicturesDir) {
  Candidate c;
  Image image;
  if (!loadPng((fs::path(pPicturesDir) / pEntry.picture).string(), image, &c.error)) return c;
  ImportOptions import;
  import.lines = pSet.lines;
  import.columns = pSet.columns;
  import.maxColors = pSet.maxColors;
  import.zoom = pEntry.zoom >= 0 ? pEntry.zoom : pSet.zoom;
  RepairOptions repair;
  repair.maxEdits = std::max(4, pSet.lines * pSet.columns / 8);
  const int tiles = pSet.tilesAcross * pSet.tilesDown;
  if (tiles == 1) {
    PictureLevel level = pictureToLevel(image, import, pSet.minColors, repair, 0);
    if (!level.ok) {
      c.error = level.error;
      return c;
    }
    c.levels.push_back(level.level);
    c.edits.push_back(static_cast<int>(level.repair.edits.size()));
  } else {
    PictureMosaic mosaic = pictureToMosaic(image, import, pSet.tilesAcross, pSet.tilesDown, repair, 0);
    if (!mosaic.ok) {
      c.error = mosaic.error;
      return c;
    }
    if (static_cast<int>(mosaic.whole.palette.size()) < pSet.minColors) {
      c.error = "too few colours";
      return c;
    }
    for (const PictureLevel& t : mosaic.tiles) {
      c.levels.push_back(t.level);
      c.edits.push_back(static_cast<int>(t.repair.edits.size()));
    }
  }
  for (const game::LevelStructClass& level : c.levels) {
    const LevelVerdict v = checkLevel(level);
    if (v.solutions != 1 || !v.lineSolvable) {
      c.error = "internal: repaired level fails the check";
      return c;
    }
    Puzzle puzzle;
    if (puzzleFromLevel(level, puzzle)) c.difficulty += rateLevel(level, puzzle).score;
  }
  c.ok = true;
  return c;
}

}  // namespace

bool readManifest(const std::string& pPath, Manifest& pOut, std::string* pError) {
  std::string text;
  if (!readText(pPath, text, MAX_MANIFEST_BYTES, pError)) return false;
  try {
    const json doc = json::parse(text);
    Manifest m;
    for (const json& s : doc.at("sets")) {
      PaintingSet set;
      set.name = s.at("name").get<std::string>();
      set.group = s.at("group").get<std::string>();
      set.difficulty = s.value("difficulty", 0);
      set.firstPainting = s.at("firstPainting").get<int>();
      set.firstLevel = s.at("firstLevel").get<int>();
      set.count = s.at("count").get<int>();
      set.lines = s.at("lines").get<int>();
      set.columns = s.at("columns").get<int>();
      set.tilesAcross = s.value("tilesAcross", 1);
      set.tilesDown = s.value("tilesDown", 1);
      set.minColors = s.value("minColors", 2);
      set.maxColors = s.at("maxColors").get<int>();
      set.zoom = s.value("zoom", 0.0f);
      set.sortByDifficulty = s.value("sortByDifficulty", false);
      set.web = s.value("web", false);
      set.path = s.at("path").get<std::string>();
      set.textKey = s.at("textKey").get<std::string>();
      for (const json& e : s.at("pool"))
        set.pool.push_back({e.at("picture").get<std::string>(), e.value("en", ""), e.value("zh", ""),
                            e.value("zoom", -1.0f)});
      if (set.count <= 0 || set.lines <= 0 || set.columns <= 0 || set.lines > MAX_SIDE || set.columns > MAX_SIDE ||
          set.tilesAcross <= 0 || set.tilesDown <= 0 || set.maxColors < 1 || set.maxColors > MAX_COLORS) {
        if (pError) *pError = "set " + set.name + " has values out of range";
        return false;
      }
      m.sets.push_back(std::move(set));
    }
    pOut = std::move(m);
    return true;
  } catch (const std::exception& e) {
    if (pError) *pError = std::string("bad manifest: ") + e.what();
    return false;
  }
}

BuildReport buildCatalogue(const Manifest& pManifest, const BuildOptions& pOptions) {
  BuildReport report;
  const unsigned threads = pOptions.threads > 0 ? static_cast<unsigned>(pOptions.threads)
                                                : std::max(1u, std::thread::hardware_concurrency());
  json names = json::array();
  json index = json::array();
  for (const PaintingSet& set : pManifest.sets) {
    // Candidates are tried in pool order; a candidate is only started while the ones before it
    // may still leave a place, so the choice does not depend on thread timing.
    std::vector<Candidate> results(set.pool.size());
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    auto enoughBefore = [&](std::size_t pIndex) {
      int ok = 0;
      for (std::size_t i = 0; i < pIndex; ++i) {
        if (!results[i].done) return false;
        if (results[i].ok) ++ok;
      }
      return ok >= set.count;
    };
    auto worker = [&] {
      for (;;) {
        const std::size_t i = next.fetch_add(1);
        if (i >= set.pool.size()) return;
        {
          std::lock_guard<std::mutex> lock(mutex);
          if (enoughBefore(i)) return;
        }
        Candidate c = evaluate(set, set.pool[i], pOptions.picturesDir);
        std::lock_guard<std::mutex> lock(mutex);
        c.done = true;
        results[i] = std::move(c);
      }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();

    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < results.size() && static_cast<int>(chosen.size()) < set.count; ++i) {
      if (!results[i].done) continue;
      ++report.candidatesTried;
      if (results[i].ok) chosen.push_back(i);
      else {
        ++report.candidatesRejected;
        if (pOptions.verbose)
          std::fprintf(stderr, "%s: %s rejected: %s\n", set.name.c_str(), set.pool[i].picture.c_str(),
                       results[i].error.c_str());
      }
    }
    if (static_cast<int>(chosen.size()) < set.count) {
      report.ok = false;
      report.problems.push_back(set.name + ": only " + std::to_string(chosen.size()) + " of " +
                                std::to_string(set.count) + " paintings could be built");
    }
    if (set.sortByDifficulty)
      std::stable_sort(chosen.begin(), chosen.end(),
                       [&](std::size_t a, std::size_t b) { return results[a].difficulty < results[b].difficulty; });

    const int tiles = set.tilesAcross * set.tilesDown;
    for (std::size_t n = 0; n < chosen.size(); ++n) {
      Candidate& c = results[chosen[n]];
      const PoolEntry& entry = set.pool[chosen[n]];
      BuiltPainting p;
      p.group = set.group;
      p.id = set.firstPainting + static_cast<int>(n);
      p.numberOfColumn = set.tilesAcross;
      p.web = set.web;
      p.key = set.textKey + "_" + std::to_string(p.id - 1);
      p.en = entry.en;
      p.zh = entry.zh;
      p.picture = entry.picture;
      for (int k = 0; k < tiles; ++k) {
        const int levelId = set.firstLevel + static_cast<int>(n) * tiles + k;
        game::LevelStructClass level = c.levels[static_cast<std::size_t>(k)];
        level.id = levelId;
        const std::string file = expand(set.path, levelId, p.id, k + 1);
        const fs::path full = fs::path(pOptions.outDir) / file;
        fs::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << game::writeLevelDocument(level);
        p.files.push_back(file);
        p.levels.push_back(level);
        p.editsPerLevel.push_back(c.edits[static_cast<std::size_t>(k)]);
        p.edits += c.edits[static_cast<std::size_t>(k)];
      }
      names.push_back({{"key", p.key}, {"en", p.en}, {"zh", p.zh}, {"picture", p.picture}});
      index.push_back({{"group", p.group}, {"id", p.id}, {"numberOfColumn", p.numberOfColumn}, {"web", p.web},
                       {"key", p.key}, {"files", p.files}});
      report.paintings.push_back(std::move(p));
    }
    if (pOptions.verbose)
      std::fprintf(stderr, "%s: %zu paintings\n", set.name.c_str(), chosen.size());
  }
  fs::create_directories(pOptions.outDir);
  std::ofstream(fs::path(pOptions.outDir) / "catalogue.json") << index.dump(1) << "\n";
  if (!pOptions.namesPath.empty()) std::ofstream(pOptions.namesPath) << names.dump(1, ' ', false) << "\n";
  return report;
}

bool readCatalogueIndex(const std::string& pLevelsDir, std::vector<IndexedPainting>& pOut, std::string* pError) {
  std::string text;
  if (!readText((fs::path(pLevelsDir) / "catalogue.json").string(), text, MAX_MANIFEST_BYTES, pError)) return false;
  try {
    std::vector<IndexedPainting> out;
    for (const json& p : json::parse(text)) {
      IndexedPainting ip;
      ip.group = p.at("group").get<std::string>();
      ip.id = p.at("id").get<int>();
      ip.numberOfColumn = p.at("numberOfColumn").get<int>();
      ip.web = p.value("web", false);
      ip.key = p.value("key", "");
      ip.files = p.at("files").get<std::vector<std::string>>();
      out.push_back(std::move(ip));
    }
    pOut = std::move(out);
    return true;
  } catch (const std::exception& e) {
    if (pError) *pError = std::string("bad catalogue index: ") + e.what();
    return false;
  }
}

}  // namespace levels
