// Pictures drawn at their board's size, one cell a pixel: the grid is the picture, its colours
// exactly the drawn ones. What the repair needs to judge a change comes from the neighbourhood.
#pragma once

#include <string>
#include <vector>

#include "tools/levels/Import.h"

namespace levels {

// pRows: one string per board line, each character a palette index ('0' + k); pPalette:
// "#rrggbb" colours. Fails on a grid of another size, an unknown index or a bad colour.
// The repair cost of showing colour k in a cell falls with the share of its neighbours that
// show k, so an edit tends to push an edge by one cell rather than punch a hole in a detail.
bool gridFromPixelArt(const std::vector<std::string>& pRows, const std::vector<std::string>& pPalette, int pLines,
                      int pColumns, QuantisedGrid& pOut, std::string* pError = nullptr);

// The most cells the uniqueness repair may change in a drawn picture of pCells cells: enough to
// break a symmetry or two, few enough that the picture stays the one drawn.
inline int pixelArtEditLimit(int pCells) { return pCells / 25 > 2 ? pCells / 25 : 2; }

// Colour from "#rrggbb", as a level document keeps it.
bool colorFromHex(const std::string& pHex, game::Color& pOut);

}  // namespace levels
