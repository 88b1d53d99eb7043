// Silent audio backend: nothing reaches a device; tests pull the mixed samples themselves.
#pragma once

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace platform {

class HeadlessAudio final : public engine::AudioBackend {
 public:
  bool open(engine::AudioMixer& mixer) override {
    mixer_ = &mixer;
    return true;
  }
  void close() override { mixer_ = nullptr; }
  // Mixes `frames` frames of interleaved stereo, as a device callback would ask for them.
  std::vector<float> pull(std::size_t frames);

 private:
  engine::AudioMixer* mixer_ = nullptr;
};

}  // namespace platform
