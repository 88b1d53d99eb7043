// PNG loading through stb_image.
#include "tools/levels/Picture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace levels {

// Moves pictures between files and Image's row-major RGBA buffer; loadPng touches pOut only once
// decoding has succeeded.
bool loadPng(const std::string& pPath, Image& pOut, std::string* pError) {
  int w = 0, h = 0, n = 0;
  if (!stbi_info(pPath.c_str(), &w, &h, &n)) {
    if (pError) *pError = "cannot read picture " + pPath + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?");
    return false;
  }
  // The size comes from the header, so an oversized picture is refused before its pixels are
  // decoded.
  if (w <= 0 || h <= 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) {
    if (pError) *pError = "picture too large: " + pPath;
    return false;
  }
  // Asking for 4 channels gives RGBA whatever the file holds; n still receives the file's own
  // channel count.
  unsigned char* data = stbi_load(pPath.c_str(), &w, &h, &n, 4);
  if (!data) {
    if (pError) *pError = "cannot decode picture " + pPath;
    return false;
  }
  pOut.width = w;
  pOut.height = h;
  pOut.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool savePng(const std::string& pPath, const Image& pImage) {
  return stbi_write_png(pPath.c_str(), pImage.width, pImage.height, 4, pImage.rgba.data(), pImage.width * 4) != 0;
}

}  // namespace levels
