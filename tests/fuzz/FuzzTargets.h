// Entry functions of the fuzz targets: the level document reader, the web pack splitter and the
// save-file readers. The libFuzzer programs and the corpus replay test call the same functions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gridora_fuzz {

int fuzzLevelDocument(const std::uint8_t* pData, std::size_t pSize);
int fuzzWebPack(const std::uint8_t* pData, std::size_t pSize);
// The first byte picks the record type read from the rest; input that is a whole save file
// has each of its records read as every type.
int fuzzSaveFile(const std::uint8_t* pData, std::size_t pSize);

}  // namespace gridora_fuzz
