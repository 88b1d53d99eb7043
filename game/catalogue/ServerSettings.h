// Where the makers' web server and the spreadsheet service are: the server address the fixed
// endpoint paths are appended to, the basic gallery path, the spreadsheet service's address and
// credentials, the page used as the connectivity check. Defaults point at the local
// gridora-server that scripts/run-game.sh starts; stored settings and the environment override.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class StoredSettings;
}

namespace game {

struct ServerSettings {
  static constexpr std::string_view DEFAULT_SERVER_ADDRESS = "http://127.0.0.1:8787";
  static constexpr std::string_view DEFAULT_BASIC_GALLERY_PATH = "/gridora/get_basic_gallery.php";
  static constexpr std::string_view DEFAULT_SPREADSHEET_PATH = "/gridora/spreadsheet";
  static constexpr std::string_view DEFAULT_SHEET_ID = "gridora";

  // Stored-setting keys.
  static constexpr std::string_view KEY_SERVER_ADDRESS = "ServerAddress";
  static constexpr std::string_view KEY_BASIC_GALLERY_PATH = "ServerBasicGalleryPath";
  static constexpr std::string_view KEY_SPREADSHEET_ADDRESS = "SpreadsheetAddress";
  static constexpr std::string_view KEY_SHEET_ID = "SpreadsheetId";
  static constexpr std::string_view KEY_SHEET_PASSWORD = "SpreadsheetPassword";
  static constexpr std::string_view KEY_CONNECTIVITY_URL = "ConnectivityCheckUrl";
  // Environment variables, read after the stored settings: the server address (the run script
  // may move the server to another port) and the spreadsheet password the server also reads.
  static constexpr const char* ENV_SERVER_ADDRESS = "GRIDORA_SERVER_URL";
  static constexpr const char* ENV_SHEET_PASSWORD = "GRIDORA_SHEET_PASSWORD";

  static constexpr std::size_t MAX_ADDRESS_BYTES = 1024;

  std::string serverAddress{DEFAULT_SERVER_ADDRESS};
  std::string basicGalleryPath{DEFAULT_BASIC_GALLERY_PATH};
  // Empty: the server address followed by DEFAULT_SPREADSHEET_PATH.
  std::string spreadsheetAddress;
  std::string sheetId{DEFAULT_SHEET_ID};
  std::string sheetPassword;
  // Empty: the server's week-and-year endpoint, which answers whenever the server is reachable.
  std::string connectivityCheckUrl;

  // The server address (without a trailing slash) followed by the path.
  std::string url(std::string_view pPath) const;
  std::string spreadsheetUrl() const;
  std::string connectivityUrl() const;

  // Takes every key present in the stored settings, then the environment variables. A value
  // that is not an http or https address (or a path that does not start with "/") is logged
  // and ignored.
  void readFrom(const engine::StoredSettings* pSettings);
  void readEnvironment();

  // An absolute http or https address without spaces or control characters.
  static bool isAddress(std::string_view pText);
};

// The settings of this run.
ServerSettings& serverSettings();

}  // namespace game
