// What belongs to this installation rather than to the player's progress: sound and display
// settings, weekly week numbers, the last news shown, this week's online shop list and the four
// live painting catalogues (shared with the catalogue manager).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/PaintingsSO.h"

namespace game {

class TextDataSO;

class LocalInfo {
 public:
  // Defaults, the battery saver off (60 frames per second) and the authored catalogues.
  LocalInfo();

  std::int32_t currentDorvelWeek = 0;
  std::int32_t currentDorvelWeekDownloaded = 0;
  std::int32_t authprovider = -1;
  std::string mail;
  std::string pwd;  // never filled; written empty and dropped when read
  std::int32_t lastAdTimer = 0;
  bool musicOn = true;
  bool notchOn = false;
  bool recolorOn = false;
  bool batterySaverOn = false;
  bool soundOn = true;
  std::string infoDisplayed = "no_msg";
  std::vector<std::string> listOfItemOnlineShop;
  std::int64_t adDateTime = 0;
  bool hideCoinHint = false;
  std::int32_t backgroundIndex = 0;
  std::int64_t oldDorvelTime = 0;
  std::int32_t oldDorvelWeek = 0;
  std::uint32_t itemVersionNumber = 0;
  std::int32_t event_id = 0;
  bool noNews = false;
  std::shared_ptr<PaintingsSO> dorvelPaintingSo;
  std::shared_ptr<PaintingsSO> basicPaintingSo;
  std::shared_ptr<PaintingsSO> yearsPaintingSo;
  std::shared_ptr<PaintingsSO> frescoPaintingSo;

  // Points the four catalogue fields at the catalogue manager's authored catalogues.
  void InitSO();
  // Fills only the catalogue fields that are empty.
  void fillMissingCatalogues();
  // Stores the flag and sets the engine's frame rate (30 with the saver, else 60).
  void setBatterySaverOn(bool pOn);
  void DoNoMoreNews(bool pValue);

  std::shared_ptr<PaintingsSO>& catalogue(PAINTING_GROUP pGroup);
  // The catalogue manager's text database, or null.
  const TextDataSO* TextDataBaseSO() const;
};

}  // namespace game
