// Builder of the chest page: three chest slots on a shelf, the won items below them and the
// rewarded-video chest button.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct SceneStyle;

// The page root (a ChestScreen component on it) stretched over pParent, inactive until shown.
engine::GameObject* buildChestScreen(engine::GameObject& pParent, const SceneStyle& pStyle);

}  // namespace game
