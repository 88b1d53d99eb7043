// Audio sources over one mixer. A source plays a clip with volume, pitch (by resampling)
// and looping; the mixer sums every playing source into interleaved float stereo for the
// backend. Sources are changed on the main thread while the backend's thread mixes, so
// both sides go through the mixer's lock.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer;

class AudioSource {
 public:
  void setClip(std::shared_ptr<const AudioClip> clip);  // stops playback
  std::shared_ptr<const AudioClip> clip() const;
  void setVolume(float volume);  // clamped to [0, 1]
  float volume() const;
  void setPitch(float pitch);    // playback speed, clamped to [0.01, 8]
  float pitch() const;
  void setLoop(bool loop);
  bool loop() const;

  // Starts from the beginning, or resumes when paused.
  void play();
  void pause();
  // Resumes only a paused source.
  void unPause();
  void stop();
  bool isPlaying() const;
  bool isPaused() const;
  // Position in the clip, seconds.
  double time() const;
  void setTime(double seconds);

 private:
  friend class AudioMixer;
  explicit AudioSource(std::shared_ptr<std::mutex> lock) : lock_(std::move(lock)) {}
  // Adds this source into `out` (interleaved stereo); the mixer holds the lock.
  void mixInto(float* out, std::size_t frames, int outputRate, float gain);

  std::shared_ptr<std::mutex> lock_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0.0;  // in clip frames
};

class AudioMixer {
 public:
  static constexpr int DEFAULT_RATE = 48000;
  explicit AudioMixer(int outputRate = DEFAULT_RATE);

  // The mixer keeps a weak reference: a source plays as long as its owner keeps it.
  std::shared_ptr<AudioSource> createSource();

  // Fills `frames` frames of interleaved stereo (2 × frames floats), clamped to [-1, 1].
  // Called from the backend's thread.
  void mix(float* out, std::size_t frames);

  void setMasterVolume(float volume);
  float masterVolume() const;
  // While paused the output is silence and no source advances (the game's sound switch off).
  void setPaused(bool paused);
  bool paused() const;
  int outputRate() const { return rate_; }
  std::size_t playingSources() const;

 private:
  int rate_;
  std::shared_ptr<std::mutex> lock_ = std::make_shared<std::mutex>();
  std::vector<std::weak_ptr<AudioSource>> sources_;
  float master_ = 1.0f;
  bool paused_ = false;
};

// What a platform offers to play the mixer's output.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts pulling from the mixer; false (with a log line) when no device is available.
  virtual bool open(AudioMixer& mixer) = 0;
  virtual void close() = 0;
};

}  // namespace engine
