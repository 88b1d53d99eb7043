// The tone an empty cell is drawn in on a board: a light neutral when the palette leaves room
// for one, else the tone the palette's colours stay farthest from, so that no colour of the
// level can be taken for an empty cell (painted white against an empty white tile, say).
#pragma once

#include <vector>

#include "game/puzzle/Color.h"

namespace game {

// Below this OKLab distance a painted cell could pass for an empty one at a glance.
inline constexpr float EMPTY_CELL_MIN_DISTANCE = 0.1f;

Color emptyCellTone(const std::vector<Color>& pPalette);
// The OKLab distance from the tone to the nearest colour of the palette.
float distanceToPalette(const Color& pTone, const std::vector<Color>& pPalette);

}  // namespace game
