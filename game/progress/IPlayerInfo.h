// The part of the player profile that the board reads and writes: the colour-blind switch, the
// timed random mode and the suspended-level record. The profile sets the instance when it is live.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// A copy of the profile's suspended-level record.
struct ContinueLevelRecord {
  std::int32_t continueLevelId = 0;
  std::int32_t continuePaintingId = 0;
  std::int32_t continueLevelTime = 0;
  std::string continueLevelSlots;
  std::int32_t continueLevelPaintingGroup = 0;
  std::int32_t continueLevelBackgroundIndex = 0;
  std::int32_t continueLevelCoins = 0;

  bool HasAContinueLevel() const { return !continueLevelSlots.empty() && continuePaintingId > 0; }
};

class IPlayerInfo {
 public:
  virtual ~IPlayerInfo() = default;
  virtual bool getColorBlind() const = 0;
  virtual bool IsRandomPro() const = 0;
  virtual std::int32_t RandomProPoints() const = 0;
  virtual const ContinueLevelRecord& getContinueLevel() const = 0;
  virtual void setContinueLevelBackgroundIndex(std::int32_t pIndex) = 0;
  // Clears the record and leaves both random modes.
  virtual void resetContinueLevel() = 0;

  inline static IPlayerInfo* instance = nullptr;
};

}  // namespace game
