// Reading the authored economy tables.
#include "game/companion/ItemCatalogues.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/progress/PlayerInfo.h"

namespace game {
namespace {

// Reads the item, chest and theme tables from JSON resources into one shared set of catalogues and
// finds themes by id. slot() owns the live set: Instance() makes an empty one on first use, and
// setInstance() puts another in its place. Tables are filled in by load(), not by Instance().
std::unique_ptr<ItemCatalogues>& slot() {
  static std::unique_ptr<ItemCatalogues> live;
  return live;
}

bool readTable(const engine::Resources& pResources, const char* pPath, nlohmann::json& pOut) {
  auto text = pResources.readText(pPath);
  if (!text) {
    engine::logError(std::string("economy table missing: ") + pPath);
    return false;
  }
  if (text->size() > ItemCatalogues::MAX_TABLE_BYTES) {
    engine::logError(std::string("economy table too large: ") + pPath);
    return false;
  }
  // The false argument makes a syntax error come back as a discarded value instead of an
  // exception.
  pOut = nlohmann::json::parse(*text, nullptr, false);
  if (pOut.is_discarded()) {
    engine::logError(std::string("economy table is not JSON: ") + pPath);
    return false;
  }
  return true;
}

}  // namespace

bool ItemCatalogues::load(const engine::Resources& pResources) {
  bool ok = true;
  nlohmann::json table;
  // &= does not short-circuit, so a failed table does not stop the next ones. && does, which keeps
  // an unread table from being loaded.
  ok &= readTable(pResources, ITEMS_PATH, table) && customisationSO.loadAuthored(table);
  ok &= readTable(pResources, CHESTS_PATH, table) && chestSO.loadFromJson(table);
  ok &= readTable(pResources, THEMES_PATH, table) && themesSO.loadFromJson(table);
  return ok;
}

ItemCatalogues& ItemCatalogues::Instance() {
  if (!slot()) slot() = std::make_unique<ItemCatalogues>();
  return *slot();
}

void ItemCatalogues::setInstance(std::unique_ptr<ItemCatalogues> pCatalogues) {
  // The earlier set is destroyed here, so the catalogue manager must be pointed at the new one
  // straight after.
  slot() = std::move(pCatalogues);
  registerWithCatalogueManager();
}

void ItemCatalogues::registerWithCatalogueManager() {
  if (CatalogueManager* manager = CatalogueManager::InstanceOrNull()) manager->customisationSO = &Instance().customisationSO;
}

const ThemeStruct& ItemCatalogues::getTheme(int pThemeId) const {
  const CommonItemClass* item = customisationSO.getItemById(ITEM_TYPE::Themes, pThemeId);
  return themesSO.getThemeStruct(item != nullptr ? std::string_view(item->name) : std::string_view("default"));
}

const ThemeStruct& ItemCatalogues::currentTheme(const PlayerInfo& pPlayer) const { return getTheme(pPlayer.themeIndex); }

}  // namespace game
