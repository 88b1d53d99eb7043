// Arithmetic of the painting catalogues and their progress records.
#include "game/catalogue/PaintingsSO.h"

#include <algorithm>
#include <limits>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <string>

#include "engine/core/Log.h"
#include "game/catalogue/CatalogueHost.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/ConstantsDataSO.h"
#include "game/catalogue/LanguageManager.h"

namespace game {

namespace {
// Computes galleries, difficulties, stars and rewards of a painting catalogue from the player's
// progress. The catalogue describes the paintings, while the progress record is fetched through
// the registered host on each query, by painting group. Progress has two measures: level times
// decide whether a painting is finished and its stars, and done-once flags decide completed
// galleries, chests and some achievements. Ids start at 1 and positions at 0, so conversions by
// one occur throughout. Without a host there is no record, level times read as -1 and completion
// events are not raised.
CatalogueHost* gHost = nullptr;

// Catalogue counts start at zero until filled in, so a zero divisor gives 0 instead of a crash.
int safeDiv(int a, int b) { return b == 0 ? 0 : a / b; }

// Positions come from saved or downloaded counts, so the range is clamped to the record and
// computed wide enough not to overflow.
std::pair<long long, long long> clampRange(const PaintingSaveData& pData, long long pFrom, long long pCount) {
  const long long size = static_cast<long long>(pData.hasDonePainting.size());
  const long long from = std::max(0LL, pFrom);
  // The end is taken from the unclamped start, so a range beginning below zero loses its missing
  // part: start -2 and count 5 give positions 0 to 2.
  const long long end = std::min(size, pFrom + std::max(0LL, pCount));
  // A start beyond the record gives an empty range, never an end below the start.
  return {from, std::max(from, end)};
}
}  // namespace

CatalogueHost* catalogueHost() { return gHost; }
void setCatalogueHost(CatalogueHost* pHost) { gHost = pHost; }

// ---------------------------------------------------------------- PaintingSaveData

void PaintingSaveData::Init(int pNbLevel, int pNbPainting) {
  // Reinit only adds entries, so the lists must be emptied first for old progress to disappear.
  timePerLevel.clear();
  hasDonePainting.clear();
  Reinit(pNbLevel, pNbPainting);
}

void PaintingSaveData::Reinit(int pNbLevel, int pNbPainting) {
  // The signed comparison makes a negative count do nothing, rather than become a huge size in the
  // cast.
  if (pNbLevel > static_cast<int>(timePerLevel.size())) timePerLevel.resize(static_cast<std::size_t>(pNbLevel), -1);
  if (pNbPainting > static_cast<int>(hasDonePainting.size()))
    hasDonePainting.resize(static_cast<std::size_t>(pNbPainting), false);
}

void PaintingSaveData::Clear() {
  // Only the values are reset; both lists keep their length, so existing indexes stay valid.
  std::fill(timePerLevel.begin(), timePerLevel.end(), -1);
  std::fill(hasDonePainting.begin(), hasDonePainting.end(), false);
}

void PaintingSaveData::ClearEverything() { std::fill(timePerLevel.begin(), timePerLevel.end(), -1); }

std::int32_t PaintingSaveData::GetLevelTime(int pLevelIndex) const {
  // An index outside the record reads as a level not done.
  if (pLevelIndex < 0 || pLevelIndex >= static_cast<int>(timePerLevel.size())) return -1;
  return timePerLevel[static_cast<std::size_t>(pLevelIndex)];
}

void PaintingSaveData::SetLevelTime(int pIndex, std::int32_t pTime) {
  const int count = static_cast<int>(timePerLevel.size());
  // Writing never grows the list: the record must already be sized by Init or Reinit, otherwise
  // the time is logged and dropped.
  if (pIndex >= count) {
    engine::logError("Index trop grand " + std::to_string(pIndex) + " / " + std::to_string(count));
    return;
  }
  if (pIndex < 0) {
    engine::logError("Index trop petit " + std::to_string(pIndex) + " / " + std::to_string(count));
    return;
  }
  timePerLevel[static_cast<std::size_t>(pIndex)] = pTime;
}

bool PaintingSaveData::HasDonePaintingOnce(int pPaintingIndex) const {
  // The debug switch comes before the range check, so even an index outside the record reads as
  // done.
  if (CatalogueConstants::DEBUG_ALL_LEVELS_VISIBLE) return true;
  if (pPaintingIndex < 0 || pPaintingIndex >= static_cast<int>(hasDonePainting.size())) return false;
  return hasDonePainting[static_cast<std::size_t>(pPaintingIndex)];
}

void PaintingSaveData::SetDonePainting(int pPaintingIndex, bool pValue, bool pDuringInitOldSave) {
  if (pPaintingIndex < 0 || pPaintingIndex >= static_cast<int>(hasDonePainting.size())) {
    engine::logError("painting index outside the progress record: " + std::to_string(pPaintingIndex));
    return;
  }
  // An unchanged flag ends here, so finishing the same painting again gives no second chest.
  if (hasDonePainting[static_cast<std::size_t>(pPaintingIndex)] == pValue) return;
  // Store the flag before raising events, because the gallery and difficulty counts below read the
  // flags back from the record.
  hasDonePainting[static_cast<std::size_t>(pPaintingIndex)] = pValue;
  if (pDuringInitOldSave || !pValue) return;

  CatalogueHost* host = catalogueHost();
  if (host == nullptr) return;
  // The record does not know its own group, so pPaintingIndex is interpreted as a position in the
  // catalogue on screen.
  PaintingsSO* shown = host->shownCatalogue();
  if (shown == nullptr) return;
  // The queries below differ in their base: d is 0-based and the difficulty count wants d + 1,
  // while g is already raised to the 1-based gallery number.
  const int d = shown->getDifficultyIndex(pPaintingIndex);
  const int g = shown->GetGalleryId(pPaintingIndex) + 1;
  auto chest = [host](int kind, const char* titleKey) {
    host->addChest(kind, 1, LanguageManager::Instance().getString(titleKey));
  };

  if (shown->paintingGroup == PAINTING_GROUP::BASIC_PAINTING) {
    host->checkAndReplaceAchievement(ACHIEVEMENTS::GREAT_ARTIST, shown->GetNumberOfLevelDone(), false);
    // The star total is the cached one from the last UpdatePaintingDoneAndStarsNumber, whereas the
    // level count above is recounted.
    host->checkAndReplaceAchievement(ACHIEVEMENTS::MASTER, shown->NumberOfStars(), false);
    const int inDifficulty = shown->GetNumberOfFinishedPaintingForThisDifficulty(d + 1);
    // This achievement keeps the best count of any difficulty, so a smaller count from another
    // difficulty must not replace it.
    if (inDifficulty > host->achievementValue(ACHIEVEMENTS::CONFIRMED_ARTIST))
      host->checkAndReplaceAchievement(ACHIEVEMENTS::CONFIRMED_ARTIST, inDifficulty, false);
    const int inGallery = shown->GetNumberOfFinishedPaintingForThisGallery(d, g);
    if (inGallery > host->achievementValue(ACHIEVEMENTS::YOUNG_TALENT))
      host->checkAndReplaceAchievement(ACHIEVEMENTS::YOUNG_TALENT, inGallery, false);
    // The last gallery of a difficulty gives the difficulty chest only.
    if (shown->isAllPaintingFinishedForThisDifficulty(d)) chest(1, "difficulty_finished");
    else if (shown->isAllPaintingFinishedForThisGallery(d, g)) chest(0, "gallery_finished");
    return;
  }
  // These cases compare the catalogue object, not its group: another catalogue of the same group
  // gives no chest.
  if (shown == host->deviceCatalogue(PAINTING_GROUP::FRESCO_PAINTING)) {
    host->checkAndReplaceAchievement(ACHIEVEMENTS::FRESCOHOLIC, 1, false);
    chest(0, "fresco_finished");
  } else if (shown == host->deviceCatalogue(PAINTING_GROUP::YEARS_PAINTING)) {
    // Each gallery of this catalogue stands for one year, so the chest waits for the whole
    // gallery.
    if (shown->isAllPaintingFinishedForThisGallery(d, g)) chest(1, "year_finished");
  } else if (shown == host->deviceCatalogue(PAINTING_GROUP::DORVEL_PAINTING)) {
    chest(0, "dorvel_over");
  }
}

// ---------------------------------------------------------------- PaintingsSO

void PaintingsSO::AddPainting(std::int32_t pId, std::vector<LevelStructClass> pLevels, std::int32_t pNumberOfColumn) {
  // The id is stored unchecked; getPainting expects the painting with id n at position n - 1, so
  // add them in order or call sortById afterwards.
  PaintingStructClass painting;
  painting.id = pId;
  painting.levelsStruct = std::move(pLevels);
  painting.numberOfColumn = pNumberOfColumn;
  listOfPainting.push_back(std::move(painting));
}

int PaintingsSO::GetNumberOfLevel() const {
  int total = 0;
  for (const auto& p : listOfPainting) total += static_cast<int>(p.levelsStruct.size());
  return total;
}

// With 12 galleries and 3 difficulties this gives 4; a remainder is dropped.
int PaintingsSO::GetNumberOfGalleryPerDifficulty() const { return safeDiv(numberOfGalleries, numberOfDifficulties); }

int PaintingsSO::GetNumberOfPaintingPerDifficulty() const {
  // Multiply in 64 bits and clamp, since the product of two int counts may not fit an int.
  const long long n = static_cast<long long>(numberOfPaintingPerGallery) * GetNumberOfGalleryPerDifficulty();
  return static_cast<int>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

bool PaintingsSO::isPaintingExists(std::int32_t pId) const {
  // This compares the stored ids, unlike getPainting, which goes by position alone.
  return std::any_of(listOfPainting.begin(), listOfPainting.end(), [pId](const auto& p) { return p.id == pId; });
}

const PaintingStructClass* PaintingsSO::getPainting(std::int32_t pId) const {
  // Both bounds are checked on the id itself, so 0 and negative ids give null before the
  // subtraction.
  if (pId < 1 || pId > static_cast<std::int32_t>(listOfPainting.size())) return nullptr;
  return &listOfPainting[static_cast<std::size_t>(pId - 1)];
}

PaintingStructClass* PaintingsSO::getPainting(std::int32_t pId) {
  // Dropping const is fine here because this overload is reached only through a non-const
  // catalogue.
  return const_cast<PaintingStructClass*>(static_cast<const PaintingsSO*>(this)->getPainting(pId));
}

const LevelStructClass* PaintingsSO::getLevel(std::int32_t pId, const PaintingStructClass& pPaintingStruct) {
  for (const auto& level : pPaintingStruct.levelsStruct)
    if (level.id == pId) return &level;
  // Null comes back only for a painting without levels; otherwise the pointer refers into the
  // painting passed in and lives no longer than it.
  return pPaintingStruct.levelsStruct.empty() ? nullptr : &pPaintingStruct.levelsStruct.front();
}

int PaintingsSO::getDifficultyIndex(int pPaintingPosition) const {
  // With 60 paintings and 3 difficulties each holds 20, so position 45 is in difficulty 2. When
  // the list does not divide evenly, the last positions can land one past the final difficulty.
  return safeDiv(pPaintingPosition, safeDiv(GetNumberOfPainting(), numberOfDifficulties));
}

int PaintingsSO::GetGalleryId(int pPaintingPosition) const {
  const int galleries = GetNumberOfGalleryPerDifficulty();
  // safeDiv does not cover the remainder operation below, which needs its own zero check.
  if (galleries == 0) return 0;
  // With 5 paintings per gallery and 4 galleries per difficulty, position 45 is in gallery 9
  // overall and gallery 1 of its difficulty.
  return safeDiv(pPaintingPosition, numberOfPaintingPerGallery) % galleries;
}

int PaintingsSO::getFirstLevelIndex(int pDifficulty, int pGallery) const {
  // With 5 paintings per gallery and 20 per difficulty, gallery 2 of difficulty 1 starts at id 10
  // + 20 + 1 = 31.
  return static_cast<int>(static_cast<long long>(pGallery) * numberOfPaintingPerGallery +
                          static_cast<long long>(pDifficulty) * GetNumberOfPaintingPerDifficulty() + 1);
}

// Position of a gallery's first painting, for a 0-based difficulty and a 1-based gallery. With 5
// per gallery and 4 galleries per difficulty, difficulty 1 and gallery 2 give 5 * (2 + 4 - 1) =
// 25.
long long PaintingsSO::galleryStart(int pDifficulty, int pGallery) const {
  // Counts come from save files; 128-bit arithmetic keeps absurd ones from overflowing, and the
  // result saturates so range checks against it simply fail.
  const __int128 start = static_cast<__int128>(numberOfPaintingPerGallery) *
                         (pGallery + static_cast<__int128>(GetNumberOfGalleryPerDifficulty()) * pDifficulty - 1);
  constexpr __int128 LIMIT = std::numeric_limits<long long>::max();
  return static_cast<long long>(std::clamp(start, -LIMIT, LIMIT));
}

PaintingSaveData* PaintingsSO::GetPaintingSaveData() {
  // The replacement is stored in the catalogue, so later reads of paintingGroup, such as in getXp,
  // see the same group as the record.
  if (static_cast<std::int32_t>(paintingGroup) == -1) paintingGroup = PAINTING_GROUP::DORVEL_PAINTING;
  CatalogueHost* host = catalogueHost();
  if (host == nullptr) return nullptr;
  std::vector<PaintingSaveData>* data = host->paintingsData();
  const int index = static_cast<int>(paintingGroup);
  // The group's numeric value is the index of its record, so the order of the group values and of
  // the host's list must agree.
  if (data == nullptr || index < 0 || index >= static_cast<int>(data->size())) return nullptr;
  // The pointer refers into the host's vector and is invalid once that vector reallocates; fetch
  // it again instead of keeping it.
  return &(*data)[static_cast<std::size_t>(index)];
}

const PaintingSaveData* PaintingsSO::GetPaintingSaveData() const {
  return const_cast<PaintingsSO*>(this)->GetPaintingSaveData();
}

std::int32_t PaintingsSO::getLevelTime(int pLevelIndex) const {
  const PaintingSaveData* data = GetPaintingSaveData();
  return data == nullptr ? -1 : data->GetLevelTime(pLevelIndex);
}

bool PaintingsSO::IsPaintingFinished(const PaintingStructClass& pPainting) const {
  // A painting without levels passes this loop and counts as finished, though IsPaintingStarted
  // says no and getStars gives it 0.
  for (const auto& level : pPainting.levelsStruct)
    if (!hasFinishThisLevel(level.id - 1)) return false;
  return true;
}

bool PaintingsSO::IsPaintingStarted(const PaintingStructClass& pPainting) const {
  for (const auto& level : pPainting.levelsStruct)
    if (hasFinishThisLevel(level.id - 1)) return true;
  return false;
}

float PaintingsSO::GetPaintingTime(const PaintingStructClass& pPainting) const {
  // An unfinished painting reports 0, which keeps the -1 of its open levels out of the sum.
  if (!IsPaintingFinished(pPainting)) return 0.0f;
  float total = 0.0f;
  for (const auto& level : pPainting.levelsStruct) total += static_cast<float>(getLevelTime(level.id - 1));
  return total;
}

int PaintingsSO::getStars(const PaintingStructClass& pPainting) const {
  if (CatalogueConstants::DEBUG_ALL_LEVELS_VISIBLE) return 3;
  if (pPainting.levelsStruct.empty()) return 0;
  const float time = GetPaintingTime(pPainting);
  // Zero is what GetPaintingTime returns for an unfinished painting, so it earns no star.
  if (!(time > 0.0f)) return 0;
  const LevelStructClass& first = pPainting.levelsStruct.front();
  const int columns = first.numberOfColumns;
  // The first level sets the grid size for the whole painting: 48 slots in 8 columns make 6 lines.
  const int lines = columns == 0 ? 0 : static_cast<int>(first.slots.size()) / columns;
  // The limits apply to one level, so a painting of 4 levels done in 200 seconds is judged at 50.
  const float average = time / static_cast<float>(pPainting.levelsStruct.size());
  // The three-star limit is tried first, so a time that meets both limits gets the higher rating.
  if (average <= static_cast<float>(CatalogueConstants::getTimeForStar3(lines, columns))) return 3;
  if (average <= static_cast<float>(CatalogueConstants::getTimeForStar2(lines, columns))) return 2;
  return 1;
}

int PaintingsSO::getStars(std::int32_t pPaintingId) const {
  const PaintingStructClass* painting = getPainting(pPaintingId);
  return painting == nullptr ? 0 : getStars(*painting);
}

void PaintingsSO::SetLevelFinished(std::int32_t pLevelId, std::int32_t pTime) {
  // The new time replaces the old one even if it is slower, and without a record it is dropped.
  if (PaintingSaveData* data = GetPaintingSaveData()) data->SetLevelTime(pLevelId - 1, pTime);
}

int PaintingsSO::GetNumberOfLevelDone() const {
  // Counting goes through the catalogue's levels, so entries of the record that no level refers to
  // are left out.
  int done = 0;
  for (const auto& p : listOfPainting)
    for (const auto& level : p.levelsStruct)
      if (hasFinishThisLevel(level.id - 1)) ++done;
  return done;
}

void PaintingsSO::UpdatePaintingDoneAndStarsNumber() {
  // Both caches are rebuilt from zero; call this after level times change, or NumberOfStars and
  // NumberOfPaintingDone keep old totals.
  numberOfPaintingDone = 0;
  numberOfStars = 0;
  for (const auto& p : listOfPainting) {
    if (IsPaintingFinished(p)) ++numberOfPaintingDone;
    numberOfStars += getStars(p);
  }
}

namespace {
// Visits the paintings at positions [from, from + count) that exist.
template <typename F>
void forRange(const std::vector<PaintingStructClass>& pList, long long pFrom, long long pCount, F&& pVisit) {
  const long long size = static_cast<long long>(pList.size());
  // Leaving early for an empty or too distant range also keeps size - pFrom positive in the sum
  // below.
  if (pCount <= 0 || pFrom >= size) return;
  // pFrom may be far below zero or pCount huge (counts from a save): never add them unchecked.
  const long long end = pFrom < 0 ? std::min(size, std::max(0LL, pCount + pFrom)) : pFrom + std::min(pCount, size - pFrom);
  for (long long i = std::max(0LL, pFrom); i < end; ++i) pVisit(static_cast<int>(i), pList[static_cast<std::size_t>(i)]);
}
}  // namespace

// Counts the paintings whose levels all have a time now, not all paintings of the difficulty; the
// done-once flags play no part.
int PaintingsSO::GetNumberOfPaintingForThisDifficulty(int pDifficulty) const {
  const long long per = GetNumberOfPaintingPerDifficulty();
  int n = 0;
  forRange(listOfPainting, per * pDifficulty, per, [&](int, const PaintingStructClass& p) { n += IsPaintingFinished(p) ? 1 : 0; });
  return n;
}

int PaintingsSO::GetNumberOfStarsForThisGroup(int pDifficulty) const {
  const long long per = GetNumberOfPaintingPerDifficulty();
  int n = 0;
  forRange(listOfPainting, per * pDifficulty, per, [&](int, const PaintingStructClass& p) { n += getStars(p); });
  return n;
}

bool PaintingsSO::isAllPaintingFinishedForThisDifficulty(int pDifficulty) const {
  const int galleries = GetNumberOfGalleryPerDifficulty();
  // Without galleries the loop would check nothing and report the difficulty as complete.
  if (galleries <= 0) return false;
  for (int g = 1; g <= galleries; ++g)
    if (!isAllPaintingFinishedForThisGallery(pDifficulty, g)) return false;
  return true;
}

// Counts done-once flags, so the result survives ClearEverything, which resets only the times.
int PaintingsSO::GetNumberOfFinishedPaintingForThisDifficulty(int pDifficulty) const {
  const PaintingSaveData* data = GetPaintingSaveData();
  if (data == nullptr) return 0;
  const long long per = GetNumberOfPaintingPerDifficulty();
  // The difficulty is 1-based here, so 1 starts at position 0; the long long constant widens the
  // subtraction.
  const auto [from, end] = clampRange(*data, per * (pDifficulty - 1LL), per);
  int n = 0;
  for (long long i = from; i < end; ++i) n += data->HasDonePaintingOnce(static_cast<int>(i)) ? 1 : 0;
  return n;
}

int PaintingsSO::GetNumberOfFinishedPaintingForThisGallery(int pDifficulty, int pGallery) const {
  const PaintingSaveData* data = GetPaintingSaveData();
  if (data == nullptr) return 0;
  const auto [from, end] = clampRange(*data, galleryStart(pDifficulty, pGallery), numberOfPaintingPerGallery);
  int n = 0;
  for (long long i = from; i < end; ++i) n += data->HasDonePaintingOnce(static_cast<int>(i)) ? 1 : 0;
  return n;
}

bool PaintingsSO::isAllPaintingFinishedForThisGallery(int pDifficulty, int pGallery) const {
  const PaintingSaveData* data = GetPaintingSaveData();
  // A gallery size of zero would give an empty range that passes as all done.
  if (data == nullptr || numberOfPaintingPerGallery <= 0) return false;
  const long long start = galleryStart(pDifficulty, pGallery);
  // The clamped range is compared with the wanted one: a record of 12 flags and a gallery of 5
  // starting at 10 leave only 2 positions, so the gallery is not complete.
  const auto [from, end] = clampRange(*data, start, numberOfPaintingPerGallery);
  // A gallery reaching past the record cannot be all done.
  if (from != start || end - from != numberOfPaintingPerGallery) return false;
  for (long long i = from; i < end; ++i)
    if (!data->HasDonePaintingOnce(static_cast<int>(i))) return false;
  return true;
}

int PaintingsSO::GetNumberOfStarsForThisGallery(int pDifficulty, int pGallery) const {
  int n = 0;
  // Stars come from the current level times, so this total can fall after a slower replay, unlike
  // the flag counts.
  forRange(listOfPainting, galleryStart(pDifficulty, pGallery), numberOfPaintingPerGallery,
           [&](int, const PaintingStructClass& p) { n += getStars(p); });
  return n;
}

int PaintingsSO::GetAtLeastOneStarPaintingForThisGallery(int pDifficulty, int pGallery) const {
  int n = 0;
  forRange(listOfPainting, galleryStart(pDifficulty, pGallery), numberOfPaintingPerGallery,
           [&](int, const PaintingStructClass& p) { n += getStars(p) > 0 ? 1 : 0; });
  return n;
}

int PaintingsSO::getXp(const PaintingStructClass& pPainting, bool pIsRandom) const {
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  // Stands in when no manager exists; being static, it is built once and can be bound by
  // reference.
  static const ConstantsDataSO empty;
  return getXp(pPainting, pIsRandom, manager == nullptr ? empty : manager->constantsDataSO);
}

int PaintingsSO::getXp(const PaintingStructClass& pPainting, bool pIsRandom, const ConstantsDataSO& pConstants) const {
  // A random painting skips this check and is paid even when unfinished.
  if (!IsPaintingFinished(pPainting) && !pIsRandom)
    return paintingGroup == PAINTING_GROUP::FRESCO_PAINTING ? 1000 : 0;
  int base = 0;
  switch (paintingGroup) {
    case PAINTING_GROUP::BASIC_PAINTING: {
      const auto& table = pConstants.xpBasicLevels;
      if (!table.empty()) {
        const int d = getDifficultyIndex(pPainting);
        // A difficulty beyond the table is paid like its last entry; an empty table leaves the
        // base at 0.
        base = (d >= 0 && d < static_cast<int>(table.size())) ? table[static_cast<std::size_t>(d)] : table.back();
      }
      break;
    }
    case PAINTING_GROUP::YEARS_PAINTING: base = pConstants.xpYearsLevels; break;
    case PAINTING_GROUP::FRESCO_PAINTING: base = pConstants.xpFrescoLevels; break;
    case PAINTING_GROUP::DORVEL_PAINTING: base = pConstants.xpDorvelLevels; break;
  }
  // Each star adds a tenth, rounded down: base 50 with 3 stars gives 50 + 15 = 65, and base 25
  // with 1 star gives 27. The stars are looked up by id in this catalogue, not taken from the
  // painting passed in.
  return base + base * getStars(pPainting.id) / 10;
}

void PaintingsSO::sortById() {
  // getPainting relies on this order; paintings sharing an id keep their relative order.
  std::stable_sort(listOfPainting.begin(), listOfPainting.end(),
                   [](const PaintingStructClass& a, const PaintingStructClass& b) { return a.id < b.id; });
}

bool PaintingsSO::sameContent(const PaintingsSO& o) const {
  // The painting lists must match in order as well as content, and the pixel sizes are compared
  // exactly, without tolerance.
  return textKey == o.textKey && groupDifficultyTextKey == o.groupDifficultyTextKey && galleryTextKey == o.galleryTextKey &&
         numberOfPaintingPerGallery == o.numberOfPaintingPerGallery && numberOfDifficulties == o.numberOfDifficulties &&
         numberOfGalleries == o.numberOfGalleries && numberOfPaintingLineOnGallery == o.numberOfPaintingLineOnGallery &&
         defaultPaintingPixelSize == o.defaultPaintingPixelSize && selectedPaintingPixelSize == o.selectedPaintingPixelSize &&
         paintingGroup == o.paintingGroup && listOfPainting == o.listOfPainting;
}

}  // namespace game
