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

// The cells the uniqueness repair should change at most in a drawn picture of pCells cells: enough
// to break a symmetry or two, few enough that the picture stays the one drawn. Up to the hard
// limit a picture still serves when its theme has no other to fill its gallery.
inline int pixelArtEditLimit(int pCells) { return pCells / 20 > 2 ? pCells / 20 : 2; }
inline int pixelArtHardEditLimit(int pCells) { return pCells / 8 > 3 ? pCells / 8 : 3; }

// Colour from "#rrggbb", as a level document keeps it.
bool colorFromHex(const std::string& pHex, game::Color& pOut);

}  // namespace levels
