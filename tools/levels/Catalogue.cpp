// Manifest reading, parallel picture import and the writing of documents and index.
#include "tools/levels/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "game/catalogue/LevelDocument.h"
#include "tools/levels/GalleryChoice.h"
#include "tools/levels/LevelBuild.h"
#include "tools/levels/Packs.h"
#include "tools/levels/PixelArt.h"
#include "tools/levels/Rating.h"

namespace levels {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Both readManifest and readCatalogueIndex pass this limit to readText. It comes to 33,554,432
// bytes, and a file of exactly that size still passes.
constexpr std::size_t MAX_MANIFEST_BYTES = 32 * 1024 * 1024;

// When the size test refuses a file, pOut already holds its text, so callers must go by the return
// value and not by what is in pOut. pError may be null; the reason is then dropped.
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

// Fills a path pattern in one pass from left to right, so digits already put in are not scanned
// again, and text that matches no token is copied as it stands. With level 12 and k 3,
// "a{level}_{k}.json" gives "a12_3.json".
std::string expand(const std::string& pPattern, int pLevel, int pPainting, int pK) {
  std::string out;
  for (std::size_t i = 0; i < pPattern.size();) {
    // On a match take moves i past the token itself, which is why the loop header has no step.
    // Near the end of the pattern compare clips its range, so a cut-off token simply fails to
    // match.
    auto take = [&](const char* token, int value) {
      const std::size_t n = std::strlen(token);
      if (pPattern.compare(i, n, token) == 0) {
        out += std::to_string(value);
        i += n;
        return true;
      }
      return false;
    };
    // The || stops at the first match, so one pass uses up one token at most, and continue tests i
    // against the end before the pattern is read again.
    if (take("{level}", pLevel) || take("{painting}", pPainting) || take("{k}", pK)) continue;
    out += pPattern[i++];
  }
  return out;
}

// The outcome for one pool entry. The vectors levels and edits run in parallel, one element per
// tile in mosaic order. A false done means the entry was never started, while done without ok
// means it was refused for the reason in error.
struct Candidate {
  bool done = false;
  bool ok = false;
  std::string error;
  std::vector<game::LevelStructClass> levels;
  std::vector<int> edits;
  double difficulty = 0;    // difficulty score, summed over the tiles
  bool firstRound = false;  // some tile is solved in the first round
  std::vector<LevelRating> ratings;
};

// A drawn picture: its exact cells, repaired with as few changes as the edit limit allows.
bool evaluatePixelArt(const PaintingSet& pSet, const PoolEntry& pEntry, Candidate& pOut) {
  QuantisedGrid grid;
  if (!gridFromPixelArt(pEntry.grid, pEntry.palette, pSet.lines, pSet.columns, grid, &pOut.error)) return false;
  RepairOptions repair;
  // This is the limit beyond which a drawing is refused. The pixelArtEditLimit used in
  // buildCatalogue only marks a candidate and leaves it usable.
  repair.maxEdits = pixelArtHardEditLimit(pSet.lines * pSet.columns);
  const RepairResult r = repairGrid(grid, repair);
  if (!r.ok) {
    pOut.error = "not repaired within " + std::to_string(repair.maxEdits) + " edits";
    return false;
  }
  // The colours are counted after the repair and this call, because changing cells can remove the
  // last cell of a colour that the drawing started with.
  compactPalette(grid);
  if (static_cast<int>(grid.palette.size()) < pSet.minColors) {
    pOut.error = "the repair left too few colours";
    return false;
  }
  pOut.levels.push_back(levelFromGrid(grid, 0));
  pOut.edits.push_back(static_cast<int>(r.edits.size()));
  return true;
}

int totalEdits(const Candidate& pCandidate) {
  int n = 0;
  for (int e : pCandidate.edits) n += e;
  return n;
}

// Imports a picture file as one board or as a mosaic and adds one level and one edit count per
// tile to c. On failure c.error says why and c.ok stays false.
bool evaluatePicture(const PaintingSet& pSet, const PoolEntry& pEntry, const std::string& pPicturesDir, Candidate& c) {
  Image image;
  if (!loadPng((fs::path(pPicturesDir) / pEntry.picture).string(), image, &c.error)) return false;
  // A pool entry's zoom of 0 or more wins over the set's zoom, and a negative one falls back to
  // it. The retries in evaluate depend on this.
  ImportOptions import;
  import.lines = pSet.lines;
  import.columns = pSet.columns;
  import.maxColors = pSet.maxColors;
  import.zoom = pEntry.zoom >= 0 ? pEntry.zoom : pSet.zoom;
  RepairOptions repair;
  // An eighth of the cells may change, but at least 4. The division is whole: a 10 by 10 board
  // allows 12 edits, and a 5 by 5 board would get 3 and so is raised to 4.
  repair.maxEdits = std::max(4, pSet.lines * pSet.columns / 8);
  const int tiles = pSet.tilesAcross * pSet.tilesDown;
  if (tiles == 1) {
    PictureLevel level = pictureToLevel(image, import, pSet.minColors, repair, 0);
    if (!level.ok) {
      c.error = level.error;
      return false;
    }
    c.levels.push_back(level.level);
    c.edits.push_back(static_cast<int>(level.repair.edits.size()));
    return true;
  }
  PictureMosaic mosaic = pSet.tilePalettes
                             ? pictureToMosaicByTile(image, import, pSet.tilesAcross, pSet.tilesDown, repair, 0)
                             : pictureToMosaic(image, import, pSet.tilesAcross, pSet.tilesDown, repair, 0);
  if (!mosaic.ok) {
    c.error = mosaic.error;
    return false;
  }
  // The minimum applies to the colours of the whole picture, so a single tile may have fewer.
  // Limits for each tile come from tileRule in evaluateOnce.
  if (static_cast<int>(mosaic.whole.palette.size()) < pSet.minColors) {
    c.error = "too few colours";
    return false;
  }
  // The order of the tiles must be kept, since Writer::write takes tile k from levels[k] and
  // edits[k].
  for (const PictureLevel& t : mosaic.tiles) {
    c.levels.push_back(t.level);
    c.edits.push_back(static_cast<int>(t.repair.edits.size()));
  }
  return true;
}

// Makes the levels of one candidate, then checks and rates each of them. The first failure ends
// the work with its reason in error; ok is set only after the last test has passed.
Candidate evaluateOnce(const PaintingSet& pSet, const PoolEntry& pEntry, const std::string& pPicturesDir) {
  Candidate c;
  const bool made = pEntry.grid.empty() ? evaluatePicture(pSet, pEntry, pPicturesDir, c) : evaluatePixelArt(pSet, pEntry, c);
  if (!made) return c;
  for (const game::LevelStructClass& level : c.levels) {
    // The repair has already reported success, but every level is checked again here: it must have
    // exactly one solution and be solvable line by line.
    const LevelVerdict v = checkLevel(level);
    if (v.solutions != 1 || !v.lineSolvable) {
      c.error = "internal: repaired level fails the check";
      return c;
    }
    Puzzle puzzle;
    if (!puzzleFromLevel(level, puzzle)) continue;
    const LevelRating rating = rateLevel(level, puzzle);
    c.difficulty += rating.score;
    // One tile solved in the first round is enough to mark the whole candidate. buildCatalogue
    // rations such candidates in basic sets.
    c.firstRound |= rating.rounds <= 1;
    c.ratings.push_back(rating);
    if (pSet.tileRule && rating.colors < 2) {
      c.error = "a tile of one colour";
      return c;
    }
    if (pSet.tileRule && !mosaicTileInBand(rating)) {
      c.error = "a tile outside the mosaic band";
      return c;
    }
  }
  // Every pair of tiles is compared once, so four tiles take 6 comparisons. Tiles are alike only
  // if both slots and colors match; the same shape in other colours passes.
  if (pSet.tileRule)
    for (std::size_t i = 0; i < c.levels.size(); ++i)
      for (std::size_t j = i + 1; j < c.levels.size(); ++j)
        if (c.levels[i].slots == c.levels[j].slots && c.levels[i].colors == c.levels[j].colors) {
          c.error = "two tiles alike";
          return c;
        }
  c.ok = true;
  return c;
}

// A mosaic whose tiles break the rule at the picture's own zoom tries again with the picture
// filling more of the grid (less empty margin, so fewer plain tiles).
Candidate evaluate(const PaintingSet& pSet, const PoolEntry& pEntry, const std::string& pPicturesDir) {
  // Only picture files under tileRule are tried again, because a drawn grid takes no zoom and
  // would give the same result. If no retry succeeds, the first attempt is returned, so the
  // reported error belongs to the picture's own zoom.
  Candidate c = evaluateOnce(pSet, pEntry, pPicturesDir);
  if (c.ok || !pSet.tileRule || !pEntry.grid.empty()) return c;
  for (float zoom : {0.5f, 1.0f}) {
    // The zoom is changed in a copy, since the pool is shared by all the worker threads.
    PoolEntry closer = pEntry;
    closer.zoom = zoom;
    Candidate again = evaluateOnce(pSet, closer, pPicturesDir);
    if (again.ok) return again;
  }
  return c;
}

// Evaluates the candidates of a pool on pThreads threads, in pool order. With pEnough > 0 a
// candidate is only started while the ones before it may still leave a place, so the choice
// does not depend on thread timing; 0 evaluates them all.
std::vector<Candidate> evaluatePool(const PaintingSet& pSet, const std::string& pPicturesDir, unsigned pThreads,
                                    int pEnough) {
  // Every pool entry has its slot from the start, so results[i] always belongs to pool[i],
  // whichever thread finishes first. Entries that were never started keep done false.
  std::vector<Candidate> results(pSet.pool.size());
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  // Must be called with the mutex held, as it reads results that other threads fill. With pEnough
  // 2 and the first three results ok, refused, ok, entry 3 is not started. If entry 1 is still
  // running, the answer is false and entry 3 starts anyway. The number of candidates tried can
  // therefore vary between runs, though the first good ones do not.
  auto enoughBefore = [&](std::size_t pIndex) {
    if (pEnough <= 0) return false;
    int ok = 0;
    for (std::size_t i = 0; i < pIndex; ++i) {
      if (!results[i].done) return false;
      if (results[i].ok) ++ok;
    }
    return ok >= pEnough;
  };
  auto worker = [&] {
    for (;;) {
      const std::size_t i = next.fetch_add(1);
      if (i >= pSet.pool.size()) return;
      {
        std::lock_guard<std::mutex> lock(mutex);
        // The thread can end here instead of trying the next index: if the entries before i
        // suffice, they also suffice for every later one.
        if (enoughBefore(i)) return;
      }
      // The slow evaluation runs without the lock so that threads work side by side. Only storing
      // the result needs it.
      Candidate c = evaluate(pSet, pSet.pool[i], pPicturesDir);
      std::lock_guard<std::mutex> lock(mutex);
      c.done = true;
      results[i] = std::move(c);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < pThreads; ++t) pool.emplace_back(worker);
  // The workers use this function's local variables by reference, so all of them must have ended
  // before it returns.
  for (std::thread& t : pool) t.join();
  return results;
}


// Keeps what the paintings of one build share: the pictures and subjects already claimed, and the
// two JSON lists that buildCatalogue saves at the end. It holds references, so the options and the
// report must outlive it.
struct Writer {
  Writer(const BuildOptions& pOptions, BuildReport& pReport) : options(pOptions), report(pReport) {}
  const BuildOptions& options;
  BuildReport& report;
  std::set<std::string> shown;            // pictures of the paintings written so far
  std::vector<std::string> shownSubjects;  // and their subject keys

  // Called by write for finished paintings, and by buildCatalogue for whole gallery pools before
  // anything is built. A gallery picture therefore stays reserved even if it is not chosen in the
  // end.
  void claim(const std::string& pPicture, const std::string& pEnglishName) {
    shown.insert(pPicture);
    shownSubjects.push_back(subjectKey(pEnglishName));
  }
  // Looks through the keys one by one because sameSubject is wider than equality: a set lookup for
  // "duck" would miss "mallard duck".
  bool taken(const std::string& pSubject, const std::vector<std::string>& pAlso) const {
    auto same = [&](const std::string& s) { return sameSubject(s, pSubject); };
    return std::any_of(shownSubjects.begin(), shownSubjects.end(), same) || std::any_of(pAlso.begin(), pAlso.end(), same);
  }

  // The set without the candidates whose picture or subject a painting before already shows, or
  // a candidate before them in the pool.
  PaintingSet unshown(const PaintingSet& pSet) const {
    // The result is a copy whose pool may be shorter. Indices from evaluatePool refer to this
    // copy, so the same copy must go to countTried and write.
    PaintingSet out = pSet;
    // Drawn pictures are checked for repeats among themselves and claim their names first (see
    // buildCatalogue); fresco scenes are composed for their one painting.
    if (pSet.group == "fresco" || pSet.gallery > 0) return out;
    out.pool.clear();
    std::set<std::string> pictures;
    std::vector<std::string> subjects;  // a pool may show one subject twice as well
    for (const PoolEntry& e : pSet.pool) {
      const std::string subject = subjectKey(e.en);
      // The order of the tests matters: insert also records the picture, while a subject is
      // recorded only once its entry is kept. From a pool of "Cat", "Cat face" and "Smiling cat"
      // only the first remains.
      if (shown.count(e.picture) || !pictures.insert(e.picture).second || taken(subject, subjects)) continue;
      subjects.push_back(subject);
      out.pool.push_back(e);
    }
    return out;
  }
  json names = json::array();
  json index = json::array();

  // Writes one chosen candidate as painting pPainting, with one document per tile, and records it
  // in the names, the index and the report. The candidate must hold a level for every tile of the
  // set.
  void write(const PaintingSet& pSet, const PoolEntry& pEntry, Candidate& pCandidate, int pPainting, int pFirstLevel) {
    const int tiles = pSet.tilesAcross * pSet.tilesDown;
    BuiltPainting p;
    p.group = pSet.group;
    p.id = pPainting;
    p.numberOfColumn = pSet.tilesAcross;
    p.web = pSet.web;
    p.key = pSet.textKey + "_" + std::to_string(p.id - 1);
    p.en = pEntry.en;
    p.zh = pEntry.zh;
    p.picture = pEntry.picture;
    for (int k = 0; k < tiles; ++k) {
      // Level ids count up from pFirstLevel while {k} in the path starts at 1. A 2 by 2 mosaic
      // with first level 101 gets ids 101 to 104 and k from 1 to 4.
      const int levelId = pFirstLevel + k;
      game::LevelStructClass level = pCandidate.levels[static_cast<std::size_t>(k)];
      level.id = levelId;
      const std::string file = expand(pSet.path, levelId, p.id, k + 1);
      const fs::path full = fs::path(options.outDir) / file;
      // An ofstream does not create folders, so the document's folder must exist before it is
      // opened.
      fs::create_directories(full.parent_path());
      std::ofstream(full, std::ios::binary) << game::writeLevelDocument(level);
      p.files.push_back(file);
      p.levels.push_back(level);
      p.editsPerLevel.push_back(pCandidate.edits[static_cast<std::size_t>(k)]);
      p.edits += pCandidate.edits[static_cast<std::size_t>(k)];
    }
    // Fresco pictures are not claimed, so they do not keep later sets from showing the same
    // picture or subject.
    if (p.group != "fresco") claim(p.picture, p.en);
    names.push_back({{"key", p.key}, {"en", p.en}, {"zh", p.zh}, {"picture", p.picture}});
    index.push_back({{"group", p.group}, {"id", p.id}, {"numberOfColumn", p.numberOfColumn}, {"web", p.web},
                     {"key", p.key}, {"files", p.files}});
    // This moves p away, so it has to come after the names and index entries that read from it.
    report.paintings.push_back(std::move(p));
  }
};

// The set must be the one the results were evaluated from, since the messages look up pool[i] by
// result index. Rejected candidates are counted among the tried ones too.
void countTried(const PaintingSet& pSet, const std::vector<Candidate>& pResults, const BuildOptions& pOptions,
                BuildReport& pReport) {
  for (std::size_t i = 0; i < pResults.size(); ++i) {
    if (!pResults[i].done) continue;
    ++pReport.candidatesTried;
    if (pResults[i].ok) continue;
    ++pReport.candidatesRejected;
    if (pOptions.verbose)
      std::fprintf(stderr, "%s: %s rejected: %s\n", pSet.name.c_str(), pSet.pool[i].picture.c_str(),
                   pResults[i].error.c_str());
  }
}

}  // namespace

// Cuts the name into lower-case words at anything that is not a letter or digit, then drops,
// renames or trims each word and joins the rest with single spaces. "Baby chicks" gives "chick"
// and "Hippo face" gives "hippopotamus".
std::string subjectKey(const std::string& pEnglishName) {
  static const char* const dropped[] = {"face", "baby", "and", "a", "an", "the", "of"};
  // Two names for one animal.
  static const std::pair<const char*, const char*> shortNames[] = {{"hippo", "hippopotamus"}, {"rhino", "rhinoceros"}};
  std::string key, word;
  auto flush = [&] {
    if (word.empty()) return;
    bool drop = false;
    for (const char* d : dropped) drop |= word == d;
    bool named = false;
    for (const auto& [shortName, name] : shortNames)
      if (word == shortName || word == std::string(shortName) + "s" || word == name) {
        word = name;
        named = true;
      }
    // Plurals: "houses", "tacos"; not "glass", "octopus".
    const char before = word.size() > 3 ? word[word.size() - 2] : 's';
    // Words of up to three letters count as having 's' before the end, so "bus" stays whole. The
    // named test protects the long animal names: "rhinoceros" would otherwise lose its last
    // letter.
    if (!named && word.back() == 's' && before != 's' && before != 'u') word.pop_back();
    if (!drop) key += (key.empty() ? "" : " ") + word;
    word.clear();
  };
  // The characters are read as unsigned char because std::isalnum and std::tolower are undefined
  // for negative values other than EOF.
  for (unsigned char c : pEnglishName) {
    if (std::isalnum(c)) word += static_cast<char>(std::tolower(c));
    else flush();
  }
  // A name that ends in a letter has no separator after it, so its last word is still waiting
  // here.
  flush();
  if (key.empty()) {
    // A name of nothing but such words ("Baby") is its own subject.
    for (unsigned char c : pEnglishName)
      if (std::isalnum(c)) key += static_cast<char>(std::tolower(c));
  }
  return key;
}

// The relation works both ways but does not carry over: "duck" matches both "mallard duck" and
// "rubber duck", yet those two do not match each other. Which entries unshown keeps therefore
// depends on their order.
bool sameSubject(const std::string& pA, const std::string& pB) {
  if (pA == pB) return true;
  // A plain name and a kind of it: "duck" and "mallard duck", "cat" and "smiling cat".
  auto kindOf = [](const std::string& pPlain, const std::string& pKind) {
    // The length test keeps the subtraction below from wrapping round. For "duck" in "mallard
    // duck" the comparison starts at 12 - 4 - 1 = 7, the space before the last word. Only the end
    // counts, so "duck pond" is no kind of duck.
    return pPlain.find(' ') == std::string::npos && pKind.size() > pPlain.size() + 1 &&
           pKind.compare(pKind.size() - pPlain.size() - 1, std::string::npos, " " + pPlain) == 0;
  };
  return kindOf(pA, pB) || kindOf(pB, pA);
}

// Reads the whole manifest or nothing: one bad set refuses the file, and pOut is replaced only
// after every set has passed. Keys read with at() are required and throw when absent; those read
// with value() have defaults.
bool readManifest(const std::string& pPath, Manifest& pOut, std::string* pError) {
  std::string text;
  if (!readText(pPath, text, MAX_MANIFEST_BYTES, pError)) return false;
  try {
    // The document needs a name of its own, because the loop below goes over a reference into it.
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
      set.gallery = s.value("gallery", 0);
      set.tilePalettes = s.value("tilePalettes", false);
      set.tileRule = s.value("tileRule", false);
      set.web = s.value("web", false);
      set.path = s.at("path").get<std::string>();
      set.textKey = s.at("textKey").get<std::string>();
      for (const json& e : s.at("pool"))
        set.pool.push_back({e.at("picture").get<std::string>(), e.value("en", ""), e.value("zh", ""),
                            e.value("zoom", -1.0f), e.value("grid", std::vector<std::string>{}),
                            e.value("palette", std::vector<std::string>{})});
      // These values size the boards and set the number of tiles and paintings, so they are
      // checked before anything is built from them. Sides run from 1 to MAX_SIDE and maxColors
      // from 1 to MAX_COLORS.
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

// Goes through the sets in manifest order, taking a run of gallery themes together and any other
// set alone. A set that comes out short makes report.ok false and adds a problem, but the build
// goes on with the next.
BuildReport buildCatalogue(const Manifest& pManifest, const BuildOptions& pOptions) {
  BuildReport report;
  // hardware_concurrency may return 0 when the number is unknown, and with no worker at all
  // nothing would be evaluated.
  const unsigned threads = pOptions.threads > 0 ? static_cast<unsigned>(pOptions.threads)
                                                : std::max(1u, std::thread::hardware_concurrency());
  Writer writer(pOptions, report);
  std::vector<double> previousScores;  // of the basic difficulty built last
  bool anyBasicBuilt = false;
  // All galleries claim their pools before the first set is built, so that even a set placed
  // earlier in the manifest leaves those pictures and subjects to them.
  for (const PaintingSet& set : pManifest.sets)
    if (set.gallery > 0)
      for (const PoolEntry& e : set.pool) {
        writer.claim(e.picture, e.en);
      }
  const auto& sets = pManifest.sets;
  for (std::size_t s = 0; s < sets.size();) {
    const PaintingSet set = writer.unshown(sets[s]);
    if (set.group == "basic" && set.gallery > 0) {
      // The themes of one difficulty: every candidate evaluated, then the galleries chosen.
      std::size_t end = s;
      // Only neighbouring sets are gathered. A set of another kind between two themes of one
      // difficulty would split them into two separate choices.
      while (end < sets.size() && sets[end].group == "basic" && sets[end].gallery > 0 &&
             sets[end].difficulty == set.difficulty)
        ++end;
      std::vector<std::vector<Candidate>> results;
      std::vector<std::vector<ThemeCandidate>> themes;
      std::vector<PaintingSet> themeSets;
      // themeSets, results and themes share one index, and the theme number in each GalleryPick is
      // used to look up the first two.
      for (std::size_t t = s; t < end; ++t) themeSets.push_back(writer.unshown(sets[t]));
      for (const PaintingSet& theme : themeSets) {
        results.push_back(evaluatePool(theme, pOptions.picturesDir, threads, 0));
        countTried(theme, results.back(), pOptions, report);
        std::vector<ThemeCandidate> usable;
        for (std::size_t i = 0; i < results.back().size(); ++i)
          if (results.back()[i].ok) {
            const int edits = totalEdits(results.back()[i]);
            // The pool index i goes along, because usable skips refused candidates and its own
            // positions no longer match the pool. The last field marks candidates above the softer
            // edit limit.
            usable.push_back({i, results.back()[i].difficulty, results.back()[i].firstRound, edits,
                              edits > pixelArtEditLimit(theme.lines * theme.columns)});
            if (pOptions.verbose)
              std::fprintf(stderr, "candidate %s %d %.2f %d %d %d %d %d %d\n", theme.name.c_str(), theme.gallery,
                           results.back()[i].difficulty, edits, results.back()[i].firstRound ? 1 : 0,
                           results.back()[i].ratings[0].rounds, results.back()[i].ratings[0].deductions,
                           results.back()[i].ratings[0].hardestStep, results.back()[i].ratings[0].colors);
          }
        themes.push_back(std::move(usable));
      }
      // The count of the run's first set applies to all its themes. The median of the previous
      // basic difficulty goes in as well, or -1 when there are no earlier scores.
      const DifficultyPick pick = chooseGalleries(themes, set.count, previousScores.empty() ? -1.0 : medianOf(previousScores));
      for (const std::string& problem : pick.problems) {
        report.ok = false;
        report.problems.push_back(set.name + ": " + problem);
      }
      // The curve's rule is the curve command's and the tests' to judge; the build goes on.
      for (const std::string& warning : pick.warnings)
        std::fprintf(stderr, "gridora-levels: warning: %s: %s\n", set.name.c_str(), warning.c_str());
      // Cleared only after the choice above has used the median; from here on it collects the
      // scores of this difficulty for the next one.
      previousScores.clear();
      anyBasicBuilt = true;
      // Ids run on across the galleries from the first set's firstPainting. If that is 201 and the
      // first gallery has 20 paintings, the second begins at 221.
      int painting = set.firstPainting;
      for (const GalleryPick& g : pick.galleries) {
        const PaintingSet& theme = themeSets[g.theme];
        for (std::size_t i : g.chosen) {
          if (pOptions.verbose)
            std::fprintf(stderr, "%s: %s: score %.2f, %d cells changed\n", theme.name.c_str(), theme.pool[i].picture.c_str(),
                         results[g.theme][i].difficulty, totalEdits(results[g.theme][i]));
          // The painting number is also the first level id, so firstLevel plays no part for
          // gallery sets.
          writer.write(theme, theme.pool[i], results[g.theme][i], painting, painting);
          ++painting;
        }
        previousScores.insert(previousScores.end(), g.scores.begin(), g.scores.end());
        if (pOptions.verbose)
          std::fprintf(stderr, "%s: gallery of %zu, mean score %.2f\n", theme.name.c_str(), g.chosen.size(), g.mean);
      }
      s = end;
      continue;
    }
    // Basic pools are evaluated whole: a level solved in one round may only open the game (the
    // first gallery of the first difficulty), so such candidates are passed over elsewhere.
    const bool basic = set.group == "basic";
    // Other sets stop early once count good candidates are certain, which saves imports.
    std::vector<Candidate> results = evaluatePool(set, pOptions.picturesDir, threads, basic ? 0 : set.count);
    countTried(set, results, pOptions, report);
    std::vector<std::size_t> chosen;
    int firstRoundTaken = 0;
    // Only the first basic set built has places for candidates solved in one round; anyBasicBuilt
    // closes them for good, even if that set left no scores.
    const int firstRoundPlaces = basic && previousScores.empty() && !anyBasicBuilt ? PAINTINGS_PER_GALLERY : 0;
    for (std::size_t i = 0; i < results.size() && static_cast<int>(chosen.size()) < set.count; ++i) {
      if (!results[i].done || !results[i].ok) continue;
      // The counter moves only for first-round candidates of basic sets. With 2 places the values
      // 0 and 1 pass and the third such candidate is passed over; with 0 places all are.
      if (basic && results[i].firstRound && firstRoundTaken++ >= firstRoundPlaces) continue;
      chosen.push_back(i);
    }
    // A pool too poor in anything else (the flags) still fills its places.
    for (std::size_t i = 0; i < results.size() && static_cast<int>(chosen.size()) < set.count; ++i)
      if (results[i].done && results[i].ok && std::find(chosen.begin(), chosen.end(), i) == chosen.end()) chosen.push_back(i);
    // A short set is reported, but the paintings it does have are still written below.
    if (static_cast<int>(chosen.size()) < set.count) {
      report.ok = false;
      report.problems.push_back(set.name + ": only " + std::to_string(chosen.size()) + " of " +
                                std::to_string(set.count) + " paintings could be built");
    }
    // The sort must come before the writing loop, which gives out ids by position in chosen. Being
    // stable, it leaves candidates of equal difficulty in the order they were chosen.
    if (set.sortByDifficulty)
      std::stable_sort(chosen.begin(), chosen.end(),
                       [&](std::size_t a, std::size_t b) { return results[a].difficulty < results[b].difficulty; });
    if (basic) {
      previousScores.clear();
      anyBasicBuilt = true;
    }
    const int tiles = set.tilesAcross * set.tilesDown;
    for (std::size_t n = 0; n < chosen.size(); ++n) {
      // Each painting takes as many level ids as it has tiles. With firstLevel 1 and four tiles,
      // the third painting (n = 2) starts at level 9.
      writer.write(set, set.pool[chosen[n]], results[chosen[n]], set.firstPainting + static_cast<int>(n),
                   set.firstLevel + static_cast<int>(n) * tiles);
      if (basic) previousScores.push_back(results[chosen[n]].difficulty);
    }
    if (pOptions.verbose) std::fprintf(stderr, "%s: %zu paintings\n", set.name.c_str(), chosen.size());
    ++s;
  }
  // The folder is made here too, since it may not exist yet if no painting was written.
  fs::create_directories(pOptions.outDir);
  // The index is written even when report.ok is false, so the caller has to look at the report to
  // know whether the catalogue is complete.
  std::ofstream(fs::path(pOptions.outDir) / "catalogue.json") << writer.index.dump(1) << "\n";
  // The last argument of dump leaves Chinese names as UTF-8 text instead of turning them into
  // escape sequences.
  if (!pOptions.namesPath.empty()) std::ofstream(pOptions.namesPath) << writer.names.dump(1, ' ', false) << "\n";
  return report;
}

// Reads back what Writer::write put into the index. web and key may be absent and get defaults;
// any other missing field refuses the whole index and leaves pOut as it was.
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
