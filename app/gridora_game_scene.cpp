// The game's own scene choice (the default of gridora): the menu scene with the profile kept in
// the persistent data folder (--data, else GRIDORA_DATA, else the default) and links opened by the desktop.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/StoredSettings.h"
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

void buildGameScene(engine::Scene& scene) {
  // Settings and the link opener live as long as the program: the scene may be rebuilt.
  static std::unique_ptr<engine::StoredSettings> settings;
  static engine::DesktopUrlOpener opener;
  // Picture sharing reads the frame being drawn of the engine that runs this scene.
  static std::unique_ptr<DrawListCapture> capture;
  if (!capture) capture = std::make_unique<DrawListCapture>(engine::Engine::current().service<engine::ui::UiSystem>());
  const char* envData = std::getenv("GRIDORA_DATA");
  const std::string explicitData = !dataFolder().empty() ? dataFolder() : envData != nullptr ? envData : "";
  const std::filesystem::path data = engine::persistentDataFolder(explicitData);
  if (data.empty()) engine::logWarning("gridora: no data folder; progress will not be kept");
  if (!settings && !data.empty()) settings = std::make_unique<engine::StoredSettings>((data / "settings.json").string());

  game::MenuSceneSetup setup;
  setup.resources = &assets();
  setup.dataFolder = data;
  setup.settings = settings.get();
  setup.urlOpener = &opener;
  setup.screenCapture = capture.get();
  game::buildMenuScene(scene, setup);
}

}  // namespace gridora_app
