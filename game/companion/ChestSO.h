// The kinds of chest (one item slot per drop element) and the drop classes that give each slot
// its rarity by weighted draw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/catalogue/ItemRecords.h"

namespace game {

struct RarityPercent {
  RARITY rarity = RARITY::COMMON;
  std::int32_t percent = 0;
};

struct dropClass {
  std::string name;
  std::vector<RarityPercent> rarityPercent;

  int totalWeight() const;
};

struct ChestClass {
  std::string name;
  std::vector<std::string> dropElement;
  std::string openSprite;
  std::string closeSprite;
};

class ChestSO {
 public:
  std::vector<ChestClass> listOfChests;
  std::vector<dropClass> listOfDrops;

  // Reads {"listOfChests": [...], "listOfDrops": [...]}. Drop classes without a positive total
  // weight (or with a negative weight) are refused with a log line, since nothing can be drawn
  // from them. False when the table is unusable; the asset is then left as it was.
  bool loadFromJson(const nlohmann::json& pTable);

  // The first drop class of that name; else the first one; null when there is none.
  const dropClass* getDropClass(std::string_view pName) const;
  // One rarity drawn by weight; COMMON (logged) for a class that cannot be drawn from.
  RARITY getRarity(const dropClass* pDrop) const;
  // The rarity for a given draw a in 1..total weight: the first entry whose running total
  // reaches a.
  static RARITY rarityForDraw(const dropClass& pDrop, int pDraw);
  // One rarity per drop element of the chest, drawn in order.
  std::vector<RARITY> getRarities(const ChestClass& pChest) const;
  // The chest's kind (its index), -1 when it is not one of the list.
  int getChestId(const ChestClass& pChest) const;
  // The chest of a kind, or null.
  const ChestClass* getChest(int pKind) const;
};

}  // namespace game
