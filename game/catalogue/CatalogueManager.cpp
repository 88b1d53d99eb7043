// Authored assets, packed level files and level pack installation.
#include "game/catalogue/CatalogueManager.h"

#include <algorithm>
#include <unordered_map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"
#include "game/catalogue/LevelDocument.h"
#include "game/catalogue/LevelPack.h"
#include "game/catalogue/CatalogueHost.h"
#include "game/catalogue/LevelsSO.h"

namespace game {
namespace {

// Fills one default catalogue per painting group with levels and later merges downloaded packs
// into the live catalogues. Loading tries the level packs first, then the documents listed in the
// JSON index, and last the numbered level files; a failed pack load leaves empty catalogues for
// the next source. The install functions parse a whole pack into a local list before they touch
// the live catalogue, then sort it, resize the progress record and save through the host. The live
// catalogue is the host's, or the default one when the host gives none.
CatalogueManager* gInstance = nullptr;

// Packed level files may start with a byte order mark, which the reader drops as one character.
bool startsWithBom(std::string_view s) { return s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF"; }

// Bounds the gallery, year and fresco numbers so that the id arithmetic fits in 32 bits: year
// 10000 starts at level 468 x 9999 + 1 = 4679533.
constexpr int MAX_PACK_NUMBER = 10000;

}  // namespace

// Returns the settings of a group without any painting; the loaders add those afterwards. A value
// outside the enumeration keeps the defaults of PaintingsSO apart from its group.
PaintingsSO makeAuthoredCatalogue(PAINTING_GROUP pGroup) {
  PaintingsSO so;
  so.paintingGroup = pGroup;
  switch (pGroup) {
    case PAINTING_GROUP::BASIC_PAINTING:
      so.textKey = "painting_name";
      so.groupDifficultyTextKey = "difficulty_name";
      // Basic galleries are only numbered.
      so.numberOfPaintingPerGallery = CatalogueConstants::NUMBER_OF_PAINTING_PER_GALLERY;
      so.numberOfDifficulties = CatalogueConstants::NUMBER_OF_DIFFICULTY;
      // 35 galleries of 20 paintings make 700, the same number as NUMBER_OF_LEVELS_FOR_SAVE (100 x
      // 7), which is how far the numbered files are searched.
      so.numberOfGalleries = CatalogueConstants::BUILT_IN_BASIC_GALLERIES;
      so.numberOfPaintingLineOnGallery = 4;
      so.defaultPaintingPixelSize = 6.0f;
      so.selectedPaintingPixelSize = 14.0f;
      break;
    case PAINTING_GROUP::YEARS_PAINTING:
      so.textKey = "year_painting_name";
      so.groupDifficultyTextKey = "year_difficulty_name";
      so.galleryTextKey = "year_gallery_name";  // element k names year k
      // A gallery is one year here, with one painting a week, so painting 53 is the first of year
      // 2.
      so.numberOfPaintingPerGallery = CatalogueConstants::NUMBER_OF_WEEKS;
      so.numberOfDifficulties = 1;
      so.numberOfGalleries = CatalogueManager::BUILT_IN_YEARS;
      so.numberOfPaintingLineOnGallery = 13;
      so.defaultPaintingPixelSize = 2.0f;
      so.selectedPaintingPixelSize = 6.0f;
      break;
    case PAINTING_GROUP::FRESCO_PAINTING:
      so.textKey = "fresco_name";
      so.groupDifficultyTextKey = "fresco_difficulty_name";
      so.numberOfPaintingPerGallery = 1;
      so.numberOfDifficulties = 1;
      so.numberOfGalleries = 1;
      so.numberOfPaintingLineOnGallery = 1;
      so.defaultPaintingPixelSize = 1.0f;
      so.selectedPaintingPixelSize = 3.0f;
      break;
    case PAINTING_GROUP::DORVEL_PAINTING:
      so.textKey = "dorvel_name";
      so.groupDifficultyTextKey = "dorvel_difficulty_name";
      so.numberOfPaintingPerGallery = 1;
      so.numberOfDifficulties = 1;
      so.numberOfGalleries = 1;
      so.numberOfPaintingLineOnGallery = 1;
      so.defaultPaintingPixelSize = 3.0f;
      so.selectedPaintingPixelSize = 8.0f;
      break;
  }
  return so;
}

// Builds the empty catalogues at once, so defaultCatalogue() has something to return before
// awake() reads any file. The resources are kept by address and must outlive their use here; with
// null, awake() loads nothing.
CatalogueManager::CatalogueManager(const engine::Resources* pResources) : resources_(pResources) {
  gInstance = this;
  buildDefaultCatalogues();
}

// Clears the pointer only while it still names this manager, so destroying an older one does not
// unregister a newer one.
CatalogueManager::~CatalogueManager() {
  if (gInstance == this) gInstance = nullptr;
}

// Needs a registered manager, since the pointer is dereferenced directly; code that may run
// without one asks InstanceOrNull().
CatalogueManager& CatalogueManager::Instance() { return *gInstance; }
CatalogueManager* CatalogueManager::InstanceOrNull() { return gInstance; }

// Registers again, so the manager woken last is the current one even if another was constructed
// after it.
void CatalogueManager::awake() {
  gInstance = this;
  if (resources_ != nullptr) loadAuthoredAssets(*resources_);
}

// Makes new objects instead of emptying the old ones. Whoever shares an old catalogue keeps it
// unchanged, but a raw pointer taken from liveCatalogue() may be left dangling and has to be
// fetched again.
void CatalogueManager::buildDefaultCatalogues() {
  defaultBasicPaintingSO = std::make_shared<PaintingsSO>(makeAuthoredCatalogue(PAINTING_GROUP::BASIC_PAINTING));
  defaultYearsPaintingSO = std::make_shared<PaintingsSO>(makeAuthoredCatalogue(PAINTING_GROUP::YEARS_PAINTING));
  defaultFrescoPaintingSO = std::make_shared<PaintingsSO>(makeAuthoredCatalogue(PAINTING_GROUP::FRESCO_PAINTING));
  defaultDorvelPaintingSO = std::make_shared<PaintingsSO>(makeAuthoredCatalogue(PAINTING_GROUP::DORVEL_PAINTING));
}

// Carries on after a failure so that whatever can be loaded is loaded. The result is false when
// the constants or the texts are missing or rejected, or when no basic painting was found.
bool CatalogueManager::loadAuthoredAssets(const engine::Resources& pResources) {
  resources_ = &pResources;
  bool complete = true;
  std::string why;

  if (auto text = pResources.readText(CONSTANTS_PATH)) {
    // A rejected document leaves the previous constants in place, because the member is assigned
    // only from a successful parse.
    if (auto constants = ConstantsDataSO::fromJson(*text, why)) constantsDataSO = std::move(*constants);
    else { engine::logError(std::string(CONSTANTS_PATH) + ": " + why); complete = false; }
  } else {
    engine::logError(std::string("missing asset ") + std::string(CONSTANTS_PATH));
    complete = false;
  }

  if (auto text = pResources.readText(TEXTS_PATH)) {
    if (!defaultTextDataSO.loadAuthored(*text, why)) { engine::logError(std::string(TEXTS_PATH) + ": " + why); complete = false; }
  } else {
    engine::logError(std::string("missing asset ") + std::string(TEXTS_PATH));
    complete = false;
  }
  // The painting names are merged into the table loaded just above, so they come after it. An
  // absent names file is passed over and a bad one gives a warning; neither makes the load
  // incomplete.
  for (std::string_view path : PAINTING_NAMES_PATHS) {
    if (auto text = pResources.readText(path)) {
      if (!defaultTextDataSO.mergeAuthored(*text, why)) engine::logWarning(std::string(path) + ": " + why);
    }
  }

  // Starts from empty catalogues, so a second call does not add its paintings on top of those of
  // the first.
  buildDefaultCatalogues();
  loadDefaultLevels();
  // Just the basic group is required; the other three may stay empty without failing the load.
  if (defaultBasicPaintingSO->GetNumberOfPainting() == 0) {
    engine::logError("no basic level files found");
    complete = false;
  }
  return complete;
}

// Fails only when the text is not a JSON array. Unusable entries are skipped one by one, so an
// array without a single good entry still counts as success and the numbered files are not tried.
bool CatalogueManager::loadIndexedLevels(const std::string& pIndexText) {
  // With exceptions switched off, a syntax error comes back as a discarded value, tested on the
  // next line.
  nlohmann::json index = nlohmann::json::parse(pIndexText, nullptr, false);
  if (index.is_discarded() || !index.is_array()) {
    engine::logError(std::string(CATALOGUE_INDEX_PATH) + " is not a JSON array");
    return false;
  }
  static const std::pair<const char*, PAINTING_GROUP> groups[] = {{"basic", PAINTING_GROUP::BASIC_PAINTING},
                                                                  {"years", PAINTING_GROUP::YEARS_PAINTING},
                                                                  {"fresco", PAINTING_GROUP::FRESCO_PAINTING},
                                                                  {"weekly", PAINTING_GROUP::DORVEL_PAINTING}};
  for (const auto& entry : index) {
    // The object test comes first because value() throws on anything that is not an object.
    if (!entry.is_object() || entry.value("web", false)) continue;
    const std::string groupName = entry.value("group", std::string());
    const auto* group = std::find_if(std::begin(groups), std::end(groups), [&](const auto& g) { return groupName == g.first; });
    if (group == std::end(groups)) continue;
    const int id = entry.value("id", 0);
    const int columns = entry.value("numberOfColumn", 1);
    auto files = entry.find("files");
    // The limits keep the level ids below within an int: id 100000 with 1000 files ends at 99999 x
    // 1000 + 1000 = 100000000.
    if (id < 1 || id > 100000 || columns < 1 || files == entry.end() || !files->is_array() || files->empty() || files->size() > 1000)
      continue;
    PaintingsSO& so = *defaultCatalogue(group->second);
    std::vector<LevelStructClass> levels;
    // Counts the files listed, not those found, so a missing one leaves a gap in the level ids
    // instead of shifting its neighbours. Painting 2 with 9 files has levels 10 to 18; without its
    // third file, 12 is absent and 13 stays 13.
    const int tiles = static_cast<int>(files->size());
    for (int k = 0; k < tiles; ++k) {
      const auto& file = (*files)[static_cast<std::size_t>(k)];
      if (!file.is_string()) continue;
      auto text = readLevelFile(std::string(LEVELS_FOLDER) + file.get<std::string>());
      if (!text) {
        engine::logWarning("missing level file " + file.get<std::string>());
        continue;
      }
      // Level ids follow the painting's place: (id - 1) x tiles + k + 1 is the painting id for
      // one-level paintings and the year, fresco and weekly numbering for mosaics.
      levels.push_back(LevelsSO::FillData(*text, (id - 1) * tiles + k + 1, startsWithBom(*text)));
    }
    if (levels.empty()) continue;
    // The first painting added to a catalogue sets its text key: the entry's key up to the last
    // underscore, so "fresco_name_4" gives "fresco_name". This has to run before AddPainting,
    // after which the list is no longer empty.
    if (so.textKey.empty() || so.listOfPainting.empty()) {
      const std::string key = entry.value("key", std::string());
      const std::size_t cut = key.rfind('_');
      if (cut != std::string::npos && cut > 0) so.textKey = key.substr(0, cut);
    }
    so.AddPainting(id, std::move(levels), columns);
  }
  // The index may list paintings in any order and mix the groups, so each catalogue is sorted
  // once, after the last entry.
  for (PAINTING_GROUP g : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::FRESCO_PAINTING,
                           PAINTING_GROUP::DORVEL_PAINTING})
    defaultCatalogue(g)->sortById();
  return true;
}

// Rebuilds the catalogues from the level documents even when level packs are present; constants
// and texts are left alone.
void CatalogueManager::loadLevelDocuments(const engine::Resources& pResources) {
  resources_ = &pResources;
  buildDefaultCatalogues();
  loadDocumentLevels();
  levelsFromPacks_ = false;
}

// All or nothing: every pack is read before the first is decoded, so a missing file is noticed
// while the catalogues are still untouched. False sends loadDefaultLevels() to the documents.
bool CatalogueManager::loadPackedLevels() {
  std::vector<std::vector<std::uint8_t>> packs;
  for (std::string_view path : LEVEL_PACK_PATHS) {
    auto bytes = resources_->readBytes(path);
    if (!bytes) {
      // Folders of level documents alone (tests, a fresh content build) are read as such.
      if (!packs.empty()) engine::logWarning("level pack missing: " + std::string(path) + "; reading the level documents");
      return false;
    }
    packs.push_back(std::move(*bytes));
  }
  // The same index picks the pack path and the group, so LEVEL_PACK_PATHS must follow the order of
  // PAINTING_GROUP.
  for (int g = 0; g < PAINTING_GROUP_COUNT; ++g) {
    std::string why;
    const auto& bytes = packs[static_cast<std::size_t>(g)];
    if (!decodeLevelPack(bytes.data(), bytes.size(), *defaultCatalogue(static_cast<PAINTING_GROUP>(g)), why)) {
      engine::logWarning(std::string(LEVEL_PACK_PATHS[g]) + ": " + why + "; reading the level documents");
      // Groups decoded before the failing one already hold levels. Without this, a bad third pack
      // would leave the first two groups filled and the documents would be added to them.
      buildDefaultCatalogues();
      return false;
    }
  }
  return true;
}

// Both loaders read through resources_ without testing it, so it must be set before this call.
void CatalogueManager::loadDefaultLevels() {
  levelsFromPacks_ = loadPackedLevels();
  if (!levelsFromPacks_) loadDocumentLevels();
}

// A usable index decides alone what is loaded. Otherwise file numbers are tried one after the
// other, and numbers without a file are skipped because the Create functions just return false.
void CatalogueManager::loadDocumentLevels() {
  if (auto index = resources_->readText(CATALOGUE_INDEX_PATH)) {
    if (loadIndexedLevels(*index)) return;
    buildDefaultCatalogues();
  }
  for (int id = 1; id <= CatalogueConstants::NUMBER_OF_LEVELS_FOR_SAVE; ++id)
    CreateLevels(std::string(BASIC_LEVEL_PATH) + std::to_string(id), id, 1, *defaultBasicPaintingSO);
  const int yearPaintings = BUILT_IN_YEARS * CatalogueConstants::NUMBER_OF_WEEKS;
  for (int p = 1; p <= yearPaintings; ++p)
    CreateDorvelLevels(std::string(YEAR_LEVEL_PATH) + std::to_string(p), p, 3, *defaultYearsPaintingSO);
  // Each fresco owns 40 consecutive files: fresco 1 reads 1 to 40 and fresco 2 starts at 40 x 1 +
  // 1 = 41.
  for (int f = 1; f <= BUILT_IN_FRESCOS; ++f)
    CreateFrescoLevels(f, CatalogueConstants::LEVELS_PER_FRESCO * (f - 1) + 1, CatalogueConstants::LEVELS_PER_FRESCO, 10, 0,
                       *defaultFrescoPaintingSO);
}

// Tries the path as given, then with .xml, then with .txt, and returns the first that reads. No
// resources, an invalid root or a path refused by isSafeRelative gives no text.
std::optional<std::string> CatalogueManager::readLevelFile(const std::string& pRelative) const {
  if (resources_ == nullptr || !resources_->valid() || !engine::Resources::isSafeRelative(pRelative)) return std::nullopt;
  const std::string base = (resources_->root() / pRelative).string();
  std::vector<std::uint8_t> bytes;
  for (const char* ext : {"", ".xml", ".txt"}) {
    const engine::ReadStatus status = engine::realFileOps().read(base + ext, MAX_LEVEL_DOCUMENT_BYTES, bytes);
    if (status == engine::ReadStatus::Ok) return std::string(bytes.begin(), bytes.end());
    // An oversized file ends the search, whereas other read failures go on to the next extension.
    if (status == engine::ReadStatus::TooLarge) {
      engine::logWarning("level file too large: " + pRelative);
      return std::nullopt;
    }
    // Once the plain path has failed, a file name that already has a dot gets no further
    // extension. The search starts after the last slash so that dots in folder names do not count;
    // without a slash, npos + 1 wraps to 0 and the whole path is searched.
    if (*ext == '\0' && pRelative.find('.', pRelative.rfind('/') + 1) != std::string::npos) break;
  }
  return std::nullopt;
}

std::shared_ptr<PaintingsSO> CatalogueManager::defaultCatalogue(PAINTING_GROUP pGroup) const {
  switch (pGroup) {
    case PAINTING_GROUP::BASIC_PAINTING: return defaultBasicPaintingSO;
    case PAINTING_GROUP::YEARS_PAINTING: return defaultYearsPaintingSO;
    case PAINTING_GROUP::FRESCO_PAINTING: return defaultFrescoPaintingSO;
    case PAINTING_GROUP::DORVEL_PAINTING: return defaultDorvelPaintingSO;
  }
  // Reached only by a value outside the enumeration, such as one cast from a number;
  // getPaintingSO() falls back to the years group too.
  return defaultYearsPaintingSO;
}

// The caller does not own the result. When the host gives no catalogue, the default itself is
// returned, so imports, installs and resets then change the default.
PaintingsSO* CatalogueManager::liveCatalogue(PAINTING_GROUP pGroup) const {
  if (CatalogueHost* host = catalogueHost())
    if (PaintingsSO* live = host->deviceCatalogue(pGroup)) return live;
  return defaultCatalogue(pGroup).get();
}

// Turns an unknown group into the years group before the host is asked.
PaintingsSO* CatalogueManager::getPaintingSO(PAINTING_GROUP pGroup) const {
  switch (pGroup) {
    case PAINTING_GROUP::BASIC_PAINTING:
    case PAINTING_GROUP::FRESCO_PAINTING:
    case PAINTING_GROUP::DORVEL_PAINTING: return liveCatalogue(pGroup);
    default: return liveCatalogue(PAINTING_GROUP::YEARS_PAINTING);
  }
}

// Adds a painting of one level whose level id equals the painting id. Without the file nothing is
// added.
bool CatalogueManager::CreateLevels(const std::string& pString, std::int32_t pIndex, std::int32_t pNumberOfColumn,
                                    PaintingsSO& pPaintingsSO) {
  if (resources_ == nullptr) return false;
  auto text = readLevelFile(pString);
  if (!text) return false;
  pPaintingsSO.AddPainting(pIndex, {LevelsSO::FillData(*text, pIndex, startsWithBom(*text))}, pNumberOfColumn);
  return true;
}

// Reads the tiles "_1" to "_9" of one painting. Missing tiles are left out and the painting is
// added with the rest; it fails only when none is found.
bool CatalogueManager::CreateDorvelLevels(const std::string& pString, std::int32_t pIndex, std::int32_t pNumberOfColumn,
                                          PaintingsSO& pPaintingsSO) {
  if (resources_ == nullptr) return false;
  std::vector<LevelStructClass> levels;
  for (int k = 1; k <= CatalogueConstants::LEVELS_PER_WEEK_PAINTING; ++k) {
    auto text = readLevelFile(pString + "_" + std::to_string(k));
    if (!text) continue;
    // Tile ids run on from painting to painting: painting 1 has 1 to 9, and painting 53 has 9 x 53
    // - 9 + 1 = 469 to 477.
    levels.push_back(LevelsSO::FillData(*text, 9 * pIndex - 9 + k, startsWithBom(*text)));
  }
  if (levels.empty()) return false;
  pPaintingsSO.AddPainting(pIndex, std::move(levels), pNumberOfColumn);
  return true;
}

// File numbers start at pFirstIndex, while level ids are the file number less pDecalIndex: with
// 40, file 41 would become level 1. The default loader passes 0, so the two agree.
bool CatalogueManager::CreateFrescoLevels(std::int32_t pId, std::int32_t pFirstIndex, std::int32_t pNumberOfLevels,
                                          std::int32_t pNumberOfColumn, std::int32_t pDecalIndex, PaintingsSO& pPaintingsSO) {
  if (resources_ == nullptr) return false;
  std::vector<LevelStructClass> levels;
  for (std::int32_t i = pFirstIndex; i < pFirstIndex + pNumberOfLevels; ++i) {
    auto text = readLevelFile(std::string(FRESCO_LEVEL_PATH) + std::to_string(i));
    if (!text) continue;
    levels.push_back(LevelsSO::FillData(*text, i - pDecalIndex, startsWithBom(*text)));
  }
  if (levels.empty()) return false;
  pPaintingsSO.AddPainting(pId, std::move(levels), pNumberOfColumn);
  return true;
}

// Reads one level again into a painting the live catalogue already has. An unknown id or a missing
// file changes nothing, and the caller has to save.
bool CatalogueManager::ImportBasicLevel(std::int32_t pId) {
  if (resources_ == nullptr) return false;
  PaintingsSO* live = liveCatalogue(PAINTING_GROUP::BASIC_PAINTING);
  PaintingStructClass* painting = live->getPainting(pId);
  if (painting == nullptr) return false;
  auto text = readLevelFile(std::string(BASIC_LEVEL_PATH) + std::to_string(pId));
  if (!text) return false;
  LevelStructClass level = LevelsSO::FillData(*text, pId, startsWithBom(*text));
  if (painting->levelsStruct.empty()) painting->levelsStruct.push_back(std::move(level));
  else painting->levelsStruct.front() = std::move(level);
  return true;
}

void CatalogueManager::ImportBasicLevels() { liveCatalogue(PAINTING_GROUP::BASIC_PAINTING)->Init(); }
void CatalogueManager::ImportYearsLevels() { liveCatalogue(PAINTING_GROUP::YEARS_PAINTING)->Init(); }
void CatalogueManager::ImportFrescoLevels() { liveCatalogue(PAINTING_GROUP::FRESCO_PAINTING)->Init(); }

void CatalogueManager::InitCatCustomisationSOFromData(const std::vector<nlohmann::json>& pRows) {
  if (customisationSO == nullptr) {
    engine::logWarning("item rows received without an item catalogue");
    return;
  }
  // Indexed by the item type's value, so ITEM_TYPE_COUNT must exceed every value that getItemType
  // can return.
  std::vector<std::vector<nlohmann::json>> byType(ITEM_TYPE_COUNT);
  for (const auto& row : pRows)
    byType[static_cast<std::size_t>(getItemType(SheetDataAsset::getStringValue("Type", row)))].push_back(row);
  // Types without rows are passed on too, with an empty list.
  for (ITEM_TYPE type : {ITEM_TYPE::Cats, ITEM_TYPE::Animations, ITEM_TYPE::Hats, ITEM_TYPE::Glasses, ITEM_TYPE::Coins,
                         ITEM_TYPE::Collars, ITEM_TYPE::MagicBrushes, ITEM_TYPE::Food, ITEM_TYPE::Themes, ITEM_TYPE::Boxes})
    customisationSO->initFromData(type, byType[static_cast<std::size_t>(type)]);
}

void CatalogueManager::InitTextDataSOFromData(const std::vector<nlohmann::json>& pRows) {
  defaultTextDataSO.DoSomethingWithTheData(pRows);
}

// Covers three groups and leaves the progress of DORVEL_PAINTING as it is. The save comes once,
// after the last group.
void CatalogueManager::resetAllLevels() {
  for (PAINTING_GROUP group : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::FRESCO_PAINTING}) {
    PaintingsSO* live = liveCatalogue(group);
    // The totals are updated after the record is cleared, and also when there is no record.
    if (PaintingSaveData* data = live->GetPaintingSaveData()) data->ClearEverything();
    live->UpdatePaintingDoneAndStarsNumber();
  }
  if (CatalogueHost* host = catalogueHost()) host->save();
}

// Call it after the paintings are added, so that the sizes passed on include them. Without a
// progress record it does nothing.
void CatalogueManager::growProgress(PaintingsSO& pCatalogue) {
  if (PaintingSaveData* data = pCatalogue.GetPaintingSaveData())
    data->Reinit(pCatalogue.GetNumberOfLevel(), pCatalogue.GetNumberOfPainting());
}

// Replaces or adds the paintings of one gallery; with 20 per gallery, gallery 3 has first position
// 40 and covers ids 41 to 60. A refused pack leaves the live catalogue unchanged.
bool CatalogueManager::installBasicGalleryPack(std::string_view pBody, int pGalleryId) {
  PaintingsSO& live = *liveCatalogue(PAINTING_GROUP::BASIC_PAINTING);
  const int per = live.numberOfPaintingPerGallery;
  // The gallery size comes from the live catalogue, so it is checked as well: at most 1000 x 9999
  // keeps the first position within an int.
  if (pGalleryId < 1 || pGalleryId > MAX_PACK_NUMBER || per <= 0 || per > 1000) {
    engine::logWarning("basic gallery " + std::to_string(pGalleryId) + " cannot be installed");
    return false;
  }
  const int firstPosition = per * (pGalleryId - 1);
  std::vector<LevelStructClass> levels;
  std::string why;
  if (!LevelsSO::parsePack(pBody, static_cast<std::size_t>(per), static_cast<std::size_t>(per), firstPosition + 1, levels, why)) {
    engine::logWarning("basic gallery " + std::to_string(pGalleryId) + " dropped: " + why);
    return false;
  }
  // Paintings are matched by id, not by list position: a gallery that arrives before the one in
  // front of it (or a catalogue with a gap) must not take another gallery's places.
  std::unordered_map<std::int32_t, std::size_t> positionOfId;
  // emplace keeps the first entry for an id, so if the list holds duplicates the earliest one is
  // updated.
  for (std::size_t p = 0; p < live.listOfPainting.size(); ++p) positionOfId.emplace(live.listOfPainting[p].id, p);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::int32_t id = firstPosition + static_cast<std::int32_t>(i) + 1;
    // A known painting keeps its entry and has just its first level replaced.
    if (const auto found = positionOfId.find(id); found != positionOfId.end()) {
      auto& painting = live.listOfPainting[found->second];
      if (painting.levelsStruct.empty()) painting.levelsStruct.push_back(std::move(levels[i]));
      else painting.levelsStruct.front() = std::move(levels[i]);
    } else {
      live.AddPainting(id, {std::move(levels[i])}, 1);
    }
  }
  // Sorting waits for the end of the loop because positionOfId holds list positions, which a
  // reorder would make stale.
  live.sortById();
  // Takes the remote total, not a count of the list, so it can be higher than the number of
  // galleries installed so far.
  live.numberOfGalleries = numberOfBasicGalleriesRemote;
  growProgress(live);
  // Saved after each gallery, unlike years and frescoes, which wait for the full set.
  if (CatalogueHost* host = catalogueHost()) host->saveCatalogue(PAINTING_GROUP::BASIC_PAINTING);
  return true;
}

// A year is 52 x 9 = 468 levels in one pack. Year 2 therefore starts at level 469 and fills
// paintings 53 to 104.
bool CatalogueManager::installYearPack(std::string_view pBody, int pYearId) {
  PaintingsSO& live = *liveCatalogue(PAINTING_GROUP::YEARS_PAINTING);
  if (pYearId < 1 || pYearId > MAX_PACK_NUMBER) return false;
  constexpr int weeks = CatalogueConstants::NUMBER_OF_WEEKS;
  constexpr int perWeek = CatalogueConstants::LEVELS_PER_WEEK_PAINTING;
  constexpr std::size_t documents = weeks * perWeek;
  std::vector<LevelStructClass> levels;
  std::string why;
  if (!LevelsSO::parsePack(pBody, documents, documents, static_cast<std::int32_t>(documents) * (pYearId - 1) + 1, levels, why)) {
    engine::logWarning("year " + std::to_string(pYearId) + " dropped: " + why);
    return false;
  }
  for (int k = 0; k < weeks; ++k) {
    // Moves nine consecutive levels out of the list, so week index 1 takes positions 9 to 17. The
    // last slice ends at 468, which requires the full number of levels from parsePack.
    std::vector<LevelStructClass> painting(std::make_move_iterator(levels.begin() + k * perWeek),
                                           std::make_move_iterator(levels.begin() + (k + 1) * perWeek));
    live.AddPainting(weeks * (pYearId - 1) + k + 1, std::move(painting), 3);
  }
  live.sortById();
  live.numberOfGalleries = numberOfYearsGalleriesRemote;
  growProgress(live);
  // Saves once the painting count matches the remote total, for example 3 x 52 = 156 for three
  // years. Until then the installed years are in memory and this function writes nothing.
  if (live.GetNumberOfPainting() == numberOfYearsGalleriesRemote * live.numberOfPaintingPerGallery) {
    if (CatalogueHost* host = catalogueHost()) {
      host->saveCatalogue(PAINTING_GROUP::YEARS_PAINTING);
      host->save();
    }
  }
  return true;
}

// Fresco 2 takes level ids 41 to 80.
bool CatalogueManager::installFrescoPack(std::string_view pBody, int pFrescoNumber) {
  PaintingsSO& live = *liveCatalogue(PAINTING_GROUP::FRESCO_PAINTING);
  if (pFrescoNumber < 1 || pFrescoNumber > MAX_PACK_NUMBER) return false;
  constexpr std::size_t count = CatalogueConstants::LEVELS_PER_FRESCO;
  std::vector<LevelStructClass> levels;
  std::string why;
  if (!LevelsSO::parsePack(pBody, count, count, static_cast<std::int32_t>(count) * (pFrescoNumber - 1) + 1, levels, why)) {
    engine::logWarning("fresco " + std::to_string(pFrescoNumber) + " dropped: " + why);
    return false;
  }
  // An installed fresco is never replaced, unlike a basic gallery; the call returns false and
  // changes nothing.
  if (live.isPaintingExists(pFrescoNumber)) return false;
  live.AddPainting(pFrescoNumber, std::move(levels), 10);
  live.sortById();
  growProgress(live);
  // As with the years, the catalogue and then the profile are saved when the last expected fresco
  // is in.
  if (live.GetNumberOfPainting() == numberOfFrescoRemote) {
    if (CatalogueHost* host = catalogueHost()) {
      host->saveCatalogue(PAINTING_GROUP::FRESCO_PAINTING);
      host->save();
    }
  }
  return true;
}

}  // namespace game
