// Decoded sound: interleaved float samples at the clip's own rate, one or two channels.
// Clips come from WAV (parsed here, every length checked) or Ogg Vorbis (libvorbisfile).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int channels = 1;
  int sampleRate = 44100;
  std::vector<float> samples;  // interleaved, channels per frame (empty in a deferred clip)

  // Of the decoded clip: a deferred one is decoded by asking.
  std::size_t frames() const;
  double seconds() const;

  // A clip made from samples, for generated sounds and tests.
  static std::shared_ptr<const AudioClip> fromSamples(std::string name, int channels, int sampleRate,
                                                      std::vector<float> samples);
  // A clip kept as its file's bytes (WAV or Ogg Vorbis, told by the first bytes; null with a
  // log line for anything else) and decoded once, when first played or measured. A file that
  // turns out damaged then plays as silence (logged).
  static std::shared_ptr<const AudioClip> deferred(std::vector<std::uint8_t> bytes, std::string name);
  // The clip to read samples from: this one, or what a deferred one decodes to (decoding it
  // now on the calling thread the first time).
  const AudioClip& decoded() const;
  // False for a deferred clip not decoded yet.
  bool isDecoded() const;

 private:
  struct Deferred;
  std::shared_ptr<Deferred> deferred_;
};

// The limits a decoded clip must stay within (outside input is untrusted).
struct AudioLimits {
  static constexpr std::size_t MAX_FILE_BYTES = 64u << 20;
  static constexpr std::size_t MAX_FRAMES = 48000u * 60u * 10u;  // ten minutes at 48 kHz
  static constexpr int MIN_RATE = 4000;
  static constexpr int MAX_RATE = 192000;
};

// Null with a log line when the data is not a supported, intact WAV file.
std::shared_ptr<const AudioClip> decodeWav(std::span<const std::uint8_t> data, std::string name);
// Null with a log line when the data is not an intact Ogg Vorbis file.
std::shared_ptr<const AudioClip> decodeOgg(std::span<const std::uint8_t> data, std::string name);
// Picks the decoder by the file's first bytes.
std::shared_ptr<const AudioClip> decodeAudio(std::span<const std::uint8_t> data, std::string name);

}  // namespace engine
