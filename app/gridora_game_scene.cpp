// The game's own scene choice (the default of gridora): the menu scene with the profile kept in
// the persistent data folder (GRIDORA_DATA overrides it) and links opened by the desktop.
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/UrlOpener.h"
#include "game/scene/MenuScene.h"
#include "gridora_app.h"

namespace gridora_app {

void buildGameScene(engine::Scene& scene) {
  // Settings and the link opener live as long as the program: the scene may be rebuilt.
  static std::unique_ptr<engine::StoredSettings> settings;
  static engine::DesktopUrlOpener opener;
  const char* explicitData = std::getenv("GRIDORA_DATA");
  const std::filesystem::path data = engine::persistentDataFolder(explicitData != nullptr ? explicitData : "");
  if (data.empty()) engine::logWarning("gridora: no data folder; progress will not be kept");
  if (!settings && !data.empty()) settings = std::make_unique<engine::StoredSettings>((data / "settings.json").string());

  game::MenuSceneSetup setup;
  setup.resources = &assets();
  setup.dataFolder = data;
  setup.settings = settings.get();
  setup.urlOpener = &opener;
  game::buildMenuScene(scene, setup);
}

}  // namespace gridora_app
