// Feeds every seed and every case the fuzzers kept to the fuzz entry functions, so that CI
// replays them without a fuzzing toolchain.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/WebFuzzTargets.h"

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

std::vector<std::filesystem::path> corpus(const char* pName) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = std::filesystem::path(GRIDORA_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / pName;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

void replay(const char* pName, Entry pEntry) {
  const auto files = corpus(pName);
  ASSERT_FALSE(files.empty()) << pName;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(pEntry(bytes.data(), bytes.size()), 0) << f;
  }
}

TEST(FuzzCorpusTest, LevelDocuments) { replay("level_document", gridora_fuzz::fuzzLevelDocument); }
TEST(FuzzCorpusTest, WebPacks) { replay("web_pack", gridora_fuzz::fuzzWebPack); }
TEST(FuzzCorpusTest, SaveFiles) { replay("save_file", gridora_fuzz::fuzzSaveFile); }
TEST(FuzzCorpusTest, OnlineShopLists) { replay("online_shop", gridora_fuzz::fuzzOnlineShop); }
TEST(FuzzCorpusTest, SheetRows) { replay("sheet_rows", gridora_fuzz::fuzzSheetRows); }

}  // namespace
