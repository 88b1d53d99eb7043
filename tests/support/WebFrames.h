// Running frames until a condition holds while the web client works on its own threads. While a
// request is in flight the next frame waits for an answer, so the frames run (and the game time
// they carry) until a condition holds do not depend on how quickly the machine answers.
#pragma once

#include <functional>

namespace engine {
class WebClient;
}

namespace gridora_test {

// Generous: two minutes of game time at 60 frames a second.
inline constexpr int WEB_FRAME_LIMIT = 60 * 120;

// pFrame (one frame) until pDone holds after it; between frames, while pWeb has a request in
// flight, waits for one to answer (the client's own timeouts end every request). False after
// pMaxFrames frames, or when a request stayed unanswered for minutes.
bool framesUntil(const std::function<void()>& pFrame, engine::WebClient* pWeb, const std::function<bool()>& pDone,
                 int pMaxFrames = WEB_FRAME_LIMIT);
// Frames until no request has been in flight for a few frames in a row: an answer often starts
// the next request a frame later, so a single frame without one is not the end of the talk.
bool framesUntilQuiet(const std::function<void()>& pFrame, engine::WebClient& pWeb);

}  // namespace gridora_test
