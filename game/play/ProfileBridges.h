// The board's view of the live profile and device-local info (IPlayerInfo, ILocalInfo) over
// the save manager's records. The level play controller registers them when no other is set.
#pragma once

#include "game/progress/ILocalInfo.h"
#include "game/progress/IPlayerInfo.h"

namespace game {

class PlayerInfo;
class LocalInfo;

// The save manager's live records, or null while there is none.
PlayerInfo* livePlayerInfo();
LocalInfo* liveLocalInfo();

class PlayerInfoBridge : public IPlayerInfo {
 public:
  bool getColorBlind() const override;
  bool IsRandomPro() const override;
  std::int32_t RandomProPoints() const override;
  const ContinueLevelRecord& getContinueLevel() const override;
  void setContinueLevelBackgroundIndex(std::int32_t pIndex) override;
  void resetContinueLevel() override;

 private:
  mutable ContinueLevelRecord copy_;
};

class LocalInfoBridge : public ILocalInfo {
 public:
  std::int32_t BackgroundIndex() const override;
  void setBackgroundIndex(std::int32_t pIndex) override;
};

}  // namespace game
