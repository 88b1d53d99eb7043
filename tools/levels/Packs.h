// Web packs for the server, written from the level documents and their index: one file per
// basic gallery, year, fresco and week, each the exact body the game's importer reads.
#pragma once

#include <string>
#include <vector>

namespace levels {

inline constexpr int PAINTINGS_PER_GALLERY = 20;
inline constexpr int WEEKS_PER_YEAR = 52;

struct PackReport {
  bool ok = true;
  std::vector<std::string> problems;
  std::vector<std::string> written;  // file names inside the output folder
};

// Paths inside the output folder, as the content server serves them: "packs/gallery/<G>.txt",
// "packs/year/<Y>.txt", "packs/fresco/<F>.txt", "packs/week/<W>.txt".
std::string packFileName(const std::string& pGroup, int pNumber);

PackReport writePacks(const std::string& pLevelsDir, const std::string& pOutDir);

}  // namespace levels
