// Sound decoding fuzz entry: a decoded clip keeps to the limits every clip promises.
#include "tests/fuzz/AudioFuzzTarget.h"

#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace gridora_fuzz {

// Decodes the bytes as a sound and aborts the process when an accepted clip breaks a limit; bytes
// the decoder refuses count as a pass.
int fuzzAudioClip(const std::uint8_t* pData, std::size_t pSize) {
  // The static initialiser runs on the first call only, however often a fuzzer calls this in one
  // process.
  static const bool quiet = [] {
    engine::setLogEcho(false);
    return true;
  }();
  (void)quiet;
  auto clip = engine::decodeAudio(std::span<const std::uint8_t>(pData, pSize), "fuzz");
  if (!clip) return 0;
  auto require = [](bool pCondition, const char* pWhat) {
    if (pCondition) return;
    std::fprintf(stderr, "promise broken: %s\n", pWhat);
    std::abort();
  };
  require(clip->channels == 1 || clip->channels == 2, "channel count");
  require(clip->sampleRate >= engine::AudioLimits::MIN_RATE && clip->sampleRate <= engine::AudioLimits::MAX_RATE,
          "sample rate");
  require(clip->frames() <= engine::AudioLimits::MAX_FRAMES, "clip length");
  // The channel check above comes first because a count of 0 would make this a division by zero.
  require(clip->samples.size() % static_cast<std::size_t>(clip->channels) == 0, "whole frames");
  // NaN fails both comparisons, so it is caught here too.
  for (float v : clip->samples) require(v >= -1.0f && v <= 1.0f, "sample in range");
  return 0;
}

}  // namespace gridora_fuzz
