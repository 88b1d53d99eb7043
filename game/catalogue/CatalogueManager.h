// The holder of the authored content (the four default painting catalogues, the constants, the
// text database, the item catalogue) and the importer of level data: level files packed with
// the game and level packs from the makers' server.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/io/Resources.h"
#include "game/catalogue/ConstantsDataSO.h"
#include "game/catalogue/ItemRecords.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/catalogue/TextDataSO.h"

namespace game {

class CatalogueManager : public engine::Component {
 public:
  // Resource paths of the level files and data assets inside the assets folder.
  static constexpr std::string_view BASIC_LEVEL_PATH = "levels/level_";          // + id
  static constexpr std::string_view FRESCO_LEVEL_PATH = "levels/Fresco/level_";  // + level number
  static constexpr std::string_view YEAR_LEVEL_PATH = "levels/Years/level_";     // + painting id, "_" + k
  static constexpr std::string_view CONSTANTS_PATH = "data/constants.json";
  static constexpr std::string_view TEXTS_PATH = "data/texts.json";
  // The index of the packed paintings written by the level tool beside the documents.
  static constexpr std::string_view CATALOGUE_INDEX_PATH = "levels/catalogue.json";
  static constexpr std::string_view LEVELS_FOLDER = "levels/";
  // The packed level file of each group (by PAINTING_GROUP order), built from the documents by
  // `gridora-levels pack`; read at start instead of the documents when all are there and intact.
  static constexpr std::string_view LEVEL_PACK_PATHS[] = {"levels/basic.pack", "levels/years.pack", "levels/fresco.pack",
                                                          "levels/weekly.pack"};
  // Painting names kept with the levels, merged into the text database when present.
  static constexpr std::string_view PAINTING_NAMES_PATHS[] = {"levels/painting_names.json", "levels-src/painting_names.json",
                                                              "levels-src/names.json"};

  // Years and frescos that the built-in catalogues hold.
  static constexpr int BUILT_IN_YEARS = 3;
  static constexpr int BUILT_IN_FRESCOS = 1;

  // The resources are read when the component awakes (or by loadAuthoredAssets).
  explicit CatalogueManager(const engine::Resources* pResources = nullptr);
  ~CatalogueManager() override;

  static CatalogueManager& Instance();
  static CatalogueManager* InstanceOrNull();

  // Builds every authored asset from the resources; a missing or damaged file is logged and its
  // asset keeps its built-in defaults. False when something was missing.
  bool loadAuthoredAssets(const engine::Resources& pResources);
  // Rebuilds the default catalogues from the level documents alone (what the packs are made of).
  void loadLevelDocuments(const engine::Resources& pResources);
  // True when the default catalogues came from the packed level files.
  bool levelsFromPacks() const { return levelsFromPacks_; }

  std::shared_ptr<PaintingsSO> defaultBasicPaintingSO;
  std::shared_ptr<PaintingsSO> defaultYearsPaintingSO;
  std::shared_ptr<PaintingsSO> defaultFrescoPaintingSO;
  std::shared_ptr<PaintingsSO> defaultDorvelPaintingSO;
  ICustomisationCatalogue* customisationSO = nullptr;  // set by the item subsystem
  ConstantsDataSO constantsDataSO;
  TextDataSO defaultTextDataSO;

  // The authored catalogue of a group.
  std::shared_ptr<PaintingsSO> defaultCatalogue(PAINTING_GROUP pGroup) const;
  // The live catalogue of the suspended level's group: basic 0, fresco 2, weekly 3, years else.
  PaintingsSO* getPaintingSO(PAINTING_GROUP pGroup) const;

  int NumberOfBasicGalleriesRemote() const { return numberOfBasicGalleriesRemote; }
  int NumberOfYearsGalleriesRemote() const { return numberOfYearsGalleriesRemote; }
  int NumberOfFrescoRemote() const { return numberOfFrescoRemote; }
  int NumberOfYearsDifficultiesRemote() const { return numberOfYearsDifficultiesRemote; }

  // Authoring loaders over the packed level files. A missing resource changes nothing.
  bool CreateLevels(const std::string& pString, std::int32_t pIndex, std::int32_t pNumberOfColumn, PaintingsSO& pPaintingsSO);
  bool CreateDorvelLevels(const std::string& pString, std::int32_t pIndex, std::int32_t pNumberOfColumn,
                          PaintingsSO& pPaintingsSO);
  bool CreateFrescoLevels(std::int32_t pId, std::int32_t pFirstIndex, std::int32_t pNumberOfLevels,
                          std::int32_t pNumberOfColumn, std::int32_t pDecalIndex, PaintingsSO& pPaintingsSO);
  bool ImportBasicLevel(std::int32_t pId);
  void ImportBasicLevels();
  void ImportYearsLevels();
  void ImportFrescoLevels();

  // Spreadsheet rows by sheet.
  void InitCatCustomisationSOFromData(const std::vector<nlohmann::json>& pRows);
  void InitTextDataSOFromData(const std::vector<nlohmann::json>& pRows);

  // Clears every level time (not the done-once flags) of the basic, year and fresco records,
  // refreshes those catalogues' caches and saves.
  void resetAllLevels();

  // Installing a downloaded pack body into the live catalogue of its group. Each returns false
  // and leaves the catalogue as it was when the pack is refused.
  bool installBasicGalleryPack(std::string_view pBody, int pGalleryId);
  bool installYearPack(std::string_view pBody, int pYearId);
  bool installFrescoPack(std::string_view pBody, int pFrescoNumber);

  // Web imports (CatalogueWebImport.cpp): routines of this component that download one pack
  // from the makers' server and install it; a failed or refused answer changes nothing.
  engine::RoutineHandle ImportBasicLevelFromWeb(int pGalleryId);
  engine::RoutineHandle ImportYearLevelFromWeb(int pYearId);
  engine::RoutineHandle ImportFrescosLevelFromWeb(int pFrescoNumber);
  // Store the count and start the imports of what the live catalogue lacks.
  void SetNumberOfBasicGalleriesRemote(int pCount);
  void SetNumberOfYearsGalleriesRemote(int pCount);
  void SetNumberOfFrescoRemote(int pCount);
  void SetNumberOfYearsDifficultiesRemote(int pCount);
  // Rebuilds the four live catalogues from the authored ones and the server.
  void RedownloadAllPaintingsSO();
  // The weekly painting: empties the weekly catalogue and downloads the week's painting.
  void ImportDorvelLevels(int pWeekNumber);
  engine::RoutineHandle UpdateDorvelPaintingFromWeb(int pWeekNumber, bool pDeleteSave);

  std::int32_t numberOfYearsGalleriesRemote = 5;
  std::int32_t numberOfBasicGalleriesRemote = 35;
  std::int32_t numberOfYearsDifficultiesRemote = 1;
  std::int32_t numberOfFrescoRemote = 6;

 protected:
  void awake() override;

 private:
  PaintingsSO* liveCatalogue(PAINTING_GROUP pGroup) const;
  void growProgress(PaintingsSO& pCatalogue);
  void buildDefaultCatalogues();
  void loadDefaultLevels();
  void loadDocumentLevels();
  // False (the catalogues left as built) when a pack is missing or damaged.
  bool loadPackedLevels();
  // False when there is no usable index; the fixed path scheme is used then.
  bool loadIndexedLevels(const std::string& pIndexText);
  engine::Routine importPackFromWeb(PAINTING_GROUP pGroup, int pNumber);
  engine::Routine dorvelPaintingFromWeb(int pWeekNumber, bool pDeleteSave);

  // A packed level file. Level files are read straight from the assets folder (the path is
  // checked by its spelling only): resolving every one of some two thousand paths through the
  // resource lookup costs more than the whole start-up may take.
  std::optional<std::string> readLevelFile(const std::string& pRelative) const;

  const engine::Resources* resources_ = nullptr;
  bool levelsFromPacks_ = false;
};

// The authored settings of a group's catalogue, without paintings.
PaintingsSO makeAuthoredCatalogue(PAINTING_GROUP pGroup);

}  // namespace game
