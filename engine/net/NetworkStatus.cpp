// Network reachability from the interfaces the system lists.
#include "engine/net/NetworkStatus.h"

#if defined(__linux__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace engine {

bool networkReachable() {
#if defined(__linux__) || defined(__APPLE__)
  ifaddrs* list = nullptr;
  // Without the list the question cannot be answered; the advert network will tell.
  if (getifaddrs(&list) != 0) return true;
  bool found = false;
  for (const ifaddrs* i = list; i != nullptr && !found; i = i->ifa_next) {
    if (i->ifa_addr == nullptr) continue;
    const int family = i->ifa_addr->sa_family;
    const bool up = (i->ifa_flags & IFF_UP) != 0 && (i->ifa_flags & IFF_RUNNING) != 0;
    found = up && (i->ifa_flags & IFF_LOOPBACK) == 0 && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return found;
#else
  return true;
#endif
}

}  // namespace engine
