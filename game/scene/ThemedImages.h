// The pictures and texts of the menu frame that wear the theme's colours.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ScreensManager;

void placeThemedImages(engine::GameObject& pCanvas, ScreensManager& pScreens);

}  // namespace game
