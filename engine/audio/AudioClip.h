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
  std::vector<float> samples;  // interleaved, channels per frame

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }

  // A clip made from samples, for generated sounds and tests.
  static std::shared_ptr<const AudioClip> fromSamples(std::string name, int channels, int sampleRate,
                                                      std::vector<float> samples);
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
