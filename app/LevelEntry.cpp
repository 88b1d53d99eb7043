// The level play scene of the developer entry: the play screen with the level play controller,
// a throw-away profile (so brushes, coins and the continue record work without touching the
// player's saves), the authored texts and catalogues, and stand-ins for the screen manager and
// the popups.
#include "LevelEntry.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Images.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LevelDocument.h"
#include "game/play/Game.h"
#include "game/play/PlayScene.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "gridora_app.h"

namespace gridora_app {

bool buildLevelScene(engine::Scene& scene, const std::string& levelFile) {
  std::ifstream in(levelFile, std::ios::binary);
  if (!in) {
    engine::logError("gridora: cannot open level " + levelFile);
    return false;
  }
  std::string text;
  text.resize(game::MAX_LEVEL_DOCUMENT_BYTES + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > game::MAX_LEVEL_DOCUMENT_BYTES) {
    engine::logError("gridora: level " + levelFile + " is larger than a level document can be");
    return false;
  }
  game::LevelDocumentResult doc = game::readLevelDocument(text, 1, false);
  std::string why;
  if (!doc.ok || !doc.level.isPlayable(&why)) {
    engine::logError("gridora: level " + levelFile + " cannot be played: " + (doc.ok ? why : doc.error));
    return false;
  }

  engine::GameObject* managers = scene.createObject("Managers");
  managers->addComponent<game::CatalogueManager>(&assets());
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "gridora-level-play";
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  auto* saves = managers->addComponent<game::SaveManager>(data, nullptr);
  if (saves->playerInfo && saves->playerInfo->magicPaintBrushNumber < 5) saves->playerInfo->magicPaintBrushNumber = 5;
  // A level of its own: the continue record of an earlier run must not restore into it.
  if (saves->playerInfo) saves->playerInfo->resetContinueLevel();

  engine::render::PictureLibrary pictures(assets());
  engine::GameObject* canvasObject = scene.createObject("Canvas");
  auto* canvas = canvasObject->addComponent<engine::ui::Canvas>();
  canvas->referenceResolution = {1080.0f, 1920.0f};
  canvas->matchByAspect = true;

  game::PlayScreenOptions options;
  options.standalone = true;
  game::Game* play = game::buildPlayScreen(*canvasObject, pictures, options);
  play->Init(doc.level, false);
  return true;
}

}  // namespace gridora_app
