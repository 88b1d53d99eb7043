// The packed level file of every painting group, made from the level documents of an assets
// folder's "levels" folder and written beside them (what the game reads at start).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace levels {

struct GroupPackReport {
  bool ok = true;
  std::vector<std::string> written;  // "levels/basic.pack: 700 paintings"
  std::vector<std::string> problems;
};

GroupPackReport writeGroupPacks(const std::filesystem::path& levelsFolder);

}  // namespace levels
