// Decoding clips: WAV in every supported sample format, Ogg Vorbis, and damaged or
// unsupported files refused with a log line instead of being misread.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using engine::decodeAudio;
using engine::decodeWav;

namespace {

// Appends the low byte first, the byte order of RIFF fields whatever the host's own order is:
// 0x1234 becomes 0x34, 0x12.
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Builds the smallest usual WAV file: a 44-byte header followed by pcm. Nothing checks the
// arguments against each other or against what the decoder accepts, so the refusal tests can
// describe formats that must fail.
std::vector<std::uint8_t> wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& pcm) {
  std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 8 + 16 for the format chunk, 8
  // for the data header, then the samples. Four bytes of pcm give 40 in a file of 48.
  put32(b, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + pcm.size()));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, static_cast<std::uint16_t>(format));
  put16(b, static_cast<std::uint16_t>(channels));
  put32(b, static_cast<std::uint32_t>(rate));
  // Multiplying before dividing by 8 keeps odd widths meaningful: 22050 Hz mono at 12 bits gives
  // 33075 bytes per second, where 12 / 8 taken first would round down to 1.
  put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(b, static_cast<std::uint16_t>(channels * bits / 8));
  put16(b, static_cast<std::uint16_t>(bits));
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, static_cast<std::uint32_t>(pcm.size()));
  b.insert(b.end(), pcm.begin(), pcm.end());
  return b;
}

TEST(WavDecode, EverySampleFormatGivesTheSameHalfScaleValues) {
  struct Case {
    const char* what;
    int format, bits;
    std::vector<std::uint8_t> pcm;  // +0.5 then -0.5
  };
  std::vector<std::uint8_t> f32;
  for (float v : {0.5f, -0.5f}) {
    std::uint32_t bitsValue;
    // Copying the bits avoids reading a float through an integer pointer, which the language does
    // not allow; put32 then fixes the byte order.
    std::memcpy(&bitsValue, &v, 4);
    put32(f32, bitsValue);
  }
  // Format 1 is integer PCM and 3 is IEEE float. 8-bit samples are unsigned around 128, so 192
  // gives (192 - 128) / 128 = 0.5 and 64 gives -0.5. Wider ones are signed: 0x4000 is 16384 /
  // 32768 = 0.5 and 0xC000 is -0.5.
  const Case cases[] = {
      {"8-bit", 1, 8, {192, 64}},
      {"16-bit", 1, 16, {0x00, 0x40, 0x00, 0xC0}},
      {"24-bit", 1, 24, {0, 0, 0x40, 0, 0, 0xC0}},
      {"32-bit", 1, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xC0}},
      {"float", 3, 32, f32},
  };
  for (const auto& c : cases) {
    auto clip = decodeWav(wav(c.format, 1, 22050, c.bits, c.pcm), c.what);
    ASSERT_NE(clip, nullptr) << c.what;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 22050);
    ASSERT_EQ(clip->frames(), 2u) << c.what;
    EXPECT_NEAR(clip->samples[0], 0.5f, 1e-6f) << c.what;
    EXPECT_NEAR(clip->samples[1], -0.5f, 1e-6f) << c.what;
  }
}

TEST(WavDecode, StereoKeepsChannelsInterleaved) {
  // The four bytes are one stereo frame, not two mono ones: left 0x4000, right 0xC000. Hence one
  // frame but two entries in samples.
  auto clip = decodeWav(wav(1, 2, 44100, 16, {0x00, 0x40, 0x00, 0xC0}), "stereo");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels, 2);
  ASSERT_EQ(clip->frames(), 1u);
  EXPECT_NEAR(clip->samples[0], 0.5f, 1e-6f);
  EXPECT_NEAR(clip->samples[1], -0.5f, 1e-6f);
}

TEST(WavDecode, UnsupportedOrDamagedFilesAreRefused) {
  std::vector<std::uint8_t> pcm = {0, 0x40, 0, 0xC0};
  auto longChunk = wav(1, 1, 22050, 16, pcm);
  // Byte 16 is the low byte of the format chunk's size, after the 12-byte RIFF header and the "fmt
  // " tag. The size goes from 16 to 255, while only 28 bytes follow it.
  longChunk[16] = 0xFF;  // the format chunk claims more bytes than the file has
  // Each case built by wav() breaks one thing only. The three-channel one, for example, carries
  // six bytes, exactly one whole 16-bit frame, so the channel count is all there is to refuse.
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"three channels", wav(1, 3, 22050, 16, {0, 0, 0, 0, 0, 0})},
      {"rate zero", wav(1, 1, 0, 16, pcm)},
      {"12-bit", wav(1, 1, 22050, 12, pcm)},
      {"a-law", wav(6, 1, 22050, 8, pcm)},
      {"format chunk longer than the file", longChunk},
  };
  for (const auto& [what, bytes] : cases) {
    engine::LogCapture log;
    EXPECT_EQ(decodeWav(bytes, what), nullptr) << what;
    EXPECT_TRUE(log.contains(std::string("sound not loaded: ") + what)) << what;
  }
}

TEST(WavDecode, TruncationAtEveryByteNeverReadsPastTheEnd) {
  engine::setLogEcho(false);
  auto full = wav(1, 2, 22050, 16, std::vector<std::uint8_t>(400, 0x11));
  for (std::size_t n = 0; n < full.size(); ++n) {
    // A fresh vector holds just the n bytes, so a read beyond them leaves the buffer, where a
    // memory checker can see it, instead of quietly landing in the rest of full.
    std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    auto clip = decodeWav(cut, "cut");
    // A cut file may be refused or may give the samples that are left. Each 16-bit sample needs
    // two bytes of input, so more than n / 2 samples would mean that some came from outside the
    // file.
    if (clip) {
      EXPECT_LE(clip->samples.size() * 2, n) << n;
    }
  }
  engine::setLogEcho(true);
}

TEST(OggDecode, AToneDecodesAndGarbageIsRefused) {
  std::ifstream in(std::string(GRIDORA_SOURCE_DIR) + "/tests/engine/audio/data/tone440.ogg", std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened gives an empty vector, so this stops the test with a clear cause
  // before the decoder is involved.
  ASSERT_FALSE(bytes.empty());
  // The name has no extension, so the format has to be recognised from the bytes.
  auto clip = decodeAudio(bytes, "tone");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_NEAR(clip->seconds(), 0.25, 0.01);
  float peak = 0.0f;
  for (float v : clip->samples) peak = std::max(peak, std::abs(v));
  // Vorbis is lossy, so the peak gets a much wider tolerance than the WAV samples do.
  EXPECT_NEAR(peak, 0.5f, 0.05f);

  engine::LogCapture log;
  // The first page of a Vorbis stream takes 58 bytes: 27 of header, one segment length and the
  // 30-byte identification packet. Sixty bytes therefore start like a real file but lack the other
  // headers needed for decoding.
  std::vector<std::uint8_t> damaged(bytes.begin(), bytes.begin() + 60);
  EXPECT_EQ(decodeAudio(damaged, "damaged"), nullptr);
  EXPECT_EQ(decodeAudio(std::vector<std::uint8_t>{1, 2, 3, 4, 5}, "garbage"), nullptr);
  EXPECT_TRUE(log.contains("sound not loaded: garbage"));
}

std::vector<std::uint8_t> readData(const std::string& pName) {
  std::ifstream in(std::string(GRIDORA_SOURCE_DIR) + "/tests/engine/audio/data/" + pName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rewrites each Ogg page's checksum, so that damage inside a page reaches the Vorbis decoder
// instead of being dropped by the page check.
void refreshOggChecksums(std::vector<std::uint8_t>& b) {
  // The Ogg checksum takes the highest bit first, starts at zero and has no final inversion, so
  // the common zlib CRC-32 would not give the same result.
  auto crc = [](const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0;
    for (std::size_t i = 0; i < n; ++i) {
      c ^= static_cast<std::uint32_t>(p[i]) << 24;
      for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04c11db7u : c << 1;
    }
    return c;
  };
  std::size_t pos = 0;
  // Walks page by page and stops at the first place without a whole 27-byte header and its "OggS"
  // mark. Pages after that point keep their old checksums.
  while (pos + 27 <= b.size() && std::memcmp(b.data() + pos, "OggS", 4) == 0) {
    const std::size_t segments = b[pos + 26];
    if (pos + 27 + segments > b.size()) return;
    std::size_t body = 0;
    // The body length is the sum of the segment lengths. With two segments of 255 and 45 bytes the
    // body is 300 and the page 27 + 2 + 300 = 329 bytes.
    for (std::size_t i = 0; i < segments; ++i) body += b[pos + 27 + i];
    const std::size_t size = 27 + segments + body;
    // The lengths may themselves be damaged, so a page said to run past the end is left alone
    // rather than read out of bounds.
    if (pos + size > b.size()) return;
    // The checksum covers the whole page with its own four bytes taken as zero, so they must be
    // cleared before crc runs.
    std::memset(b.data() + pos + 22, 0, 4);
    const std::uint32_t c = crc(b.data() + pos, size);
    for (int i = 0; i < 4; ++i) b[pos + 22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c >> (8 * i));
    pos += size;
  }
}

// A null clip is a valid outcome here; a returned one must keep the clip rules. The range test is
// written so that NaN fails it as well. The ASSERT leaves only this helper, at the first bad
// sample, and the calling test goes on.
void expectDecodedOrRefused(const std::vector<std::uint8_t>& pBytes, const std::string& pName) {
  auto clip = decodeAudio(pBytes, pName);
  if (clip == nullptr) return;
  EXPECT_TRUE(clip->channels == 1 || clip->channels == 2) << pName;
  EXPECT_LE(clip->frames(), engine::AudioLimits::MAX_FRAMES) << pName;
  for (float v : clip->samples) ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << pName;
}

// Damaged files that once crashed or hung the game: each is refused or decoded, never more.
TEST(OggDecode, DamagedFilesAreDecodedOrRefusedWithoutCrashing) {
  engine::setLogEcho(false);
  for (const char* name : {"damaged_tone_a.ogg", "damaged_tone_b.ogg", "damaged_tone_c.ogg"}) {
    const auto bytes = readData(name);
    ASSERT_FALSE(bytes.empty()) << name;
    expectDecodedOrRefused(bytes, name);
    auto mended = bytes;
    refreshOggChecksums(mended);
    expectDecodedOrRefused(mended, std::string(name) + " with checksums");
  }
  engine::setLogEcho(true);
}

TEST(OggDecode, RandomDamageInsideValidPagesNeverCrashes) {
  engine::setLogEcho(false);
  const auto tone = readData("tone440.ogg");
  ASSERT_FALSE(tone.empty());
  // The fixed seed gives the same damage on each run, so the round number in a failure message is
  // enough to repeat it.
  std::mt19937 rng(18);
  for (int round = 0; round < 600; ++round) {
    auto bytes = tone;
    const int flips = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < flips; ++i) bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
    if (round % 2 == 0) refreshOggChecksums(bytes);
    // Cutting comes after the checksums are refreshed, so in round 10, which does both, the last
    // page can be incomplete. The new size is 0 to 99 percent of the old one, so even an empty
    // file may be tried.
    if (round % 5 == 0) bytes.resize(bytes.size() * (rng() % 100) / 100);
    expectDecodedOrRefused(bytes, "damaged " + std::to_string(round));
  }
  engine::setLogEcho(true);
}

}  // namespace

namespace {

TEST(DeferredClip, IsDecodedWhenFirstMeasuredOrPlayedAndDamageLeavesItSilent) {
  engine::LogCapture log;
  auto clip = engine::AudioClip::deferred(wav(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0}), "two.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->isDecoded());
  // Asking for the frame count is what triggers decoding, so isDecoded() has to be checked before
  // this line.
  EXPECT_EQ(clip->frames(), 2u);
  EXPECT_TRUE(clip->isDecoded());
  EXPECT_EQ(clip->decoded().sampleRate, 22050);
  EXPECT_NEAR(clip->decoded().samples[0], 0.5f, 1e-6f);
  EXPECT_DOUBLE_EQ(clip->seconds(), 2.0 / 22050.0);

  // Only the first bytes are looked at before the first play.
  std::vector<std::uint8_t> cut = wav(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0});
  // Twenty bytes end just after the format chunk's size. The RIFF and WAVE marks survive, so
  // deferred() accepts the file, and the damage shows only when frames() decodes it: zero frames
  // and a log line.
  cut.resize(20);
  auto damaged = engine::AudioClip::deferred(cut, "cut.wav");
  ASSERT_NE(damaged, nullptr);
  EXPECT_FALSE(log.contains("cut.wav"));
  EXPECT_EQ(damaged->frames(), 0u);
  EXPECT_TRUE(log.contains("cut.wav"));

  // Bytes that match no known format are refused at once, without waiting for a first use.
  EXPECT_EQ(engine::AudioClip::deferred({'n', 'o', 'p', 'e', 0, 0}, "nope.mp3"), nullptr);
  EXPECT_TRUE(log.contains("nope.mp3"));
}

}  // namespace
