// Achievement records kept in the profile and the manager that feeds them: it keeps the best
// value, capped at the threshold, reports completion and saves.
#pragma once

#include <cstdint>

#include "game/catalogue/AchievementIds.h"

namespace game {

struct Achievements {
  std::int32_t id = 0;
  std::int32_t currentValue = 0;
  std::int32_t thresholdValue = 1;
  bool giftWasOpened = false;

  Achievements() = default;
  Achievements(std::int32_t pId, std::int32_t pThreshold, std::int32_t pCurrent, bool pGift)
      : id(pId), currentValue(pCurrent), thresholdValue(pThreshold), giftWasOpened(pGift) {}

  std::int32_t Id() const { return id; }
  std::int32_t getId() const { return id; }
  bool isAchieved() const { return currentValue >= thresholdValue; }
  bool operator==(const Achievements&) const = default;
};

class AchievementManager {
 public:
  static AchievementManager& Instance();

  using ACHIEVEMENTS = game::ACHIEVEMENTS;

  // From the constants asset's reward table; 1 when it has no row for the achievement.
  std::int32_t getThreshHoldValue(ACHIEVEMENTS pId) const;
  // The live profile's record, or null.
  Achievements* getAchievement(int pId) const;
  // Keeps the higher value, caps it at the threshold, reports; saves unless light.
  void checkAndReplaceAchievement(ACHIEVEMENTS pId, int pValue, bool pLight = false);
  void increaseAndCheckAchievement(ACHIEVEMENTS pId, int pAmount);
  void initAchievement(int pId, std::int32_t pThreshold);
  void reportAchievement(int pId, double pPercent);
};

}  // namespace game
