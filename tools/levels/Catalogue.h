// Authored catalogues: a manifest names sets of paintings (group, shape, colours, tiles, a pool
// of candidate pictures); the build imports and repairs pictures in parallel, keeps the first
// ones that make good levels, writes their level documents and an index of every painting.
#pragma once

#include <string>
#include <vector>

#include "game/puzzle/LevelStructClass.h"

namespace levels {

struct PoolEntry {
  std::string picture;  // file name inside the pictures folder
  std::string en;
  std::string zh;
  float zoom = -1;  // below 0: the set's zoom
  // A picture drawn at the board's size: one string per line of palette indices ('0' + k) and
  // the "#rrggbb" colours. Empty for a picture file.
  std::vector<std::string> grid;
  std::vector<std::string> palette;
};

struct PaintingSet {
  std::string name;
  std::string group;  // basic, years, fresco, weekly
  int difficulty = 0;
  int firstPainting = 1;
  int firstLevel = 1;
  int count = 1;
  int lines = 10;
  int columns = 10;
  int tilesAcross = 1;
  int tilesDown = 1;
  int minColors = 2;
  int maxColors = 4;
  float zoom = 0;  // see ImportOptions::zoom
  bool sortByDifficulty = false;
  // Above 0: this set is one theme of a basic difficulty drawn as pixel art. The consecutive
  // theme sets of a difficulty share its 100 ids: each gives one gallery of `count` paintings,
  // chosen and ordered by score (see GalleryChoice.h); firstPainting is the difficulty's first.
  int gallery = 0;
  // Mosaics: every tile quantised on its own (see pictureToMosaicByTile); and whether a candidate
  // is refused unless every tile holds two colours or more, no two tiles are alike and every tile
  // lies in the mosaic band of scores (Rating.h).
  bool tilePalettes = false;
  bool tileRule = false;
  bool web = false;        // served by the server, not packed with the game
  std::string path;        // document path pattern with {level}, {painting} and {k}
  std::string textKey;     // painting names are textKey_<painting id - 1>
  std::vector<PoolEntry> pool;
};

struct Manifest {
  std::vector<PaintingSet> sets;
};

bool readManifest(const std::string& pPath, Manifest& pOut, std::string* pError);

// What a painting's English name shows, for telling one picture shown twice: lower case, without
// "face", "baby", "and", articles and plural endings ("Cow face" and "Cow", "Houses" and "House",
// "Baby chick" and "Chick" show the same thing).
std::string subjectKey(const std::string& pEnglishName);

// Whether two subject keys show one thing: the same key, or a one-word key and a kind of it
// ("duck" and "mallard duck", "cat" and "smiling cat"). Some such pairs are no repeat ("dog" and
// "hot dog"); for emoji, of which there are plenty, the build leaves the second out all the same.
bool sameSubject(const std::string& pA, const std::string& pB);

struct BuiltPainting {
  std::string group;
  int id = 0;
  int numberOfColumn = 1;
  bool web = false;
  std::string key, en, zh, picture;
  std::vector<std::string> files;  // document paths relative to the output folder, mosaic order
  std::vector<game::LevelStructClass> levels;
  int edits = 0;
  std::vector<int> editsPerLevel;
};

struct BuildReport {
  bool ok = true;
  std::vector<std::string> problems;
  std::vector<BuiltPainting> paintings;
  int candidatesTried = 0;
  int candidatesRejected = 0;
};

struct BuildOptions {
  std::string picturesDir;
  std::string outDir;
  std::string namesPath;    // painting names (key, English, Chinese); empty: not written
  int threads = 0;          // 0: hardware threads
  bool verbose = false;
};

BuildReport buildCatalogue(const Manifest& pManifest, const BuildOptions& pOptions);

// The index the build writes beside the documents ("catalogue.json") and the pack writer reads.
struct IndexedPainting {
  std::string group;
  int id = 0;
  int numberOfColumn = 1;
  bool web = false;
  std::string key;
  std::vector<std::string> files;
};

bool readCatalogueIndex(const std::string& pLevelsDir, std::vector<IndexedPainting>& pOut, std::string* pError);

}  // namespace levels
