// Running frames until a condition holds while the web client works on its own threads. While a
// request is in flight the next frame waits for an answer (up to a tenth of a second), so the
// game time a wait takes hardly depends on how quickly a loaded machine answers; the wait is
// bounded by frames, not by the wall clock.
#pragma once

#include <functional>

namespace engine {
class WebClient;
}

namespace gridora_test {

// Generous: two minutes of game time at 60 frames a second.
inline constexpr int WEB_FRAME_LIMIT = 60 * 120;

// pFrame (one frame) until pDone holds after it; between frames, while pWeb has a request in
// flight, waits a while for an answer. False after pMaxFrames frames.
bool framesUntil(const std::function<void()>& pFrame, engine::WebClient* pWeb, const std::function<bool()>& pDone,
                 int pMaxFrames = WEB_FRAME_LIMIT);
// Frames until no request has been in flight for a few frames in a row: an answer often starts
// the next request a frame later, so a single frame without one is not the end of the talk.
bool framesUntilQuiet(const std::function<void()>& pFrame, engine::WebClient& pWeb);

}  // namespace gridora_test
