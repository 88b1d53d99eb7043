// The online items' objects in the menu scene.
#include "game/scene/KatKitScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/ItemManager.h"
#include "game/companion/KatKitStand.h"
#include "game/progress/SaveManager.h"
#include "game/scene/SceneStyle.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreensManager.h"
#include "game/sound/ISoundPlayer.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::TextAnchor;
using S = SceneStyle;

// The band between the selected item's panel and the bottom bar, right of the back button: the
// stand fills it when a kit is on offer.
constexpr Vec2 STAND_ROW_SIZE{930, 224};
// Above the bottom bar and its banner.
constexpr float STAND_ROW_BOTTOM = 240;

// On the stand's row, which is shown with the customisation page: each showing asks the item
// manager to refresh the stand.
class KatKitStandRefresh : public engine::Component {
 protected:
  // The row stays active inside the page and only its content is switched off, so this runs even
  // while no kit is shown. On the content itself it would not be called while that is hidden, and
  // a new kit could never bring the stand up.
  void onEnable() override {
    if (ItemManager* manager = ItemManager::Instance()) manager->updateKatKit();
  }
};

// Accepts null and returns null for an object without a button, so callers need a single test.
engine::ui::Button* findButton(GameObject* pObject) {
  return pObject != nullptr ? pObject->getComponent<engine::ui::Button>() : nullptr;
}

// Builds the row, its content and the listeners, then hands them to the manager. pCusto may be
// null: the stand still exists and can be toggled, but no buy or select button acts on it.
KatKitStand* buildStand(GameObject& pPage, const SceneStyle& pStyle, CustomisationShopScreen* pCusto, ItemManager& pManager) {
  GameObject* row = place(pPage, "KatKitRow", {1, 0}, {-20, STAND_ROW_BOTTOM}, STAND_ROW_SIZE, {1, 0});
  row->addComponent<KatKitStandRefresh>();
  auto* layout = row->addComponent<engine::ui::HorizontalLayoutGroup>();
  // The layout places the content but does not resize it, so the size set below holds.
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childAlignment = TextAnchor::MiddleLeft;

  GameObject* area = row->createChild("KatKitContent");
  // 930 - 20 by 224 - 8, so the content is 910 by 216 and leaves a margin inside the row.
  area->transform().sizeDelta = {STAND_ROW_SIZE.x - 20, STAND_ROW_SIZE.y - 8};
  auto* stand = area->addComponent<KatKitStand>();
  stand->custoshop = pCusto;

  // The kit's frame (its own picture when it brings one) over a white card.
  auto* card = image(*area, pStyle.panel, S::WHITE, true);
  card->pixelsPerUnitMultiplier = 2.0f;
  // Negative insets push the frame 4 beyond the card on each side, so the card's edge does not
  // show around it.
  GameObject* frame = stretch(*area, "Frame", -4, -4, -4, -4);
  stand->frameImage = image(*frame, nullptr, S::WHITE, true);
  stand->frameImage->raycastTarget = false;
  stand->frameImage->type = engine::ui::Image::Type::Sliced;
  stand->frameImage->pixelsPerUnitMultiplier = 3.2f;
  frame->setActive(false);

  // The cat on its coloured spot, at the left of the card.
  GameObject* shadow = place(*area, "SpecialShadow", {0, 0}, {130, 52}, {190, 44});
  stand->specialShadow = image(*shadow, pStyle.pill, S::SUN, true);
  stand->specialShadow->pixelsPerUnitMultiplier = 5.0f;
  stand->specialShadow->raycastTarget = false;
  GameObject* holder = place(*area, "Preview", {0, 0.5f}, {130, -26}, {200, 200});
  // The preview is built at its own size and shown at 36 percent: something 500 wide takes 180 on
  // the card.
  holder->transform().localScale = {0.36f, 0.36f};
  stand->previewHolder = holder;

  GameObject* corner = place(*area, "Corner", {0, 1}, {-6, 6}, {110, 110}, {0, 1});
  stand->cornerImage = image(*corner, nullptr);
  stand->cornerImage->raycastTarget = false;
  stand->cornerImage->preserveAspect = true;
  corner->setActive(false);

  // The texts run from 250 to 650. The price is 220 wide and ends 28 from the right edge of the
  // 910 wide card, so it starts at 662, which leaves 12 between them. Widening either needs the
  // other checked.
  GameObject* name = place(*area, "Name", {0, 1}, {250, -22}, {400, 58}, {0, 1});
  stand->nameText = plainText(*name, "", S::BODY_SIZE, S::INK, TextAnchor::MiddleLeft, true);
  stand->nameText->bestFit = true;
  stand->nameText->bestFitMinSize = 28;
  stand->nameText->bestFitMaxSize = S::HEADING_SIZE;
  GameObject* description = place(*area, "Description", {0, 1}, {250, -82}, {400, 84}, {0, 1});
  stand->descriptionText = plainText(*description, "", 30, S::INK, TextAnchor::UpperLeft);
  stand->descriptionText->bestFit = true;
  stand->descriptionText->bestFitMinSize = 22;
  stand->descriptionText->bestFitMaxSize = 30;
  // Starts at 292 instead of 250 to leave room for the calendar icon on its left. The icon is a
  // child of the text, so both are shown and hidden together.
  GameObject* dateLimit = place(*area, "DateLimit", {0, 0}, {292, 20}, {360, 40}, {0, 0});
  stand->datelimitText = plainText(*dateLimit, "", 26, S::MUTED, TextAnchor::MiddleLeft);
  GameObject* calendar = place(*dateLimit, "Icon", {0, 0.5f}, {-22, 0}, {34, 34});
  image(*calendar, pStyle.icon("calendar"))->raycastTarget = false;

  // Price or owned mark at the right.
  GameObject* price = place(*area, "Price", {1, 0.5f}, {-28, 0}, {220, 84}, {1, 0.5f});
  image(*price, pStyle.pill, S::CREAM, true)->raycastTarget = false;
  GameObject* coin = place(*price, "Coin", {0, 0.5f}, {42, 0}, {58, 58});
  image(*coin, pStyle.icon("coin"))->raycastTarget = false;
  GameObject* amount = place(*price, "Amount", {0, 0.5f}, {80, 0}, {130, 70}, {0, 0.5f});
  stand->priceText = plainText(*amount, "", S::BODY_SIZE, S::INK, TextAnchor::MiddleLeft, true);
  stand->priceObject = price;
  // The mark spans 730 to 830, inside the price's 662 to 882, so it is meant to replace the price
  // and starts hidden.
  GameObject* check = place(*area, "Checkmark", {1, 0.5f}, {-80, 0}, {100, 100}, {1, 0.5f});
  image(*check, pStyle.icon("check"))->raycastTarget = false;
  stand->checkmark = check;
  check->setActive(false);

  auto* toggle = area->addComponent<engine::ui::Toggle>();
  toggle->targetGraphic = card;
  toggle->pressedScale = 0.97f;
  stand->kitToggle = toggle;
  // The listeners keep a Ref and test it on each call, so a click that comes after the stand is
  // gone does nothing.
  engine::Ref<KatKitStand> ref(stand);
  // Called for both states: switching the card off passes false to tryKit, which is how a trial
  // ends.
  toggle->onValueChanged.addListener([ref](bool on) {
    if (KatKitStand* s = ref.get()) s->tryKit(on);
  });

  // The page's buttons act on the kit while it is selected; the page itself ignores them then,
  // having no current item.
  if (pCusto != nullptr) {
    // This is added beside the page's own listener, and both run on each click. The
    // isKatKitSelected test keeps the purchase of an ordinary item from also buying the kit.
    if (engine::ui::Button* buy = findButton(pCusto->buyButton))
      buy->onClick.addListener([ref] {
        if (KatKitStand* s = ref.get(); s != nullptr && s->isKatKitSelected) s->buyCurrentkatkit();
      });
    if (engine::ui::Button* select = findButton(pCusto->selectButton))
      select->onClick.addListener([ref] {
        KatKitStand* s = ref.get();
        // Equipping needs a kit that is both selected and owned; otherwise the click is left to
        // the page's own listener.
        if (s == nullptr || !s->isKatKitSelected || !s->isOwned() || s->custoshop == nullptr) return;
        for (GameObject* b : {s->custoshop->buyButton, s->custoshop->buyMoreButton, s->custoshop->selectButton})
          if (b != nullptr) b->setActive(false);
        s->equipKit();
        playSound(SOUND_ID::JINGLE_EQUIP);
      });
  }

  // The manager reaches the stand through these fields. The content starts hidden, while the row
  // stays active for the refresh.
  pManager.katKitStand = stand;
  pManager.katKitContent = area;
  pManager.standRowSize = STAND_ROW_SIZE;
  area->setActive(false);
  return stand;
}

GameObject* buildNewsPopup(GameObject& pCanvas, const SceneStyle& pStyle, ItemManager& pManager) {
  GameObject* root = stretch(pCanvas, "PopupNews");
  image(*root, nullptr, engine::Color{0, 0, 0, 0.35f});
  // Above the cat's popup corner (bottom left), which the cat takes while a popup is open; the
  // controls sit at the right, clear of it.
  GameObject* panel = place(*root, "Panel", {0.5f, 0.5f}, {0, 130}, {940, 1160});
  // Only the panel is kept inside the safe area; the dark root still covers the whole screen,
  // notch included.
  engine::ui::keepInSafeArea(*panel);
  image(*panel, pStyle.popup, S::WHITE, true);
  GameObject* title = place(*panel, "Title", {0.5f, 1}, {0, -60}, {800, 100}, {0.5f, 1});
  keyText(*title, "Hey_listen", S::TITLE_SIZE, S::INK, TextAnchor::MiddleCenter, true);
  GameObject* picture = place(*panel, "Picture", {0.5f, 1}, {0, -170}, {760, 700}, {0.5f, 1});
  auto* newsImage = image(*picture, nullptr);
  newsImage->preserveAspect = true;
  newsImage->raycastTarget = false;
  pManager.newsImage = newsImage;

  GameObject* rowHolder = place(*panel, "NoMoreNews", {1, 0}, {-60, 180}, {560, 100}, {1, 0.5f});
  engine::ui::Toggle* noMore = switchRow(*rowHolder, pStyle, "Row", "news", "news_no_more", 96);
  // The toggle is a child of the row that switchRow makes, so the row is reached through its
  // parent. If that nesting changes, the size below goes to the wrong object.
  GameObject* rowObject = noMore->gameObject().parent();
  rowObject->transform().sizeDelta = {560, 96};
  // A row without a "Label" child just keeps its own text size.
  if (auto* label = rowObject->find("Label"); label != nullptr)
    if (auto* text = label->getComponent<engine::ui::Text>()) {
      text->fontSize = S::SMALL_SIZE;
      text->bestFit = true;
      text->bestFitMinSize = 24;
      text->bestFitMaxSize = S::SMALL_SIZE;
    }
  // A tap on the switch stores the choice at once, without waiting for the popup to close. With no
  // save loaded it is dropped.
  noMore->onValueChanged.addListener([](bool on) {
    if (SaveManager* save = SaveManager::Instance(); save != nullptr && save->localInfo) save->localInfo->DoNoMoreNews(on);
  });
  engine::ui::Button* ok = pillButton(*panel, pStyle, "Close", {1, 0}, {-270, 76}, {420, 110}, S::CORAL, "menu_ok");
  // The manager is looked up at the time of the click, so the button does not depend on which one
  // exists now.
  ok->onClick.addListener([] {
    if (PopupManager* p = PopupManager::instance) p->closePopupNews();
  });
  root->setActive(false);

  // Placed just after "Popup" among the canvas's children, so it is drawn over it but under
  // whatever follows. Without that object the root stays where it was created.
  if (GameObject* popup = pCanvas.find("Popup")) root->setSiblingIndex(popup->siblingIndex() + 1);
  // Passing true includes inactive objects, since the manager may sit on one that is not shown
  // yet.
  if (PopupManager* p = pCanvas.getComponentInChildren<PopupManager>(true)) {
    p->popupNews = root;
    p->newsToggle = noMore;
    // The switch shows the stored choice whenever the popup opens.
    engine::Ref<engine::ui::Toggle> toggleRef(noMore);
    pManager.displayPopupNews = [toggleRef](const std::string& pTitle) {
      // The switch is set before the popup opens and without notifying; a normal set would call
      // the listener above and write the value straight back to the save.
      if (engine::ui::Toggle* t = toggleRef.get())
        if (SaveManager* save = SaveManager::Instance(); save != nullptr && save->localInfo)
          t->setIsOnWithoutNotify(save->localInfo->noNews);
      if (PopupManager* popups = PopupManager::instance) popups->displayPopupNews(pTitle);
    };
  } else {
    engine::logWarning("news popup: the scene has no popup manager");
  }
  return root;
}

}  // namespace

// The shop screen must be built on this canvas first, since the stand is hung on its page. The
// popup is built either way.
ItemManager* buildKatKitScreens(GameObject& pCanvas, const SceneStyle& pStyle, const KatKitSceneSetup& pSetup) {
  GameObject* object = pCanvas.scene().createObject("ItemManager");
  // Kept inactive while it is filled in, so the manager does not start before its settings, stand
  // and popup hook are set; the last step switches it on.
  object->setActive(false);
  auto* manager = object->addComponent<ItemManager>();
  manager->assetVersionNumber = pSetup.assetVersionNumber;
  manager->remoteEventID = pSetup.remoteEventID;
  manager->isTitleMenuShown = [] {
    ScreensManager* screens = ScreensManager::InstanceOrNull();
    // activeInHierarchy also answers false when a parent of the title menu is hidden. Without a
    // screens manager the menu counts as not shown.
    return screens != nullptr && screens->titleMenu != nullptr && screens->titleMenu->activeInHierarchy();
  };

  GameObject* page = pCanvas.find("ShopScreen/CustoShop");
  CustomisationShopScreen* custo = page != nullptr ? page->getComponent<CustomisationShopScreen>() : nullptr;
  if (page != nullptr) buildStand(*page, pStyle, custo, *manager);
  else engine::logWarning("kit stand: the scene has no customisation page");
  buildNewsPopup(pCanvas, pStyle, *manager);
  object->setActive(true);
  return manager;
}

}  // namespace game
