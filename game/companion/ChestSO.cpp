// Chest table reading and the weighted rarity draw.
#include "game/companion/ChestSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/companion/CompanionRandom.h"

namespace game {

// Turns the chest table into chests and drop classes, then draws rarities from them. loadFromJson
// checks the weights, and the draw relies on that: getRarities goes through a chest's drop
// elements, getDropClass resolves each name, and getRarity picks a number up to totalWeight for
// rarityForDraw to map. Callers get pointers into the two lists, and a chest's kind is its
// position there.
int dropClass::totalWeight() const {
  // Summed in 64 bits and capped, because many large weights could exceed an int.
  long long sum = 0;
  for (const RarityPercent& r : rarityPercent) sum += r.percent;
  return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}

namespace {

std::string textOf(const nlohmann::json& pObject, const char* pKey) {
  auto it = pObject.find(pKey);
  return it != pObject.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool ChestSO::loadFromJson(const nlohmann::json& pTable) {
  if (!pTable.is_object() || !pTable.contains("listOfChests") || !pTable.contains("listOfDrops") ||
      !pTable["listOfChests"].is_array() || !pTable["listOfDrops"].is_array()) {
    engine::logError("chest table unreadable: listOfChests and listOfDrops expected");
    return false;
  }
  // Both lists are built aside, so the current ones stay usable until the whole table has been
  // read.
  std::vector<dropClass> drops;
  for (const auto& entry : pTable["listOfDrops"]) {
    if (!entry.is_object()) continue;
    dropClass d;
    d.name = textOf(entry, "name");
    bool valid = true;
    auto weights = entry.find("rarityPercent");
    if (weights != entry.end() && weights->is_array()) {
      for (const auto& w : *weights) {
        RarityPercent r;
        // The game:: prefix is needed: inside this class the plain name finds the member
        // getRarity, which takes a drop class.
        r.rarity = game::getRarity(w.is_object() ? textOf(w, "rarity") : std::string());
        auto p = w.is_object() ? w.find("percent") : w.end();
        // Each weight must be an integer from 0 to 1000000; 50.0 is refused. One bad entry rejects
        // the whole class, since dropping just that entry would shift the odds of the others.
        if (!w.is_object() || p == w.end() || !p->is_number_integer() || p->get<long long>() < 0 ||
            p->get<long long>() > 1000000) {
          valid = false;
          break;
        }
        r.percent = static_cast<std::int32_t>(p->get<long long>());
        d.rarityPercent.push_back(r);
      }
    }
    if (!valid || d.totalWeight() <= 0) {
      engine::logError("drop class " + d.name + " refused: its weights must be whole numbers adding up to more than 0");
      continue;
    }
    drops.push_back(std::move(d));
  }
  std::vector<ChestClass> chests;
  for (const auto& entry : pTable["listOfChests"]) {
    if (!entry.is_object()) continue;
    ChestClass c;
    c.name = textOf(entry, "name");
    auto elements = entry.find("dropElement");
    if (elements != entry.end() && elements->is_array())
      for (const auto& e : *elements)
        if (e.is_string()) c.dropElement.push_back(e.get<std::string>());
    c.openSprite = textOf(entry, "openSprite");
    c.closeSprite = textOf(entry, "closeSprite");
    chests.push_back(std::move(c));
  }
  // This replaces the old entries, so pointers taken earlier from getChest or getDropClass must
  // not be used after a reload.
  listOfDrops = std::move(drops);
  listOfChests = std::move(chests);
  return true;
}

const dropClass* ChestSO::getDropClass(std::string_view pName) const {
  for (const dropClass& d : listOfDrops)
    if (d.name == pName) return &d;
  return listOfDrops.empty() ? nullptr : &listOfDrops.front();
}

// With weights 70, 25 and 5, draws 1 to 70 give the first rarity, 71 to 95 the second and 96 to
// 100 the third. Entries of weight 0 are skipped even for a draw below 1, and a draw above the
// total falls to the last entry.
RARITY ChestSO::rarityForDraw(const dropClass& pDrop, int pDraw) {
  long long running = 0;
  for (const RarityPercent& r : pDrop.rarityPercent) {
    running += r.percent;
    if (r.percent > 0 && running >= pDraw) return r.rarity;
  }
  return pDrop.rarityPercent.empty() ? RARITY::COMMON : pDrop.rarityPercent.back().rarity;
}

RARITY ChestSO::getRarity(const dropClass* pDrop) const {
  if (pDrop == nullptr || pDrop->totalWeight() <= 0) {
    engine::logError("no drop class to draw a rarity from");
    return RARITY::COMMON;
  }
  return rarityForDraw(*pDrop, CompanionRandom::range(1, pDrop->totalWeight()));
}

// An element with an unknown name still yields a rarity, through getDropClass's fallback, so the
// result is as long as dropElement.
std::vector<RARITY> ChestSO::getRarities(const ChestClass& pChest) const {
  std::vector<RARITY> out;
  out.reserve(pChest.dropElement.size());
  for (const std::string& element : pChest.dropElement) out.push_back(getRarity(getDropClass(element)));
  return out;
}

// Compares addresses, not names, so a copy of a listed chest gives -1.
int ChestSO::getChestId(const ChestClass& pChest) const {
  for (std::size_t i = 0; i < listOfChests.size(); ++i)
    if (&listOfChests[i] == &pChest) return static_cast<int>(i);
  return -1;
}

const ChestClass* ChestSO::getChest(int pKind) const {
  if (pKind < 0 || pKind >= static_cast<int>(listOfChests.size())) return nullptr;
  return &listOfChests[static_cast<std::size_t>(pKind)];
}

}  // namespace game
