// Frames that wait for the web client's answers.
#include "tests/support/WebFrames.h"

#include <chrono>

#include "engine/net/WebClient.h"

namespace gridora_test {

namespace {
// Only a hung client gets here: every request ends by the client's own timeouts well before.
constexpr std::chrono::minutes UNANSWERED_LIMIT{3};
// Frames in a row without a request in flight that count as the web being done.
constexpr int QUIET_FRAMES = 10;
}  // namespace

bool framesUntil(const std::function<void()>& pFrame, engine::WebClient* pWeb, const std::function<bool()>& pDone,
                 int pMaxFrames) {
  for (int frame = 0; frame < pMaxFrames; ++frame) {
    pFrame();
    if (pDone()) return true;
    if (pWeb == nullptr) continue;
    const auto givenUp = std::chrono::steady_clock::now() + UNANSWERED_LIMIT;
    while (pWeb->pending() > 0 && !pWeb->waitForResult(std::chrono::milliseconds(50)))
      if (std::chrono::steady_clock::now() > givenUp) return false;
  }
  return false;
}

bool framesUntilQuiet(const std::function<void()>& pFrame, engine::WebClient& pWeb) {
  int quiet = 0;
  return framesUntil(pFrame, &pWeb, [&] {
    quiet = pWeb.pending() == 0 ? quiet + 1 : 0;
    return quiet >= QUIET_FRAMES;
  });
}

}  // namespace gridora_test
