// Picture import: a picture becomes a grid of a given shape with at most K palette colours,
// clustered in OKLab; every cell is coloured, transparent areas taking a background colour.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/puzzle/Color.h"
#include "tools/levels/Picture.h"
#include "tools/levels/Puzzle.h"

namespace levels {

// Two palette colours closer than this in OKLab are hard to tell apart on a phone screen; the
// import never gives a level such a pair.
inline constexpr float MIN_DISTINCT_OKLAB = 0.05f;

struct ImportOptions {
  int lines = 10;
  int columns = 10;
  int maxColors = 4;  // 1 to 9, background included
  // How the picture's visible part meets the grid: 0 fits it inside (letterboxed with the
  // background), 1 covers the grid (cropping what sticks out), values between mix the two scales.
  float zoom = 0.0f;
  int samplesPerCell = 8;  // per side
};

// A quantised grid and what the repair needs to judge how much a change alters the picture.
struct QuantisedGrid {
  int lines = 0;
  int columns = 0;
  std::vector<int> cells;              // palette index per cell, row-major
  std::vector<game::Color> palette;
  int backgroundIndex = -1;            // palette colour standing for transparent areas, or -1
  // share[cell][k]: part of the cell's area whose picture colour is nearest palette colour k
  // (transparent area counts for the background colour).
  std::vector<std::array<float, MAX_COLORS>> share;
  float quantisationError = 0;         // mean OKLab distance of visible samples to their colour

  // Cost of showing palette colour pColor in a cell: the part of the cell that colour misses.
  float cost(int pCell, int pColor) const { return 1.0f - share[static_cast<std::size_t>(pCell)][static_cast<std::size_t>(pColor)]; }
};

bool importPicture(const Image& pImage, const ImportOptions& pOptions, QuantisedGrid& pOut, std::string* pError = nullptr);

// Keeps only the palette colours some cell uses, in order of first use (so colour 0 is the
// top-left cell's colour); the background index follows.
void compactPalette(QuantisedGrid& pGrid);

// A rectangle of a grid (one tile of a mosaic) as its own grid with its own palette subset.
QuantisedGrid cutTile(const QuantisedGrid& pGrid, int pLine, int pColumn, int pLines, int pColumns);

// A pale colour for the board behind the level, away from the palette.
game::Color boardBackgroundFor(const std::vector<game::Color>& pPalette);

}  // namespace levels
