// The companion's part of the menu scene: the economy catalogues read from the assets, the main
// cat above the screens, the shop and the chest page, and the faces through which the screen
// manager and the popups drive them.
#pragma once

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace game {

struct SceneStyle;
class CatAvatar;
class ScreensManager;

// The main cat, placed at the launch spot; it becomes the instance the game talks to.
CatAvatar* buildMainCat(engine::GameObject& pCanvas);

// Everything of the companion for the menu scene; the screen manager receives the shop screen.
void buildCompanionScreens(engine::GameObject& pCanvas, const SceneStyle& pStyle, const engine::Resources& pResources,
                           ScreensManager& pScreens);

}  // namespace game
