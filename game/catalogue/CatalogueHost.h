// What the painting catalogues need from the rest of the game: the live profile's progress
// records, the catalogue on screen, the device's live catalogues, chests and achievements.
// The save manager provides it; without one, lookups answer "not done" and events do nothing.
#pragma once

#include <string>
#include <vector>

#include "game/catalogue/AchievementIds.h"
#include "game/catalogue/CatalogueConstants.h"

namespace game {

class PaintingsSO;
class PaintingSaveData;

class CatalogueHost {
 public:
  virtual ~CatalogueHost() = default;
  // The profile's list of progress records, or null without a profile.
  virtual std::vector<PaintingSaveData>* paintingsData() = 0;
  // The catalogue the screens currently show, or null.
  virtual PaintingsSO* shownCatalogue() = 0;
  // The device's live catalogue of a group, or null.
  virtual PaintingsSO* deviceCatalogue(PAINTING_GROUP pGroup) = 0;
  // One or more chests of a kind; the title opens the won-chest popup when the screens exist.
  virtual void addChest(int pKind, int pQuantity, const std::string& pTitle) = 0;
  virtual int achievementValue(ACHIEVEMENTS pId) = 0;
  virtual void checkAndReplaceAchievement(ACHIEVEMENTS pId, int pValue, bool pLight) = 0;
  // The full save of the profile and device info.
  virtual void save() {}
  // Writes the catalogue files after an import.
  virtual void saveTextSO() {}
  virtual void saveCatalogue(PAINTING_GROUP) {}
};

CatalogueHost* catalogueHost();
void setCatalogueHost(CatalogueHost* pHost);

}  // namespace game
