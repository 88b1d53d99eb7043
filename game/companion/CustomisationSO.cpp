// Catalogue filling from the item table and from spreadsheet rows, and its lookups.
#include "game/companion/CustomisationSO.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/companion/CompanionRandom.h"

namespace game {
namespace {

// Fills the catalogue's item lists, one per type, and answers lookups on them. loadAuthored takes
// the full table, pictures included, and passes over bad records, while the sheet routes go
// through fill, which stops at the first bad row. Both match records by name and read the shared
// fields through FillCommonDataFromWeb. The lists own the records and lookups hand out plain
// pointers, which rely on the record staying in its list. The cat and animation lookups cast down,
// so those two lists must hold records of the derived classes.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // std::tolower is undefined for negative values other than EOF, so each char goes through
  // unsigned char first.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A whole-number column: absent gives 0, text that is not a decimal number is an error.
bool readInt(const nlohmann::json& pRecord, std::string_view pKey, std::int32_t& pOut) {
  std::string text;
  if (!SheetDataAsset::tryGetText(pKey, pRecord, text)) {
    pOut = 0;
    return true;
  }
  // Blanks at both ends and one leading plus are dropped because std::from_chars skips no blanks
  // and takes no plus sign: " +12 " is read as 12.
  std::string_view s = text;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int32_t v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "12.5" stops at the point and fails, as do blank text and
  // values beyond 32 bits. pOut is then left as it was.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return false;
  pOut = v;
  return true;
}

bool readBool(const nlohmann::json& pRecord, std::string_view pKey) {
  std::string text;
  return SheetDataAsset::tryGetText(pKey, pRecord, text) && equalsIgnoreCase(text, "True");
}

std::string textOr(const nlohmann::json& pObject, const char* pKey) {
  if (!pObject.is_object()) return {};
  auto it = pObject.find(pKey);
  return it != pObject.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <typename T>
std::shared_ptr<CommonItemClass> makeRecord() {
  // The shared pointer remembers the class it was made with, so a CatClass held as a
  // CommonItemClass is still destroyed as a CatClass.
  return std::make_shared<T>();
}

std::shared_ptr<CommonItemClass> newRecordFor(ITEM_TYPE pType) {
  if (pType == ITEM_TYPE::Cats) return makeRecord<CatClass>();
  if (pType == ITEM_TYPE::Animations) return makeRecord<AnimationsClass>();
  return makeRecord<CommonItemClass>();
}

}  // namespace

// Names are indexed by the enumerator's value, so the table must keep the enumeration's order. A
// negative value turns into a huge index and also gives the empty string.
const char* rarityName(RARITY pRarity) {
  static constexpr const char* NAMES[] = {"OWNED", "COMMON", "RARE", "EPIC", "CONSO", "BRUSH", "LEGENDARY"};
  const auto i = static_cast<std::size_t>(pRarity);
  return i < std::size(NAMES) ? NAMES[i] : "";
}

// Every field that can fail is read into locals and checked before the first write to pItem, so a
// false result leaves the item untouched.
bool CustomisationSO::FillCommonDataFromWeb(const nlohmann::json& pRecord, CommonItemClass& pItem) {
  std::string name, rarity, type;
  if (!tryGetText("Name", pRecord, name) || !tryGetText("Rarity", pRecord, rarity) || !tryGetText("Type", pRecord, type)) {
    engine::logError("item record without Name, Rarity or Type: fill stopped");
    return false;
  }
  std::int32_t price = 0, level = 0, quantity = 0, id = 0;
  if (!readInt(pRecord, "Price", price) || !readInt(pRecord, "LevelUnlock", level) ||
      !readInt(pRecord, "Quantity", quantity) || !readInt(pRecord, "ID", id)) {
    engine::logError("item record " + name + " has a field that is not a whole number: fill stopped");
    return false;
  }
  // Ids share the limit on list size: 998 passes and 999 is refused. A record without an ID gets
  // 0.
  if (id < 0 || id >= static_cast<std::int32_t>(MAX_ITEMS_PER_LIST)) {
    engine::logError("item record " + name + " has an id outside 0..998: fill stopped");
    return false;
  }
  pItem.name = name;
  pItem.price = price;
  pItem.rarity = game::getRarity(rarity);
  pItem.availableInShop = readBool(pRecord, "AvailableInShop");
  pItem.levelUnlocked = level;
  pItem.quantity = quantity;
  pItem.lootable = readBool(pRecord, "Lootable");
  pItem.id = id;
  pItem.hidden = readBool(pRecord, "Hidden");
  return true;
}

// Rows are applied in order, and a name that comes twice updates the record added the first time.
// Sprite, icon and cat layers are not touched, so what the authored table set there survives a
// sheet update.
bool CustomisationSO::fill(const std::vector<nlohmann::json>& pRecords, ItemList& pList, ITEM_TYPE pType) {
  for (const nlohmann::json& record : pRecords) {
    std::string name;
    tryGetText("Name", record, name);
    CommonItemClass* item = name.empty() ? nullptr : FindItem(name, pList);
    std::shared_ptr<CommonItemClass> fresh;
    if (item == nullptr) {
      if (pList.size() >= MAX_ITEMS_PER_LIST) {
        engine::logError("item list full: " + name + " not added");
        return false;
      }
      fresh = newRecordFor(pType);
      item = fresh.get();
    }
    // A new record joins the list only once its fields are read, so a malformed one leaves
    // no empty item behind.
    CommonItemClass before = *item;
    if (!FillCommonDataFromWeb(record, *item)) {
      *item = before;
      return false;
    }
    item->type = pType;
    if (fresh) pList.push_back(std::move(fresh));
  }
  return true;
}

bool CustomisationSO::InitCatsDataFromWeb(const std::vector<nlohmann::json>& pRecords) {
  return fill(pRecords, listOfCats, ITEM_TYPE::Cats);
}

bool CustomisationSO::InitAnimationsDataFromWeb(const std::vector<nlohmann::json>& pRecords) {
  return fill(pRecords, listOfAnimations, ITEM_TYPE::Animations);
}

// pType must be the type that belongs to pList: it picks the class of new records and is stamped
// on updated ones too.
bool CustomisationSO::InitDataFromWeb(const std::vector<nlohmann::json>& pRecords, ItemList& pList, ITEM_TYPE pType) {
  return fill(pRecords, pList, pType);
}

void CustomisationSO::initFromData(ITEM_TYPE pType, const std::vector<nlohmann::json>& pRows) {
  fill(pRows, listOf(pType), pType);
}

// Unlike in fill, a malformed record does not end the load. The records after it are still read,
// and the result turns false.
bool CustomisationSO::loadAuthored(const nlohmann::json& pTable) {
  if (!pTable.is_array()) {
    engine::logError("item table is not a list");
    return false;
  }
  bool complete = true;
  for (const nlohmann::json& record : pTable) {
    std::string typeText;
    if (!tryGetText("Type", record, typeText)) {
      engine::logError("item record without Type skipped");
      complete = false;
      continue;
    }
    const ITEM_TYPE type = game::getItemType(typeText);
    ItemList& list = listOf(type);
    std::string name;
    tryGetText("Name", record, name);
    CommonItemClass* item = name.empty() ? nullptr : FindItem(name, list);
    std::shared_ptr<CommonItemClass> fresh;
    if (item == nullptr) {
      if (list.size() >= MAX_ITEMS_PER_LIST) continue;
      fresh = newRecordFor(type);
      item = fresh.get();
    }
    if (!FillCommonDataFromWeb(record, *item)) {
      complete = false;
      continue;
    }
    // This check stands before the icon is stored: a new record refused here is freed, and icons_
    // would otherwise keep its dead address as a key.
    if (type == ITEM_TYPE::Food && (item->id < 0 || item->id >= 9)) {
      engine::logError("food " + item->name + " has an id outside 0..8: skipped");
      complete = false;
      continue;
    }
    item->type = type;
    item->sprite = textOr(record, "Sprite");
    const std::string icon = textOr(record, "Icon");
    // An absent icon keeps the one set before. The key is the record's address, which does not
    // move when the list grows, since the list holds pointers.
    if (!icon.empty()) icons_[item] = icon;
    if (type == ITEM_TYPE::Cats) {
      auto* cat = static_cast<CatClass*>(item);
      // A const JSON object must not be indexed with a missing key, hence the contains test. A
      // layer left out becomes an empty path, even on a cat that had one.
      const nlohmann::json layers = record.contains("Layers") ? record["Layers"] : nlohmann::json::object();
      cat->cat = textOr(layers, "head");
      cat->ear_l = textOr(layers, "ear_l");
      cat->ear_r = textOr(layers, "ear_r");
      cat->nose = textOr(layers, "nose");
      cat->body = textOr(layers, "body");
      cat->paw_l = textOr(layers, "paw_l");
      cat->paw_r = textOr(layers, "paw_r");
      cat->eye_l = textOr(layers, "eye_l");
      cat->eye_r = textOr(layers, "eye_r");
      cat->mouth = textOr(layers, "mouth");
      cat->shadow = textOr(layers, "shadow");
    }
    if (fresh) list.push_back(std::move(fresh));
  }
  return complete;
}

CustomisationSO::ItemList& CustomisationSO::listOf(ITEM_TYPE pType) {
  return const_cast<ItemList&>(static_cast<const CustomisationSO*>(this)->listOf(pType));
}

const CustomisationSO::ItemList& CustomisationSO::listOf(ITEM_TYPE pType) const {
  switch (pType) {
    case ITEM_TYPE::MagicBrushes: return listOfMagicBrushes;
    case ITEM_TYPE::Coins: return listOfCoins;
    case ITEM_TYPE::Food: return listOfFood;
    case ITEM_TYPE::Cats: return listOfCats;
    case ITEM_TYPE::Themes: return listOfThemes;
    case ITEM_TYPE::Collars: return listOfCollars;
    case ITEM_TYPE::Hats: return listOfHats;
    case ITEM_TYPE::Animations: return listOfAnimations;
    case ITEM_TYPE::Boxes: return listOfBoxes;
    case ITEM_TYPE::Glasses: return listOfGlasses;
  }
  return listOfHats;
}

// Icons are found by address, so pass the catalogue's own record; a copy of it gets the sprite
// instead.
std::string CustomisationSO::iconOf(const CommonItemClass& pItem) const {
  auto it = icons_.find(&pItem);
  return it != icons_.end() ? it->second : pItem.sprite;
}

CommonItemClass* CustomisationSO::FindItem(std::string_view pName, const ItemList& pList) {
  for (const ItemPtr& item : pList)
    if (item->name == pName) return item.get();
  return nullptr;
}

// Coins, brushes and animations are not searched, so their names give null unless a searched list
// has the same name. When two lists share a name, the earlier one here wins, hats first.
const CommonItemClass* CustomisationSO::getItem(std::string_view pName) const {
  for (const ItemList* list : {&listOfHats, &listOfCollars, &listOfBoxes, &listOfThemes, &listOfGlasses, &listOfCats, &listOfFood})
    if (CommonItemClass* item = FindItem(pName, *list)) return item;
  return nullptr;
}

CommonItemClass* CustomisationSO::findItem(std::string_view pName) { return const_cast<CommonItemClass*>(getItem(pName)); }

CommonItemClass* CustomisationSO::getItem(std::string_view pName, ItemList& pList, bool pFillFromWeb) {
  if (CommonItemClass* item = FindItem(pName, pList)) return item;
  if (pFillFromWeb) {
    // The new record takes the type of the list's first item, or hats for an empty list. Cats and
    // animations are told by the list's address, so even an empty list gets the class that
    // getCatClass and getAnimationClass cast to.
    ITEM_TYPE type = pList.empty() ? ITEM_TYPE::Hats : pList.front()->type;
    if (&pList == &listOfCats) type = ITEM_TYPE::Cats;
    if (&pList == &listOfAnimations) type = ITEM_TYPE::Animations;
    auto fresh = newRecordFor(type);
    fresh->name = std::string(pName);
    fresh->type = type;
    pList.push_back(fresh);
    return fresh.get();
  }
  return pList.empty() ? nullptr : pList.front().get();
}

CatClass* CustomisationSO::getCatClass(std::string_view pName, bool pFillFromWeb) {
  return static_cast<CatClass*>(getItem(pName, listOfCats, pFillFromWeb));
}

// An unknown name adds a record, so the result is not null, and a mere lookup can make the list
// grow.
AnimationsClass* CustomisationSO::getAnimationClass(std::string_view pName) {
  return static_cast<AnimationsClass*>(getItem(pName, listOfAnimations, true));
}

CommonItemClass* CustomisationSO::getItem(ITEM_TYPE pType, std::string_view pName) {
  switch (pType) {
    case ITEM_TYPE::Food: return getItem(pName, listOfFood, false);
    case ITEM_TYPE::Collars: return getItem(pName, listOfCollars, false);
    case ITEM_TYPE::Hats: return getItem(pName, listOfHats, false);
    case ITEM_TYPE::Boxes: return getItem(pName, listOfBoxes, false);
    case ITEM_TYPE::Glasses: return getItem(pName, listOfGlasses, false);
    case ITEM_TYPE::Cats: return getCatClass(pName, false);
    default: return getItem(pName, listOfThemes, false);
  }
}

// Filling does not check for duplicate ids, so the first record in list order answers for a shared
// one.
CommonItemClass* CustomisationSO::getItemById(ITEM_TYPE pType, int pId) const {
  for (const ItemPtr& item : listOf(pType))
    if (item->id == pId) return item.get();
  return nullptr;
}

CatClass* CustomisationSO::getCatById(int pId) const {
  return static_cast<CatClass*>(getItemById(ITEM_TYPE::Cats, pId));
}

std::vector<CommonItemClass*> CustomisationSO::getListOfItems(RARITY pRarity, const ItemList& pList) {
  std::vector<CommonItemClass*> out;
  for (const ItemPtr& item : pList)
    if (item->rarity == pRarity && item->lootable) out.push_back(item.get());
  return out;
}

std::vector<CommonItemClass*> CustomisationSO::getAllListOfItems(RARITY pRarity) const {
  std::vector<CommonItemClass*> out;
  for (const ItemList* list : {&listOfHats, &listOfCollars, &listOfCoins, &listOfMagicBrushes, &listOfFood, &listOfThemes,
                               &listOfGlasses, &listOfCats}) {
    auto part = getListOfItems(pRarity, *list);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

std::vector<CommonItemClass*> CustomisationSO::getRandomItems(RARITY pRarity, int pCount) const {
  std::vector<CommonItemClass*> all = getAllListOfItems(pRarity);
  // Shuffling before the cut makes the kept part a random choice instead of the first hats. A
  // count of 5 with 3 items gives 3, and -1 gives none.
  CompanionRandom::shuffle(all);
  const auto n = static_cast<std::size_t>(std::clamp(pCount, 0, static_cast<int>(all.size())));
  all.resize(n);
  return all;
}

}  // namespace game
