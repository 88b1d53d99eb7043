// The title menu's checks with the makers' server: the week check (which week it is, the
// weekly painting's download through the profile's week change) followed by the weekly online
// shop list, and the weekly entry's done / not-done look. It also answers the catalogue's web
// imports with the profile's week numbers, the cat's speech and the gallery buttons.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/catalogue/WebImportHooks.h"
#include "game/screens/ScreenHooks.h"

namespace engine {
class GameObject;
class Scene;
}
namespace engine::ui {
class Text;
}

namespace game {

class MenuWebChecks : public engine::Component, public IMenuWebChecks, public WebImportHooks {
 public:
  MenuWebChecks() = default;
  ~MenuWebChecks() override;
  static MenuWebChecks* Instance() { return instance; }

  // The gallery button of a group enters (true) or leaves (false) its waiting state; set by
  // whoever builds the buttons.
  std::function<void(PAINTING_GROUP, bool)> galleryButtonState;
  // The online item manager's checks (kits and news), which this component passes on.
  IMenuWebChecks* itemChecks = nullptr;
  // The weekly entry of the title menu: its title and the object holding the countdown (the
  // screen manager's dorvelTitle and dorvelTime).
  engine::ui::Text* dorvelTitle = nullptr;
  engine::GameObject* dorvelTime = nullptr;

  // Routines of this component.
  engine::RoutineHandle startDorvelWeekCheck();
  engine::RoutineHandle checkOnLineShop(int pWeek);

  // IMenuWebChecks.
  void checkDorvelWeek() override { startDorvelWeekCheck(); }
  void setDorvelDone() override;
  void undoDorvelDone() override;
  // The shop list of the week the player is on.
  void checkOnLineShop() override;
  void updateKatKit() override {
    if (itemChecks != nullptr) itemChecks->updateKatKit();
  }
  void updateNews() override {
    if (itemChecks != nullptr) itemChecks->updateNews();
  }
  unsigned onlineAssetVersion() const override { return itemChecks != nullptr ? itemChecks->onlineAssetVersion() : 0; }
  std::string newsText() const override { return itemChecks != nullptr ? itemChecks->newsText() : "no_msg"; }

  // WebImportHooks.
  void waitForSynchro(PAINTING_GROUP pGroup) override;
  void synchroDone(PAINTING_GROUP pGroup) override;
  void catSay(const std::string& pText, float pSeconds) override;
  void startWeekCheck() override { startDorvelWeekCheck(); }
  void pointLiveCataloguesAtDefaults() override;
  int currentDorvelWeek() const override;
  int currentDorvelWeekDownloaded() const override;
  void setCurrentDorvelWeekDownloaded(int pWeek) override;
  void setCurrentWeek(int pWeek) override;
  void weeklyPaintingReplaced() override;

  // Weeks outside this range in the server's answer are refused.
  static constexpr int MAX_WEEK = 99;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::Routine dorvelWeekRoutine();
  engine::Routine onLineShopRoutine(int pWeek);
  inline static MenuWebChecks* instance = nullptr;
};

// The web side of the menu scene on one new object: the web checks and the spreadsheet
// database with its connectors of the sheets "itemsData" and "TextsData". Add it after the
// save manager, so that the server settings stored on the device are read.
MenuWebChecks* addMenuWebChecks(engine::Scene& pScene);

}  // namespace game
