// Reading and writing the slot string and the saved slot string.
#include "game/puzzle/SlotString.h"

namespace game {

// Converts a grid between one-digit-per-cell text and a vector of colour indices. Parsing a slot
// string is strict and one bad character fails it all, while a saved string always parses, its odd
// characters becoming empty cells.
int lineCountOf(std::string_view pSlots, int pNumberOfColumns) {
  if (pNumberOfColumns <= 0) return 0;
  return static_cast<int>(pSlots.size() / static_cast<std::size_t>(pNumberOfColumns));
}

std::optional<std::vector<int>> parseSlotString(std::string_view pSlots, int pNumberOfColumns, int pPaletteSize) {
  if (pNumberOfColumns <= 0) return std::nullopt;
  // Whole lines only: 23 characters in 5 columns give 4 lines, so 20 cells are read and 3
  // characters ignored.
  const std::size_t count = static_cast<std::size_t>(lineCountOf(pSlots, pNumberOfColumns)) *
                            static_cast<std::size_t>(pNumberOfColumns);
  std::vector<int> cells(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char c = pSlots[i];
    if (c < '0' || c > '8') return std::nullopt;
    const int value = c - '0';
    // A palette of 4 accepts 0-3 and rejects '4'.
    if (value >= pPaletteSize) return std::nullopt;
    cells[i] = value;
  }
  return cells;
}

std::vector<int> parseSavedSlotString(std::string_view pSaved) {
  std::vector<int> cells(pSaved.size());
  for (std::size_t i = 0; i < pSaved.size(); ++i) {
    const char c = pSaved[i];
    cells[i] = (c >= '0' && c <= '8') ? c - '0' : COLOR_EMPTY;
  }
  return cells;
}

std::string formatSlotString(const std::vector<int>& pCells) {
  std::string out(pCells.size(), '0');
  for (std::size_t i = 0; i < pCells.size(); ++i) {
    const int v = pCells[i];
    // An out-of-range value becomes a valid '0', so it reads back as colour 0, not as an error.
    out[i] = (v >= 0 && v < MAX_PALETTE_SIZE) ? static_cast<char>('0' + v) : '0';
  }
  return out;
}

std::string formatSavedSlotString(const std::vector<int>& pCells) {
  std::string out(pCells.size(), static_cast<char>('0' + COLOR_EMPTY_INTEGER_FOR_SAVE));
  for (std::size_t i = 0; i < pCells.size(); ++i) {
    const int v = pCells[i];
    if (v >= 0 && v < MAX_PALETTE_SIZE) out[i] = static_cast<char>('0' + v);
  }
  return out;
}

}  // namespace game
