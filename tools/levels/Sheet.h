// Contact sheets: solutions of paintings drawn at a few pixels per cell, to look at the content.
#pragma once

#include <string>

namespace levels {

struct SheetOptions {
  std::string levelsDir;
  std::string outPath;
  std::string group = "basic";
  int gallery = 1;   // basic: which gallery (1-5) of every difficulty
  int scale = 4;     // pixels per cell
  int first = 1;     // other groups: first painting id and how many
  int count = 20;
};

bool writeContactSheet(const SheetOptions& pOptions, std::string* pError);

}  // namespace levels
