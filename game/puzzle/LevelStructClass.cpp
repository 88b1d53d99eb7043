// Queries and the validity check of a level record.
#include "game/puzzle/LevelStructClass.h"

#include "game/puzzle/LevelSize.h"
#include "game/puzzle/SlotString.h"

namespace game {

// Reads a level's flat slot string as a grid stored line after line. The line count is derived
// from the string and the column count, so the other three methods start from it. isPlayable and
// boardProblem both settle the shape and the palette size before parseSlotString looks at the
// characters.
int LevelStructClass::getNumberOfLines() const { return lineCountOf(slots, numberOfColumns); }

int LevelStructClass::getSlot(int pLine, int pColumn) const {
  const int lines = getNumberOfLines();
  if (pLine < 0 || pColumn < 0 || pLine >= lines || pColumn >= numberOfColumns) return -1;
  const char c = slots[static_cast<std::size_t>(pLine) * static_cast<std::size_t>(numberOfColumns) +
                       static_cast<std::size_t>(pColumn)];
  return (c >= '0' && c <= '9') ? c - '0' : -1;
}

bool LevelStructClass::isPlayable(std::string* pError) const {
  auto fail = [&](const char* pWhy) {
    if (pError) *pError = pWhy;
    return false;
  };
  if (numberOfColumns <= 0) return fail("no columns");
  if (colors.empty()) return fail("empty palette");
  if (colors.size() > static_cast<std::size_t>(MAX_PALETTE_SIZE)) return fail("more than nine colours");
  const int lines = getNumberOfLines();
  if (lines <= 0) return fail("no lines");
  // Multiplying back catches leftover characters: 52 characters counted as 10 lines of 5 fail
  // here, because 50 differs from 52.
  if (slots.size() != static_cast<std::size_t>(lines) * static_cast<std::size_t>(numberOfColumns))
    return fail("slot string length is not lines x columns");
  if (!parseSlotString(slots, numberOfColumns, static_cast<int>(colors.size())))
    return fail("slot string holds a character that is not a palette index");
  return true;
}

std::string LevelStructClass::boardProblem() const {
  const int columns = numberOfColumns;
  if (columns <= 0) return "no columns";
  const int lines = getNumberOfLines();
  if (lines <= 0) return "no lines";
  if (colors.empty() || colors.size() > static_cast<std::size_t>(MAX_PALETTE_SIZE))
    return "palette of " + std::to_string(colors.size()) + " colours";
  if (!isShownShape(lines, columns))
    return "grid of " + std::to_string(lines) + " x " + std::to_string(columns) + " cannot be shown";
  // The shape test above limits the product to 150 cells, so it cannot overflow an int. The view
  // copies nothing and is used only while slots stays unchanged.
  const std::string_view cells(slots.data(), static_cast<std::size_t>(lines * columns));
  if (!parseSlotString(cells, columns, static_cast<int>(colors.size())))
    return "slot string holds a character that is not a palette index";
  return {};
}

}  // namespace game
