// The player profile: sardines (experience) and coins, brushes, food and chests, owned and
// equipped items, painting progress per group, achievements, the tutorial step, the suspended
// level and the random modes. Its operations are the rules that change these values.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/catalogue/ItemRecords.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/progress/Achievements.h"
#include "game/progress/ContinueLevelSaveData.h"

namespace engine {
class StoredSettings;
}

namespace game {

enum class TUTO_STATE : std::int32_t {
  COLOR_SLOT = 1,
  COLOR_NUMBER = 2,
  GROUP = 3,
  UNLOCK_GALLERIE = 4,
  HYPOTHESIS = 5,
  MAGIC_BRUSH = 6,
};

class PlayerInfo {
 public:
  static constexpr int OWNED_ARRAY_SIZE = 999;
  static constexpr int FOOD_ARRAY_SIZE = 9;
  static constexpr int CHEST_ARRAY_SIZE = 9;
  // Extra levels past 999 each last this many sardines.
  static constexpr int XP_PER_LEVEL_PAST_999 = 125493;

  // A new profile: defaults, one progress record per painting group of the authored
  // catalogues (when the catalogue manager exists), one record per achievement.
  PlayerInfo();

  std::int32_t previousWeek = 0;
  ContinueLevelSaveData continueLevelSaveData;
  std::int32_t lastAdTimer = 0;
  std::int32_t playTime = 0;
  bool hasShownFacebookTip = false;
  bool hasShownTutoMagic = false;
  bool hasShownTutoHelp = false;
  bool autosaveOn = true;
  std::int32_t sardineToAddTmp = 0;
  bool haveBoughtRemoveAds = false;
  bool hasGivenRewardFromVersion201609 = false;
  std::int32_t themeIndex = 0;
  bool colorBlind = false;
  bool isRandom = false;
  bool isRandomPro = false;
  std::int32_t randomProPoints = 0;
  std::int32_t randomTurn = 0;
  std::vector<Achievements> achievementsArray;
  std::int32_t sardines = 0;
  std::int32_t magicPaintBrushNumber = 0;
  std::int32_t coins = 0;
  std::int32_t level = 1;
  std::int32_t numberOfDorvelLevelCompleted = 0;
  std::int16_t tutoState = 1;
  std::int32_t catCustoIndex = 1;
  std::int32_t hatCustoIndex = 1;
  std::int32_t collarCustoIndex = 1;
  std::int32_t boxCustoIndex = 0;
  std::int32_t animationCustoIndex = 0;
  std::int32_t glassesCustoIndex = 0;
  std::vector<bool> catCustoOwned, hatCustoOwned, glassesCustoOwned, collarCustoOwned, themeOwned, katkitOwned;
  std::vector<std::int32_t> foodOwned;
  std::vector<std::int32_t> chestOwned;
  std::int32_t eatenFish = 0;
  std::int32_t coinsCollected = 0;
  std::int32_t coinsEarnedSinceBegining = 0;
  std::int32_t goldenTilesHit = 0;
  std::string versionNumber;
  std::vector<bool> boxCustoOwned;
  std::vector<PaintingSaveData> paintingsData;
  std::vector<std::string> requestSend;
  bool oldPlayer = false;
  std::int32_t currentYear = 5;

  // Draws a whole number in [lo, hi]; replaceable so that tests can fix the level-up chest.
  static std::function<int(int, int)> randomRange;

  // Currencies and consumables.
  bool CanBuy(int pPrice) const { return coins >= pPrice; }
  bool Buy(int pPrice);
  int getPriceWIthRefund(int pPrice) const;
  void AddCoins(int pAmount, bool pLightVersion = false);
  void addSardines(int pAmount);
  int getSardines() const { return sardines; }
  void addMagicPaintBrush(int pNumber = 1) { magicPaintBrushNumber += pNumber; }
  void useOneMagicPaintBrushNumber() { magicPaintBrushNumber -= 1; }
  int getMagicPaintBrushNumber() const;
  void AddFood(const CommonItemClass& pItem, int pQty) { AddFood(pItem.id, pQty); }
  void AddFood(int pId, int pQty);
  int getFoodQty(int pId) const;
  void EatFish(int pQty) { eatenFish += pQty; }
  void AddChest(int pKind, int pQty);
  void AddChest(int pKind, int pQty, const std::string& pTitle);

  // Level.
  int getXPcapForLevel(int pLevel) const;
  int getMinXpForLevel(int pLevel) const { return getXPcapForLevel(pLevel - 1); }
  int getMaxXpForLevel(int pLevel) const { return getXPcapForLevel(pLevel); }
  bool NewUpdateLevel();
  void checkIfIGetChest();

  // Customisation items.
  void Unlock(const CommonItemClass& pItem);
  void UnlockCat(const CommonItemClass& pItem) { setOwned(catCustoOwned, pItem.id); }
  void UnlockTheme(const CommonItemClass& pItem) { setOwned(themeOwned, pItem.id); }
  void UnlockCollar(const CommonItemClass& pItem) { setOwned(collarCustoOwned, pItem.id); }
  void UnlockHat(const CommonItemClass& pItem) { setOwned(hatCustoOwned, pItem.id); }
  void UnlockBox(const CommonItemClass& pItem) { setOwned(boxCustoOwned, pItem.id); }
  void UnlockGlasses(const CommonItemClass& pItem) { setOwned(glassesCustoOwned, pItem.id); }
  void UnlockKatKit(int pAssetNumber) { setOwned(katkitOwned, pAssetNumber); }
  bool isKatKitUnlocked(int pAssetNumber) const { return owned(katkitOwned, pAssetNumber); }
  bool IsTheItemUnlocked(const CommonItemClass* pItem) const;
  bool IsTheItemSelected(const CommonItemClass& pItem) const;
  bool isCatUnlocked(const CommonItemClass& pItem) const;

  // Painting progress.
  bool isPaintingFinished(const PaintingsSO& pCatalogue, const PaintingStructClass& pPainting) const;
  void RestartPainting(PaintingsSO& pCatalogue, const PaintingStructClass& pPainting);
  void UpdateScoreAndStars();
  int getStars() const;
  int getNumberOfPaintingDone() const;
  static PaintingSaveData generatePaintingSaveData(const PaintingsSO& pCatalogue);

  // Suspended level.
  void setContinueLevel(std::int32_t pId, std::int32_t pPaintingId, const std::string& pSlotsValue, std::int32_t pTime,
                        PAINTING_GROUP pPaintingGroup, std::int32_t pCoins);
  void resetContinueLevel();

  // Weekly painting.
  int getCurrentWeek() const;
  // The level to continue, when it is one of the weekly painting being replaced, is dropped.
  void dropWeeklyContinueLevel();
  void setCurrentWeek(int pWeek);
  int getPreviousWeek() const { return previousWeek; }
  void setPreviousWeek(int pWeek) { previousWeek = pWeek; }
  void updateNumberOfDorvelLevelCompleted();

  // Play time and advertisements.
  void addPlayingTime(int pSeconds);
  void reinitAdTimer();
  bool shouldDisplayAds() const { return !haveBoughtRemoveAds; }
  bool shouldDisplayInterstitielAds() const { return !haveBoughtRemoveAds && lastAdTimer > 240; }
  bool IsPremium() const { return haveBoughtRemoveAds; }
  void disableAds() { haveBoughtRemoveAds = true; }

  // Tutorial.
  std::int16_t getTutorialState() const { return tutoState; }
  std::string getTutorialStateStringAndIncrement();
  void incrementeTutorialState();
  std::vector<std::string> getAllTutorialString() const;
  bool mustShowTutoHelp();
  bool mustShowTutoMagic();
  bool mustShowFacebookTip();

  // Settings kept in the device-local info or the stored settings.
  void setMusicOn(bool pOn);
  void setSoundOn(bool pOn);
  void setRecolorOn(bool pOn);
  void setAutosaveOn(bool pOn);
  bool isAutosaveOn() const { return autosaveOn; }
  void mustDisableSound() const;
  void updateLastStringDisplayed(const std::string& pText);
  bool isLastStringAndNewStringEqual(const std::string& pText) const;

  // Rebuilds progress, counters and achievements from an older version's stored settings.
  void InitOldSave(const engine::StoredSettings& pSettings);
  void InitOldCatavar();
  void setRequestSend(engine::StoredSettings& pSettings) const;

  // Decodes a year-gallery string of "W_L" tokens into 52 x 9 flags.
  static std::vector<bool> decodeYearString(const std::string& pText);

 private:
  static void setOwned(std::vector<bool>& pArray, int pId);
  static bool owned(const std::vector<bool>& pArray, int pId);
  static void feed(ACHIEVEMENTS pId, int pValue, bool pLight = false);
  static void saveNow();
};

}  // namespace game
