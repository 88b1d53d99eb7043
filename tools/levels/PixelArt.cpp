// Pixel-art grids with their exact colours.
#include "tools/levels/PixelArt.h"

#include <cmath>

namespace levels {

// Turns rows of digit characters and a list of hex colours into the quantised grid the repair
// works on. Palette and cells are read and checked first, then each cell gets a share per colour
// from its own colour and its neighbours'. The result is built in a local grid and moved out at
// the end, so a failure leaves the caller's grid as it was.
bool colorFromHex(const std::string& pHex, game::Color& pOut) {
  if (pHex.size() != 7 || pHex[0] != '#') return false;
  float channel[3];
  for (int i = 0; i < 3; ++i) {
    int value = 0;
    for (int j = 0; j < 2; ++j) {
      const char c = pHex[static_cast<std::size_t>(1 + 2 * i + j)];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    // Four decimals, what a document keeps, so a colour survives a write and a read unchanged.
    channel[i] = std::round(static_cast<float>(value) / 255.0f * 10000.0f) / 10000.0f;
  }
  pOut = {channel[0], channel[1], channel[2], 1.0f};
  return true;
}

bool gridFromPixelArt(const std::vector<std::string>& pRows, const std::vector<std::string>& pPalette, int pLines,
                      int pColumns, QuantisedGrid& pOut, std::string* pError) {
  auto fail = [&](const std::string& pWhy) {
    if (pError) *pError = pWhy;
    return false;
  };
  if (pPalette.empty() || pPalette.size() > static_cast<std::size_t>(MAX_COLORS)) return fail("1 to 9 colours");
  if (static_cast<int>(pRows.size()) != pLines) return fail("the grid has " + std::to_string(pRows.size()) + " lines");
  QuantisedGrid grid;
  grid.lines = pLines;
  grid.columns = pColumns;
  for (const std::string& hex : pPalette) {
    game::Color c;
    if (!colorFromHex(hex, c)) return fail("bad colour " + hex);
    grid.palette.push_back(c);
  }
  for (const std::string& row : pRows) {
    if (static_cast<int>(row.size()) != pColumns) return fail("a grid line is not " + std::to_string(pColumns) + " wide");
    for (char ch : row) {
      const int k = ch - '0';
      // This check also keeps the later indexing of around and share by cell value within the
      // palette.
      if (k < 0 || k >= static_cast<int>(grid.palette.size())) return fail(std::string("unknown colour index ") + ch);
      grid.cells.push_back(k);
    }
  }
  grid.share.assign(grid.cells.size(), {});
  for (int y = 0; y < pLines; ++y)
    for (int x = 0; x < pColumns; ++x) {
      auto& share = grid.share[static_cast<std::size_t>(y * pColumns + x)];
      int neighbours = 0;
      std::array<int, MAX_COLORS> around{};
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= pColumns || ny >= pLines) continue;
          ++neighbours;
          ++around[static_cast<std::size_t>(grid.cells[static_cast<std::size_t>(ny * pColumns + nx)])];
        }
      // Neighbours share out 0.4 and the cell's own colour adds 0.6, so the shares sum to 1. A
      // corner cell of colour 0 with neighbours 0, 0 and 1 gets 0.6 + 0.4 x 2/3 = 0.867 for colour
      // 0 and 0.133 for colour 1. Cells off the board are not counted, so the divisor is smaller
      // at edges.
      for (std::size_t k = 0; k < grid.palette.size(); ++k)
        share[k] = 0.4f * static_cast<float>(around[k]) / static_cast<float>(neighbours);
      share[static_cast<std::size_t>(grid.cells[static_cast<std::size_t>(y * pColumns + x)])] += 0.6f;
    }
  // Runs last because the loops above index the shares by the palette positions the rows were
  // written with.
  compactPalette(grid);
  pOut = std::move(grid);
  return true;
}

}  // namespace levels
