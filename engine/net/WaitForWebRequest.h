// Lets a routine wait for a web request: `co_await WaitForWebRequest(request);` resumes on
// the first frame after the result was delivered.
#pragma once

#include "engine/core/Routine.h"
#include "engine/net/WebClient.h"

namespace engine {

struct WaitForWebRequest : WaitUntil {
  explicit WaitForWebRequest(WebRequest request) : WaitUntil([request] { return request.done(); }) {}
};

}  // namespace engine
