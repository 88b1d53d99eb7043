// The server address a test names, and the one before it put back.
#include "tests/support/ServerAddressSwap.h"

#include <cstdlib>

namespace gridora_test {

ServerAddressSwap::ServerAddressSwap() : saved_(game::serverSettings()) {
  if (const char* env = std::getenv(game::ServerSettings::ENV_SERVER_ADDRESS)) savedEnvironment_ = env;
  ::unsetenv(game::ServerSettings::ENV_SERVER_ADDRESS);
}

ServerAddressSwap::~ServerAddressSwap() {
  game::serverSettings() = saved_;
  if (savedEnvironment_) ::setenv(game::ServerSettings::ENV_SERVER_ADDRESS, savedEnvironment_->c_str(), 1);
}

void ServerAddressSwap::use(const std::string& pAddress, const std::string& pSheetPassword) {
  game::serverSettings().serverAddress = pAddress;
  if (!pSheetPassword.empty()) game::serverSettings().sheetPassword = pSheetPassword;
}

}  // namespace gridora_test
