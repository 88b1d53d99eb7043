// The quick options panel's wardrobe, feeding and won-chest sections, and the popup's won chest.
#include "game/scene/QuickPanelSections.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masking.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/companion/ButtonFeedCat.h"
#include "game/companion/ChestWon.h"
#include "game/companion/CustoCounter.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemCustoShop.h"
#include "game/companion/QuickCustoCat.h"
#include "game/scene/SceneStyle.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"

namespace game {

namespace {

using engine::GameObject;
using S = SceneStyle;

// Tiles of the wardrobe row, smaller than the shop's.
constexpr float ROW_SCALE = 0.8f;
// The row across the panel's phone-wide column: the tile it cuts at its right end still ends on
// the screen.
constexpr float ROW_WIDTH = 980.0f;
// The foods' controls, five by two above the cat.
constexpr float FOOD_SCALE = 0.66f;
constexpr int FOOD_COLUMNS = 5;
constexpr engine::Vec2 FOOD_STEP{176.0f, 196.0f};

// The placeholder text of a section that now has its content.
void hideHint(GameObject& pSection) {
  if (GameObject* hint = pSection.find("Hint")) hint->setActive(false);
}

void buildWardrobe(GameObject& pSection, const SceneStyle& pStyle) {
  hideHint(pSection);
  auto* quick = pSection.addComponent<QuickCustoCat>();
  GameObject* viewport = place(pSection, "Viewport", {0.5f, 1}, {0, -90}, {ROW_WIDTH, ItemCustoShop::TILE_HEIGHT * ROW_SCALE + 20},
                               {0.5f, 1});
  viewport->addComponent<engine::ui::RectMask>();
  image(*viewport, nullptr, engine::Color(1, 1, 1, 0.01f));
  GameObject* content = place(*viewport, "Content", {0, 0.5f}, {0, 0}, {ROW_WIDTH, ItemCustoShop::TILE_HEIGHT}, {0, 0.5f});
  content->transform().localScale = {ROW_SCALE, ROW_SCALE};
  auto* row = content->addComponent<engine::ui::HorizontalLayoutGroup>();
  row->spacing = 24;
  row->padding = {12, 12, 0, 0};
  row->childAlignment = engine::ui::TextAnchor::MiddleLeft;
  auto* fitter = content->addComponent<engine::ui::ContentSizeFitter>();
  fitter->fitHorizontal = true;
  fitter->fitVertical = false;
  auto* scroll = viewport->addComponent<engine::ui::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
  GameObject* first = content->createChild("Tile");
  makeItemTile(*first);
  quick->firstElement = first->getComponent<ItemCustoShop>();
  quick->scrollRect = scroll;
  quick->content = content;

  // The collection counter under the row's right end.
  GameObject* counter = place(pSection, "Counter", {1, 1}, {-130, -(110 + ItemCustoShop::TILE_HEIGHT * ROW_SCALE + 50)},
                              {220, 84});
  image(*counter, pStyle.pill, S::WHITE, true)->raycastTarget = false;
  GameObject* counterText = stretch(*counter, "Text", 16, 16, 4, 8);
  auto* text = plainText(*counterText, "", S::BODY_SIZE, S::INK, engine::ui::TextAnchor::MiddleCenter, true);
  auto* count = counter->addComponent<CustoCounter>();
  count->custoCounterText = text;
  quick->custoCounter = count;
}

void buildFeeding(GameObject& pSection) {
  hideHint(pSection);
  // Above the cat, which sits at the panel's lower left while the panel is open: the food is
  // dragged down to its mouth.
  GameObject* foods = place(pSection, "Foods", {0.5f, 1}, {0, -90}, {FOOD_COLUMNS * FOOD_STEP.x, 2 * FOOD_STEP.y}, {0.5f, 1});
  const int count = static_cast<int>(ItemCatalogues::Instance().customisationSO.listOf(ITEM_TYPE::Food).size());
  for (int i = 0; i < count && i < 2 * FOOD_COLUMNS; ++i) {
    const engine::Vec2 at{(static_cast<float>(i % FOOD_COLUMNS) - (FOOD_COLUMNS - 1) / 2.0f) * FOOD_STEP.x,
                          (0.5f - static_cast<float>(i / FOOD_COLUMNS)) * FOOD_STEP.y};
    ButtonFeedCat* feed = makeFeedButton(*foods, i, at);
    feed->gameObject().transform().localScale = {FOOD_SCALE, FOOD_SCALE};
  }
}

}  // namespace

void buildQuickPanelSections(Options& pQuick, const SceneStyle& pStyle) {
  if (pQuick.customizationUI != nullptr) buildWardrobe(*pQuick.customizationUI, pStyle);
  if (pQuick.feedCatUI != nullptr) buildFeeding(*pQuick.feedCatUI);
  if (pQuick.chestWonUI != nullptr) {
    hideHint(*pQuick.chestWonUI);
    // Right of the cat, under the panel's message.
    makeChestWon(*pQuick.chestWonUI, {180, 200});
  }
}

void buildPopupChestWon(PopupInfo& pPopup) {
  if (pPopup.chestWonUI != nullptr) makeChestWon(*pPopup.chestWonUI, {0, 0});
}

}  // namespace game
