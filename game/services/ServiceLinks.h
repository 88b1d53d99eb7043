// Where the account, support and sharing services send the player outside the game: the link
// opener (system browser and mail client), the makers' web server, the support address and the
// device's model name. Set once by the scene; defaults keep headless runs and tests quiet.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class UrlOpener;
}

namespace game {

struct ServiceLinks {
  static constexpr std::string_view DEFAULT_SERVER = "https://gridora.example.org";
  static constexpr std::string_view DEFAULT_SUPPORT_ADDRESS = "support@gridora.example.org";

  // Null: links are logged and dropped.
  static void setOpener(engine::UrlOpener* pOpener);
  // False when no opener is set or the opener refuses the link.
  static bool open(std::string_view pUrl);

  static std::string serverBase();
  static void setServerBase(std::string pBase);
  static std::string supportAddress();
  static void setSupportAddress(std::string pAddress);
  // The machine's description ("Linux x86_64"); replaceable by the platform.
  static std::string deviceModel();
  static void setDeviceModel(std::string pModel);

  // The text of a key with its '@' replaced by a parameter, from the game's text database once
  // the scene connects it; until then the parameter alone.
  using TextLookup = std::function<std::string(const std::string& pKey, const std::string& pParameter)>;
  static void setTextLookup(TextLookup pLookup);
  static std::string text(const std::string& pKey, const std::string& pParameter);
};

}  // namespace game
