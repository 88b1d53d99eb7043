// The shop: a title page with its three entries (customisation, coins, brushes), the page of
// product buttons, and the trade of magic brushes for coins. Products keep store-style
// identifiers as keys; none goes through a payment store (brush packs cost coins, the coin pack
// is paid by watching a rewarded video, the no-ads product is granted directly).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Pool.h"

namespace engine::ui {
class Text;
class Image;
class Button;
}  // namespace engine::ui

namespace game {

class CustomisationShopScreen;

class InAppButton : public engine::Component {
 public:
  static constexpr std::string_view MAGIC_STARS_3_PRODUCT_ID = "com.quorvix.tilmaren.stars_3";
  static constexpr std::string_view MAGIC_STARS_10_PRODUCT_ID = "com.quorvix.tilmaren.stars_10";
  static constexpr std::string_view MAGIC_STARS_25_PRODUCT_ID = "com.quorvix.tilmaren.stars_25";
  static constexpr std::string_view MAGIC_STARS_100_PRODUCT_ID = "com.quorvix.tilmaren.stars_100";
  static constexpr std::string_view COINS_1_PRODUCT_ID = "com.quorvix.tilmaren.coins_1";
  static constexpr std::string_view COINS_2_PRODUCT_ID = "com.quorvix.tilmaren.coins_2";
  static constexpr std::string_view COINS_3_PRODUCT_ID = "com.quorvix.tilmaren.coins_3";
  static constexpr std::string_view COINS_4_PRODUCT_ID = "com.quorvix.tilmaren.coins_4";
  static constexpr std::string_view NO_ADDS_PRODUCT_ID = "com.quorvix.tilmaren.no_ads";

  engine::ui::Text* priceTxt = nullptr;
  engine::ui::Text* nameTxt = nullptr;
  engine::ui::Text* descriptionTxt = nullptr;
  engine::ui::Image* imageItem = nullptr;
  std::string inappStringID;
  engine::GameObject* ObjAd = nullptr;
  engine::GameObject* ObjCoin = nullptr;

  void Init(const std::string& pInAPPid, const std::string& pNameTxt, const std::string& pDescriptionTxt,
            const std::string& pSprite, bool pIsShowAd, int pPrice, bool pIsHidenDes);
  void Action();
  // What a product does; unknown identifiers change nothing. Saves in every case.
  static void PurchaseItem(std::string_view pId);
};

// A product button's objects.
void makeInAppButton(engine::GameObject& pObject);

class ShopScreen : public engine::SpawnerBase {
 public:
  inline static ShopScreen* Instance = nullptr;

  engine::GameObject* titleShopScreen = nullptr;
  CustomisationShopScreen* custoShopScreen = nullptr;
  engine::GameObject* inAppShopScreen = nullptr;
  engine::GameObject* buttonCusto = nullptr;
  InAppButton* firstInAppButton = nullptr;
  engine::GameObject* premuimButton = nullptr;
  engine::GameObject* premuimButtonOK = nullptr;
  engine::ui::Text* premuimPrice = nullptr;
  engine::ui::Button* tradeButton = nullptr;
  engine::ui::Button* tradeAllButton = nullptr;
  // What the pages hide and the trade page shows: both trade buttons.
  engine::GameObject* tradeGroup = nullptr;
  // The brush page's way to the trade (shown on the brush page while the trade is not).
  engine::GameObject* tradeEntry = nullptr;
  std::vector<std::string> brushPackImages;
  std::vector<std::string> coinsPackImages;
  bool isDisplayingBrush = false;
  bool isDisplayingCoins = false;
  engine::GameObject* grid = nullptr;

  ~ShopScreen() override;

  void DisplayTitle();
  void UpdateDisplay();
  void UpdateTradeButton();
  void DisplayCustoShop();
  void DisplayCoinShop();
  void DisplayBrushShop();
  void displayKitCatShop();
  void TradeAction(int pCount);
  void TradeAction() { TradeAction(1); }
  void TradeAllAction();
  // The trade page: the brush packs with the trade of brushes for coins under them.
  void DisplayTrade();
  void BuyItem(const std::string& pName);
  // The product buttons on the page, first one included.
  std::vector<InAppButton*> productButtons() const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void moveCatToCorner();
  void showTrade(bool pShown);
};

}  // namespace game
