// Builder of the shop screen: the title page with its three entries, the customisation page
// (offer grid, the selected item's name and price, buy / buy-more / select buttons) and, through
// the coin shop builder, the product page.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct SceneStyle;

// The shop root under the canvas, inactive until shown; it carries the ShopScreen component
// and answers the screen manager's shop interface.
engine::GameObject* buildItemShopScreen(engine::GameObject& pCanvas, const SceneStyle& pStyle);

}  // namespace game
