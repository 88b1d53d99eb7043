// What level play and the board ask of the popup manager: the pause, win and hypothesis popups
// and closing the open one. The default shows nothing; the popup manager registers its own.
#pragma once

#include <string>

namespace game {

class IPlayPopups {
 public:
  virtual ~IPlayPopups() = default;
  // Each returns false when no popup was shown.
  virtual bool QuitGame() { return false; }
  virtual bool displayPause(const std::string& /*pTitleKey*/) { return false; }
  virtual bool displayWinPopup(const std::string& /*pTitleKey*/) { return false; }
  // The hypothesis question (OK accepts, No cancels); not shown while another popup is open.
  virtual bool displayPopupHypothese(const std::string& /*pTextKey*/) { return false; }
  virtual void closePopup() {}
  virtual bool isPopupOpen() { return false; }

  static IPlayPopups& get() { return *slot(); }
  static void set(IPlayPopups* pPopups) { slot() = pPopups != nullptr ? pPopups : &fallback(); }

 private:
  static IPlayPopups& fallback() {
    static IPlayPopups none;
    return none;
  }
  static IPlayPopups*& slot() {
    static IPlayPopups* current = &fallback();
    return current;
  }
};

}  // namespace game
