// The one mixer the game's music and effects play through. It is an engine-owned system so that
// it outlives scene loads; the app opens an audio backend on it, tests pull its samples.
#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/System.h"

namespace game {

class AudioOutput final : public engine::EngineSystem {
 public:
  engine::AudioMixer& mixer() { return mixer_; }

 private:
  engine::AudioMixer mixer_;
};

}  // namespace game
