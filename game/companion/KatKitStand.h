// The kit stand of the customisation page: the kit on offer dressed on its own preview cat, its
// name, description, date limit and price or owned mark, tried on the main cat when touched, and
// bought (pieces, ownership, equipping) with the page's buy button.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class CatAvatar;
class CustomisationShopScreen;
struct CatClass;
struct CommonItemClass;
struct KatKit;

class KatKitStand : public engine::Component {
 public:
  static constexpr int DEFAULT_PRICE = 5000;
  // Share of the frame picture's side taken by its ring, for nine-slicing.
  static constexpr float FRAME_BORDER = 0.16f;

  int price = DEFAULT_PRICE;
  engine::ui::Text* priceText = nullptr;
  bool isKatKitAvailable = false;
  std::shared_ptr<KatKit> currentKatKit;
  CatAvatar* kitkatShower = nullptr;
  CustomisationShopScreen* custoshop = nullptr;
  engine::GameObject* checkmark = nullptr;
  engine::GameObject* priceObject = nullptr;
  bool isKatKitSelected = false;
  engine::ui::Image* cornerImage = nullptr;
  engine::ui::Image* frameImage = nullptr;
  engine::ui::Image* specialShadow = nullptr;
  engine::ui::Text* datelimitText = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* descriptionText = nullptr;
  // The stand's toggle (tryKit) and where the preview cat is made.
  engine::ui::Toggle* kitToggle = nullptr;
  engine::GameObject* previewHolder = nullptr;

  void setPrice(int pPrice);
  void openShop();
  bool isThisKatKitAlreadyOwned() const;
  // Bought under its number, or owning any of its box, cat, collar or theme.
  bool isOwned() const;
  void buildKatKitPicture();
  void tryKit(bool pOn);
  void updateCustoShopButtons();
  // False when nothing was bought (no kit, owned already, too poor).
  bool buyCurrentkatkit();
  void BuyKatKitPiece(const CommonItemClass* pItem);
  void BuyKatKitPiece(const CatClass* pCat);
  void equipKit();

  // The record shown for a kit piece: the catalogue's item of that name when there is one,
  // else the kit's own record; null for an unnamed piece.
  static const CommonItemClass* shown(const CommonItemClass* pPiece);

 protected:
  void update() override;

 private:
  void dress(CatAvatar& pCat, bool pPreview);
  // The kit's name, description and season line in the current language.
  void writeTexts();
  std::string textsLanguage_;
  bool redressPreview_ = false;
};

}  // namespace game
