// What the cat, the shops and the chests ask of the screens, the popups, level play and the
// platform services. Every call has a harmless default (no screen shown, rewarded videos
// succeed at once, nothing sent) until the owner of that part registers its own.
#pragma once

#include <functional>
#include <string>

#include "game/catalogue/ItemRecords.h"

namespace game {

class ICompanionHooks {
 public:
  virtual ~ICompanionHooks() = default;

  // Screens and popups.
  virtual bool isStartMenuShown() { return false; }
  virtual void goToTitleMenu() {}
  virtual bool isPopupShown() { return false; }
  virtual bool areQuickOptionsShown() { return false; }
  virtual bool isQuickCustoShown() { return false; }
  virtual void showQuickCusto(ITEM_TYPE /*pType*/) {}
  virtual void toggleQuickOptions() {}
  virtual bool isCustoShopShown() { return false; }
  virtual void hideCustoShop() {}
  // The options opened on their chest page, the popup closed and the cat moved beside them.
  virtual void displayChestsOnQuickOption() {}
  // Applies a theme to every themed picture and text; pSave also stores it in the profile.
  virtual void changeTheme(int /*pThemeId*/, bool /*pSave*/) {}
  virtual void showToast(const std::string& /*pText*/) {}

  // Level play.
  virtual bool isLevelPlaying() { return false; }
  virtual void setLevelPaused(bool /*pPaused*/) {}

  // Adverts and services.
  virtual void showBanner(const std::string& /*pPlacement*/) {}
  virtual void requestInterstitial() {}
  // The success action runs when the video was watched to its end.
  virtual void showReward(std::function<void()> pSuccess) {
    if (pSuccess) pSuccess();
  }
  virtual void analyseBuyCusto(const std::string& /*pType*/, const std::string& /*pName*/, int /*pPrice*/,
                               const std::string& /*pRarity*/) {}
  virtual void earnedGoldByChest(int /*pGold*/) {}
  virtual void trySaveOnline() {}

  static ICompanionHooks& get() { return *slot(); }
  // Null restores the defaults.
  static void set(ICompanionHooks* pHooks) { slot() = pHooks != nullptr ? pHooks : &fallback(); }

 private:
  static ICompanionHooks& fallback() {
    static ICompanionHooks none;
    return none;
  }
  static ICompanionHooks*& slot() {
    static ICompanionHooks* current = &fallback();
    return current;
  }
};

}  // namespace game
