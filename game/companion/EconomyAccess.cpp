// Profile, save, header and theme access through their owners.
#include "game/companion/EconomyAccess.h"

#include "game/companion/ItemCatalogues.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/ProgressHooks.h"
#include "game/progress/SaveManager.h"

namespace game {

// Looks up the save manager on each call and keeps no pointer to the profile, so a replaced
// profile is seen at once.
PlayerInfo* livePlayer() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}

void saveProfile() {
  if (SaveManager* manager = SaveManager::Instance()) manager->Save();
}

void refreshHeader() { ProgressHooks::get().refreshHeader(false); }

// Without a profile the theme of id 0 is used, so callers need no null check.
const ThemeStruct& liveTheme() {
  const ItemCatalogues& catalogues = ItemCatalogues::Instance();
  const PlayerInfo* p = livePlayer();
  return catalogues.getTheme(p != nullptr ? p->themeIndex : 0);
}

}  // namespace game
