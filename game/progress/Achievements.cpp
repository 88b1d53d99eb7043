// Feeding the achievement records of the live profile.
#include "game/progress/Achievements.h"

#include "game/catalogue/CatalogueManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/services/ServiceHooks.h"

namespace game {

AchievementManager& AchievementManager::Instance() {
  static AchievementManager instance;
  return instance;
}

std::int32_t AchievementManager::getThreshHoldValue(ACHIEVEMENTS pId) const {
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  return manager == nullptr ? 1 : manager->constantsDataSO.getThreshHoldValue(pId);
}

Achievements* AchievementManager::getAchievement(int pId) const {
  SaveManager* save = SaveManager::Instance();
  if (save == nullptr || !save->playerInfo) return nullptr;
  auto& list = save->playerInfo->achievementsArray;
  if (pId < 0 || pId >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(pId)];
}

void AchievementManager::reportAchievement(int pId, double pPercent) {
  ISocialService& social = GameServices::social();
  if (pPercent >= 100.0 && social.isAuthenticated()) social.reportAchievementProgress(pId, pPercent);
}

void AchievementManager::checkAndReplaceAchievement(ACHIEVEMENTS pId, int pValue, bool pLight) {
  Achievements* record = getAchievement(static_cast<int>(pId));
  if (record == nullptr) return;
  if (pValue > record->currentValue) record->currentValue = pValue;
  const double threshold = record->thresholdValue;
  reportAchievement(record->id, threshold == 0 ? 100.0 : record->currentValue / threshold * 100.0);
  if (record->currentValue >= record->thresholdValue) {
    record->currentValue = record->thresholdValue;
    GameServices::analytics().earnedNewAchievement(std::to_string(static_cast<int>(pId)), achievementName(pId));
  }
  if (!pLight)
    if (SaveManager* save = SaveManager::Instance()) save->Save();
}

void AchievementManager::increaseAndCheckAchievement(ACHIEVEMENTS pId, int pAmount) {
  Achievements* record = getAchievement(static_cast<int>(pId));
  if (record == nullptr) return;
  record->currentValue += pAmount;
  const double threshold = record->thresholdValue;
  reportAchievement(record->id, threshold == 0 ? 100.0 : record->currentValue / threshold * 100.0);
  if (record->currentValue >= record->thresholdValue) record->currentValue = record->thresholdValue;
  if (SaveManager* save = SaveManager::Instance()) save->Save();
}

void AchievementManager::initAchievement(int pId, std::int32_t pThreshold) {
  Achievements* record = getAchievement(pId);
  if (record == nullptr) return;
  *record = Achievements(pId, pThreshold, record->currentValue, record->giftWasOpened);
}

}  // namespace game
