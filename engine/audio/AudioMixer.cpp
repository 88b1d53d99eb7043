// Linear-interpolating resampler per source, summed and clamped.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Resamples the playing sources to the output rate and adds them into one stereo buffer. The mixer
// and its sources share a single mutex: control calls take it to change a source, and mix() holds
// it while it runs through them. Each source keeps a fractional position in clip frames, which
// mixing advances by a step made of pitch and the two sample rates. The sum is clamped only after
// the last source has been added.
void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // A deferred clip is decoded here, on the caller's thread, never on the mixing thread.
  if (clip) clip->decoded();
  std::lock_guard lock(*lock_);
  clip_ = std::move(clip);
  playing_ = false;
  paused_ = false;
  position_ = 0.0;
}

std::shared_ptr<const AudioClip> AudioSource::clip() const {
  std::lock_guard lock(*lock_);
  return clip_;
}

void AudioSource::setVolume(float volume) {
  std::lock_guard lock(*lock_);
  // std::clamp would let NaN through, and it would then reach the output; such a volume becomes
  // silence.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioSource::volume() const {
  std::lock_guard lock(*lock_);
  return volume_;
}

void AudioSource::setPitch(float pitch) {
  std::lock_guard lock(*lock_);
  // The lower bound keeps the step above zero, so a playing source always moves forward.
  pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 8.0f) : 1.0f;
}

float AudioSource::pitch() const {
  std::lock_guard lock(*lock_);
  return pitch_;
}

void AudioSource::setLoop(bool loop) {
  std::lock_guard lock(*lock_);
  loop_ = loop;
}

bool AudioSource::loop() const {
  std::lock_guard lock(*lock_);
  return loop_;
}

void AudioSource::play() {
  std::lock_guard lock(*lock_);
  if (!clip_ || clip_->frames() == 0) return;
  // Only a paused source keeps its place; calling this on one that is already playing restarts it.
  if (!paused_) position_ = 0.0;
  paused_ = false;
  playing_ = true;
}

void AudioSource::pause() {
  std::lock_guard lock(*lock_);
  if (!playing_) return;
  // playing_ and paused_ are never both true; a stopped source has both false.
  playing_ = false;
  paused_ = true;
}

void AudioSource::unPause() {
  std::lock_guard lock(*lock_);
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
}

void AudioSource::stop() {
  std::lock_guard lock(*lock_);
  playing_ = false;
  paused_ = false;
  position_ = 0.0;
}

bool AudioSource::isPlaying() const {
  std::lock_guard lock(*lock_);
  return playing_;
}

bool AudioSource::isPaused() const {
  std::lock_guard lock(*lock_);
  return paused_;
}

double AudioSource::time() const {
  std::lock_guard lock(*lock_);
  // The rate comes from the decoded clip, because a deferred one carries only the default.
  return clip_ ? position_ / clip_->decoded().sampleRate : 0.0;
}

void AudioSource::setTime(double seconds) {
  std::lock_guard lock(*lock_);
  if (!clip_ || !std::isfinite(seconds)) return;
  // The end itself is allowed: the next mix then stops the source, or wraps it when looping. A
  // stopped source loses this position at play(), a paused one keeps it.
  position_ = std::clamp(seconds * clip_->decoded().sampleRate, 0.0, static_cast<double>(clip_->frames()));
}

void AudioSource::mixInto(float* out, std::size_t frames, int outputRate, float gain) {
  if (!playing_ || !clip_) return;
  const AudioClip& c = clip_->decoded();
  const std::size_t length = c.frames();
  if (length == 0) {
    playing_ = false;
    return;
  }
  // Clip frames per output frame: a 44,100 Hz clip at pitch 1 into 48,000 Hz moves 0.91875 each
  // time.
  const double step = static_cast<double>(pitch_) * c.sampleRate / outputRate;
  const float g = gain * volume_;
  const bool stereo = c.channels == 2;
  for (std::size_t f = 0; f < frames; ++f) {
    if (position_ >= static_cast<double>(length)) {
      if (!loop_) {
        playing_ = false;
        position_ = 0.0;
        return;
      }
      // Keeps the overshoot so the loop stays in time: with 100 frames, 100.5 becomes 0.5.
      position_ = std::fmod(position_, static_cast<double>(length));
    }
    auto i = static_cast<std::size_t>(position_);
    auto frac = static_cast<float>(position_ - static_cast<double>(i));
    // The last frame blends into the first when looping and otherwise into itself, so nothing past
    // the end is read.
    std::size_t next = i + 1 < length ? i + 1 : (loop_ ? 0 : i);
    float l, r;
    if (stereo) {
      // Position 10.25 gives three quarters of frame 10 and one quarter of frame 11.
      l = c.samples[2 * i] + (c.samples[2 * next] - c.samples[2 * i]) * frac;
      r = c.samples[2 * i + 1] + (c.samples[2 * next + 1] - c.samples[2 * i + 1]) * frac;
    } else {
      l = r = c.samples[i] + (c.samples[next] - c.samples[i]) * frac;
    }
    out[2 * f] += l * g;
    out[2 * f + 1] += r * g;
    position_ += step;
  }
}

AudioMixer::AudioMixer(int outputRate) : rate_(std::clamp(outputRate, AudioLimits::MIN_RATE, AudioLimits::MAX_RATE)) {}

std::shared_ptr<AudioSource> AudioMixer::createSource() {
  // The source shares ownership of the mutex, so its methods still work after the mixer is gone.
  std::shared_ptr<AudioSource> source(new AudioSource(lock_));
  std::lock_guard lock(*lock_);
  sources_.push_back(source);
  return source;
}

void AudioMixer::mix(float* out, std::size_t frames) {
  // Filled before the pause check, so a paused mixer hands out silence and not stale data.
  std::fill(out, out + 2 * frames, 0.0f);
  std::vector<std::shared_ptr<AudioSource>> live;
  {
    std::lock_guard lock(*lock_);
    if (paused_) return;
    live.reserve(sources_.size());
    // One pass drops the sources whose owners are gone and takes a strong reference to the others,
    // so none can vanish while it is mixed.
    std::erase_if(sources_, [&](const std::weak_ptr<AudioSource>& w) {
      auto s = w.lock();
      if (!s) return true;
      live.push_back(std::move(s));
      return false;
    });
    for (auto& s : live) s->mixInto(out, frames, rate_, master_);
  }
  // A source whose owner let go meanwhile is released here, outside the lock.
  live.clear();
  // Two sources at 0.8 and 0.7 add up to 1.5, which is cut to 1.
  for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::setPaused(bool paused) {
  std::lock_guard lock(*lock_);
  paused_ = paused;
}

bool AudioMixer::paused() const {
  std::lock_guard lock(*lock_);
  return paused_;
}

void AudioMixer::setMasterVolume(float volume) {
  std::lock_guard lock(*lock_);
  master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::masterVolume() const {
  std::lock_guard lock(*lock_);
  return master_;
}

// A paused mixer does not change this count, since its sources keep their playing state.
std::size_t AudioMixer::playingSources() const {
  std::lock_guard lock(*lock_);
  std::size_t n = 0;
  for (const auto& w : sources_) {
    if (auto s = w.lock(); s && s->playing_) ++n;
  }
  return n;
}

}  // namespace engine
