// What the web imports and the weekly schedule need from the subsystems above the catalogue:
// the gallery buttons' waiting state, the cat's speech, the week check, and the weekly week
// numbers kept by the profile and the device-local info. Each call does nothing until a
// subsystem registers its own (the menu's web checks do).
#pragma once

#include <string>

#include "game/catalogue/CatalogueConstants.h"

namespace game {

class WebImportHooks {
 public:
  virtual ~WebImportHooks() = default;

  // The group's gallery button shows its waiting state until synchroDone.
  virtual void waitForSynchro(PAINTING_GROUP /*pGroup*/) {}
  virtual void synchroDone(PAINTING_GROUP /*pGroup*/) {}
  // The cat companion says a text for some seconds.
  virtual void catSay(const std::string& /*pText*/, float /*pSeconds*/) {}
  // Starts the week check (the countdown asks for it when the week ends).
  virtual void startWeekCheck() {}
  // Points the device-local references of the four live catalogues at the authored ones.
  virtual void pointLiveCataloguesAtDefaults() {}

  // The week the player is on and the week whose painting the weekly catalogue holds.
  virtual int currentDorvelWeek() const { return 0; }
  virtual int currentDorvelWeekDownloaded() const { return 0; }
  virtual void setCurrentDorvelWeekDownloaded(int /*pWeek*/) {}
  // The profile's week change (it saves).
  virtual void setCurrentWeek(int /*pWeek*/) {}
  // A new week's painting replaced the old one: what the profile kept of the old one (the
  // level to continue) goes with it.
  virtual void weeklyPaintingReplaced() {}

  static WebImportHooks& get();
  // Null restores the default.
  static void set(WebImportHooks* pHooks);
};

}  // namespace game
