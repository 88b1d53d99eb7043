// The achievements screen's objects and the wiring of its list, gift chests and back button to
// the screen manager and the reward popup.
#include "game/scene/AchievementsScreen.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masking.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "game/catalogue/CatalogueConstants.h"
#include "game/catalogue/LanguageManager.h"
#include "game/progress/AchievementElements.h"
#include "game/progress/AchievementRules.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreenHooks.h"
#include "game/screens/ScreensManager.h"

namespace game {

namespace {

using EColor = engine::Color;
using engine::GameObject;
using engine::Vec2;
using S = SceneStyle;
namespace ui = engine::ui;

constexpr float TITLE_Y = -320.0f;
constexpr float ELEMENT_WIDTH = 960.0f;
constexpr float ELEMENT_HEIGHT = 236.0f;

// The screen's link to the screen manager: fills the list and the earned count when it opens.
class AchievementsScreenLink final : public engine::Component, public IAchievementsScreen {
 public:
  engine::Ref<achievementlayerscript> list;
  engine::Ref<ui::Text> countText;
  engine::Ref<ui::ScrollRect> scroll;

  void fillList() override {
    if (achievementlayerscript* l = list.get()) l->init();
    int earned = 0;
    for (int id = 0; id < CatalogueConstants::ACHIEVEMENTS_NUMBER; ++id)
      if (const Achievements* a = AchievementManager::Instance().getAchievement(id); a != nullptr && isComplete(*a)) ++earned;
    if (ui::Text* t = countText.get())
      t->text = std::to_string(earned) + " / " + std::to_string(CatalogueConstants::ACHIEVEMENTS_NUMBER);
    if (ui::ScrollRect* s = scroll.get()) s->setVerticalNormalizedPosition(1.0f);
  }
  void emptyList() override {
    if (achievementlayerscript* l = list.get()) l->emptyallstuff();
  }
};

ui::Text* label(GameObject& pParent, const std::string& pName, Vec2 pAnchor, Vec2 pPos, Vec2 pSize, float pFontSize,
                EColor pColor, ui::TextAnchor pAlign, bool pBold, Vec2 pPivot = {0.5f, 0.5f}) {
  GameObject* o = place(pParent, pName, pAnchor, pPos, pSize, pPivot);
  ui::Text* t = plainText(*o, "", pFontSize, pColor, pAlign, pBold);
  t->wrap = false;
  t->bestFit = true;
  t->bestFitMaxSize = pFontSize;
  t->bestFitMinSize = pFontSize * 0.6f;
  return t;
}

ui::Image* picture(GameObject& pParent, const std::string& pName, Vec2 pAnchor, Vec2 pPos, Vec2 pSize,
                   const S::SpritePtr& pSprite, EColor pColor = EColor::white()) {
  GameObject* o = place(pParent, pName, pAnchor, pPos, pSize);
  ui::Image* i = image(*o, pSprite, pColor);
  i->preserveAspect = true;
  i->raycastTarget = false;
  return i;
}

// One list element: the card, the medal, the texts, the bar and the two end states.
void buildElement(GameObject& pElement, const SceneStyle& pStyle) {
  pElement.transform().sizeDelta = {ELEMENT_WIDTH, ELEMENT_HEIGHT};
  auto* element = pElement.addComponent<achievElem>();
  ui::Image* card = image(pElement, pStyle.tile, game::achievElem::CARD_TINT, true);
  card->raycastTarget = false;

  element->card = card;
  element->icon = picture(pElement, "Icon", {0.0f, 0.5f}, {128, 2}, {196, 196}, nullptr);

  element->nameText = label(pElement, "Name", {0.0f, 1.0f}, {252, -62}, {470, 64}, 46, S::INK, ui::TextAnchor::MiddleLeft, true,
                            {0.0f, 0.5f});
  // Two lines of description between the name and the bar, their descenders included.
  GameObject* description = place(pElement, "Description", {0.0f, 1.0f}, {252, -90}, {480, 88}, {0.0f, 1.0f});
  ui::Text* d = plainText(*description, "", 32, S::MUTED, ui::TextAnchor::UpperLeft);
  d->wrap = true;
  d->bestFit = true;
  d->bestFitMaxSize = 32;
  d->bestFitMinSize = 24;
  element->descriptionText = d;

  // Progress: the percentage at the top right, the bar along the bottom.
  element->percentage = label(pElement, "Percentage", {1.0f, 1.0f}, {-40, -62}, {200, 56}, 40, S::DEEP_TEAL,
                              ui::TextAnchor::MiddleRight, true, {1.0f, 0.5f});
  GameObject* barObject = place(pElement, "ProgressBar", {0.0f, 0.0f}, {252, 44}, {668, 34}, {0.0f, 0.5f});
  image(*barObject, pStyle.progressBack, S::TRACK, true)->raycastTarget = false;
  GameObject* fillArea = stretch(*barObject, "FillArea");
  GameObject* fill = stretch(*fillArea, "Fill");
  image(*fill, pStyle.progressFill, S::MINT, true)->raycastTarget = false;
  auto* slider = barObject->addComponent<ui::Slider>();
  slider->interactable = false;
  slider->fillRect = fill;
  auto* bar = barObject->addComponent<AchievementProgressionBar>();
  bar->slider = slider;
  element->progressBar = bar;

  // Earned, gift still closed: a golden disc with the chest that opens it.
  GameObject* chest = place(pElement, "ChestButton", {1.0f, 0.5f}, {-120, 0}, {176, 176});
  image(*chest, pStyle.round, S::SUN);
  element->chestImage = picture(*chest, "Chest", {0.5f, 0.5f}, {0, 6}, {150, 150}, pStyle.sprite("sprites/chests/chest_0_closed.png"));
  element->chestButton = chest->addComponent<ui::Button>();
  chest->setActive(false);

  // Earned and opened: the open chest, with the validated mark on it.
  GameObject* opened = place(pElement, "OpenedChest", {1.0f, 0.5f}, {-120, 6}, {150, 150});
  image(*opened, pStyle.sprite("sprites/chests/chest_0_open.png"), EColor(1, 1, 1, 0.55f))->preserveAspect = true;
  opened->getComponent<ui::Image>()->raycastTarget = false;
  element->openedChest = opened;
  opened->setActive(false);
  GameObject* mark = place(pElement, "Validated", {1.0f, 0.5f}, {-66, -52}, {84, 84});
  image(*mark, pStyle.round, S::TEAL)->raycastTarget = false;
  picture(*mark, "Check", {0.5f, 0.5f}, {0, 0}, {56, 56}, pStyle.icon("check"));
  element->validated = mark;
  mark->setActive(false);
}

}  // namespace

engine::GameObject* buildAchievementsScreen(GameObject& pCanvas, const SceneStyle& pStyle, const engine::Resources* pResources) {
  GameObject* root = screenRoot(pCanvas, "Achievements");
  auto* link = root->addComponent<AchievementsScreenLink>();

  {
    ui::Text* title = label(*root, "Title", {0.5f, 1.0f}, {0, TITLE_Y}, {700, 100}, 68, S::INK, ui::TextAnchor::MiddleCenter, true);
    auto* localized = title->gameObject().addComponent<LocalizedText>();
    localized->key = "stat_achievements";
    localized->target = title;
    localized->refresh();
  }
  ui::Button* back = iconButton(*root, pStyle, "Back", {0.0f, 1.0f}, {110, TITLE_Y}, 110, "back", S::CORAL);
  back->onClick.addListener([] {
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->quitachievMenu();
  });

  // The earned count in a small pill under the title.
  GameObject* count = place(*root, "Count", {0.5f, 1.0f}, {0, TITLE_Y - 96}, {300, 76});
  image(*count, pStyle.pill, S::SUN, true)->raycastTarget = false;
  picture(*count, "Trophy", {0.0f, 0.5f}, {52, 0}, {58, 58}, pStyle.icon("trophy"));
  link->countText = label(*count, "Text", {0.5f, 0.5f}, {28, 0}, {190, 60}, 40, S::INK, ui::TextAnchor::MiddleCenter, true);

  // The list in a clipped, vertically scrolling view.
  // Above the bottom bar and the advert banner on it, so no card scrolls under them.
  GameObject* view = stretch(*root, "List", 0, 0, 470, 230);
  view->addComponent<ui::RectMask>();
  ui::addImage(*view, nullptr, EColor(1, 1, 1, 0))->raycastTarget = true;
  GameObject* content = view->createChild("Content");
  engine::RectTransform& ct = content->transform();
  ct.anchorMin = {0.0f, 1.0f};
  ct.anchorMax = {1.0f, 1.0f};
  ct.pivot = {0.5f, 1.0f};
  ct.sizeDelta = {0, 0};
  auto* column = content->addComponent<ui::VerticalLayoutGroup>();
  column->spacing = 22;
  column->padding = {0, 0, 16, 40};
  column->childAlignment = ui::TextAnchor::UpperCenter;
  auto* fitter = content->addComponent<ui::ContentSizeFitter>();
  fitter->fitVertical = true;
  auto* scroll = view->addComponent<ui::ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->movementType = ui::ScrollRect::MovementType::Elastic;
  link->scroll = scroll;

  auto* list = root->addComponent<achievementlayerscript>();
  list->container = content;
  // Copies of the style's sprites: the template runs long after the builder returns.
  auto style = std::make_shared<SceneStyle>(pStyle);
  list->elementTemplate = [style](GameObject& pElement) { buildElement(pElement, *style); };
  link->list = list;

  // The medals, loaded once from the achievements table (or by name where it says nothing).
  std::vector<std::string> paths;
  for (int i = 0; i < CatalogueConstants::ACHIEVEMENTS_NUMBER; ++i) paths.push_back(defaultIconPath(i));
  if (pResources != nullptr) {
    if (const auto table = pResources->readText("data/achievements.json")) {
      std::string why;
      if (auto read = achievementIconPaths(*table, why)) {
        paths = std::move(*read);
      } else {
        engine::logWarning("achievements screen: " + why);
      }
    }
  }
  achievElem::resetIcons();
  achievElem::iconLoader = [style, paths](int pId) -> engine::render::SpritePtr {
    if (pId < 0 || pId >= static_cast<int>(paths.size())) return nullptr;
    return style->sprite(paths[static_cast<std::size_t>(pId)]);
  };

  // A gift's item comes with the reward popup, which grants it on its won-item view.
  achievElem::onGiftOpened = [](const AchievementGift& pGift) {
    if (pGift.kind != AchievementGift::Kind::Item) return;
    if (PopupManager* popups = PopupManager::instance) popups->displayRewardScreen(pGift.itemName, pGift.title);
  };
  return root;
}

}  // namespace game
