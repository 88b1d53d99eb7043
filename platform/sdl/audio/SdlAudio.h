// SDL audio backend: opens the default output device as float stereo at the mixer's rate
// and lets SDL's audio thread pull the mixer.
#pragma once

#include <cstdint>

#include "engine/audio/AudioMixer.h"

namespace platform {

class SdlAudio final : public engine::AudioBackend {
 public:
  ~SdlAudio() override { close(); }
  bool open(engine::AudioMixer& mixer) override;
  void close() override;

 private:
  std::uint32_t device_ = 0;
  bool initialisedHere_ = false;
};

}  // namespace platform
