// The hidden bug-report button of the options panel: fifteen taps on a hidden area reveal it,
// and it opens a support mail with the build's version, the date and the device in it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// Percent-encodes every byte outside letters, digits and "-_.~" (UTF-8 bytes one by one,
// upper-case hex), so a space becomes "%20" and a "+" "%2B".
std::string escapeForMail(std::string_view pText);

// "mailto:" + address + "?subject=" + E("[BUG REPORT] v" + version) + "&body=" + E(body text).
std::string supportMailLink(std::string_view pAddress, std::string_view pVersion, std::string_view pDateText,
                            std::string_view pDeviceModel);

// The current local date and time in the C library's default text form.
std::string localDateText();

class BugReport : public engine::Component {
 public:
  static constexpr int TAPS_TO_SHOW = 15;

  engine::Ref<engine::GameObject> bugButton;
  int clickCounter = 0;

  // The hidden tap area.
  void IncrementBugReportCounter();
  // Opens the backup popup (through the action the scene sets).
  void launchPopBackup();
  std::function<void()> onLaunchPopBackup;
  // The bug button: opens the support mail. False when no mail client took the link.
  bool SendEMailToSingleRecipient();
  void sendEmail() {}

 protected:
  void onDisable() override;
};

}  // namespace game
