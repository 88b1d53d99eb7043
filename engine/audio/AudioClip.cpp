// WAV chunk walker (PCM 8/16/24/32-bit and float 32-bit) and the Ogg decoder glue.
#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Turns WAV or Ogg Vorbis bytes into interleaved float samples within [-1, 1]. The first four
// bytes choose the decoder, and a refused input goes through one helper that logs the reason and
// yields null. A deferred clip holds only its bytes until something asks for its samples or
// length; it then decodes once, and a failure becomes an empty clip, so callers of decoded()
// always get a clip. WAV numbers are put together byte by byte, which makes the result independent
// of the host's byte order and of alignment.
std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::shared_ptr<const AudioClip> reject(const std::string& name, const std::string& why) {
  logWarning("sound not loaded: " + name + ": " + why);
  return nullptr;
}

}  // namespace

// Held by shared pointer, so copies of a deferred clip share one decode and its result.
struct AudioClip::Deferred {
  std::once_flag once;
  std::vector<std::uint8_t> bytes;
  std::shared_ptr<const AudioClip> clip;
  std::atomic<bool> done{false};
};

std::size_t AudioClip::frames() const {
  const AudioClip& c = decoded();
  // A frame is one sample per channel: 96,000 stereo samples are 48,000 frames. A channel count of
  // zero gives 0 instead of a division by zero.
  return c.channels > 0 ? c.samples.size() / static_cast<std::size_t>(c.channels) : 0;
}

double AudioClip::seconds() const {
  const AudioClip& c = decoded();
  return c.sampleRate > 0 ? static_cast<double>(c.frames()) / c.sampleRate : 0.0;
}

// Checks only the signature and the size, so damage further in shows up at the first decode. The
// returned clip keeps the default channels and sampleRate even after decoding; read the real ones
// through decoded().
std::shared_ptr<const AudioClip> AudioClip::deferred(std::vector<std::uint8_t> bytes, std::string name) {
  const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
  const bool wav = bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
  if (!ogg && !wav) return reject(name, "unknown sound format");
  if (bytes.size() > AudioLimits::MAX_FILE_BYTES) return reject(name, "file too large");
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->deferred_ = std::make_shared<Deferred>();
  clip->deferred_->bytes = std::move(bytes);
  return clip;
}

const AudioClip& AudioClip::decoded() const {
  if (deferred_ == nullptr) return *this;
  Deferred& d = *deferred_;
  // Threads that arrive during the decode wait here until it ends, then all see the same clip.
  std::call_once(d.once, [&] {
    d.clip = decodeAudio(d.bytes, name);
    // Logged by the decoder; the clip is silent from now on.
    if (!d.clip) d.clip = fromSamples(name, channels, sampleRate, {});
    // Swapping with an empty vector frees the file's memory; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(d.bytes);
    // Set last, so that isDecoded() reports true only once the clip is in place.
    d.done = true;
  });
  return *d.clip;
}

bool AudioClip::isDecoded() const { return deferred_ == nullptr || deferred_->done; }

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name, int channels, int sampleRate,
                                                        std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = channels;
  clip->sampleRate = sampleRate;
  clip->samples = std::move(samples);
  return clip;
}

// Walks the chunks first and judges the format afterwards, so the format and data chunks may come
// in either order. If a kind appears twice, the later one counts.
std::shared_ptr<const AudioClip> decodeWav(std::span<const std::uint8_t> data, std::string name) {
  if (data.size() > AudioLimits::MAX_FILE_BYTES) return reject(name, "file too large");
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
    return reject(name, "not a RIFF/WAVE file");
  }
  int format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* pcm = nullptr;
  std::size_t pcmBytes = 0;
  // The chunks start after "RIFF", a four-byte size and "WAVE"; that size is not consulted.
  std::size_t pos = 12;
  // pos never exceeds the data size here, which keeps this unsigned subtraction from wrapping.
  while (data.size() - pos >= 8) {
    const std::uint8_t* chunk = data.data() + pos;
    std::uint32_t size = le32(chunk + 4);
    std::size_t available = data.size() - pos - 8;
    if (size > available) {
      // Writers that stream often leave the data size too large; keep what is there.
      if (std::memcmp(chunk, "data", 4) != 0) return reject(name, "chunk longer than the file");
      size = static_cast<std::uint32_t>(available);
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below end 16 bytes into the chunk body.
      if (size < 16) return reject(name, "format chunk too short");
      format = le16(chunk + 8);
      channels = le16(chunk + 10);
      rate = le32(chunk + 12);
      bits = le16(chunk + 22);
      if (format == 0xFFFE && size >= 40) format = le16(chunk + 8 + 24);  // extensible: sub-format
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = chunk + 8;
      pcmBytes = size;
    }
    // Chunks are padded to an even length: a body of 5 bytes advances by 8 + 5 + 1 = 14.
    pos += 8 + static_cast<std::size_t>(size) + (size & 1u);
    // An odd last chunk without its padding byte puts pos one past the end, where the loop's
    // subtraction would wrap.
    if (pos > data.size()) break;
  }
  if (format == 0) return reject(name, "no format chunk");
  if (pcm == nullptr) return reject(name, "no data chunk");
  if (channels != 1 && channels != 2) return reject(name, "only mono and stereo are supported");
  if (rate < AudioLimits::MIN_RATE || rate > AudioLimits::MAX_RATE) return reject(name, "sample rate out of range");
  bool isFloat = format == 3;
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(isFloat && bits == 32)) {
    return reject(name, "unsupported sample format");
  }
  std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames and leave
  // 2 bytes unread.
  std::size_t frames = pcmBytes / (bytesPerSample * static_cast<std::size_t>(channels));
  // Checked before the resize, so an overlong file never causes the large allocation.
  if (frames > AudioLimits::MAX_FRAMES) return reject(name, "sound too long");

  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = channels;
  clip->sampleRate = static_cast<int>(rate);
  clip->samples.resize(frames * static_cast<std::size_t>(channels));
  const std::uint8_t* p = pcm;
  for (float& out : clip->samples) {
    switch (bits) {
      // 8-bit WAV is unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255 about
      // 0.992.
      case 8: out = (static_cast<float>(p[0]) - 128.0f) / 128.0f; break;
      // The cast to a signed type restores the sign: 0x8000 is -32768 and gives -1.
      case 16: out = static_cast<float>(static_cast<std::int16_t>(le16(p))) / 32768.0f; break;
      case 24: {
        // The three bytes go into the top of a 32-bit value, and the shift back down spreads the
        // sign: FF FF FF becomes 0xFFFFFF00, then -1.
        std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                   static_cast<std::uint32_t>(p[1]) << 16 |
                                                   static_cast<std::uint32_t>(p[2]) << 24) >> 8;
        out = static_cast<float>(v) / 8388608.0f;
        break;
      }
      default: {
        std::uint32_t bitsValue = le32(p);
        if (isFloat) {
          std::memcpy(&out, &bitsValue, 4);
          // NaN fails every comparison and ends as 0; infinities become 1 or -1.
          if (!(out >= -1.0f && out <= 1.0f)) out = out > 0.0f ? 1.0f : (out < 0.0f ? -1.0f : 0.0f);
        } else {
          out = static_cast<float>(static_cast<std::int32_t>(bitsValue)) / 2147483648.0f;
        }
      }
    }
    p += bytesPerSample;
  }
  return clip;
}

namespace {

// libvorbisfile reads through these callbacks from the clip's bytes in memory.
struct MemoryStream {
  // A view only: the caller's bytes must outlive the decoder that reads them.
  std::span<const std::uint8_t> data;
  std::size_t pos = 0;
};

// Follows fread: it returns whole items copied, not bytes, and 0 at the end of the data.
std::size_t memoryRead(void* pOut, std::size_t pSize, std::size_t pCount, void* pStream) {
  auto* stream = static_cast<MemoryStream*>(pStream);
  if (pSize == 0) return 0;
  const std::size_t wanted = pCount;
  const std::size_t left = (stream->data.size() - stream->pos) / pSize;
  const std::size_t n = wanted < left ? wanted : left;
  std::memcpy(pOut, stream->data.data() + stream->pos, n * pSize);
  stream->pos += n * pSize;
  return n;
}

// Closes the decoder however the decode ends.
struct OpenVorbis {
  OggVorbis_File file{};
  // Becomes true only after a successful open, so the destructor leaves a failed one alone.
  bool open = false;
  ~OpenVorbis() {
    if (open) ov_clear(&file);
  }
};

}  // namespace

std::shared_ptr<const AudioClip> decodeOgg(std::span<const std::uint8_t> data, std::string name) {
  if (data.size() > AudioLimits::MAX_FILE_BYTES) return reject(name, "file too large");
  MemoryStream stream{data, 0};
  // Read as a stream, without seeking: a clip is decoded once from start to end, and
  // libvorbisfile's seeking open (which scans the file for its links) leaks on damaged files.
  const ov_callbacks callbacks{memoryRead, nullptr, nullptr, nullptr};
  // Declared after the stream, so it is destroyed first, while the stream it reads from still
  // exists.
  OpenVorbis vorbis;
  if (ov_open_callbacks(&stream, &vorbis.file, nullptr, 0, callbacks) != 0) {
    return reject(name, "not a valid Ogg Vorbis stream");
  }
  vorbis.open = true;
  const vorbis_info* info = ov_info(&vorbis.file, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate < AudioLimits::MIN_RATE ||
      info->rate > AudioLimits::MAX_RATE) {
    return reject(name, "unsupported channel count or rate");
  }
  const int channels = info->channels;
  const long rate = info->rate;
  auto clip = std::make_shared<AudioClip>();
  // The name moves into the clip here, so the later refusals take it from there.
  clip->name = std::move(name);
  clip->channels = channels;
  clip->sampleRate = static_cast<int>(rate);
  // Decode block by block so the length bound holds whatever the stream claims.
  for (;;) {
    float** planes = nullptr;
    int link = 0;
    // Returns at most 4,096 frames, one plane per channel; the planes belong to the decoder, so
    // they are copied out before the next read.
    const long got = ov_read_float(&vorbis.file, &planes, 4096, &link);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a damaged page was skipped; the stream goes on after it
    if (got < 0) return reject(clip->name, "damaged Ogg Vorbis stream");
    // A chained Ogg file may switch format between links, but a clip has room for only one rate
    // and channel count.
    const vorbis_info* now = ov_info(&vorbis.file, link);
    if (now == nullptr || now->channels != channels || now->rate != rate) {
      return reject(clip->name, "stream changes its channel count or rate");
    }
    for (long i = 0; i < got; ++i)
      for (int c = 0; c < channels; ++c) {
        const float v = planes[c][i];
        clip->samples.push_back(v >= -1.0f && v <= 1.0f ? v : (v > 1.0f ? 1.0f : -1.0f));
      }
    // Checked after each block, so the samples can pass the limit by no more than one block.
    if (clip->frames() > AudioLimits::MAX_FRAMES) return reject(clip->name, "sound too long");
  }
  // Unlike here, a WAV file with an empty data chunk yields a valid clip of no frames.
  if (clip->samples.empty()) return reject(clip->name, "no samples decoded");
  return clip;
}

std::shared_ptr<const AudioClip> decodeAudio(std::span<const std::uint8_t> data, std::string name) {
  if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0) return decodeOgg(data, std::move(name));
  if (data.size() >= 4 && std::memcmp(data.data(), "RIFF", 4) == 0) return decodeWav(data, std::move(name));
  return reject(name, "unknown sound format");
}

}  // namespace engine
