// The game's fixed numbers: catalogue sizes, star time thresholds per board shape, the score
// tables, the server paths, the build switches and the point and reward tables of the timed run.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "game/catalogue/CatalogueConstants.h"
#include "game/catalogue/ItemRecords.h"
#include "game/puzzle/LevelSize.h"
#include "game/puzzle/SlotString.h"

namespace game {

// What the end of a timed run pays: a chest of an index (none when negative) and coins.
struct RandomProReward {
  int chestIndex = -1;
  int coins = 0;
  bool operator==(const RandomProReward&) const = default;
};

// The catalogue's part (sizes, star thresholds, the switches it reads) is shared with the
// catalogue and the profile, which sit below play.
struct Constants : CatalogueConstants {
  static constexpr std::int32_t COLOR_EMPTY_INTEGER_FOR_SAVE = game::COLOR_EMPTY_INTEGER_FOR_SAVE;
  static constexpr engine::Color COLOR_OLD_SEASON{0.46f, 0.37f, 0.26f, 1.0f};
  static constexpr std::int32_t sizeOfAFriendCell = 30;
  static constexpr std::int32_t nbOfEmptyCellsWhenScrollIsDown = 0;
  static constexpr std::int32_t nbmaxOfFriendInFriendlist = 50;
  static constexpr std::int32_t NUMBER_OF_RARITIES = static_cast<std::int32_t>(RARITY::LEGENDARY) + 1;

  // Build switches not read by the catalogue; all off in a release build.
  static constexpr bool SOCIAL_SHARE_ACTIVE = false;
  static constexpr bool CLOUD_SAVE_ACTIVE = false;
  static constexpr bool DEBUG_NEW_VERSION = false;
  static constexpr bool DEBUG_ADMINBUILD = false;
  static constexpr bool DEBUG_ALL_GALLERIES_UNLOCKED = false;
  static constexpr bool DEBUG_PAINTING_NUMBERS_FOR_TRANSLATORS = false;
  static constexpr bool DEBUG_UPDATE_DB_TEXT = false;
  static constexpr bool CONNECT_TO_DB = false;
  static constexpr bool DEBUG_UPDATE_DORVEL_LEVEL = false;
  static constexpr std::int32_t DEBUG_DORVEL_WEEK = 15;

  // Paths on the makers' server; the server address itself is a setting of the build.
  static constexpr std::string_view URL_GET_WEEK_AND_YEAR = "/getDorvelWeekAndYear.php";
  static constexpr std::string_view URL_NEXT_DORVEL = "/nextDorvel.php";
  static constexpr std::string_view URL_GET_WEEK_PAINTING = "/gridora/get_week_painting.php";
  static constexpr std::string_view URL_GET_YEAR_PAINTINGS = "/gridora/get_year_paintings.php";
  static constexpr std::string_view URL_GET_FRESCO_PAINTING = "/gridora/get_fresco_painting.php";
  static constexpr std::string_view URL_GET_BASIC_GALLERIE = "";
  static constexpr std::string_view URL_ONLINE_SHOP = "/gridora/getOnlineShop.php";
  static constexpr std::string_view URL_TEXT_DATABASE = "/gridora/Text/GridoraDBTexts.json";
  static constexpr std::string_view URL_ASSET_BUNDLES = "/gridora/AssetBundle/";
  static constexpr std::string_view URL_NEWS = "/gridora/AssetBundle/News/";

  // Score tables by difficulty 0 to 3; every other difficulty reads the last column.
  static constexpr std::int32_t FIRST_TIME_BASE[4] = {100, 200, 500, 1000};
  static constexpr std::int32_t REPLAY_SCORE[4] = {50, 100, 200, 300};
  static constexpr std::int32_t TIME_ALLOWANCE[4] = {300, 600, 1200, 2400};
  // Bonus of a first win without the magic brush.
  static constexpr std::int32_t NO_MAGIC_BONUS = 100;

  // The timed random run.
  static constexpr std::int32_t RANDOM_PRO_START_POINTS = 180;
  static constexpr float RANDOM_PRO_START_TIME = 180.0f;
  // Cells per point of a solved level.
  static constexpr std::int32_t RANDOM_PRO_CELLS_PER_POINT = 25;

  static constexpr LEVEL_SIZE getLevelSize(int pLine, int pColumn) { return game::getLevelSize(pLine, pColumn); }

  static constexpr std::int32_t getScore(int pDifficulty, bool pFirstTime, int pTime, bool pUseMagic) {
    const int column = difficultyColumn(pDifficulty);
    if (!pFirstTime) return REPLAY_SCORE[column];
    const int left = TIME_ALLOWANCE[column] - pTime;
    return (left > 0 ? left : 0) + FIRST_TIME_BASE[column] + (pUseMagic ? 0 : NO_MAGIC_BONUS);
  }
  static constexpr std::int32_t getTimeForScore(int pDifficulty) { return TIME_ALLOWANCE[difficultyColumn(pDifficulty)]; }

  // Stars of a painting from its levels' stored times (whole seconds, -1 for unfinished) and
  // the shape of its first level: the average time against that shape's thresholds.
  static int getStarsForLevelTimes(std::span<const std::int32_t> pTimes, int pLines, int pColumns);

  // Points of one solved level of the timed run.
  static constexpr std::int32_t getRandomProPoints(int pLines, int pColumns) {
    return pLines * pColumns / RANDOM_PRO_CELLS_PER_POINT;
  }
  // What the end of a timed run pays for its points.
  static constexpr RandomProReward getRandomProReward(int pPoints) {
    if (pPoints >= 1000) return {1, 2000};
    if (pPoints >= 500) return {0, 1000};
    if (pPoints >= 200) return {0, 500};
    if (pPoints >= 100) return {0, 200};
    if (pPoints >= 50) return {-1, 100};
    if (pPoints >= 20) return {-1, 25};
    if (pPoints >= 10) return {-1, 10};
    return {};
  }

 private:
  static constexpr int difficultyColumn(int pDifficulty) { return pDifficulty >= 0 && pDifficulty <= 3 ? pDifficulty : 3; }
};

}  // namespace game
