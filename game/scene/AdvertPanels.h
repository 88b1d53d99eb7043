// The stand-ins for adverts on builds without an advert network: a banner ribbon above the bottom
// bar, and the interstitial, large native and rewarded video panels over every screen, shown and
// hidden by the client events of the desktop's publisher SDK.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct SceneStyle;

engine::GameObject* buildAdvertPanels(engine::GameObject& pParent, const SceneStyle& pStyle);

}  // namespace game
