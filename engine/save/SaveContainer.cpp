// Little-endian encoding of the save container and its strict decoder.
#include "engine/save/SaveContainer.h"

#include <cstring>
#include <set>

#include "engine/save/Crc32.h"

namespace engine {
namespace {

// Turns a list of tagged byte blocks into one contiguous file image and back. The encoder computes
// the body length first, because the header that carries it is written and checksummed before the
// records. The decoder walks the same layout with a single offset, checking lengths against the
// remaining bytes before it reads or copies what they describe. Both directions share the 28-byte
// header size and the little-endian helpers, so a layout change must be made on both sides.
constexpr std::uint8_t MAGIC[8] = {'G', 'R', 'D', 'S', 'A', 'V', 'E', 0x1A};
constexpr std::size_t HEADER_BYTES = 8 + 2 + 2 + 4 + 8 + 4;

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint64_t get(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}

}  // namespace

std::vector<std::uint8_t> encodeSaveContainer(const std::vector<SaveRecord>& records) {
  std::size_t body = 0;
  // Must equal what the loop below writes, since the decoder compares it with the real length. A
  // 4-byte tag with a 100-byte payload takes 2 + 4 + 4 + 100 + 4 = 114 bytes.
  for (const auto& r : records) body += 2 + 4 + r.tag.size() + r.payload.size() + 4;
  std::vector<std::uint8_t> out;
  out.reserve(HEADER_BYTES + body);
  for (std::uint8_t b : MAGIC) out.push_back(b);
  put16(out, SAVE_FORMAT_VERSION);
  put16(out, 0);
  put32(out, static_cast<std::uint32_t>(records.size()));
  put64(out, body);
  // Covers the 24 bytes written so far; the checksum itself fills the last four header bytes.
  put32(out, crc32(out.data(), out.size()));
  for (const auto& r : records) {
    std::size_t start = out.size();
    put16(out, static_cast<std::uint16_t>(r.tag.size()));
    put32(out, static_cast<std::uint32_t>(r.payload.size()));
    out.insert(out.end(), r.tag.begin(), r.tag.end());
    out.insert(out.end(), r.payload.begin(), r.payload.end());
    put32(out, crc32(out.data() + start, out.size() - start));
  }
  return out;
}

// On failure, records may still hold those decoded before the bad one, so use them only when this
// returns true.
bool decodeSaveContainer(const std::vector<std::uint8_t>& bytes, std::vector<SaveRecord>& records, std::string& why) {
  records.clear();
  if (bytes.size() < HEADER_BYTES) {
    why = "file shorter than its header";
    return false;
  }
  const std::uint8_t* p = bytes.data();
  if (std::memcmp(p, MAGIC, 8) != 0) {
    why = "not a save file (bad magic)";
    return false;
  }
  // Checked before the version and counts are used, so a damaged header is reported as damage
  // rather than as an unsupported version.
  if (get(p + HEADER_BYTES - 4, 4) != crc32(p, HEADER_BYTES - 4)) {
    why = "header checksum mismatch";
    return false;
  }
  auto version = static_cast<std::uint16_t>(get(p + 8, 2));
  if (version != SAVE_FORMAT_VERSION) {
    why = "unsupported format version " + std::to_string(version);
    return false;
  }
  std::uint64_t count = get(p + 12, 4);
  std::uint64_t body = get(p + 16, 8);
  if (count > SaveLimits::MAX_RECORDS) {
    why = "too many records";
    return false;
  }
  if (body != bytes.size() - HEADER_BYTES) {
    why = "file length does not match its header (truncated or extended)";
    return false;
  }
  std::size_t pos = HEADER_BYTES;
  std::set<std::string> seen;
  for (std::uint64_t i = 0; i < count; ++i) {
    // Ten bytes is the smallest record: both lengths and the checksum, with empty tag and payload.
    // pos never passes the end, so the subtraction cannot wrap.
    if (bytes.size() - pos < 2 + 4 + 4) {
      why = "record header past the end";
      return false;
    }
    std::size_t tagLen = static_cast<std::size_t>(get(p + pos, 2));
    std::size_t payloadLen = static_cast<std::size_t>(get(p + pos + 2, 4));
    if (tagLen > SaveLimits::MAX_TAG_BYTES || payloadLen > SaveLimits::MAX_RECORD_BYTES ||
        bytes.size() - pos - 10 < tagLen + payloadLen) {
      why = "record length out of bounds";
      return false;
    }
    // End of the checksummed part. With pos 28, a 4-byte tag and a 100-byte payload it is 138, and
    // the next record starts at 142.
    std::size_t dataEnd = pos + 6 + tagLen + payloadLen;
    if (get(p + dataEnd, 4) != crc32(p + pos, dataEnd - pos)) {
      why = "record checksum mismatch";
      return false;
    }
    SaveRecord record;
    record.tag.assign(reinterpret_cast<const char*>(p + pos + 6), tagLen);
    record.payload.assign(p + pos + 6 + tagLen, p + dataEnd);
    if (!seen.insert(record.tag).second) {
      why = "duplicate record tag";
      return false;
    }
    records.push_back(std::move(record));
    pos = dataEnd + 4;
  }
  // Reached with bytes left over when the header's count is smaller than the number of records in
  // the body.
  if (pos != bytes.size()) {
    why = "bytes after the last record";
    return false;
  }
  return true;
}

}  // namespace engine
