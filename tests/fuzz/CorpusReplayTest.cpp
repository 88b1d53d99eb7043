// Feeds every seed and every case the fuzzers kept to the fuzz entry functions, so that CI
// replays them without a fuzzing toolchain, and the files the game really ships as well
// (scripts/fuzz.sh seeds the fuzzers with the same files).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/AudioFuzzTarget.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/WebFuzzTargets.h"

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

// Takes only the files directly in the folder, in whatever order the file system gives them. A
// folder that does not exist makes directory_iterator throw, which fails the test.
std::vector<std::filesystem::path> corpus(const char* pName) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = std::filesystem::path(GRIDORA_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / pName;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

void replay(const char* pName, Entry pEntry) {
  const auto files = corpus(pName);
  // Without this, an emptied folder would pass with nothing replayed.
  ASSERT_FALSE(files.empty()) << pName;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // A broken promise aborts the whole test program inside pEntry, so this comparison and its
    // file name only report a non-zero return.
    EXPECT_EQ(pEntry(bytes.data(), bytes.size()), 0) << f;
  }
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> readWhole(const std::filesystem::path& pFile) {
  std::ifstream in(pFile, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Shipped files under a folder of the repository whose names end in pEnding.
std::vector<std::filesystem::path> shipped(const char* pFolder, const char* pEnding) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = std::filesystem::path(GRIDORA_SOURCE_DIR) / pFolder;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // The length test must come first: for a shorter name the unsigned subtraction would wrap and
    // compare would throw. With "a.xml" and ".xml" the comparison starts at 5 - 4 = 1.
    if (entry.is_regular_file() && name.size() >= std::strlen(pEnding) &&
        name.compare(name.size() - std::strlen(pEnding), std::string::npos, pEnding) == 0)
      files.push_back(entry.path());
  }
  return files;
}

// pPrefix is the selector byte some targets read first.
void replayShipped(const std::vector<std::filesystem::path>& pFiles, Entry pEntry, int pPrefix = -1) {
  // A fatal assertion leaves only this helper, so the later calls in ShippedFiles still run.
  ASSERT_FALSE(pFiles.empty());
  for (const auto& f : pFiles) {
    std::vector<std::uint8_t> bytes = readWhole(f);
    // The default of -1 leaves the bytes as they are, for targets that take the whole input as the
    // document.
    if (pPrefix >= 0) bytes.insert(bytes.begin(), static_cast<std::uint8_t>(pPrefix));
    EXPECT_EQ(pEntry(bytes.data(), bytes.size()), 0) << f;
  }
}

// replay adds no selector byte, so for the level, save and shop targets the first byte of each
// stored case is already the selector.
TEST(FuzzCorpusTest, LevelDocuments) { replay("level_document", gridora_fuzz::fuzzLevelDocument); }
TEST(FuzzCorpusTest, WebPacks) { replay("web_pack", gridora_fuzz::fuzzWebPack); }
TEST(FuzzCorpusTest, SaveFiles) { replay("save_file", gridora_fuzz::fuzzSaveFile); }
TEST(FuzzCorpusTest, OnlineShopLists) { replay("online_shop", gridora_fuzz::fuzzOnlineShop); }
TEST(FuzzCorpusTest, SheetRows) { replay("sheet_rows", gridora_fuzz::fuzzSheetRows); }
TEST(FuzzCorpusTest, Sounds) { replay("audio_clip", gridora_fuzz::fuzzAudioClip); }

TEST(FuzzCorpusTest, ShippedFiles) {
  // Selector 0 has its lowest bit clear, so the level target passes skipBom as false.
  replayShipped(shipped("assets/levels/Years", ".xml"), gridora_fuzz::fuzzLevelDocument, 0);
  replayShipped(shipped("server-content/packs/year", ".txt"), gridora_fuzz::fuzzWebPack);
  // The ending keeps only names whose number ends in 1, such as 1.txt, 11.txt or 21.txt.
  replayShipped(shipped("server-content/packs/week", "1.txt"), gridora_fuzz::fuzzWebPack);
  // The shop target subtracts 100 from the selector, so these lists are read as week 0.
  replayShipped(shipped("server-content/shop", ".xml"), gridora_fuzz::fuzzOnlineShop, 100);
  replayShipped(shipped("server-content/sheets", ".json"), gridora_fuzz::fuzzSheetRows);
  replayShipped(shipped("assets/sounds", ".ogg"), gridora_fuzz::fuzzAudioClip);
}

}  // namespace
