// Owner of the live profile and device-local info and of the save files: the main save with its
// temporary twin, the catalogue files, the backup and its restore, and the safety net used when
// the main save cannot be read.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/io/FileOps.h"
#include "engine/save/SaveFiles.h"
#include "game/catalogue/CatalogueHost.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"

namespace engine {
class StoredSettings;
}

namespace game {

class SaveManager : public engine::Component, public CatalogueHost {
 public:
  const std::string filename = "SavedGridora.txt";
  const std::string filenameText = "TextGridora.txt";
  const std::string filenameBasicLvl = "BasicGridora.txt";
  const std::string filenameFrescoLvl = "FrescoGridora.txt";
  const std::string filenameYearLvl = "YearGridora.txt";
  const std::string backUp = "BackUp.txt";
  const std::string filenametemp = "SavedGridoratemp.txt";
  const std::string filenameTexttemp = "TextGridoratemp.txt";
  const std::string filenameBasicLvltemp = "BasicGridoratemp.txt";
  const std::string filenameFrescoLvltemp = "FrescoGridoratemp.txt";
  const std::string filenameYearLvltemp = "YearGridoratemp.txt";
  const std::string backUptemp = "BackUptemp.txt";
  // The name the main file takes for a moment while it swaps with the backup.
  const std::string switchingFile = "switchingFile.txt";
  // An unreadable main file is kept under this name instead of being deleted.
  const std::string damagedFile = "SavedGridora.damaged.txt";

  // Seconds during which saves are dropped after a save started.
  static constexpr double ACCESS_GUARD_SECONDS = 5.0;

  // The settings are the engine's stored settings (the older version's progress lives there).
  SaveManager(std::filesystem::path pDataFolder, engine::StoredSettings* pSettings,
              engine::FileOps& pOps = engine::realFileOps());
  ~SaveManager() override;

  static SaveManager* Instance();

  std::unique_ptr<PlayerInfo> playerInfo;
  std::unique_ptr<LocalInfo> localInfo;
  bool isAccessingSave = false;

  // Loads the main save, or builds a new profile from the stored settings. Runs when the
  // component awakes; callable directly where there is no scene.
  void startUp();
  void Load();
  void useSafetyNet();

  // Writes the profile and device-local records; dropped while a save is being guarded.
  void Save();
  void SaveTextSO();
  void SaveBasicLevelsSO();
  void SaveFrescoLevelsSO();
  void SaveYearLevelsSO();
  // The backup is written at the end of the frame.
  void launchSaveOurBackUpFile();
  // Swaps the backup and the main file at the end of the frame, then quits on the next one.
  void loadBackUp();
  void DeleteFile();
  void addSavingtaskToQueue();
  // The last save when the application quits, with the text database.
  void onApplicationQuit();

  // The bodies of the two end-of-frame routines.
  void SaveOurBackUpFile();
  // False (and nothing changed) when the backup or the main file is missing.
  bool LoadOurBackUpFile();

  // Advances the save guard's clock; the engine calls it every frame.
  void tick(double pSeconds);
  // Runs the work waiting for the end of the frame.
  void endOfFrame();

  engine::SaveFiles& files() { return *files_; }
  engine::StoredSettings* storedSettings() { return settings_; }
  const std::filesystem::path& folder() const { return folder_; }
  bool restorePending() const { return restoreStage_ != 0; }

  // CatalogueHost.
  std::vector<PaintingSaveData>* paintingsData() override;
  PaintingsSO* shownCatalogue() override;
  PaintingsSO* deviceCatalogue(PAINTING_GROUP pGroup) override;
  void addChest(int pKind, int pQuantity, const std::string& pTitle) override;
  int achievementValue(ACHIEVEMENTS pId) override;
  void checkAndReplaceAchievement(ACHIEVEMENTS pId, int pValue, bool pLight) override;
  void save() override { Save(); }
  void saveTextSO() override { SaveTextSO(); }
  void saveCatalogue(PAINTING_GROUP pGroup) override;

 protected:
  void awake() override;
  void update() override;
  void lateUpdate() override;

 private:
  void freshProfile();
  bool writeMain(const std::string& pFile, const std::string& pTwin);
  // Set once the player was told that progress cannot be saved; cleared by the next good save.
  bool saveFailureShown_ = false;
  template <typename T>
  void saveCatalogueFile(const std::string& pFile, const std::string& pTemp, const std::string& pTag, const T& pValue);
  void recoverInterruptedSwap();
  bool copyFile(const std::string& pFrom, const std::string& pTo);
  std::string path(const std::string& pFile) const { return (folder_ / pFile).string(); }

  std::filesystem::path folder_;
  engine::StoredSettings* settings_;
  engine::FileOps& ops_;
  engine::SaveTypes types_;
  std::unique_ptr<engine::SaveFiles> files_;
  double guardRemaining_ = 0.0;
  bool backupPending_ = false;
  int restoreStage_ = 0;
};

}  // namespace game
