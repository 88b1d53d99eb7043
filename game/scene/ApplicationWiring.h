// The menu scene's side of the application's life: the platform bridge the profile and the
// save manager call (quitting, the frame-rate cap, pausing all sound, keeping the screen awake),
// carried out by the running engine, and the saving of what a player expects to survive when
// the application quits, goes to the background or loses the focus.
#pragma once

namespace engine {
class Scene;
}

namespace game {

struct MenuScene;

// Registers the engine's platform bridge and places the component that saves on application
// events; both are released with the scene.
void wireApplication(engine::Scene& pScene, const MenuScene& pMenu);

}  // namespace game
