// The state of one web request as both clients (libcurl on the desktop, fetch in the browser)
// keep it between the request and its delivery by pump().
#pragma once

#include <string>

#include "engine/net/WebClient.h"

namespace engine::detail {

struct WebRequestState {
  std::string url;
  WebClient::Callback callback;
  // Set by the client's transfer side before the state is queued as finished, read by the main
  // thread after pump() took it from that queue (on the desktop the mutex hand-over orders them).
  bool error = false;
  std::string message;
  long code = 0;
  std::string body;
  // Main thread only.
  bool done = false;
};

}  // namespace engine::detail
