// The platform services in the menu scene: analytics, the advert bridge, the local social service,
// toasts, links, the account manager, the bug report, picture sharing and the way from the
// statistics screen to the achievements list. One call, made once the screens exist.
#pragma once

namespace engine {
class Scene;
}

namespace game {

struct MenuScene;
struct MenuSceneSetup;
struct SceneStyle;

// Adds the service components and their controls to the built menu scene and registers the
// scene's implementations of the services' hooks; everything registered is released when the
// scene is destroyed.
void wireMenuServices(engine::Scene& pScene, const MenuSceneSetup& pSetup, const MenuScene& pMenu, const SceneStyle& pStyle);

}  // namespace game
