// Owner of the three economy catalogues (items, chests, themes) built from the authored tables
// packed with the game. One instance serves the scene; the catalogue manager is told about the
// item catalogue so that the profile and the spreadsheet import reach it.
#pragma once

#include <memory>

#include "game/companion/ChestSO.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/ThemesSO.h"

namespace engine {
class Resources;
}

namespace game {

class PlayerInfo;

class ItemCatalogues {
 public:
  static constexpr const char* ITEMS_PATH = "data/items.json";
  static constexpr const char* CHESTS_PATH = "data/chests.json";
  static constexpr const char* THEMES_PATH = "data/themes.json";
  // Authored tables larger than this are refused.
  static constexpr std::size_t MAX_TABLE_BYTES = 4u << 20;

  CustomisationSO customisationSO;
  ChestSO chestSO;
  ThemesSO themesSO;

  // Reads the three tables; a missing or damaged table is logged and leaves its catalogue empty
  // (lookups then fall back to built-in defaults). False when any table failed.
  bool load(const engine::Resources& pResources);

  // The live catalogues, created empty on first use.
  static ItemCatalogues& Instance();
  // Replaces the live catalogues (tests build their own); null restores an empty set.
  static void setInstance(std::unique_ptr<ItemCatalogues> pCatalogues);
  // Points the catalogue manager (when it exists) at the live item catalogue.
  static void registerWithCatalogueManager();

  // The theme of a theme id: the theme item with that id names it ("default" when none).
  const ThemeStruct& getTheme(int pThemeId) const;
  const ThemeStruct& currentTheme(const PlayerInfo& pPlayer) const;
};

}  // namespace game
