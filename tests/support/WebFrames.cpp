// Frames that wait for the web client's answers.
#include "tests/support/WebFrames.h"

#include <chrono>

#include "engine/net/WebClient.h"

namespace gridora_test {

namespace {
// How long a frame waits for an answer while a request is in flight: long enough for a loaded
// machine's loopback server, short enough that the game's own waiting times still run out
// against a server that does not answer.
constexpr std::chrono::milliseconds ANSWER_WAIT{100};
// Frames in a row without a request in flight that count as the web being done.
constexpr int QUIET_FRAMES = 10;
}  // namespace

bool framesUntil(const std::function<void()>& pFrame, engine::WebClient* pWeb, const std::function<bool()>& pDone,
                 int pMaxFrames) {
  for (int frame = 0; frame < pMaxFrames; ++frame) {
    pFrame();
    if (pDone()) return true;
    if (pWeb != nullptr && pWeb->pending() > 0) pWeb->waitForResult(ANSWER_WAIT);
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
