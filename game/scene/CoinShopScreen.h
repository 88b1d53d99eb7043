// Builder of the shop's product page: coin and brush packs on a grid, and the brush trade.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct SceneStyle;
class ShopScreen;

// The page under the shop root, wired into the shop component; inactive until shown.
engine::GameObject* buildCoinShopScreen(engine::GameObject& pShopRoot, const SceneStyle& pStyle, ShopScreen& pShop);

}  // namespace game
