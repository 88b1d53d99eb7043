// The shop's objects: title entries, the customisation page and its controls.
#include "game/scene/ItemShopScreen.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masking.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/companion/CatSpot.h"
#include "game/companion/CustomInAppAdsHandler.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/ItemCustoShop.h"
#include "game/companion/ShopPanels.h"
#include "game/companion/ShopScreen.h"
#include "game/scene/CoinShopScreen.h"
#include "game/scene/SceneStyle.h"
#include "game/screens/ScreenHooks.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

// The screen manager's face of the shop.
class ShopPages : public engine::Component, public IShopScreen {
 public:
  // Set by buildItemShopScreen right after this component is added. Until then each method does
  // nothing or returns a neutral value.
  ShopScreen* shop = nullptr;

  // InApp and Coin open the same page, and None leaves the current page as it is.
  void showPage(Page pPage) override {
    if (shop == nullptr) return;
    switch (pPage) {
      case Page::Title: shop->DisplayTitle(); break;
      case Page::Custo: shop->DisplayCustoShop(); break;
      case Page::InApp:
      case Page::Coin: shop->DisplayCoinShop(); break;
      case Page::Brush: shop->DisplayBrushShop(); break;
      case Page::Trade: shop->DisplayTrade(); break;
      case Page::None: break;
    }
  }
  // Worked out from the shop's state rather than stored, so it also follows pages opened by the
  // shop's own buttons. The flags are tested before the customisation page, and Title is what
  // remains. InApp and Trade are never returned, so the answer can differ from the page passed to
  // showPage.
  Page shownPage() const override {
    if (shop == nullptr) return Page::None;
    if (shop->isDisplayingCoins) return Page::Coin;
    if (shop->isDisplayingBrush) return Page::Brush;
    if (shop->custoShopScreen != nullptr && shop->custoShopScreen->gameObject().activeSelf()) return Page::Custo;
    return Page::Title;
  }
  // Resets the flags alone and hides no page. After it shownPage can only answer Custo or Title,
  // or None without a shop.
  void clearPageFlags() override {
    if (shop == nullptr) return;
    shop->isDisplayingBrush = false;
    shop->isDisplayingCoins = false;
  }
  void buySelectedItem() override {
    if (shop != nullptr && shop->custoShopScreen != nullptr) shop->custoShopScreen->BuySelectedItem();
  }
  // Zero also stands for a missing shop or customisation page, so a caller can't tell that from a
  // price of zero.
  int selectedItemPrice() const override {
    return shop != nullptr && shop->custoShopScreen != nullptr ? shop->custoShopScreen->getCurrentItemPrice() : 0;
  }
};

// Copies one text into another every frame (the buy button shows the page's price).
class PriceMirror : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> from, to;

 protected:
  // Done late in the frame so that a price set during the same frame's updates is already copied.
  void lateUpdate() override {
    if (from && to) to->text = from->text;
  }
};

// A big entry of the title page: a white tile with a picture and a coloured band.
engine::ui::Button* entry(GameObject& pParent, const SceneStyle& pStyle, const std::string& pName, Vec2 pPosition,
                          const std::string& pPicture, const std::string& pIcon, engine::Color pBand, const char* pTitleKey) {
  GameObject* o = place(pParent, pName, {0.5f, 0.5f}, pPosition, {860, 330});
  auto* background = image(*o, pStyle.panel, SceneStyle::WHITE, true);
  // What the entry opens, between its band and its picture.
  GameObject* title = place(*o, "Title", {0, 0.5f}, {280, 0}, {300, 120}, {0, 0.5f});
  engine::ui::Text* titleText = keyText(*title, pTitleKey, SceneStyle::HEADING_SIZE, SceneStyle::INK, engine::ui::TextAnchor::MiddleLeft, true);
  // The text shrinks from the heading size down to 28, so that longer translations of the title
  // still fit its 300 by 120 box.
  titleText->bestFit = true;
  titleText->bestFitMinSize = 28;
  titleText->bestFitMaxSize = SceneStyle::HEADING_SIZE;
  GameObject* band = place(*o, "Band", {0, 0.5f}, {150, 0}, {230, 250});
  image(*band, pStyle.round, pBand, true);
  GameObject* icon = place(*band, "Icon", {0.5f, 0.5f}, {0, 0}, {150, 150});
  image(*icon, pStyle.icon(pIcon))->raycastTarget = false;
  GameObject* picture = place(*o, "Picture", {1, 0.5f}, {-220, 0}, {260, 260});
  auto* pic = image(*picture, pStyle.sprite(pPicture));
  pic->preserveAspect = true;
  pic->raycastTarget = false;
  GameObject* arrow = place(*o, "Arrow", {1, 0.5f}, {-56, 0}, {64, 64});
  image(*arrow, pStyle.icon("arrow_right"), SceneStyle::MUTED)->raycastTarget = false;
  // The button sits on the tile itself and takes the white background as its graphic, so the whole
  // tile is the press area, not just the arrow.
  auto* button = o->addComponent<engine::ui::Button>();
  button->targetGraphic = background;
  return button;
}

// A pill with an icon and a text on it, for the page's buy, buy-more and select buttons.
engine::ui::Button* actionPill(GameObject& pParent, const SceneStyle& pStyle, const std::string& pName, Vec2 pPosition,
                               engine::Color pColour, const std::string& pIcon, engine::ui::Text** pLabel) {
  // With pLabel the pill gets an empty text, handed back through the pointer for the caller to
  // fill or mirror. With nullptr no text is made and the icon moves from 110 left of the middle to
  // the middle.
  GameObject* o = place(pParent, pName, {0.5f, 0.5f}, pPosition, {440, 140});
  auto* background = image(*o, pStyle.pill, pColour, true);
  GameObject* icon = place(*o, "Icon", {0.5f, 0.5f}, {pLabel != nullptr ? -110.0f : 0.0f, 4}, {96, 96});
  image(*icon, pStyle.icon(pIcon))->raycastTarget = false;
  if (pLabel != nullptr) {
    GameObject* text = place(*o, "Label", {0.5f, 0.5f}, {50, 4}, {220, 90});
    *pLabel = plainText(*text, "", SceneStyle::HEADING_SIZE, SceneStyle::WHITE, engine::ui::TextAnchor::MiddleLeft, true);
  }
  auto* button = o->addComponent<engine::ui::Button>();
  button->targetGraphic = background;
  return button;
}

// The cat-and-hat offer: a video button on the item panel opens a popup over the page with the
// pair drawn on a head.
void buildPairOffer(GameObject& pPage, GameObject& pInfo, const SceneStyle& pStyle) {
  // The dark layer covers the whole page and takes raycasts, so taps beside the card do not reach
  // the buttons behind it.
  GameObject* popup = stretch(pPage, "PairOffer");
  image(*popup, nullptr, engine::Color{0, 0, 0, 0.45f})->raycastTarget = true;
  GameObject* card = place(*popup, "Card", {0.5f, 0.5f}, {0, 80}, {820, 900});
  image(*card, pStyle.popup, SceneStyle::WHITE, true);
  auto* offer = popup->addComponent<CustomInAppAdsHandler>();
  GameObject* look = place(*card, "Look", {0.5f, 0.5f}, {0, 80}, {460, 460});
  // Each layer fills the same square, so pictures drawn to one common frame line up without
  // offsets. A layer starts with no sprite and fully transparent; otherwise it would show as a
  // white square until the offer gives it a picture.
  auto layer = [&](const char* pName) {
    GameObject* o = stretch(*look, pName);
    engine::ui::Image* i = image(*o, nullptr, engine::Color(1, 1, 1, 0));
    i->preserveAspect = true;
    i->raycastTarget = false;
    return i;
  };
  // Creation order is drawing order: the ears lie behind the head, the nose on it and the hat over
  // them all.
  offer->ear_L = layer("EarL");
  offer->ear_R = layer("EarR");
  offer->head = layer("Head");
  offer->nose = layer("Nose");
  offer->hat = layer("Hat");
  engine::ui::Button* buy = actionPill(*card, pStyle, "Buy", {0, -300}, SceneStyle::BLUE, "video", nullptr);
  onClick<CustomInAppAdsHandler>(buy, offer, [](CustomInAppAdsHandler& o) { o.BuyTheCusto(); });
  offer->buyButton = &buy->gameObject();
  engine::ui::Button* close = iconButton(*card, pStyle, "Close", {1, 1}, {-60, -60}, 96, "close", SceneStyle::WHITE);
  onClick<CustomInAppAdsHandler>(close, offer, [](CustomInAppAdsHandler& o) { o.closePopup(); });
  // The offer keeps this object in buyButton; it starts hidden apart from the popup, so showing
  // the popup alone does not bring the button up.
  buy->gameObject().setActive(false);
  popup->setActive(false);

  // This button lives on the item panel, not in the popup, because the popup is inactive until it
  // is opened from here.
  engine::ui::Button* open = iconButton(pInfo, pStyle, "PairOfferButton", {0, 1}, {10, 10}, 110, "video", SceneStyle::SKY);
  onClick<CustomInAppAdsHandler>(open, offer, [](CustomInAppAdsHandler& o) {
    // The popup opens only when offerNextPair reports a pair, so an empty offer never covers the
    // page.
    if (o.offerNextPair()) o.activatePopup();
  });
}

// Builds the page from back to front and returns its component with the tile, texts and buttons
// wired in. The returned object is also where the kit stand later looks for the buy and select
// buttons.
CustomisationShopScreen* buildCustoPage(GameObject& pRoot, const SceneStyle& pStyle) {
  // The kit stand's builder finds this page by the path "ShopScreen/CustoShop", so renaming it or
  // the shop root leaves the scene without a stand.
  GameObject* page = stretch(pRoot, "CustoShop");
  page->setActive(false);
  // The cat models the items below the offer, left of the selected item's panel.
  CatSpot::make(*page, {0, 0}, {265, 670}, 400);
  auto* custo = page->addComponent<CustomisationShopScreen>();

  // The offer: a masked, vertically scrolling grid of tiles.
  GameObject* panel = stretch(*page, "OfferPanel", 24, 24, 250, 960);
  image(*panel, pStyle.panel, SceneStyle::WHITE, true);
  GameObject* viewport = stretch(*panel, "Viewport", 30, 30, 30, 30);
  viewport->addComponent<engine::ui::RectMask>();
  // A nearly invisible image gives the viewport something to hit, so that a drag starting in the
  // gaps between tiles scrolls too.
  image(*viewport, nullptr, engine::Color(1, 1, 1, 0.01f));
  // Anchor and pivot are both at the top edge, so when the height changes the content grows
  // downwards and the first row stays in place.
  GameObject* content = place(*viewport, "Content", {0.5f, 1}, {0, 0}, {972, 700}, {0.5f, 1});
  auto* grid = content->addComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = {ItemCustoShop::TILE_WIDTH, ItemCustoShop::TILE_HEIGHT};
  grid->spacing = {36, 36};
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->padding = {0, 0, 18, 18};
  grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
  content->addComponent<engine::ui::ContentSizeFitter>();
  auto* scroll = viewport->addComponent<engine::ui::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  // One tile is made here and handed to the page as its first element, with the content object
  // that holds it.
  GameObject* first = content->createChild("Tile");
  makeItemTile(*first);
  custo->firstElement = first->getComponent<ItemCustoShop>();
  custo->content = content;

  // The selected item: its name, its price and what can be done with it, beside the cat.
  GameObject* info = place(*page, "Info", {1, 0}, {-300, 690}, {560, 440});
  image(*info, pStyle.panel, SceneStyle::WHITE, true);
  GameObject* name = place(*info, "Name", {0.5f, 1}, {0, -80}, {500, 90});
  custo->nameText = plainText(*name, "", SceneStyle::HEADING_SIZE, SceneStyle::INK, engine::ui::TextAnchor::MiddleCenter, true);
  custo->nameText->bestFit = true;
  custo->nameText->bestFitMaxSize = SceneStyle::HEADING_SIZE;
  custo->nameText->bestFitMinSize = 30;
  GameObject* price = place(*info, "Price", {0.5f, 1}, {0, -180}, {300, 80});
  GameObject* coin = place(*price, "Coin", {0.5f, 0.5f}, {-90, 0}, {70, 70});
  image(*coin, pStyle.icon("coin"))->raycastTarget = false;
  GameObject* amount = place(*price, "Amount", {0.5f, 0.5f}, {40, 0}, {180, 80});
  custo->priceText = plainText(*amount, "", SceneStyle::HEADING_SIZE, SceneStyle::INK, engine::ui::TextAnchor::MiddleLeft, true);
  engine::ui::Text* buyLabel = nullptr;
  // The three pills share one position, so the page must show at most one of them at a time. Only
  // the buy pill asks for a label.
  engine::ui::Button* buy = actionPill(*info, pStyle, "Buy", {0, -120}, SceneStyle::CORAL, "coin", &buyLabel);
  engine::ui::Button* buyMore = actionPill(*info, pStyle, "BuyMore", {0, -120}, SceneStyle::GOLD, "plus", nullptr);
  engine::ui::Button* select = actionPill(*info, pStyle, "Select", {0, -120}, SceneStyle::TEAL, "check", nullptr);
  custo->buyButton = &buy->gameObject();
  custo->buyMoreButton = &buyMore->gameObject();
  custo->selectButton = &select->gameObject();
  // This is the pill background that is also the button's target graphic, so a change of look made
  // through it affects the whole button.
  custo->buttonThemeImage = buy->gameObject().getComponent<engine::ui::Image>();
  onClick<CustomisationShopScreen>(buy, custo, [](CustomisationShopScreen& c) { c.BuySelectedItem(); });
  onClick<CustomisationShopScreen>(buyMore, custo, [](CustomisationShopScreen& c) { c.DisplayBuyCoins(); });
  onClick<CustomisationShopScreen>(select, custo, [](CustomisationShopScreen& c) { c.ValidSelectItem(); });
  // The buy button repeats the price it pays.
  auto* mirror = info->addComponent<PriceMirror>();
  // The page writes its price to priceText alone; the mirror keeps the label in step, so no code
  // needs to set both.
  mirror->from = custo->priceText;
  mirror->to = buyLabel;
  // None of the three shows before the page has an item to choose the right one for.
  for (engine::ui::Button* b : {buy, buyMore, select}) b->gameObject().setActive(false);
  // Built after the offer grid and the item panel, so that the popup is drawn over both.
  buildPairOffer(*page, *info, pStyle);
  return custo;
}

}  // namespace

// The order matters: the shop component comes first, because the page interface, the click
// handlers and the sub-pages all keep a pointer to it. The pages are children of the same root, so
// they are shown, hidden and destroyed with it.
engine::GameObject* buildItemShopScreen(engine::GameObject& pCanvas, const SceneStyle& pStyle) {
  GameObject* root = screenRoot(pCanvas, "ShopScreen");
  auto* shop = root->addComponent<ShopScreen>();
  root->addComponent<ShopPages>()->shop = shop;

  // Unlike the customisation and product pages, this one is not switched off, so it is what shows
  // when the root is first activated.
  GameObject* title = stretch(*root, "ShopTitle");
  title->addComponent<ShopHomePanel>();
  shop->titleShopScreen = title;
  // The cat waits below the three entries, right of the back button.
  CatSpot::make(*title, {1, 0}, {-160, 330}, 230);
  // The entries stand 380 apart (420, 40, -340) and are 330 high, which leaves gaps of 50.
  engine::ui::Button* custoEntry = entry(*title, pStyle, "CustoEntry", {0, 420}, "sprites/cats/mewlor_classic/portrait.png",
                                         "wardrobe", SceneStyle::CORAL, "shop_wardrobe");
  engine::ui::Button* coinEntry = entry(*title, pStyle, "CoinEntry", {0, 40}, "sprites/shop/coins_pack_3.png", "coin",
                                        SceneStyle::GOLD, "shop_coins");
  engine::ui::Button* brushEntry = entry(*title, pStyle, "BrushEntry", {0, -340}, "sprites/shop/brushes_pack_3.png",
                                         "magic_brush", SceneStyle::LAVENDER, "shop_brushes");
  shop->buttonCusto = &custoEntry->gameObject();
  onClick<ShopScreen>(custoEntry, shop, [](ShopScreen& s) { s.DisplayCustoShop(); });
  onClick<ShopScreen>(coinEntry, shop, [](ShopScreen& s) { s.DisplayCoinShop(); });
  onClick<ShopScreen>(brushEntry, shop, [](ShopScreen& s) { s.DisplayBrushShop(); });

  shop->custoShopScreen = buildCustoPage(*root, pStyle);
  // The customisation page gets its way to the coins as a callback, so it needs no pointer to the
  // shop. It must follow the line above, which sets custoShopScreen.
  shop->custoShopScreen->displayBuyCoins = [shop] { shop->DisplayCoinShop(); };
  // The returned page is not needed here, since the builder stores it in the shop itself.
  buildCoinShopScreen(*root, pStyle, *shop);
  return root;
}

}  // namespace game
