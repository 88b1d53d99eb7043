// Mixing on the silent backend: the pulled samples show volume, pitch, looping, pausing
// and clamping of the sources that play.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "platform/headless/audio/HeadlessAudio.h"

using engine::AudioClip;
using engine::AudioMixer;

namespace {

// The mixer and most clips share this rate, so at pitch 1 one output frame takes exactly one clip
// frame and expected values can be read straight from the clip.
constexpr int RATE = 48000;

std::shared_ptr<const AudioClip> constant(float value, std::size_t frames) {
  return AudioClip::fromSamples("dc", 1, RATE, std::vector<float>(frames, value));
}

// Stereo clip: left rises 0, 0.001, 0.002 ...; right is the negated left.
std::shared_ptr<const AudioClip> ramp(std::size_t frames, int rate = RATE) {
  // A sample's value tells which frame it came from: 0.010 on the left is frame 10. The longest
  // ramp used, 1000 frames, ends at 0.999 and so stays below the clamp.
  std::vector<float> s;
  for (std::size_t i = 0; i < frames; ++i) {
    s.push_back(0.001f * static_cast<float>(i));
    s.push_back(-0.001f * static_cast<float>(i));
  }
  return AudioClip::fromSamples("ramp", 2, rate, std::move(s));
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(backend.open(mixer)); }
  // Declared before the backend so that it is destroyed after it; the backend is opened on this
  // mixer.
  AudioMixer mixer{RATE};
  platform::HeadlessAudio backend;
};

TEST_F(MixerTest, TwoSourcesSumWithVolumeAndPitch) {
  auto a = mixer.createSource();
  a->setClip(constant(0.5f, 1000));
  a->setVolume(0.5f);
  auto b = mixer.createSource();
  b->setClip(ramp(1000));
  b->setPitch(0.5f);  // half speed: every other output frame falls between two clip frames
  b->setVolume(0.8f);
  a->play();
  b->play();
  std::vector<float> out = backend.pull(200);
  // Output is interleaved stereo, and the mono clip reaches both sides in full. At f = 3 the ramp
  // stands at clip frame 1.5, halfway between 0.001 and 0.002, so the left is 0.25 + 0.8 * 0.0015
  // = 0.2512 and the right 0.2488.
  for (std::size_t f = 0; f < 200; ++f) {
    float rampValue = 0.001f * 0.5f * static_cast<float>(f);
    EXPECT_NEAR(out[2 * f], 0.25f + 0.8f * rampValue, 1e-5f) << f;
    EXPECT_NEAR(out[2 * f + 1], 0.25f - 0.8f * rampValue, 1e-5f) << f;
  }
  // 200 output frames at half speed use up 100 clip frames; time() counts in the clip, not in the
  // output.
  EXPECT_NEAR(b->time(), 100.0 / RATE, 1e-9);
}

TEST_F(MixerTest, PitchAboveOneAndClipRatesAreResampled) {
  auto s = mixer.createSource();
  s->setClip(ramp(1000, RATE / 2));  // a 24 kHz clip plays at its own speed...
  s->setPitch(2.0f);                 // ...twice as fast: two clip frames per output frame
  s->play();
  std::vector<float> out = backend.pull(100);
  // The two factors cancel: 24000 / 48000 * 2 is a step of one clip frame per output frame, so
  // output frame f carries the ramp's value f.
  for (std::size_t f = 0; f < 100; ++f) EXPECT_NEAR(out[2 * f], 0.001f * static_cast<float>(f), 1e-5f) << f;
}

TEST_F(MixerTest, ANonLoopingSourceStopsAtItsEndAndALoopingOneWraps) {
  auto once = mixer.createSource();
  once->setClip(constant(0.25f, 10));
  once->play();
  auto looped = mixer.createSource();
  looped->setClip(ramp(10));
  looped->setLoop(true);
  looped->play();
  std::vector<float> out = backend.pull(25);
  for (std::size_t f = 0; f < 25; ++f) {
    // Frame 4 holds both sources, 0.25 + 0.004. By frame 12 the first has ended and the ramp is in
    // its second round at clip frame 2, which leaves 0.002.
    float expected = (f < 10 ? 0.25f : 0.0f) + 0.001f * static_cast<float>(f % 10);
    EXPECT_NEAR(out[2 * f], expected, 1e-6f) << f;
  }
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_EQ(mixer.playingSources(), 1u);
}

TEST_F(MixerTest, PauseKeepsThePlaceStopRewinds) {
  auto s = mixer.createSource();
  s->setClip(ramp(100));
  s->play();
  backend.pull(10);
  s->pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(backend.pull(5)[0], 0.0f, 1e-7f);
  s->play();  // a paused source resumes where it was
  // The first pull used clip frames 0 to 9, and the one made while paused used none, so frame 10
  // comes next.
  EXPECT_NEAR(backend.pull(1)[0], 0.010f, 1e-6f);
  s->stop();
  s->unPause();  // nothing to resume after a stop
  EXPECT_FALSE(s->isPlaying());
  s->play();
  EXPECT_NEAR(backend.pull(1)[0], 0.0f, 1e-7f);
  // The ramp begins at zero, which looks the same as silence, so only this second frame proves
  // that the source is playing again from its start.
  EXPECT_NEAR(backend.pull(1)[0], 0.001f, 1e-6f);
}

TEST_F(MixerTest, LoudSumsAreClampedAndMasterVolumeScales) {
  auto a = mixer.createSource(), b = mixer.createSource();
  a->setClip(constant(0.9f, 100));
  b->setClip(constant(0.9f, 100));
  a->play();
  b->play();
  EXPECT_FLOAT_EQ(backend.pull(1)[0], 1.0f);
  mixer.setMasterVolume(0.5f);
  // The master volume applies before the clamp: 1.8 * 0.5 = 0.9. Clamping first would give 0.5.
  EXPECT_NEAR(backend.pull(1)[0], 0.9f, 1e-6f);
}

TEST_F(MixerTest, ADroppedSourceFallsSilentAndValuesStayInRange) {
  auto s = mixer.createSource();
  s->setClip(constant(0.5f, 100));
  s->setVolume(7.0f);
  EXPECT_FLOAT_EQ(s->volume(), 1.0f);
  s->setPitch(-1.0f);
  EXPECT_GT(s->pitch(), 0.0f);
  s->setPitch(1.0f);
  s->play();
  EXPECT_NEAR(backend.pull(1)[0], 0.5f, 1e-6f);
  // This was the test's only handle to the source; the mixer must not keep it playing on its own
  // account.
  s.reset();
  EXPECT_FLOAT_EQ(backend.pull(1)[0], 0.0f);
  EXPECT_EQ(mixer.playingSources(), 0u);
}

TEST_F(MixerTest, ADeferredClipIsDecodedWhenGivenToASourceAndPlaysLikeADecodedOne) {
  // One second of 8-bit mono at +0.5.
  std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                 1, 0, 1, 0, 0x80, 0xBB, 0, 0, 0x80, 0xBB, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a',
                                 0x80, 0xBB, 0, 0};
  // 48000 samples match the data size in the header, whose bytes 0x80, 0xBB are 0xBB80 = 48000.
  // The RIFF size was left at zero, and the clip must still decode.
  b.insert(b.end(), RATE, 192);
  auto clip = AudioClip::deferred(std::move(b), "half.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->isDecoded());
  auto source = mixer.createSource();
  // Decoding happens here rather than in the first pull, so mixing does not have to wait for it.
  source->setClip(clip);
  EXPECT_TRUE(clip->isDecoded());
  EXPECT_EQ(source->clip(), clip);
  source->play();
  source->setTime(0.5);
  EXPECT_NEAR(source->time(), 0.5, 1e-9);
  std::vector<float> out = backend.pull(10);
  for (float v : out) EXPECT_NEAR(v, 0.5f, 0.01f);
}

TEST(HeadlessAudio, AClosedBackendIsSilent) {
  platform::HeadlessAudio backend;
  auto out = backend.pull(8);
  // Eight stereo frames are sixteen values, even with no mixer opened.
  ASSERT_EQ(out.size(), 16u);
  for (float v : out) EXPECT_EQ(v, 0.0f);
}

}  // namespace
