// The authored tuning values: experience curve, victory rewards and achievement rewards,
// read from the constants asset (data/constants.json).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/AchievementIds.h"
#include "game/catalogue/ItemRecords.h"

namespace game {

struct AchievementReward {
  ACHIEVEMENTS name = ACHIEVEMENTS::PERFECT;
  ITEM_TYPE rewardType = ITEM_TYPE::Hats;
  std::string rewardName;  // an item name; empty for no item
  std::int32_t threshHoldValue = 1;
};

struct ConstantsDataSO {
  std::int32_t paintingPixelRatio5xColumns = 0;
  std::int32_t paintingPixelRatio10xColumns = 0;
  std::int32_t paintingPixelRatio15xColumns = 0;
  std::int32_t paintingPixelRatio5xColumnsZoom = 0;
  std::int32_t paintingPixelRatio10xColumnsZoom = 0;
  std::int32_t paintingPixelRatio15xColumnsZoom = 0;
  std::int32_t xpLevel1 = 0;
  std::int32_t xpLevel2 = 0;
  std::int32_t xpLevel3 = 0;
  std::int32_t xpLevel4 = 0;
  std::int32_t xpLevel5 = 0;
  std::vector<std::int32_t> xpBasicLevels;
  std::int32_t xpDorvelLevels = 0;
  std::int32_t xpFrescoLevels = 0;
  std::int32_t xpYearsLevels = 0;
  std::vector<AchievementReward> achievementRewards;

  // Reads the asset's JSON text; nullopt with a reason when it is not a well-formed object.
  // Missing fields keep their defaults; reward rows naming an unknown achievement are skipped.
  static std::optional<ConstantsDataSO> fromJson(std::string_view pText, std::string& pWhy);

  // The threshold of the first reward row of that achievement; 1 when none.
  std::int32_t getThreshHoldValue(ACHIEVEMENTS pId) const;
  // The first reward row of that achievement, or null.
  const AchievementReward* getReward(ACHIEVEMENTS pId) const;
};

}  // namespace game
