// The two text layouts of a grid: the slot string (every cell's correct colour, one digit per cell,
// row-major) and the saved slot string (the grid in play, 9 marking an empty cell).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Digit of an empty cell in a saved slot string; in memory an empty cell is -1.
inline constexpr int COLOR_EMPTY_INTEGER_FOR_SAVE = 9;
inline constexpr int COLOR_EMPTY = -1;
// Palette indices run from 0 to 8 because each cell is one digit and 9 means empty.
inline constexpr int MAX_PALETTE_SIZE = 9;

// Number of lines of a grid: characters beyond lines x columns are never read.
int lineCountOf(std::string_view pSlots, int pNumberOfColumns);

// Colour indices of a slot string, row-major, lines x columns entries. Fails (nullopt) when a
// character is not a digit 0-8 or is not below pPaletteSize (pass MAX_PALETTE_SIZE to skip
// the palette test), or when the column count is not positive.
std::optional<std::vector<int>> parseSlotString(std::string_view pSlots, int pNumberOfColumns,
                                                int pPaletteSize = MAX_PALETTE_SIZE);

// Current colours of a saved slot string: 9 (or any non-digit) reads as an empty cell (-1).
std::vector<int> parseSavedSlotString(std::string_view pSaved);

// The slot string of a solved grid; every value must be 0-8.
std::string formatSlotString(const std::vector<int>& pCells);

// The saved slot string of a grid in play: -1 (or any value outside 0-8) is written as 9.
std::string formatSavedSlotString(const std::vector<int>& pCells);

}  // namespace game
