// Painting groups and their progress: PaintingsSO (one group's catalogue), PaintingStructClass
// (one painting, a mosaic of levels) and PaintingSaveData (level times and done-once flags),
// with the id, gallery, difficulty, star and reward arithmetic on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/catalogue/CatalogueConstants.h"
#include "game/puzzle/LevelStructClass.h"

namespace game {

struct ConstantsDataSO;

struct PaintingStructClass {
  std::int32_t id = 0;
  std::vector<LevelStructClass> levelsStruct;  // mosaic order, row by row from the top left
  std::int32_t numberOfColumn = 1;

  bool operator==(const PaintingStructClass&) const = default;
};

// Progress on one painting group. Index (level id - 1) of the times, (painting id - 1) of the flags.
class PaintingSaveData {
 public:
  std::vector<std::int32_t> timePerLevel;  // whole seconds of the last win; -1 not done
  std::vector<bool> hasDonePainting;       // completed and revealed at least once

  std::vector<std::int32_t>& TimePerLevel() { return timePerLevel; }
  std::vector<bool>& HasDonePainting() { return hasDonePainting; }

  void Init(int pNbLevel, int pNbPainting);
  // Pads both lists up to the counts; never shortens them.
  void Reinit(int pNbLevel, int pNbPainting);
  void Clear();
  // Clears the times only; the done-once flags stay.
  void ClearEverything();

  std::int32_t GetLevelTime(int pLevelIndex) const;
  void SetLevelTime(int pIndex, std::int32_t pTime);
  void ReinitLevel(int pIndex) { SetLevelTime(pIndex, -1); }

  bool HasDonePaintingOnce(int pPaintingIndex) const;
  // Stores the flag and, when it turns on outside the legacy import, raises the completion
  // events of the catalogue on screen (chests with titles, achievements).
  void SetDonePainting(int pPaintingIndex, bool pValue, bool pDuringInitOldSave = false);

  bool operator==(const PaintingSaveData&) const = default;
};

class PaintingsSO {
 public:
  std::string textKey;
  std::string groupDifficultyTextKey;
  std::string galleryTextKey;
  std::int32_t numberOfPaintingPerGallery = 0;
  std::int32_t numberOfDifficulties = 0;
  std::int32_t numberOfGalleries = 0;
  std::int32_t numberOfPaintingLineOnGallery = 0;
  float defaultPaintingPixelSize = 0.0f;
  float selectedPaintingPixelSize = 0.0f;
  PAINTING_GROUP paintingGroup = PAINTING_GROUP::BASIC_PAINTING;
  std::vector<PaintingStructClass> listOfPainting;

  int NumberOfPaintingDone() const { return numberOfPaintingDone; }
  int NumberOfStars() const { return numberOfStars; }

  void Init() { listOfPainting.clear(); }
  void AddPainting(std::int32_t pId, std::vector<LevelStructClass> pLevels, std::int32_t pNumberOfColumn);

  int GetNumberOfPainting() const { return static_cast<int>(listOfPainting.size()); }
  int GetNumberOfLevel() const;
  int GetNumberOfGalleryPerDifficulty() const;
  int GetNumberOfPaintingPerDifficulty() const;
  bool isPaintingExists(std::int32_t pId) const;
  // The painting with that id (element id - 1), or null.
  const PaintingStructClass* getPainting(std::int32_t pId) const;
  PaintingStructClass* getPainting(std::int32_t pId);
  // The level of the painting with id pId; the painting's first level when none matches.
  static const LevelStructClass* getLevel(std::int32_t pId, const PaintingStructClass& pPaintingStruct);

  int getDifficultyIndex(int pPaintingPosition) const;
  int getDifficultyIndex(const PaintingStructClass& pPainting) const { return getDifficultyIndex(pPainting.id - 1); }
  int GetGalleryId(int pPaintingPosition) const;
  int GetGalleryId(const PaintingStructClass& pPainting) const { return GetGalleryId(pPainting.id - 1); }
  // Id of the first painting of gallery g (0-based) of difficulty d (0-based).
  int getFirstLevelIndex(int pDifficulty, int pGallery) const;

  // The profile's record of this group, or null.
  PaintingSaveData* GetPaintingSaveData();
  const PaintingSaveData* GetPaintingSaveData() const;

  std::int32_t getLevelTime(int pLevelIndex) const;
  bool hasFinishThisLevel(int pLevelIndex) const { return CatalogueConstants::DEBUG_ALL_LEVELS_VISIBLE || getLevelTime(pLevelIndex) >= 0; }
  bool IsPaintingFinished(const PaintingStructClass& pPainting) const;
  bool IsPaintingStarted(const PaintingStructClass& pPainting) const;
  float GetPaintingTime(const PaintingStructClass& pPainting) const;
  int getStars(const PaintingStructClass& pPainting) const;
  int getStars(std::int32_t pPaintingId) const;
  void SetLevelFinished(std::int32_t pLevelId, std::int32_t pTime);
  int GetNumberOfLevelDone() const;
  void UpdatePaintingDoneAndStarsNumber();

  // Per difficulty d, 0-based.
  int GetNumberOfPaintingForThisDifficulty(int pDifficulty) const;
  int GetNumberOfStarsForThisGroup(int pDifficulty) const;
  bool isAllPaintingFinishedForThisDifficulty(int pDifficulty) const;
  // Per difficulty d, 1-based.
  int GetNumberOfFinishedPaintingForThisDifficulty(int pDifficulty) const;
  // Per gallery: d 0-based, g 1-based.
  int GetNumberOfFinishedPaintingForThisGallery(int pDifficulty, int pGallery) const;
  bool isAllPaintingFinishedForThisGallery(int pDifficulty, int pGallery) const;
  int GetNumberOfStarsForThisGallery(int pDifficulty, int pGallery) const;
  int GetAtLeastOneStarPaintingForThisGallery(int pDifficulty, int pGallery) const;

  // Sardines credited after a victory on a level of this painting; the constants default to
  // the catalogue manager's asset.
  int getXp(const PaintingStructClass& pPainting, bool pIsRandom) const;
  int getXp(const PaintingStructClass& pPainting, bool pIsRandom, const ConstantsDataSO& pConstants) const;

  // Stable sort of the paintings by ascending id, as the importers leave them.
  void sortById();

  // Compares the persisted fields (not the caches).
  bool sameContent(const PaintingsSO& pOther) const;

  std::int32_t numberOfPaintingDone = 0;
  std::int32_t numberOfStars = 0;

 private:
  long long galleryStart(int pDifficulty, int pGallery) const;
};

}  // namespace game
