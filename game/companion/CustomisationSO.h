// The customisation catalogue: every item the player can own, wear, eat or receive, in one list
// per type, with the lookups the profile, the cat, the shops and the chests use. Lookups that
// take a fallback never fail while their list has an item.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/catalogue/ItemRecords.h"
#include "game/catalogue/SheetDataAsset.h"

namespace game {

// A cat: the pictures of its layers (asset paths). The eyes, mouth and shadow are ours too:
// every cat of the art set draws its own.
struct CatClass : CommonItemClass {
  std::string cat;  // head
  std::string ear_l;
  std::string ear_r;
  std::string nose;
  std::string body;
  std::string paw_l;
  std::string paw_r;
  std::string eye_l;
  std::string eye_r;
  std::string mouth;
  std::string shadow;
};

struct AnimationsClass : CommonItemClass {
  std::string animation;  // name of the animation clip
};

// The enumeration name of a rarity ("EPIC"); "" outside the enumeration.
const char* rarityName(RARITY pRarity);

class CustomisationSO : public SheetDataAsset, public ICustomisationCatalogue {
 public:
  using ItemPtr = std::shared_ptr<CommonItemClass>;
  using ItemList = std::vector<ItemPtr>;

  // In this order. The cats list holds CatClass records, the animations list AnimationsClass.
  ItemList listOfHats, listOfCollars, listOfAnimations, listOfCoins, listOfMagicBrushes, listOfFood, listOfThemes,
      listOfCats, listOfBoxes, listOfGlasses;

  static constexpr std::size_t MAX_ITEMS_PER_LIST = 999;

  // The authored table (an array of item records that also name their pictures: "Sprite",
  // "Icon", and for cats "Layers"). Records go to the list of their "Type".
  bool loadAuthored(const nlohmann::json& pTable);

  // Filling from spreadsheet rows (each row updates the item of its name or appends one). A row
  // without "Name", "Rarity" or "Type", or with a non-numeric whole-number field, ends the fill
  // with a log line; rows before it keep their values. False when the fill ended early.
  bool InitCatsDataFromWeb(const std::vector<nlohmann::json>& pRecords);
  bool InitAnimationsDataFromWeb(const std::vector<nlohmann::json>& pRecords);
  bool InitDataFromWeb(const std::vector<nlohmann::json>& pRecords, ItemList& pList, ITEM_TYPE pType);
  // False (item unchanged from the first bad field on) for a malformed record.
  static bool FillCommonDataFromWeb(const nlohmann::json& pRecord, CommonItemClass& pItem);

  // ICustomisationCatalogue.
  const CommonItemClass* getItem(std::string_view pName) const override;
  void initFromData(ITEM_TYPE pType, const std::vector<nlohmann::json>& pRows) override;

  CommonItemClass* findItem(std::string_view pName);
  static CommonItemClass* FindItem(std::string_view pName, const ItemList& pList);
  // First item of that name; else a new empty record (pFillFromWeb) or the list's first item.
  CommonItemClass* getItem(std::string_view pName, ItemList& pList, bool pFillFromWeb);
  CatClass* getCatClass(std::string_view pName, bool pFillFromWeb);
  AnimationsClass* getAnimationClass(std::string_view pName);
  // By type: unknown names give the list's first item; coins, brushes, themes and animations
  // are all looked up among the themes.
  CommonItemClass* getItem(ITEM_TYPE pType, std::string_view pName);

  // The item of a type whose id is pId, or null.
  CommonItemClass* getItemById(ITEM_TYPE pType, int pId) const;
  CatClass* getCatById(int pId) const;
  const CommonItemClass* getFood(int pIndex) const { return getItemById(ITEM_TYPE::Food, pIndex); }

  int getCatId(std::string_view pName) { return idOf(getCatClass(pName, false)); }
  int getHatId(std::string_view pName) { return idOf(getItem(pName, listOfHats, false)); }
  int getCollarId(std::string_view pName) { return idOf(getItem(pName, listOfCollars, false)); }
  int getThemeId(std::string_view pName) { return idOf(getItem(pName, listOfThemes, false)); }
  int getBoxId(std::string_view pName) { return idOf(getItem(pName, listOfBoxes, false)); }
  int getGlassesId(std::string_view pName) { return idOf(getItem(pName, listOfGlasses, false)); }
  int getFoodId(std::string_view pName) { return idOf(getItem(pName, listOfFood, false)); }

  // Lootable items of that rarity, in list order.
  static std::vector<CommonItemClass*> getListOfItems(RARITY pRarity, const ItemList& pList);
  std::vector<CommonItemClass*> getListOfCats(RARITY pRarity) const { return getListOfItems(pRarity, listOfCats); }
  // Hats, collars, coins, brushes, food, themes, glasses, then cats; never boxes or animations.
  std::vector<CommonItemClass*> getAllListOfItems(RARITY pRarity) const;
  // Up to pCount distinct lootable items of that rarity, shuffled.
  std::vector<CommonItemClass*> getRandomItems(RARITY pRarity, int pCount) const;

  static bool isPremiumItem(const CommonItemClass& pItem) { return pItem.name.find("premium") != std::string::npos; }

  ItemList& listOf(ITEM_TYPE pType);
  const ItemList& listOf(ITEM_TYPE pType) const;
  // The 256 px crop shown in tiles (the item's picture when it has none).
  std::string iconOf(const CommonItemClass& pItem) const;

 private:
  static int idOf(const CommonItemClass* pItem) { return pItem != nullptr ? pItem->id : 0; }
  bool fill(const std::vector<nlohmann::json>& pRecords, ItemList& pList, ITEM_TYPE pType);
  std::map<const CommonItemClass*, std::string> icons_;
};

}  // namespace game
