// The shop pages' adverts.
#include "game/companion/ShopPanels.h"

#include "game/companion/CompanionHooks.h"

namespace game {

namespace {
// Gives both shop panels one shared request through the companion hooks, made again each time
// either panel is enabled.
void askForAdverts() {
  ICompanionHooks& hooks = ICompanionHooks::get();
  hooks.showBanner("0");
  hooks.requestInterstitial();
}
}  // namespace

void ShopHomePanel::onEnable() { askForAdverts(); }
void InappScreenPanel::onEnable() { askForAdverts(); }

}  // namespace game
