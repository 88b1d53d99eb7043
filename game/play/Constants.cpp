// The star rule of a painting over its levels' stored times.
#include "game/play/Constants.h"

namespace game {

int Constants::getStarsForLevelTimes(std::span<const std::int32_t> pTimes, int pLines, int pColumns) {
  if (DEBUG_ALL_LEVELS_VISIBLE) return 3;
  if (pTimes.empty()) return 0;
  // One unfinished level makes the whole painting unfinished (time 0, no stars).
  long long total = 0;
  for (std::int32_t t : pTimes) {
    if (t < 0) return 0;
    total += t;
  }
  if (total <= 0) return 0;
  const double average = static_cast<double>(total) / static_cast<double>(pTimes.size());
  if (average <= getTimeForStar3(pLines, pColumns)) return 3;
  if (average <= getTimeForStar2(pLines, pColumns)) return 2;
  return 1;
}

}  // namespace game
