// Device-local info.
#include "game/progress/LocalInfo.h"

#include "game/catalogue/CatalogueManager.h"
#include "game/progress/SaveManager.h"
#include "game/services/ServiceHooks.h"

namespace game {

LocalInfo::LocalInfo() {
  setBatterySaverOn(false);
  InitSO();
}

// Overwrites the four pointers even when they already hold a catalogue, which sets it apart from
// fillMissingCatalogues. Without a catalogue manager the fields keep what they had.
void LocalInfo::InitSO() {
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  if (manager == nullptr) return;
  dorvelPaintingSo = manager->defaultDorvelPaintingSO;
  basicPaintingSo = manager->defaultBasicPaintingSO;
  frescoPaintingSo = manager->defaultFrescoPaintingSO;
  yearsPaintingSo = manager->defaultYearsPaintingSO;
}

void LocalInfo::fillMissingCatalogues() {
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  if (manager == nullptr) return;
  for (PAINTING_GROUP g : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::FRESCO_PAINTING,
                           PAINTING_GROUP::DORVEL_PAINTING})
    if (!catalogue(g)) catalogue(g) = manager->defaultCatalogue(g);
}

void LocalInfo::setBatterySaverOn(bool pOn) {
  batterySaverOn = pOn;
  GameServices::platform().setTargetFrameRate(pOn ? 30 : 60);
}

// Without a save manager the flag changes in memory only.
void LocalInfo::DoNoMoreNews(bool pValue) {
  noNews = pValue;
  if (SaveManager* save = SaveManager::Instance()) save->Save();
}

// Hands back the field itself, not a copy, so fillMissingCatalogues can assign through it. A group
// other than the three named ones lands on the year catalogue.
std::shared_ptr<PaintingsSO>& LocalInfo::catalogue(PAINTING_GROUP pGroup) {
  switch (pGroup) {
    case PAINTING_GROUP::BASIC_PAINTING: return basicPaintingSo;
    case PAINTING_GROUP::FRESCO_PAINTING: return frescoPaintingSo;
    case PAINTING_GROUP::DORVEL_PAINTING: return dorvelPaintingSo;
    default: return yearsPaintingSo;
  }
}

// The result points into the catalogue manager, so it must not be used after that manager is gone.
const TextDataSO* LocalInfo::TextDataBaseSO() const {
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  return manager == nullptr ? nullptr : &manager->defaultTextDataSO;
}

}  // namespace game
