// The suspended-level record kept in the profile: which level of which painting was left,
// its grid in play, the elapsed time and the coins caught so far.
#pragma once

#include <cstdint>
#include <string>

#include "game/catalogue/CatalogueConstants.h"

namespace game {

struct ContinueLevelSaveData {
  std::int32_t continueLevelId = 0;  // -1 after clearing
  std::int32_t continuePaintingId = 0;
  std::int32_t continueLevelTime = 0;
  std::string continueLevelSlots;  // saved slot string
  PAINTING_GROUP continueLevelPaintingGroup = PAINTING_GROUP::BASIC_PAINTING;
  std::int32_t continueLevelBackgroundIndex = 0;
  std::int32_t continueLevelCoins = 0;

  bool HasAContinueLevel() const { return !continueLevelSlots.empty() && continuePaintingId > 0; }
  bool operator==(const ContinueLevelSaveData&) const = default;
};

}  // namespace game
