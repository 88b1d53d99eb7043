// Pictures for the level pipeline: RGBA images loaded from PNG, and the OKLab colour space in
// which colours are compared and clustered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzle/Oklab.h"

namespace levels {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row-major, 4 bytes per pixel

  const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Pictures larger than this on a side are refused.
inline constexpr int MAX_PICTURE_SIDE = 8192;

bool loadPng(const std::string& pPath, Image& pOut, std::string* pError = nullptr);
bool savePng(const std::string& pPath, const Image& pImage);

using game::colorToOklab;
using game::Lab;
using game::labDistance;
using game::oklabToSrgb;
using game::srgbToOklab;

}  // namespace levels
