// Achievement records kept in the profile and the manager that feeds them: it keeps the best
// value, capped at the threshold, reports completion to the social service and analytics, and
// opens each completed achievement's gift once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/catalogue/AchievementIds.h"

namespace game {

struct CommonItemClass;

struct Achievements {
  std::int32_t id = 0;
  std::int32_t currentValue = 0;
  std::int32_t thresholdValue = 1;
  bool giftWasOpened = false;

  Achievements() = default;
  Achievements(std::int32_t pId, std::int32_t pThreshold, std::int32_t pCurrent, bool pGift)
      : id(pId), currentValue(pCurrent), thresholdValue(pThreshold), giftWasOpened(pGift) {}
  // Copies the current value and gift flag of the live profile's record with that id; 0 and
  // false without a profile or such a record.
  Achievements(std::int32_t pId, std::int32_t pThreshold);

  std::int32_t Id() const { return id; }
  std::int32_t getId() const { return id; }
  bool isAchieved() const { return currentValue >= thresholdValue; }
  bool operator==(const Achievements&) const = default;
};

// What opening a gift gave.
struct AchievementGift {
  enum class Kind { None, Item, Chest };
  Kind kind = Kind::None;
  std::string itemName;  // for Item
  std::string title;     // the achievement's title text
};

class AchievementManager {
 public:
  static AchievementManager& Instance();

  using ACHIEVEMENTS = game::ACHIEVEMENTS;

  // The achievements' identifiers at the outside achievement service, by id; an empty or
  // missing entry reports nothing for that id.
  std::vector<std::string> achievements_googleplaygames_id;
  // Fills the identifier table with the enumeration names ("PERFECT" ...), the identifiers of
  // the desktop's local social service.
  void useNamesAsIdentifiers();

  // From the constants asset's reward table; 1 when it has no row for the achievement.
  std::int32_t getThreshHoldValue(ACHIEVEMENTS pId) const;
  // The customisation item of the achievement's first reward row, or null when the row names
  // none, names an unknown item or an item of another type, or there is no row.
  const CommonItemClass* GetRewardItem(ACHIEVEMENTS pId) const;
  // The live profile's record, or null. A profile list shorter than the ids (an older save) is
  // completed first with fresh records.
  Achievements* getAchievement(int pId) const;
  // Keeps the higher value, caps it at the threshold, reports; saves unless light.
  void checkAndReplaceAchievement(ACHIEVEMENTS pId, int pValue, bool pLight = false);
  void increaseAndCheckAchievement(ACHIEVEMENTS pId, int pAmount);
  void initAchievement(int pId, std::int32_t pThreshold);
  // Reports the record's percentage.
  void ReportAchievement(int pId);
  // The same for ids 0 to 9.
  void ReportAllAchievement();
  // Reports a completion (100 or more) to the social service when its player is signed in and
  // the id has an identifier; failures are dropped.
  void reportAchievement(int pId, double pPercent);

  // The gift of a completed achievement whose gift is still closed: its reward item (granted to
  // the profile) or else one chest of kind 0; the flag is set and the profile saved. Anything
  // else (unknown id, not completed, already opened) gives None and changes nothing.
  AchievementGift openGift(int pId);
};

}  // namespace game
