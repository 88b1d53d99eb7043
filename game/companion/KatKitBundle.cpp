// Reading and writing the item kit container.
#include "game/companion/KatKitBundle.h"

#include <algorithm>
#include <set>

#include "engine/save/Crc32.h"

namespace game {
namespace {

using Format = KatKitBundleFormat;

// These eight bytes open every PNG file. checkEntry compares only them, so a picture that passes
// has not been decoded and may still fail to load later.
constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The terms are magic, version, entry count and total size, 20 bytes in all. With the 4-byte
// trailer, anything shorter than 24 bytes is refused. The 8 must stay equal to the length of
// MAGIC.
constexpr std::size_t HEADER_BYTES = 8 + 4 + 4 + 4;
constexpr std::size_t TRAILER_BYTES = 4;

bool endsWith(std::string_view pText, std::string_view pEnd) {
  return pText.size() >= pEnd.size() && pText.substr(pText.size() - pEnd.size()) == pEnd;
}

// Reads little-endian integers from a span and remembers whether it ran past the end.
class Reader {
 public:
  // The reader keeps a view and copies nothing, so the bytes must outlive it.
  explicit Reader(std::span<const std::uint8_t> pBytes) : bytes_(pBytes) {}
  bool ok() const { return ok_; }
  std::size_t position() const { return pos_; }
  std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
  std::span<const std::uint8_t> bytes(std::size_t pCount) {
    // The count is compared with what is left, not added to pos_, so a huge count cannot overflow
    // the sum. pos_ never passes the size, so the subtraction cannot wrap. One failure is final:
    // every later read gives an empty span and leaves pos_ where it was.
    if (!ok_ || bytes_.size() - pos_ < pCount) {
      ok_ = false;
      return {};
    }
    auto out = bytes_.subspan(pos_, pCount);
    pos_ += pCount;
    return out;
  }

 private:
  std::uint64_t take(int pCount) {
    auto b = bytes(static_cast<std::size_t>(pCount));
    std::uint64_t v = 0;
    // The first byte is the lowest: 02 01 gives 0x0102. After a failed read the span is empty and
    // the result is 0, which looks like a real value, so callers have to ask ok().
    for (std::size_t i = 0; i < b.size(); ++i) v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    return v;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

void putU32(std::vector<std::uint8_t>& pOut, std::uint32_t pValue) {
  // Lowest byte first, to match Reader: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) pOut.push_back(static_cast<std::uint8_t>(pValue >> (8 * i)));
}

void putU16(std::vector<std::uint8_t>& pOut, std::uint16_t pValue) {
  pOut.push_back(static_cast<std::uint8_t>(pValue));
  pOut.push_back(static_cast<std::uint8_t>(pValue >> 8));
}

// The rules one entry's content must follow, whatever the container around it.
bool checkEntry(std::string_view pName, std::span<const std::uint8_t> pData, std::string& pError) {
  const std::string name(pName);
  if (!isKatKitEntryName(pName)) {
    // The name has just failed its test and may be of any length, so the message quotes at most 64
    // bytes of it.
    pError = "entry name \"" + name.substr(0, Format::MAX_NAME_BYTES) + "\" is not a plain kit entry name";
    return false;
  }
  if (pData.empty()) {
    pError = "entry " + name + " is empty";
    return false;
  }
  if (pData.size() > Format::MAX_ENTRY_BYTES) {
    pError = "entry " + name + " is larger than " + std::to_string(Format::MAX_ENTRY_BYTES) + " bytes";
    return false;
  }
  // An asset has the tighter limit of 64 KiB (65536 bytes); a picture may use the full 2 MiB of an
  // entry.
  if (endsWith(pName, Format::ASSET_EXTENSION) && pData.size() > Format::MAX_ASSET_BYTES) {
    pError = "kit asset " + name + " is larger than " + std::to_string(Format::MAX_ASSET_BYTES) + " bytes";
    return false;
  }
  // The length is tested first because the comparison reads eight bytes from pData.
  if (endsWith(pName, Format::PICTURE_EXTENSION) &&
      (pData.size() < sizeof PNG_SIGNATURE || !std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), pData.begin()))) {
    pError = "picture " + name + " is not a PNG file";
    return false;
  }
  return true;
}

}  // namespace

const KatKitBundleEntry* KatKitBundle::find(std::string_view pName) const {
  // The result points into the entries vector, so adding or removing entries can leave it
  // dangling.
  for (const KatKitBundleEntry& e : entries)
    if (e.name == pName) return &e;
  return nullptr;
}

const KatKitBundleEntry* KatKitBundle::findKitAsset(int pNumber) const {
  // For kit 2 the suffix is "katkit2.asset", 13 characters.
  const std::string suffix = "katkit" + std::to_string(pNumber) + std::string(Format::ASSET_EXTENSION);
  for (const KatKitBundleEntry& e : entries)
    if (endsWith(e.name, suffix)) {
      // "katkit12.asset" must not be taken for kit 2: the number starts right after a
      // separator or at the start of the name.
      const std::size_t at = e.name.size() - suffix.size();
      // With "kit_katkit2.asset", 17 characters long, at is 4 and the character before it is '_',
      // so the entry is taken. "mykatkit2.asset" has a 'y' there and is passed over. The first
      // match in entry order wins.
      if (at == 0 || e.name[at - 1] == '_' || e.name[at - 1] == '-' || e.name[at - 1] == '.') return &e;
    }
  return nullptr;
}

bool isKatKitEntryName(std::string_view pName) {
  // The empty test has to come before front(), which needs at least one character.
  if (pName.empty() || pName.size() > Format::MAX_NAME_BYTES || pName.front() == '.') return false;
  if (pName.find("..") != std::string_view::npos) return false;
  for (char c : pName) {
    // Written-out ranges do not depend on the locale, and they refuse every byte above 127 whether
    // char is signed or not.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                       c == '.';
    if (!plain) return false;
  }
  // The extension is matched with its case: "a.png" passes, "a.PNG" does not.
  const bool known = (endsWith(pName, Format::ASSET_EXTENSION) && pName.size() > Format::ASSET_EXTENSION.size()) ||
                     (endsWith(pName, Format::PICTURE_EXTENSION) && pName.size() > Format::PICTURE_EXTENSION.size());
  return known;
}

std::optional<KatKitBundle> readKatKitBundle(std::span<const std::uint8_t> pBytes, std::string& pError) {
  if (pBytes.size() > Format::MAX_BUNDLE_BYTES) {
    pError = "kit container is larger than " + std::to_string(Format::MAX_BUNDLE_BYTES) + " bytes";
    return std::nullopt;
  }
  // The length test guards both the magic comparison and the subtraction that gives bodySize.
  if (pBytes.size() < HEADER_BYTES + TRAILER_BYTES ||
      !std::equal(Format::MAGIC.begin(), Format::MAGIC.end(), pBytes.begin())) {
    pError = "not a kit container";
    return std::nullopt;
  }
  // The whole-file checksum first: a damaged container is refused before any field is trusted.
  const std::size_t bodySize = pBytes.size() - TRAILER_BYTES;
  Reader trailer(pBytes.subspan(bodySize));
  if (engine::crc32(pBytes.data(), bodySize) != trailer.u32()) {
    pError = "kit container checksum does not match (damaged or truncated)";
    return std::nullopt;
  }
  // This reader sees only the body, so neither the table nor the data can run into the checksum at
  // the end.
  Reader r(pBytes.first(bodySize));
  // The magic was compared above; this only moves past it.
  r.bytes(Format::MAGIC.size());
  const std::uint32_t version = r.u32();
  const std::uint32_t count = r.u32();
  const std::uint32_t total = r.u32();
  if (version != Format::VERSION) {
    pError = "kit container version " + std::to_string(version) + " is not supported";
    return std::nullopt;
  }
  if (total != pBytes.size()) {
    pError = "kit container size field does not match its length";
    return std::nullopt;
  }
  // The limit also bounds the loop below to 32 rounds, and dataTotal to 32 times 2 MiB, well
  // within its type.
  if (count == 0 || count > Format::MAX_ENTRIES) {
    pError = "kit container holds " + std::to_string(count) + " entries";
    return std::nullopt;
  }
  struct Row {
    std::string name;
    std::uint32_t size;
    std::uint32_t crc;
  };
  std::vector<Row> rows;
  std::set<std::string> names;
  std::size_t dataTotal = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint16_t nameLength = r.u16();
    if (nameLength == 0 || nameLength > Format::MAX_NAME_BYTES) {
      pError = "entry " + std::to_string(i) + " has a name of " + std::to_string(nameLength) + " bytes";
      return std::nullopt;
    }
    auto nameBytes = r.bytes(nameLength);
    // Braces fix the order of evaluation from left to right, so the size is read before the
    // checksum, as in the table. As arguments of a plain function call the two reads could swap.
    Row row{std::string(nameBytes.begin(), nameBytes.end()), r.u32(), r.u32()};
    // One test covers the three reads above, because a failure sticks. It must come before the row
    // is used, since a short read leaves an empty name or zeros.
    if (!r.ok()) {
      pError = "kit container entry table is cut short";
      return std::nullopt;
    }
    if (!isKatKitEntryName(row.name)) {
      pError = "entry name \"" + row.name + "\" is not a plain kit entry name";
      return std::nullopt;
    }
    if (row.size == 0 || row.size > Format::MAX_ENTRY_BYTES) {
      pError = "entry " + row.name + " has a size of " + std::to_string(row.size) + " bytes";
      return std::nullopt;
    }
    if (!names.insert(row.name).second) {
      pError = "entry " + row.name + " appears twice";
      return std::nullopt;
    }
    dataTotal += row.size;
    rows.push_back(std::move(row));
  }
  // The position is now the end of the table, and the rest of the body must be exactly the data.
  // One entry "a.png" of 100 bytes: 20 header bytes and 15 table bytes make position 35, the body
  // is 135, and 100 remain.
  if (bodySize - r.position() != dataTotal) {
    pError = "kit container data does not match its entry table";
    return std::nullopt;
  }
  KatKitBundle bundle;
  for (const Row& row : rows) {
    // The sizes add up to what is left, so this read cannot come up short and ok() is not asked
    // again.
    auto data = r.bytes(row.size);
    if (engine::crc32(data.data(), data.size()) != row.crc) {
      pError = "entry " + row.name + " checksum does not match";
      return std::nullopt;
    }
    // The table pass did not apply the asset limit or look at the PNG signature, as both are left
    // to this call.
    if (!checkEntry(row.name, data, pError)) return std::nullopt;
    // The data is copied, so the bundle does not depend on pBytes after the return.
    bundle.entries.push_back({row.name, std::vector<std::uint8_t>(data.begin(), data.end())});
  }
  return bundle;
}

std::vector<std::uint8_t> writeKatKitBundle(const KatKitBundle& pBundle, std::string& pError) {
  if (pBundle.entries.empty() || pBundle.entries.size() > Format::MAX_ENTRIES) {
    pError = "a kit container holds 1 to " + std::to_string(Format::MAX_ENTRIES) + " entries";
    return {};
  }
  std::set<std::string> names;
  std::size_t total = HEADER_BYTES + TRAILER_BYTES;
  for (const KatKitBundleEntry& e : pBundle.entries) {
    // The same check as in reading, so an entry refused there is not written here.
    if (!checkEntry(e.name, e.bytes, pError)) return {};
    if (!names.insert(e.name).second) {
      pError = "entry " + e.name + " appears twice";
      return {};
    }
    // A table row takes 2 bytes for the name length, the name, and 8 for size and checksum; the
    // data is added to that.
    total += 2 + e.name.size() + 8 + e.bytes.size();
  }
  // Tested before anything is written. Passing it also means that the total and every entry size
  // fit the 32-bit fields below.
  if (total > Format::MAX_BUNDLE_BYTES) {
    pError = "kit container would be larger than " + std::to_string(Format::MAX_BUNDLE_BYTES) + " bytes";
    return {};
  }
  std::vector<std::uint8_t> out(Format::MAGIC.begin(), Format::MAGIC.end());
  out.reserve(total);
  putU32(out, Format::VERSION);
  putU32(out, static_cast<std::uint32_t>(pBundle.entries.size()));
  putU32(out, static_cast<std::uint32_t>(total));
  for (const KatKitBundleEntry& e : pBundle.entries) {
    putU16(out, static_cast<std::uint16_t>(e.name.size()));
    out.insert(out.end(), e.name.begin(), e.name.end());
    putU32(out, static_cast<std::uint32_t>(e.bytes.size()));
    putU32(out, engine::crc32(e.bytes.data(), e.bytes.size()));
  }
  // The data needs a second pass in the same order, because the reader cuts it up by the order of
  // the table.
  for (const KatKitBundleEntry& e : pBundle.entries) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
  // The checksum is worked out before putU32 adds its first byte, so it covers everything but
  // itself.
  putU32(out, engine::crc32(out.data(), out.size()));
  return out;
}

}  // namespace game
