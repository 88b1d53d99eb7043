// Entry functions of the fuzz targets for the answers of the makers' server that the game reads
// besides level packs: the weekly online shop list (XML) and the spreadsheet rows (JSON).
#pragma once

#include <cstddef>
#include <cstdint>

namespace gridora_fuzz {

// The first byte picks the week (0 to 255 less 100, so negative weeks come up too); the rest
// is the answer.
int fuzzOnlineShop(const std::uint8_t* pData, std::size_t pSize);
// The whole input is the answer; rows that are accepted are also installed as a text database.
int fuzzSheetRows(const std::uint8_t* pData, std::size_t pSize);

}  // namespace gridora_fuzz
