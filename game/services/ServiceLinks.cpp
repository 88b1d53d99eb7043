// The service links' settings, guarded so that any thread may read them.
#include "game/services/ServiceLinks.h"

#include <mutex>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/SecretMask.h"
#include "engine/io/UrlOpener.h"

namespace game {
namespace {
// Keeps the link opener, the addresses, the model name and the text lookup in globals behind one
// mutex, and returns strings as copies. open() and text() copy what they need under the lock and
// call it after the release, so the called code may use these functions again without a deadlock.
std::mutex gMutex;
engine::UrlOpener* gOpener = nullptr;
std::string gServer(ServiceLinks::DEFAULT_SERVER);
std::string gSupport(ServiceLinks::DEFAULT_SUPPORT_ADDRESS);
std::string gModel;
ServiceLinks::TextLookup gLookup;

std::string machineName() {
#if defined(__unix__) || defined(__APPLE__)
  utsname u{};
  if (uname(&u) == 0) return std::string(u.sysname) + " " + u.machine;
#endif
  return "desktop";
}
}  // namespace

void ServiceLinks::setOpener(engine::UrlOpener* pOpener) {
  std::lock_guard lock(gMutex);
  gOpener = pOpener;
}

bool ServiceLinks::open(std::string_view pUrl) {
  engine::UrlOpener* opener = nullptr;
  {
    std::lock_guard lock(gMutex);
    opener = gOpener;
  }
  if (opener == nullptr) {
    engine::logInfo("no link opener for " + engine::maskUrlSecrets(pUrl));
    return false;
  }
  // setOpener does not wait for a call in progress here, so an opener must outlive the calls
  // already using it.
  return opener->openUrl(pUrl);
}

std::string ServiceLinks::serverBase() {
  std::lock_guard lock(gMutex);
  return gServer;
}

// Strips every trailing slash, so a base ending in "//" is stored without either and a path
// starting with "/" can be appended.
void ServiceLinks::setServerBase(std::string pBase) {
  std::lock_guard lock(gMutex);
  while (!pBase.empty() && pBase.back() == '/') pBase.pop_back();
  gServer = std::move(pBase);
}

std::string ServiceLinks::supportAddress() {
  std::lock_guard lock(gMutex);
  return gSupport;
}

void ServiceLinks::setSupportAddress(std::string pAddress) {
  std::lock_guard lock(gMutex);
  gSupport = std::move(pAddress);
}

std::string ServiceLinks::deviceModel() {
  std::lock_guard lock(gMutex);
  // Worked out on the first request and then kept; setting an empty model makes the next request
  // ask the system again.
  if (gModel.empty()) gModel = machineName();
  return gModel;
}

void ServiceLinks::setDeviceModel(std::string pModel) {
  std::lock_guard lock(gMutex);
  gModel = std::move(pModel);
}

void ServiceLinks::setTextLookup(TextLookup pLookup) {
  std::lock_guard lock(gMutex);
  gLookup = std::move(pLookup);
}

std::string ServiceLinks::text(const std::string& pKey, const std::string& pParameter) {
  TextLookup lookup;
  {
    std::lock_guard lock(gMutex);
    lookup = gLookup;
  }
  return lookup ? lookup(pKey, pParameter) : pParameter;
}

}  // namespace game
