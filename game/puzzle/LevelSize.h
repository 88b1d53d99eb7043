// The four board shapes a level can have, and the lookup from a grid's lines and columns to its shape.
#pragma once

#include <cstdint>

namespace game {

// Values are stored and compared as plain integers elsewhere, so they are fixed.
enum class LEVEL_SIZE : std::int32_t {
  SIZE_5X5 = 0,
  SIZE_5X10 = 1,  // 10 lines of 5 columns
  SIZE_10X10 = 2,
  SIZE_15X10 = 3,
};

// Every unknown shape falls into SIZE_15X10, the largest board; the order of the tests matters
// (5 lines by 10 columns is SIZE_15X10, not a 5 x 10 board).
constexpr LEVEL_SIZE getLevelSize(int pLine, int pColumn) {
  if (pLine == 5 && pColumn == 5) return LEVEL_SIZE::SIZE_5X5;
  if (pLine != 10) return LEVEL_SIZE::SIZE_15X10;
  if (pColumn == 5) return LEVEL_SIZE::SIZE_5X10;
  if (pColumn == 10) return LEVEL_SIZE::SIZE_10X10;
  return LEVEL_SIZE::SIZE_15X10;
}

// Lines and columns of a shape, for tools that build grids of a given shape.
struct LevelShape {
  int lines = 0;
  int columns = 0;
  constexpr bool operator==(const LevelShape&) const = default;
};

constexpr LevelShape shapeOf(LEVEL_SIZE pSize) {
  switch (pSize) {
    case LEVEL_SIZE::SIZE_5X5: return {5, 5};
    case LEVEL_SIZE::SIZE_5X10: return {10, 5};
    case LEVEL_SIZE::SIZE_10X10: return {10, 10};
    case LEVEL_SIZE::SIZE_15X10: return {15, 10};
  }
  return {15, 10};
}

// True for the grids the board can show (it lays cells out in 5 x 5 blocks).
constexpr bool isShownShape(int pLine, int pColumn) {
  return (pLine == 5 && pColumn == 5) || (pLine == 10 && (pColumn == 5 || pColumn == 10)) ||
         (pLine == 15 && pColumn == 10);
}

}  // namespace game
