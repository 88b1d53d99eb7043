// The packed level file of one painting group: its paintings with their levels as the game
// holds them after reading the level documents, in one checksummed file that loads without
// parsing XML. `gridora-levels pack` writes one per group from the documents, which stay the
// source and the web format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/catalogue/PaintingsSO.h"

namespace game {

struct LevelPackLimits {
  static constexpr std::size_t MAX_FILE_BYTES = 32u << 20;
  static constexpr std::uint32_t MAX_PAINTINGS = 100000;
  static constexpr std::uint32_t MAX_LEVELS_PER_PAINTING = 1000;
  static constexpr std::uint32_t MAX_COLORS = 64;
  static constexpr std::uint32_t MAX_TEXT_BYTES = 1u << 16;
};

// The group's text key and its paintings, in their order.
std::vector<std::uint8_t> encodeLevelPack(const PaintingsSO& pCatalogue);
// Replaces the paintings (and the text key) of `pInto` by the pack's; false with the reason,
// `pInto` unchanged, when the bytes are not a whole, intact pack.
bool decodeLevelPack(const std::uint8_t* pData, std::size_t pSize, PaintingsSO& pInto, std::string& pWhy);

}  // namespace game
