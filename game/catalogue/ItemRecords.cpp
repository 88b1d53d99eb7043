// Names of the item enumerations and the lookups from text.
#include "game/catalogue/ItemRecords.h"

#include <array>

#include "game/catalogue/AchievementIds.h"

namespace game {
namespace {
// Converts item types, rarities and achievements between text and enumeration values through three
// name tables. An entry's index is the number of its enumerator, so the order of names must follow
// the enumerations: moving one name shifts the lookups in both directions. Searches by text are
// exact and case-sensitive, and each has its own result for an unknown name.
constexpr std::array<const char*, ITEM_TYPE_COUNT> ITEM_TYPE_NAMES = {
    "MagicBrushes", "Coins", "Food", "Cats", "Themes", "Collars", "Hats", "Animations", "Boxes", "Glasses"};
constexpr std::array<const char*, 7> RARITY_NAMES = {"OWNED", "COMMON", "RARE", "EPIC", "CONSO", "BRUSH", "LEGENDARY"};
constexpr std::array<const char*, 18> ACHIEVEMENT_NAMES = {
    "PERFECT",      "YOUNG_TALENT",   "CONFIRMED_ARTIST", "GREAT_ARTIST", "MASTER",     "SPEED_PAINTING",
    "IMPLACABLE_LOGIC", "SEE_YOU_DORVEL", "ADDICTED",     "SARDINOVORE",  "GOLD_MINER", "FASHION_VICTIM",
    "FRESCOHOLIC",  "YUMMY",          "BANKER",           "TOP_HUNDRED",  "IMPRESSIVE", "CHAPARDEUR"};
}  // namespace

ITEM_TYPE getItemType(std::string_view pText) {
  for (std::size_t i = 0; i < ITEM_TYPE_NAMES.size(); ++i)
    if (pText == ITEM_TYPE_NAMES[i]) return static_cast<ITEM_TYPE>(i);
  // The result alone does not show a miss: "food" gives Hats just as "Hats" does.
  return ITEM_TYPE::Hats;
}

RARITY getRarity(std::string_view pText) {
  for (std::size_t i = 0; i < RARITY_NAMES.size(); ++i)
    if (pText == RARITY_NAMES[i]) return static_cast<RARITY>(i);
  return RARITY::COMMON;
}

const char* itemTypeName(ITEM_TYPE pType) {
  // A negative value becomes a huge index here, so the single upper bound below catches it too.
  const auto i = static_cast<std::size_t>(pType);
  return i < ITEM_TYPE_NAMES.size() ? ITEM_TYPE_NAMES[i] : "";
}

std::string_view achievementName(ACHIEVEMENTS pId) {
  const auto i = static_cast<std::size_t>(pId);
  return i < ACHIEVEMENT_NAMES.size() ? ACHIEVEMENT_NAMES[i] : std::string_view();
}

int achievementFromName(std::string_view pName) {
  for (std::size_t i = 0; i < ACHIEVEMENT_NAMES.size(); ++i)
    if (pName == ACHIEVEMENT_NAMES[i]) return static_cast<int>(i);
  // No table index is negative, so -1 stays distinct from 0, which is PERFECT.
  return -1;
}

}  // namespace game
