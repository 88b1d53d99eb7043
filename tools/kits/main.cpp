// gridora-kit: packs an item kit folder (the kit asset and its PNG pictures) into the kit
// container the game downloads, and checks a container as the game would read it.
//
//   gridora-kit build FOLDER NUMBER OUT    every file of FOLDER becomes an entry; the result is
//                                          read back as kit NUMBER before it is written
//   gridora-kit check FILE NUMBER          reads FILE as kit NUMBER and lists what it brings
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "game/companion/KatKit.h"
#include "game/companion/KatKitBundle.h"

namespace fs = std::filesystem;

namespace {

int usage() {
  std::cerr << "usage: gridora-kit build FOLDER NUMBER OUT\n       gridora-kit check FILE NUMBER\n";
  return 2;
}

bool parseNumber(const std::string& pText, int& pOut) {
  try {
    std::size_t used = 0;
    pOut = std::stoi(pText, &used);
    return used == pText.size() && pOut >= 1 && pOut <= 998;
  } catch (...) {
    return false;
  }
}

std::vector<std::uint8_t> readAll(const fs::path& pFile) {
  std::ifstream in(pFile, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void describe(const game::KatKit& pKit) {
  std::cout << "kit " << pKit.number << " \"" << pKit.name << "\", price " << pKit.price << "\n";
  auto line = [](const char* pSlot, const game::CommonItemClass* pItem) {
    std::cout << "  " << pSlot << ": " << (pItem->name.empty() ? "(none)" : pItem->name);
    if (!pItem->name.empty()) std::cout << " [" << game::itemTypeName(pItem->type) << " id " << pItem->id << "]";
    std::cout << "\n";
  };
  line("Cat", pKit.Cat.get());
  line("Hat", pKit.Hat.get());
  line("Collar", pKit.Collar.get());
  line("Box", pKit.Box.get());
  line("Theme", pKit.Theme.get());
  line("Glasses", pKit.Glasses.get());
  std::cout << "  pictures: " << pKit.pictures.size() << ", text rows: " << pKit.texts.size() << "\n";
}

// Reads a container the way the game does; prints the kit or the reason it is refused.
bool check(const std::vector<std::uint8_t>& pBytes, int pNumber) {
  std::string why;
  auto bundle = game::readKatKitBundle(pBytes, why);
  if (!bundle) {
    std::cerr << "refused: " << why << "\n";
    return false;
  }
  auto kit = game::loadKatKitAsset(*bundle, pNumber, why);
  if (!kit) {
    std::cerr << "refused: " << why << "\n";
    return false;
  }
  describe(*kit);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::setLogEcho(true);
  if (argc < 2) return usage();
  const std::string verb = argv[1];
  int number = 0;
  if (verb == "check" && argc == 4 && parseNumber(argv[3], number)) return check(readAll(argv[2]), number) ? 0 : 1;
  if (verb != "build" || argc != 5 || !parseNumber(argv[3], number)) return usage();

  const fs::path folder = argv[2];
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::cerr << folder.string() << " is not a folder\n";
    return 1;
  }
  game::KatKitBundle bundle;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) {
      std::cerr << "not a plain file: " << entry.path().filename().string() << "\n";
      return 1;
    }
    files.push_back(entry.path());
  }
  // The kit asset first, then the pictures by name, so that a rebuild gives the same bytes.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    const bool assetA = a.extension() == ".asset", assetB = b.extension() == ".asset";
    if (assetA != assetB) return assetA;
    return a.filename() < b.filename();
  });
  for (const fs::path& file : files) bundle.entries.push_back({file.filename().string(), readAll(file)});
  std::string why;
  std::vector<std::uint8_t> bytes = game::writeKatKitBundle(bundle, why);
  if (bytes.empty()) {
    std::cerr << "not built: " << why << "\n";
    return 1;
  }
  if (!check(bytes, number)) return 1;
  const fs::path out = argv[4];
  if (!out.parent_path().empty()) fs::create_directories(out.parent_path(), ec);
  if (!engine::writeFileAtomic(engine::realFileOps(), out.string(), bytes.data(), bytes.size())) {
    std::cerr << "not written: " << out.string() << "\n";
    return 1;
  }
  std::cout << "wrote " << out.string() << " (" << bytes.size() << " bytes)\n";
  return 0;
}
