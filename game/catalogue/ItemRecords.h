// The customisation item record and its enumerations, as the profile and the catalogue manager
// see them, and the small interface through which they reach the item catalogue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

enum class ITEM_TYPE : std::int32_t {
  MagicBrushes = 0,
  Coins = 1,
  Food = 2,
  Cats = 3,
  Themes = 4,
  Collars = 5,
  Hats = 6,
  Animations = 7,
  Boxes = 8,
  Glasses = 9,
};

enum class RARITY : std::int32_t {
  OWNED = 0,
  COMMON = 1,
  RARE = 2,
  EPIC = 3,
  CONSO = 4,
  BRUSH = 5,
  LEGENDARY = 6,
};

inline constexpr int ITEM_TYPE_COUNT = 10;

// The enumeration value named exactly by the text; Hats when none.
ITEM_TYPE getItemType(std::string_view pText);
// The enumeration value named exactly by the text; COMMON when none.
RARITY getRarity(std::string_view pText);
const char* itemTypeName(ITEM_TYPE pType);

struct CommonItemClass {
  std::string name;
  bool availableInShop = false;
  std::int32_t levelUnlocked = 0;
  std::int32_t price = 0;
  RARITY rarity = RARITY::COMMON;
  std::int32_t quantity = 0;
  std::string sprite;  // name of the picture asset
  ITEM_TYPE type = ITEM_TYPE::Hats;
  bool lootable = false;
  std::int32_t id = 0;
  bool hidden = false;
};

// What the rest of the game asks of the customisation catalogue; the companion subsystem
// provides the catalogue itself.
class ICustomisationCatalogue {
 public:
  virtual ~ICustomisationCatalogue() = default;
  // The item of that name in any list, or null.
  virtual const CommonItemClass* getItem(std::string_view pName) const = 0;
  // Fills one type's list from spreadsheet rows, in row order.
  virtual void initFromData(ITEM_TYPE pType, const std::vector<nlohmann::json>& pRows) = 0;
};

}  // namespace game
