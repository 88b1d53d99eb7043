// Feeding the achievement records of the live profile, reporting them and opening their gifts.
#include "game/progress/Achievements.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/catalogue/CatalogueConstants.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/ItemRecords.h"
#include "game/catalogue/LanguageManager.h"
#include "game/progress/AchievementRules.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/services/ServiceHooks.h"

namespace game {

namespace {
// Feeds the profile's achievement records and pays out their gifts. A fed value is kept if higher,
// or added, then reported, capped at the threshold and saved; openGift later pays a completed
// record once. The profile is looked up afresh through the save manager on each call, so the
// manager holds no records of its own, and feeding or opening without a profile does nothing.
// Reporting comes before the cap, and a failure there does not stop the save.
PlayerInfo* livePlayer() {
  SaveManager* save = SaveManager::Instance();
  return save != nullptr && save->playerInfo ? save->playerInfo.get() : nullptr;
}

void saveNow() {
  if (SaveManager* save = SaveManager::Instance()) save->Save();
}
}  // namespace

// The threshold comes from the argument, not from the saved record. Records are matched by their
// id field, and the first match wins.
Achievements::Achievements(std::int32_t pId, std::int32_t pThreshold) : id(pId), thresholdValue(pThreshold) {
  if (const PlayerInfo* player = livePlayer()) {
    for (const Achievements& a : player->achievementsArray) {
      if (a.id != pId) continue;
      currentValue = a.currentValue;
      giftWasOpened = a.giftWasOpened;
      break;
    }
  }
}

AchievementManager& AchievementManager::Instance() {
  static AchievementManager instance;
  return instance;
}

// The position in the table is the achievement id, so the table is emptied first; appending to old
// entries would shift the names.
void AchievementManager::useNamesAsIdentifiers() {
  achievements_googleplaygames_id.clear();
  for (int id = 0; id < CatalogueConstants::ACHIEVEMENTS_NUMBER; ++id)
    achievements_googleplaygames_id.emplace_back(achievementName(static_cast<ACHIEVEMENTS>(id)));
}

std::int32_t AchievementManager::getThreshHoldValue(ACHIEVEMENTS pId) const {
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  return manager == nullptr ? 1 : manager->constantsDataSO.getThreshHoldValue(pId);
}

// Null is a normal answer here: openGift then gives a chest instead. An item of the wrong type is
// refused too, with a warning in the log.
const CommonItemClass* AchievementManager::GetRewardItem(ACHIEVEMENTS pId) const {
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  if (manager == nullptr) return nullptr;
  const AchievementReward* reward = manager->constantsDataSO.getReward(pId);
  if (reward == nullptr || reward->rewardName.empty() || manager->customisationSO == nullptr) return nullptr;
  const CommonItemClass* item = manager->customisationSO->getItem(reward->rewardName);
  if (item == nullptr || item->type != reward->rewardType) {
    engine::logWarning("achievement reward " + reward->rewardName + " is not a " + itemTypeName(reward->rewardType) +
                       " of the catalogue; a chest is given instead");
    return nullptr;
  }
  return item;
}

// Although const, this can lengthen the profile's list, and it does not save the result. The
// pointer leads into that vector, so use it at once and do not keep it across anything that could
// resize or replace the list. The record is found by position, not by its id field.
Achievements* AchievementManager::getAchievement(int pId) const {
  PlayerInfo* player = livePlayer();
  if (player == nullptr || pId < 0 || pId >= CatalogueConstants::ACHIEVEMENTS_NUMBER) return nullptr;
  auto& list = player->achievementsArray;
  if (pId >= static_cast<int>(list.size()))
    supplyMissingRecords(list, [this](ACHIEVEMENTS pWhich) { return getThreshHoldValue(pWhich); });
  return &list[static_cast<std::size_t>(pId)];
}

void AchievementManager::reportAchievement(int pId, double pPercent) {
  // Partial progress is never sent; 99.99 stops here.
  if (pPercent < 100.0) return;
  if (pId < 0 || pId >= static_cast<int>(achievements_googleplaygames_id.size())) return;
  const std::string& identifier = achievements_googleplaygames_id[static_cast<std::size_t>(pId)];
  if (identifier.empty()) return;
  // Exceptions end here because the feeding methods call this before they cap and save; one that
  // escaped would lose both steps.
  try {
    ISocialService& social = GameServices::social();
    if (social.isAuthenticated()) social.reportAchievementProgress(identifier, pPercent);
  } catch (const std::exception& e) {
    engine::logWarning(std::string("achievement report dropped: ") + e.what());
  } catch (...) {
    engine::logWarning("achievement report dropped");
  }
}

void AchievementManager::ReportAchievement(int pId) {
  if (const Achievements* record = getAchievement(pId)) reportAchievement(pId, achievementPercent(*record));
}

void AchievementManager::ReportAllAchievement() {
  for (int id = 0; id <= 9; ++id) ReportAchievement(id);
}

void AchievementManager::checkAndReplaceAchievement(ACHIEVEMENTS pId, int pValue, bool pLight) {
  Achievements* record = getAchievement(static_cast<int>(pId));
  if (record == nullptr) return;
  // A lower value changes nothing: feeding 3 to a record at 5 leaves 5.
  if (pValue > record->currentValue) record->currentValue = pValue;
  reportAchievement(static_cast<int>(pId), achievementPercent(*record));
  // With a threshold of 10, a feed of 12 is reported as 120 percent and then stored as 10.
  if (record->currentValue >= record->thresholdValue) {
    record->currentValue = record->thresholdValue;
    GameServices::analytics().earnedNewAchievement(std::to_string(static_cast<int>(pId)), achievementName(pId));
  }
  // A light feed changes the record in memory only, and it reaches the disk with the next save.
  if (!pLight) saveNow();
}

void AchievementManager::increaseAndCheckAchievement(ACHIEVEMENTS pId, int pAmount) {
  Achievements* record = getAchievement(static_cast<int>(pId));
  if (record == nullptr) return;
  // Adding in 64 bits lets the next line clamp the sum to the 32-bit range instead of overflowing.
  // A negative amount lowers the record.
  const long long sum = static_cast<long long>(record->currentValue) + pAmount;
  record->currentValue = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(sum);
  reportAchievement(static_cast<int>(pId), achievementPercent(*record));
  if (record->currentValue >= record->thresholdValue) record->currentValue = record->thresholdValue;
  saveNow();
}

// Sets a new threshold while progress and the gift flag survive. The value is not capped again and
// nothing is saved here.
void AchievementManager::initAchievement(int pId, std::int32_t pThreshold) {
  Achievements* record = getAchievement(pId);
  if (record == nullptr) return;
  *record = Achievements(pId, pThreshold, record->currentValue, record->giftWasOpened);
}

AchievementGift AchievementManager::openGift(int pId) {
  AchievementGift gift;
  Achievements* record = getAchievement(pId);
  PlayerInfo* player = livePlayer();
  // This test makes a gift payable once: after the flag is set, another call for the same id
  // leaves here with kind None.
  if (record == nullptr || player == nullptr || !isComplete(*record) || record->giftWasOpened) return gift;
  gift.title = LanguageManager::Instance().getString(titleKey(pId));
  // The flag goes first: whatever the grant below triggers (popups, saves) sees the gift opened.
  record->giftWasOpened = true;
  if (const CommonItemClass* item = GetRewardItem(static_cast<ACHIEVEMENTS>(pId))) {
    gift.kind = AchievementGift::Kind::Item;
    gift.itemName = item->name;
    // An item the player already owns is still returned as the gift, but it is not unlocked a
    // second time.
    if (!player->IsTheItemUnlocked(item)) player->Unlock(*item);
  } else {
    gift.kind = AchievementGift::Kind::Chest;
    player->AddChest(0, 1, gift.title);
  }
  // The save comes after the grant, so the flag and the reward are written together.
  saveNow();
  return gift;
}

}  // namespace game
