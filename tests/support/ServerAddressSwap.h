// Points the game at a test's server for the object's life: the live server settings and the
// server address of the environment are put back as they were afterwards.
#pragma once

#include <optional>
#include <string>

#include "game/catalogue/ServerSettings.h"

namespace gridora_test {

class ServerAddressSwap {
 public:
  // Keeps the live settings and clears the environment's address, so that only the address a
  // test names (live or stored on the device) counts.
  ServerAddressSwap();
  ~ServerAddressSwap();
  ServerAddressSwap(const ServerAddressSwap&) = delete;
  ServerAddressSwap& operator=(const ServerAddressSwap&) = delete;

  // Sets the live address (and the spreadsheet password when given).
  void use(const std::string& pAddress, const std::string& pSheetPassword = {});

 private:
  game::ServerSettings saved_;
  std::optional<std::string> savedEnvironment_;
};

}  // namespace gridora_test
