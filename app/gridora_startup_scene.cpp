// The start-up scene the game opens with: the publisher SDK's hand-over (its handlers, the login
// and the splash) over the game's logo, then the menu scene a moment later.
#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Images.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/scene/SceneStyle.h"
#include "game/services/FirstIn.h"
#include "gridora_app.h"

namespace gridora_app {

void buildStartupScene(engine::Scene& scene) {
  // The pictures outlive the scene: the menu scene that follows has its own.
  static std::unique_ptr<engine::render::PictureLibrary> pictures;
  if (!pictures && assets().valid()) pictures = std::make_unique<engine::render::PictureLibrary>(assets());
  const game::SceneStyle style = game::SceneStyle::load(pictures.get());
  engine::ui::uiSystem().backgroundColor = game::SceneStyle::CREAM;
  engine::ui::Canvas* canvas = engine::ui::createCanvas(scene, "Canvas");
  engine::GameObject* logo = game::place(canvas->gameObject(), "Logo", {0.5f, 0.5f}, {0, 120}, {960, 307});
  game::image(*logo, style.logo)->preserveAspect = true;
  scene.createObject("FirstIn")->addComponent<game::FirstIn>();
}

}  // namespace gridora_app
