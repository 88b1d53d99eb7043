// Support mail link and the bug button's tap counter.
#include "game/services/Support.h"

#include <ctime>

#include "engine/io/Application.h"
#include "game/services/ServiceLinks.h"

namespace game {

// Builds the support mail link and reveals the bug button after enough taps.
// SendEMailToSingleRecipient() gathers address, version, date and device model, supportMailLink()
// places them in a mailto link whose subject and body pass through escapeForMail(), and
// ServiceLinks opens the result. The tap count and the button's visibility last until onDisable()
// resets both.
std::string escapeForMail(std::string_view pText) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(pText.size() * 3);
  // Unsigned, so that bytes from 0x80 up do not become negative indexes into HEX.
  for (unsigned char c : pText) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 0x0F];
    }
  }
  return out;
}

std::string supportMailLink(std::string_view pAddress, std::string_view pVersion, std::string_view pDateText,
                            std::string_view pDeviceModel) {
  const std::string version(pVersion);
  const std::string subject = "[BUG REPORT] v" + version;
  const std::string body = "(v" + version + ", date : " + std::string(pDateText) + ", device model : " +
                           std::string(pDeviceModel) + ") Please describe here your issue : ";
  // Escaping keeps characters such as "&" in the values from ending a field early; the address is
  // inserted as given.
  return "mailto:" + std::string(pAddress) + "?subject=" + escapeForMail(subject) + "&body=" + escapeForMail(body);
}

std::string localDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char buffer[64];
  // strftime() returns 0 when the text does not fit, which yields an empty string.
  const std::size_t n = std::strftime(buffer, sizeof buffer, "%c", &local);
  return std::string(buffer, n);
}

void BugReport::IncrementBugReportCounter() {
  ++clickCounter;
  if (clickCounter >= TAPS_TO_SHOW)
    if (engine::GameObject* b = bugButton.get()) b->setActive(true);
}

void BugReport::launchPopBackup() {
  if (onLaunchPopBackup) onLaunchPopBackup();
}

bool BugReport::SendEMailToSingleRecipient() {
  return ServiceLinks::open(supportMailLink(ServiceLinks::supportAddress(), engine::Application::version(), localDateText(),
                                            ServiceLinks::deviceModel()));
}

void BugReport::onDisable() {
  if (engine::GameObject* b = bugButton.get()) b->setActive(false);
  clickCounter = 0;
}

}  // namespace game
