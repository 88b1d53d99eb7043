// Start-up loading, the safety net, saves through temporary twins, the backup and its restore.
#include "game/progress/SaveManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/StoredSettings.h"
#include "engine/save/SaveContainer.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LanguageManager.h"
#include "game/progress/ProgressHooks.h"
#include "game/progress/SaveTypes.h"
#include "game/services/ServiceHooks.h"
#include "game/services/Toasts.h"

namespace game {
namespace {
SaveManager* gInstance = nullptr;

std::string tagged(const std::string& pFile, const char* pTag) { return pFile + "?tag=" + pTag; }
}  // namespace

SaveManager::SaveManager(std::filesystem::path pDataFolder, engine::StoredSettings* pSettings, engine::FileOps& pOps)
    : folder_(std::move(pDataFolder)), settings_(pSettings), ops_(pOps) {
  registerGameSaveTypes(types_);
  files_ = std::make_unique<engine::SaveFiles>(folder_, types_, ops_);
  gInstance = this;
}

SaveManager::~SaveManager() {
  if (gInstance == this) gInstance = nullptr;
  if (catalogueHost() == this) setCatalogueHost(nullptr);
}

SaveManager* SaveManager::Instance() { return gInstance; }

void SaveManager::awake() { startUp(); }

void SaveManager::update() { tick(engine::Time::deltaTime()); }

void SaveManager::lateUpdate() { endOfFrame(); }

void SaveManager::startUp() {
  gInstance = this;
  setCatalogueHost(this);
  files_->removeStaleTemporaries();
  recoverInterruptedSwap();
  if (files_->exists(filename)) Load();
  else freshProfile();
  localInfo->fillMissingCatalogues();
}

void SaveManager::freshProfile() {
  localInfo = std::make_unique<LocalInfo>();
  playerInfo = std::make_unique<PlayerInfo>();
  if (settings_ != nullptr) playerInfo->InitOldSave(*settings_);
  if (playerInfo->sardines > 0) playerInfo->oldPlayer = true;
}

void SaveManager::useSafetyNet() {
  engine::logWarning("main save unreadable: starting from a new profile");
  freshProfile();
  localInfo->fillMissingCatalogues();
}

void SaveManager::Load() {
  localInfo = std::make_unique<LocalInfo>();
  bool localRead = false;
  const std::string localId = tagged(filename, "LocalInfo");
  if (files_->exists(localId)) {
    engine::SaveResult r = files_->load(localId, *localInfo);
    if (r) localRead = true;
    else engine::logWarning("device info not read: " + r.message);
  }

  localInfo->fillMissingCatalogues();
  struct CatalogueFile {
    const std::string& file;
    const char* tag;
    PAINTING_GROUP group;
  };
  for (const CatalogueFile& c : {CatalogueFile{filenameBasicLvl, "BasicLevelsSO", PAINTING_GROUP::BASIC_PAINTING},
                                 CatalogueFile{filenameFrescoLvl, "FrescoLevelsSO", PAINTING_GROUP::FRESCO_PAINTING},
                                 CatalogueFile{filenameYearLvl, "YearLevelsSO", PAINTING_GROUP::YEARS_PAINTING}}) {
    if (!files_->exists(c.file)) continue;
    std::shared_ptr<PaintingsSO>& catalogue = localInfo->catalogue(c.group);
    if (!catalogue) catalogue = std::make_shared<PaintingsSO>(makeAuthoredCatalogue(c.group));
    engine::SaveResult r = files_->load(tagged(c.file, c.tag), *catalogue);
    if (!r) engine::logWarning(c.file + " not read, the packed catalogue stays: " + r.message);
  }

  playerInfo = std::make_unique<PlayerInfo>();
  const std::string playerId = tagged(filename, "PlayerInfo");
  bool playerRead = false;
  if (files_->exists(playerId)) {
    engine::SaveResult r = files_->load(playerId, *playerInfo);
    if (r) playerRead = true;
    else engine::logWarning("profile not read: " + r.message);
  }
  if (!playerRead || !localRead) {
    // The unreadable file is set aside rather than deleted, so that support can still look at it.
    engine::SaveResult moved = files_->rename(filename, damagedFile);
    if (!moved) files_->remove(filename);
    useSafetyNet();
    return;
  }

  // Records of an older file may be fewer or shorter than the catalogues they describe now.
  const AchievementManager& achievements = AchievementManager::Instance();
  for (int i = static_cast<int>(playerInfo->achievementsArray.size()); i < CatalogueConstants::ACHIEVEMENTS_NUMBER; ++i)
    playerInfo->achievementsArray.emplace_back(i, achievements.getThreshHoldValue(static_cast<ACHIEVEMENTS>(i)), 0, false);
  for (int g = 0; g < PAINTING_GROUP_COUNT; ++g) {
    const PaintingsSO* live = localInfo->catalogue(static_cast<PAINTING_GROUP>(g)).get();
    if (static_cast<int>(playerInfo->paintingsData.size()) <= g)
      playerInfo->paintingsData.push_back(live ? PlayerInfo::generatePaintingSaveData(*live) : PaintingSaveData());
    else if (live)
      playerInfo->paintingsData[static_cast<std::size_t>(g)].Reinit(live->GetNumberOfLevel(), live->GetNumberOfPainting());
  }
  ProgressHooks::get().loadOwnedKits();
}

bool SaveManager::writeMain(const std::string& pFile, const std::string& pTwin) {
  // Both records go into the twin file in one write, which then replaces the file in a single
  // rename, so there is never a moment without a whole file under the name.
  std::vector<engine::SaveRecord> records;
  engine::SaveResult r = files_->record("PlayerInfo", *playerInfo, records);
  if (r) r = files_->record("LocalInfo", *localInfo, records);
  if (r) r = files_->replaceFile(pFile, pTwin, records);
  if (!r) {
    engine::logError("save not written: " + r.message);
    // The player hears of it once, not at every try; the next saves keep trying.
    if (!saveFailureShown_ && r.error == engine::SaveError::IoError && ToastMgr::Instance != nullptr) {
      ToastMgr::Instance->Show(LanguageManager::Instance().getString("save_failed"));
      saveFailureShown_ = true;
    }
    return false;
  }
  saveFailureShown_ = false;
  return true;
}

void SaveManager::Save() {
  if (isAccessingSave || !playerInfo || !localInfo) return;
  if (restoreStage_ != 0) {
    // The restored backup must reach the next start untouched.
    engine::logInfo("save skipped: a backup restore is under way");
    return;
  }
  guardRemaining_ = ACCESS_GUARD_SECONDS;
  isAccessingSave = true;
  // After a failure the guard holds saves back for a while, then they try again.
  if (!writeMain(filename, filenametemp)) return;
  isAccessingSave = false;
}

void SaveManager::addSavingtaskToQueue() {
  if (!playerInfo || !localInfo) return;
  isAccessingSave = true;
  writeMain(filename, filenametemp);
  isAccessingSave = false;
}

void SaveManager::tick(double pSeconds) {
  if (guardRemaining_ <= 0.0) return;
  guardRemaining_ -= pSeconds;
  if (guardRemaining_ <= 0.0) {
    guardRemaining_ = 0.0;
    isAccessingSave = false;
  }
}

template <typename T>
void SaveManager::saveCatalogueFile(const std::string& pFile, const std::string& pTemp, const std::string& pTag, const T& pValue) {
  if (ops_.exists(path(pTemp))) files_->remove(pTemp);
  engine::SaveResult r = files_->save(pTemp + "?tag=" + pTag, pValue);
  if (r) r = files_->rename(pTemp, pFile);
  if (r.invalidData()) {
    files_->remove(pFile + "?tag=" + pTag);
    r = files_->save(pFile + "?tag=" + pTag, pValue);
  }
  if (!r) engine::logError(pFile + " not written: " + r.message);
}

void SaveManager::SaveTextSO() {
  if (const CatalogueManager* manager = CatalogueManager::InstanceOrNull())
    saveCatalogueFile(filenameText, filenameTexttemp, "TextDataBaseSO", manager->defaultTextDataSO);
}

void SaveManager::SaveBasicLevelsSO() {
  if (localInfo && localInfo->basicPaintingSo)
    saveCatalogueFile(filenameBasicLvl, filenameBasicLvltemp, "BasicLevelsSO", *localInfo->basicPaintingSo);
}

void SaveManager::SaveFrescoLevelsSO() {
  if (localInfo && localInfo->frescoPaintingSo)
    saveCatalogueFile(filenameFrescoLvl, filenameFrescoLvltemp, "FrescoLevelsSO", *localInfo->frescoPaintingSo);
}

void SaveManager::SaveYearLevelsSO() {
  if (localInfo && localInfo->yearsPaintingSo)
    saveCatalogueFile(filenameYearLvl, filenameYearLvltemp, "YearLevelsSO", *localInfo->yearsPaintingSo);
}

void SaveManager::saveCatalogue(PAINTING_GROUP pGroup) {
  switch (pGroup) {
    case PAINTING_GROUP::BASIC_PAINTING: SaveBasicLevelsSO(); break;
    case PAINTING_GROUP::FRESCO_PAINTING: SaveFrescoLevelsSO(); break;
    case PAINTING_GROUP::YEARS_PAINTING: SaveYearLevelsSO(); break;
    default: break;
  }
}

void SaveManager::launchSaveOurBackUpFile() { backupPending_ = true; }

void SaveManager::loadBackUp() {
  engine::logInfo("loading...");
  restoreStage_ = 1;
}

void SaveManager::endOfFrame() {
  if (backupPending_) {
    backupPending_ = false;
    SaveOurBackUpFile();
  }
  if (restoreStage_ == 2) {
    restoreStage_ = 3;
    GameServices::platform().quitApplication();
  } else if (restoreStage_ == 1) {
    restoreStage_ = LoadOurBackUpFile() ? 2 : 0;
  }
}

void SaveManager::SaveOurBackUpFile() {
  if (!playerInfo || !localInfo) return;
  writeMain(backUp, backUptemp);
}

bool SaveManager::copyFile(const std::string& pFrom, const std::string& pTo) {
  std::vector<std::uint8_t> bytes;
  if (ops_.read(path(pFrom), engine::SaveLimits::MAX_FILE_BYTES, bytes) != engine::ReadStatus::Ok) return false;
  return engine::writeFileAtomic(ops_, path(pTo), bytes.data(), bytes.size());
}

bool SaveManager::LoadOurBackUpFile() {
  if (!ops_.exists(path(backUp)) || !ops_.exists(path(filename))) return false;
  // The backup steps aside, the main file is copied into its place, and the former backup
  // replaces the main file in one rename: the main name always holds a complete file.
  if (!files_->rename(backUp, switchingFile)) return false;
  if (!copyFile(filename, backUp)) {
    files_->rename(switchingFile, backUp);
    return false;
  }
  if (!files_->rename(switchingFile, filename)) {
    engine::logError("backup restore could not install the backup");
    return false;
  }
  return true;
}

void SaveManager::recoverInterruptedSwap() {
  if (!ops_.exists(path(switchingFile))) return;
  // The switching file is the former backup. When the main file's copy already stands as the
  // backup the swap only lacks its last step; otherwise it is undone.
  if (ops_.exists(path(backUp))) {
    engine::logWarning("finishing an interrupted backup restore");
    files_->rename(switchingFile, filename);
  } else {
    engine::logWarning("undoing an interrupted backup restore");
    files_->rename(switchingFile, backUp);
  }
}

void SaveManager::DeleteFile() {
  for (const std::string* f : {&filename, &filenameText, &filenameBasicLvl, &filenameFrescoLvl, &filenameYearLvl, &backUp,
                               &filenametemp, &filenameTexttemp, &filenameBasicLvltemp, &filenameFrescoLvltemp,
                               &filenameYearLvltemp, &backUptemp})
    if (ops_.exists(path(*f))) files_->remove(*f);
}

void SaveManager::onApplicationQuit() {
  Save();
  SaveTextSO();
}

// ---------------------------------------------------------------- CatalogueHost

std::vector<PaintingSaveData>* SaveManager::paintingsData() { return playerInfo ? &playerInfo->paintingsData : nullptr; }

PaintingsSO* SaveManager::shownCatalogue() { return ProgressHooks::get().shownCatalogue(); }

PaintingsSO* SaveManager::deviceCatalogue(PAINTING_GROUP pGroup) {
  return localInfo ? localInfo->catalogue(pGroup).get() : nullptr;
}

void SaveManager::addChest(int pKind, int pQuantity, const std::string& pTitle) {
  if (playerInfo) playerInfo->AddChest(pKind, pQuantity, pTitle);
}

int SaveManager::achievementValue(ACHIEVEMENTS pId) {
  const Achievements* record = AchievementManager::Instance().getAchievement(static_cast<int>(pId));
  return record == nullptr ? 0 : record->currentValue;
}

void SaveManager::checkAndReplaceAchievement(ACHIEVEMENTS pId, int pValue, bool pLight) {
  AchievementManager::Instance().checkAndReplaceAchievement(pId, pValue, pLight);
}

}  // namespace game
