// The chest page's objects: the shelf of slots, the won items and the video chest.
#include "game/scene/ChestScreen.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/companion/ChestScreen.h"
#include "game/companion/ItemCustoShop.h"
#include "game/scene/SceneStyle.h"
#include "game/screens/ScreenHooks.h"

namespace game {
namespace {

using engine::GameObject;

constexpr float SHELF_SCALE = 0.8f;
constexpr float ITEMS_SCALE = 0.62f;
constexpr float ITEMS_WIDTH = 2 * ItemCustoShop::TILE_WIDTH + 30;
constexpr float VIDEO_WIDTH = 540.0f;
// The video chest's centre from the page's right edge: its right end keeps to the page.
constexpr float VIDEO_X = -(VIDEO_WIDTH / 2 + 10);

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
  if (GameObject* hint = pParent.find("Hint")) hint->setActive(false);
  GameObject* root = stretch(pParent, "ChestScreen");
  root->setActive(false);
  auto* screen = root->addComponent<ChestScreen>();
  root->addComponent<ChestList>()->screen = screen;

  // The shelf under the panel's message, across the panel; the cat sits below its left end.
  GameObject* shelf = place(*root, "Shelf", {0.5f, 1}, {0, -90}, {860, 310}, {0.5f, 1});
  image(*shelf, pStyle.panel, SceneStyle::WHITE, true);
  GameObject* plank = place(*shelf, "Plank", {0.5f, 0}, {0, 52}, {800, 24});
  image(*plank, pStyle.progressBack, SceneStyle::TRACK, true);
  // Without chests the shelf says how they come instead of standing empty.
  GameObject* empty = place(*shelf, "Empty", {0.5f, 0.5f}, {0, 30}, {760, 200});
  keyText(*empty, "chest_shelf_empty", SceneStyle::BODY_SIZE, SceneStyle::INK);
  screen->emptyShelf = empty;
  GameObject* group = place(*shelf, "Chests", {0.5f, 0.5f}, {0, 0}, {1040, 330});
  group->transform().localScale = {SHELF_SCALE, SHELF_SCALE};
  row(*group, 10);
  screen->chestGroup = group;
  screen->InitChests();

  // The won items, two by two, right of the cat.
  GameObject* items = place(*root, "WonItems", {1, 0}, {-(ITEMS_WIDTH * ITEMS_SCALE / 2 + 20), 560},
                            {ITEMS_WIDTH, 2 * ItemCustoShop::TILE_HEIGHT + 150});
  items->transform().localScale = {ITEMS_SCALE, ITEMS_SCALE};
  auto* grid = items->addComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = {ItemCustoShop::TILE_WIDTH, ItemCustoShop::TILE_HEIGHT};
  grid->spacing = {30, 150};
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
  GameObject* first = items->createChild("Tile");
  makeItemTile(*first);
  screen->firstElement = first->getComponent<ItemCustoShop>();
  screen->itemsUI = items;

  // The video chest: its two pictures and a label that says what the button does.
  GameObject* video = place(*root, "VideoChest", {1, 0}, {VIDEO_X, 200}, {VIDEO_WIDTH, 150});
  auto* background = image(*video, pStyle.pill, SceneStyle::SKY, true);
  GameObject* videoIcon = place(*video, "Video", {0, 0.5f}, {36, 4}, {84, 84}, {0, 0.5f});
  image(*videoIcon, pStyle.icon("video"))->raycastTarget = false;
  GameObject* chestIcon = place(*video, "Chest", {0, 0.5f}, {120, 4}, {96, 96}, {0, 0.5f});
  image(*chestIcon, pStyle.icon("chest"))->raycastTarget = false;
  GameObject* label = stretch(*video, "Label", 228, 30, 10, 14);
  engine::ui::Text* labelText = keyText(*label, "chest_video", SceneStyle::SMALL_SIZE, SceneStyle::INK,
                                        engine::ui::TextAnchor::MiddleLeft, true);
  labelText->bestFit = true;
  labelText->bestFitMinSize = 26;
  labelText->bestFitMaxSize = SceneStyle::SMALL_SIZE;
  auto* button = video->addComponent<engine::ui::Button>();
  button->targetGraphic = background;
  onClick<ChestScreen>(button, screen, [](ChestScreen& s) { s.VideoChest(); });
  screen->videoChest = video;
  // Without chests it takes the won items' place; with some it sits under them.
  screen->videoChestWhenEmpty = {VIDEO_X, 560};
  screen->videoChestWithChests = {VIDEO_X, 200};
  return root;
}

}  // namespace game
