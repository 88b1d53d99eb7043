// Calls from the profile and the save manager into subsystems built on top of them (screens,
// popups, the weekly download, the account manager, online kits). Each has a do-nothing default
// until the subsystem registers its own.
#pragma once

#include <string>

namespace game {

class PaintingsSO;

class ProgressHooks {
 public:
  virtual ~ProgressHooks() = default;
  // The catalogue the screen manager shows, or null.
  virtual PaintingsSO* shownCatalogue() { return nullptr; }
  // The header's counters: the light refresh only updates the numbers.
  virtual void refreshHeader(bool /*pLight*/) {}
  virtual void refreshHeaderChests() {}
  // Opens the won-chest popup; false when the popup manager or its information popup is missing.
  virtual bool showWonChest(int /*pKind*/, const std::string& /*pTitle*/) { return false; }
  // The weekly download of a week (the weekly schedule).
  virtual void importDorvelLevels(int /*pWeek*/) {}
  // The account manager's flag that the downloaded weekly levels are out of date.
  virtual bool dorvelLevelIsDeprecated() { return false; }
  virtual void clearDorvelLevelIsDeprecated() {}
  // The online item manager reloads the kits the player owns.
  virtual void loadOwnedKits() {}

  static ProgressHooks& get();
  // Null restores the default.
  static void set(ProgressHooks* pHooks);
};

}  // namespace game
