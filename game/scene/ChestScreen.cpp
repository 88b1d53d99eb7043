// The chest page's objects: the shelf of slots, the won items and the video chest.
#include "game/scene/ChestScreen.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "game/companion/ChestScreen.h"
#include "game/companion/ItemCustoShop.h"
#include "game/scene/SceneStyle.h"
#include "game/screens/ScreenHooks.h"

namespace game {
namespace {

using engine::GameObject;

// The quick options' face of the chest list.
class ChestList : public engine::Component, public IChestList {
 public:
  ChestScreen* screen = nullptr;
  void touchFirstChest() override {
    if (screen != nullptr && screen->chests[0] != nullptr && screen->chests[0]->gameObject().activeInHierarchy())
      screen->TouchChest(screen->chests[0]);
  }
};

engine::ui::HorizontalLayoutGroup* row(GameObject& pObject, float pSpacing) {
  auto* layout = pObject.addComponent<engine::ui::HorizontalLayoutGroup>();
  layout->spacing = pSpacing;
  layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  return layout;
}

}  // namespace

engine::GameObject* buildChestScreen(engine::GameObject& pParent, const SceneStyle& pStyle) {
  GameObject* root = stretch(pParent, "ChestScreen");
  root->setActive(false);
  auto* screen = root->addComponent<ChestScreen>();
  root->addComponent<ChestList>()->screen = screen;

  GameObject* shelf = place(*root, "Shelf", {0.5f, 0.5f}, {0, 330}, {1040, 440});
  image(*shelf, pStyle.panel, SceneStyle::WHITE, true);
  GameObject* plank = place(*shelf, "Plank", {0.5f, 0}, {0, 70}, {960, 24});
  image(*plank, pStyle.progressBack, SceneStyle::TRACK, true);
  GameObject* group = stretch(*shelf, "Chests", 20, 20, 20, 40);
  row(*group, 10);
  screen->chestGroup = group;
  screen->InitChests();

  GameObject* items = place(*root, "WonItems", {0.5f, 0.5f}, {0, -170}, {1040, 400});
  row(*items, 36);
  GameObject* first = items->createChild("Tile");
  makeItemTile(*first);
  screen->firstElement = first->getComponent<ItemCustoShop>();
  screen->itemsUI = items;

  GameObject* video = place(*root, "VideoChest", {0.5f, 0.5f}, {0, -560}, {420, 150});
  auto* background = image(*video, pStyle.pill, SceneStyle::BLUE, true);
  GameObject* videoIcon = place(*video, "Video", {0.5f, 0.5f}, {-80, 4}, {96, 96});
  image(*videoIcon, pStyle.icon("video"))->raycastTarget = false;
  GameObject* chestIcon = place(*video, "Chest", {0.5f, 0.5f}, {80, 4}, {110, 110});
  image(*chestIcon, pStyle.icon("chest"))->raycastTarget = false;
  auto* button = video->addComponent<engine::ui::Button>();
  button->targetGraphic = background;
  onClick<ChestScreen>(button, screen, [](ChestScreen& s) { s.VideoChest(); });
  screen->videoChest = video;
  screen->videoChestWhenEmpty = {0, 330};
  screen->videoChestWithChests = {0, -560};
  return root;
}

}  // namespace game
