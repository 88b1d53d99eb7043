// Reads and writes of the board through the save manager's live profile and device info.
#include "game/play/ProfileBridges.h"

#include "game/progress/SaveManager.h"

namespace game {

// The pointer is borrowed from the save manager. The bridges ask for it on each call and never
// store it, so a replaced profile is picked up at once.
PlayerInfo* livePlayerInfo() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}

LocalInfo* liveLocalInfo() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->localInfo.get() : nullptr;
}

bool PlayerInfoBridge::getColorBlind() const {
  const PlayerInfo* p = livePlayerInfo();
  // Without a profile the setting reads as off.
  return p != nullptr && p->colorBlind;
}

bool PlayerInfoBridge::IsRandomPro() const {
  const PlayerInfo* p = livePlayerInfo();
  return p != nullptr && p->isRandomPro;
}

std::int32_t PlayerInfoBridge::RandomProPoints() const {
  const PlayerInfo* p = livePlayerInfo();
  return p != nullptr ? p->randomProPoints : 0;
}

const ContinueLevelRecord& PlayerInfoBridge::getContinueLevel() const {
  // Cleared first so that nothing from an earlier call survives when there is no profile. Callers
  // get a reference to this one copy, and the next call overwrites it.
  copy_ = ContinueLevelRecord{};
  if (const PlayerInfo* p = livePlayerInfo()) {
    const ContinueLevelSaveData& r = p->continueLevelSaveData;
    copy_.continueLevelId = r.continueLevelId;
    copy_.continuePaintingId = r.continuePaintingId;
    copy_.continueLevelTime = r.continueLevelTime;
    copy_.continueLevelSlots = r.continueLevelSlots;
    // The board's record holds the group as a plain integer, hence the cast.
    copy_.continueLevelPaintingGroup = static_cast<std::int32_t>(r.continueLevelPaintingGroup);
    copy_.continueLevelBackgroundIndex = r.continueLevelBackgroundIndex;
    copy_.continueLevelCoins = r.continueLevelCoins;
  }
  return copy_;
}

void PlayerInfoBridge::setContinueLevelBackgroundIndex(std::int32_t pIndex) {
  // Changes the live record, not copy_, so a reference fetched earlier shows the old index until
  // getContinueLevel runs again.
  if (PlayerInfo* p = livePlayerInfo()) p->continueLevelSaveData.continueLevelBackgroundIndex = pIndex;
}

void PlayerInfoBridge::resetContinueLevel() {
  if (PlayerInfo* p = livePlayerInfo()) p->resetContinueLevel();
}

std::int32_t LocalInfoBridge::BackgroundIndex() const {
  const LocalInfo* l = liveLocalInfo();
  // Index 0 stands in while no device info exists.
  return l != nullptr ? l->backgroundIndex : 0;
}

void LocalInfoBridge::setBackgroundIndex(std::int32_t pIndex) {
  if (LocalInfo* l = liveLocalInfo()) l->backgroundIndex = pIndex;
}

}  // namespace game
