// The one menu scene: the managers in their start-up order (catalogue, save, sound, screens),
// the interface canvas with every screen, the play screen with the level play controller, and
// the wiring between them.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Resources;
class Scene;
class StoredSettings;
class UrlOpener;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace game {

class CatalogueManager;
class IScreenCapture;
class Game;
class PopupManager;
class SaveManager;
class ScreensManager;

struct MenuSceneSetup {
  // The assets folder (pictures, texts, levels, sounds); must outlive the scene.
  const engine::Resources* resources = nullptr;
  // Where the save files go; created when missing.
  std::filesystem::path dataFolder;
  // The engine's stored settings (language, the older version's progress); may be null.
  engine::StoredSettings* settings = nullptr;
  // Opens web and mail links; may be null.
  engine::UrlOpener* urlOpener = nullptr;
  // Reads back the drawn screen for picture sharing; may be null (sharing then logs and stops).
  IScreenCapture* screenCapture = nullptr;
  // The system's language ("en", "zh", ...; empty when unknown), for the very first start.
  std::string systemLanguage;
};

// What the scene holds, for the app and for tests.
struct MenuScene {
  CatalogueManager* catalogue = nullptr;
  SaveManager* save = nullptr;
  ScreensManager* screens = nullptr;
  PopupManager* popups = nullptr;
  Game* game = nullptr;
  engine::ui::Canvas* canvas = nullptr;
};

MenuScene buildMenuScene(engine::Scene& pScene, const MenuSceneSetup& pSetup);

}  // namespace game
