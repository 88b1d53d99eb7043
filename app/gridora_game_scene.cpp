// The game's own scene choice (the default of gridora): the menu scene with the profile kept in
// the persistent data folder (--data, else GRIDORA_DATA, else the default) and links opened by the desktop.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/SystemLanguage.h"
#include "engine/io/UrlOpener.h"
#include "game/scene/MenuScene.h"
#include "gridora_capture.h"
#include "gridora_app.h"

namespace gridora_app {

namespace {
std::string dataFolderOption;
}

void setDataFolder(const std::string& folder) { dataFolderOption = folder; }
const std::string& dataFolder() { return dataFolderOption; }

std::filesystem::path chosenDataFolder() {
  const char* envData = std::getenv("GRIDORA_DATA");
  const std::string explicitData = !dataFolder().empty() ? dataFolder() : envData != nullptr ? envData : "";
  return engine::persistentDataFolder(explicitData);
}

game::MenuScene buildGame(engine::Scene& scene, const GamePlatform& platform) {
  // Settings, the link opener and the capture outlive the scene. The settings are read again at
  // each build (the scene before is gone by then), as a new start of the program reads them.
  static std::unique_ptr<engine::StoredSettings> settings;
  static engine::DesktopUrlOpener desktopOpener;
  // Picture sharing reads the frame being drawn of the engine that runs this scene.
  static DrawListCapture capture;
  const std::filesystem::path& data = platform.dataFolder;
  if (data.empty()) engine::logWarning("gridora: no data folder; progress will not be kept");
  settings.reset();
  if (!data.empty()) settings = std::make_unique<engine::StoredSettings>((data / "settings.json").string());

  game::MenuSceneSetup setup;
  setup.resources = &assets();
  setup.dataFolder = data;
  setup.settings = settings.get();
  setup.systemLanguage = engine::systemLanguage();
  setup.urlOpener = platform.urlOpener != nullptr ? platform.urlOpener : &desktopOpener;
  setup.screenCapture = &capture;
  return game::buildMenuScene(scene, setup);
}

void buildGameScene(engine::Scene& scene) {
  GamePlatform platform;
  platform.dataFolder = chosenDataFolder();
  buildGame(scene, platform);
}

}  // namespace gridora_app
