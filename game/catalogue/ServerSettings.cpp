// Server address settings: defaults, stored settings and the environment.
#include "game/catalogue/ServerSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/StoredSettings.h"

namespace game {
namespace {

// Layers stored settings and then environment variables over the defaults already held in the
// fields, and builds request URLs from the result. Addresses and paths must pass a check in take()
// before they replace a field, so an unusable value leaves the earlier layer in force. The URL
// builders read serverAddress when called, so changing it also moves the spreadsheet and
// connectivity addresses that were left empty.
bool plainText(std::string_view pText) {
  // Reading bytes as unsigned lets UTF-8 bytes from 0x80 up pass; as signed chars they would be
  // negative and fail the comparison with the space.
  for (unsigned char c : pText)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

bool isPath(std::string_view pText) {
  return !pText.empty() && pText.front() == '/' && pText.size() <= ServerSettings::MAX_ADDRESS_BYTES && plainText(pText);
}

std::string_view withoutTrailingSlash(std::string_view pText) {
  while (!pText.empty() && pText.back() == '/') pText.remove_suffix(1);
  return pText;
}

void take(std::string& pField, const std::string& pValue, bool (*pCheck)(std::string_view), std::string_view pWhat) {
  // On failure the field keeps its value, and the log line carries the setting's name but not its
  // value.
  if (pCheck(pValue)) pField = pValue;
  else engine::logWarning("ignored setting " + std::string(pWhat) + ": not usable");
}

}  // namespace

bool ServerSettings::isAddress(std::string_view pText) {
  if (pText.size() > MAX_ADDRESS_BYTES || !plainText(pText)) return false;
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (pText.substr(0, scheme.size()) == scheme && pText.size() > scheme.size()) return true;
  return false;
}

std::string ServerSettings::url(std::string_view pPath) const {
  // Nothing is inserted between the two parts, so pPath has to bring its own leading slash.
  return std::string(withoutTrailingSlash(serverAddress)) + std::string(pPath);
}

std::string ServerSettings::spreadsheetUrl() const {
  return spreadsheetAddress.empty() ? url(DEFAULT_SPREADSHEET_PATH) : spreadsheetAddress;
}

std::string ServerSettings::connectivityUrl() const {
  return connectivityCheckUrl.empty() ? url("/getDorvelWeekAndYear.php") : connectivityCheckUrl;
}

void ServerSettings::readFrom(const engine::StoredSettings* pSettings) {
  if (pSettings != nullptr) {
    if (pSettings->hasKey(KEY_SERVER_ADDRESS))
      take(serverAddress, pSettings->getString(KEY_SERVER_ADDRESS), isAddress, KEY_SERVER_ADDRESS);
    if (pSettings->hasKey(KEY_BASIC_GALLERY_PATH))
      take(basicGalleryPath, pSettings->getString(KEY_BASIC_GALLERY_PATH), isPath, KEY_BASIC_GALLERY_PATH);
    if (pSettings->hasKey(KEY_SPREADSHEET_ADDRESS))
      take(spreadsheetAddress, pSettings->getString(KEY_SPREADSHEET_ADDRESS), isAddress, KEY_SPREADSHEET_ADDRESS);
    if (pSettings->hasKey(KEY_CONNECTIVITY_URL))
      take(connectivityCheckUrl, pSettings->getString(KEY_CONNECTIVITY_URL), isAddress, KEY_CONNECTIVITY_URL);
    if (pSettings->hasKey(KEY_SHEET_ID)) sheetId = pSettings->getString(KEY_SHEET_ID);
    if (pSettings->hasKey(KEY_SHEET_PASSWORD)) sheetPassword = pSettings->getString(KEY_SHEET_PASSWORD);
  }
  // Runs last so that the environment wins over stored settings, and runs even when pSettings is
  // null.
  readEnvironment();
}

void ServerSettings::readEnvironment() {
  // A variable that is set but empty counts as unset and raises no warning.
  if (const char* address = std::getenv(ENV_SERVER_ADDRESS); address != nullptr && *address != '\0')
    take(serverAddress, address, isAddress, ENV_SERVER_ADDRESS);
  if (const char* password = std::getenv(ENV_SHEET_PASSWORD); password != nullptr && *password != '\0')
    sheetPassword = password;
}

ServerSettings& serverSettings() {
  // Built with the defaults on the first call; callers share this one object.
  static ServerSettings settings;
  return settings;
}

}  // namespace game
