// Fixed numbers of the painting catalogues: the painting groups, the basic catalogue's shape,
// the star time thresholds per board shape and the debug switches the catalogue reads.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// Also the index of a group's progress record in the profile.
enum class PAINTING_GROUP : std::int32_t {
  BASIC_PAINTING = 0,
  YEARS_PAINTING = 1,
  FRESCO_PAINTING = 2,
  DORVEL_PAINTING = 3,
};

inline constexpr int PAINTING_GROUP_COUNT = 4;

// The part of the game's constants that the catalogue and the profile need.
struct CatalogueConstants {
  static constexpr std::int16_t NUMBER_OF_GALLERY_PER_DIFFICULTY = 4;
  static constexpr std::int16_t NUMBER_OF_PAINTING_PER_GALLERY = 20;
  static constexpr std::int16_t NUMBER_OF_DIFFICULTY = 7;
  static constexpr std::int16_t NUMBER_OF_STARS_PER_LEVEL = 3;
  static constexpr std::int32_t NUMBER_OF_LEVELS =
      NUMBER_OF_PAINTING_PER_GALLERY * NUMBER_OF_GALLERY_PER_DIFFICULTY * NUMBER_OF_DIFFICULTY;
  static constexpr std::int16_t NUMBER_OF_LEVEL_PER_DIFFICULTY = 100;
  static constexpr std::int32_t NUMBER_OF_LEVELS_FOR_SAVE = NUMBER_OF_LEVEL_PER_DIFFICULTY * NUMBER_OF_DIFFICULTY;
  static constexpr std::array<std::string_view, 7> DIFFICULTY_NAMES = {"easy",   "medium", "hard",  "expert",
                                                                       "bonus1", "bonus2", "bonus3"};
  static constexpr std::int32_t ACHIEVEMENTS_NUMBER = 18;
  static constexpr std::int32_t NUMBER_OF_DORVEL_SEASONS = 3;
  static constexpr std::int32_t NUMBER_OF_WEEKS = 52;
  static constexpr std::int32_t LEVELS_PER_WEEK_PAINTING = 9;
  static constexpr std::int32_t LEVELS_PER_FRESCO = 40;
  static constexpr std::int32_t BUILT_IN_BASIC_GALLERIES = 35;

  static constexpr std::int16_t TIME_FOR_5X5_3 = 60;
  static constexpr std::int16_t TIME_FOR_10X5_3 = 120;
  static constexpr std::int16_t TIME_FOR_10X10_3 = 240;
  static constexpr std::int16_t TIME_FOR_15X10_3 = 360;
  static constexpr std::int16_t TIME_FOR_5X5_2 = 120;
  static constexpr std::int16_t TIME_FOR_10X5_2 = 180;
  static constexpr std::int16_t TIME_FOR_10X10_2 = 300;
  static constexpr std::int16_t TIME_FOR_15X10_2 = 600;

  // Build switches; all off in a release build.
  static constexpr bool DEBUG_ALL_LEVELS_VISIBLE = false;
  static constexpr bool DEBUG_MAGIC_BRUSH = false;
  static constexpr bool DEBUG_FOOD = false;
  static constexpr bool DEBUG_UNLOCK_ALL_ITEMS = false;

  // Star thresholds of a board shape. An unknown shape takes the largest board's values, and
  // 5 lines by 10 columns is not the 10 x 5 board (the tests run in this order on purpose).
  static constexpr std::int16_t getTimeForStar3(int pLine, int pColumn) {
    if (pLine == 5 && pColumn == 5) return TIME_FOR_5X5_3;
    if (pLine != 10) return TIME_FOR_15X10_3;
    if (pColumn == 10) return TIME_FOR_10X10_3;
    if (pColumn == 5) return TIME_FOR_10X5_3;
    return TIME_FOR_15X10_3;
  }
  static constexpr std::int16_t getTimeForStar2(int pLine, int pColumn) {
    if (pLine == 5 && pColumn == 5) return TIME_FOR_5X5_2;
    if (pLine != 10) return TIME_FOR_15X10_2;
    if (pColumn == 10) return TIME_FOR_10X10_2;
    if (pColumn == 5) return TIME_FOR_10X5_2;
    return TIME_FOR_15X10_2;
  }
};

}  // namespace game
