// The silent backend's pull: the mixer's output, or silence when not open.
#include "platform/headless/audio/HeadlessAudio.h"

namespace platform {

std::vector<float> HeadlessAudio::pull(std::size_t frames) {
  std::vector<float> out(2 * frames, 0.0f);
  if (mixer_ != nullptr) mixer_->mix(out.data(), frames);
  return out;
}

}  // namespace platform
