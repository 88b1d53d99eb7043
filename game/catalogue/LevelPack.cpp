// Level pack layout, little-endian: "GRDLVLP1", the text key, the painting count, then per
// painting its id, column count and levels (id, columns, cells, background, palette), and a
// CRC-32 of everything before it.
#include "game/catalogue/LevelPack.h"

#include <cstring>

#include "engine/save/Crc32.h"

namespace game {
namespace {

// Stores a painting group as one checksummed byte sequence and restores it. Writer and Reader are
// mirror images working on primitive fields, and encodeLevelPack and decodeLevelPack must visit
// those fields in the same order, since nothing in the bytes names a field. Decoding checks the
// signature and checksum first, then reads into local objects, and touches the caller's catalogue
// only after the whole layout has proved right.
constexpr char MAGIC[8] = {'G', 'R', 'D', 'L', 'V', 'L', 'P', '1'};

// Appends fields to a growing byte vector. Texts carry their byte count in front, which Reader
// needs to find their end.
class Writer {
 public:
  void u32(std::uint32_t v) {
    // Shifting yields the low byte first on any machine: 0x0102 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f32(float v) {
    std::uint32_t bits;
    // Copying the bits keeps the float exact, with no rounding through text.
    std::memcpy(&bits, &v, 4);
    u32(bits);
  }
  void text(const std::string& s) {
    u32(static_cast<std::uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
  void color(const Color& c) {
    f32(c.r);
    f32(c.g);
    f32(c.b);
    f32(c.a);
  }
  std::vector<std::uint8_t> out;
};

// Reads fields in sequence from bytes it does not own, which must outlive it. Failure is sticky:
// after one bad read, each later read returns zero or empty, so callers may read several fields
// and test failed() once.
class Reader {
 public:
  Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  bool failed() const { return failed_; }
  std::uint32_t u32() {
    if (!take(4)) return 0;
    // take has already moved past the four bytes, so they lie just behind the position.
    const std::uint8_t* b = p_ + pos_ - 4;
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 | static_cast<std::uint32_t>(b[2]) << 16 |
           static_cast<std::uint32_t>(b[3]) << 24;
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  float f32() {
    const std::uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  // A count no larger than `max` (anything larger marks the pack damaged).
  std::uint32_t count(std::uint32_t max) {
    const std::uint32_t v = u32();
    if (v > max) failed_ = true;
    // Returning 0 after a failure keeps callers from sizing a vector by a damaged count.
    return failed_ ? 0 : v;
  }
  std::string text() {
    const std::uint32_t size = count(LevelPackLimits::MAX_TEXT_BYTES);
    if (!take(size)) return {};
    return std::string(reinterpret_cast<const char*>(p_ + pos_ - size), size);
  }
  Color color() {
    Color c;
    c.r = f32();
    c.g = f32();
    c.b = f32();
    c.a = f32();
    return c;
  }
  bool atEnd() const { return pos_ == n_; }

 private:
  bool take(std::size_t bytes) {
    // pos_ never passes n_, so the subtraction cannot wrap, whereas adding bytes to pos_ could
    // overflow.
    if (failed_ || n_ - pos_ < bytes) {
      failed_ = true;
      return false;
    }
    pos_ += bytes;
    return true;
  }
  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace

std::vector<std::uint8_t> encodeLevelPack(const PaintingsSO& pCatalogue) {
  Writer w;
  w.out.assign(std::begin(MAGIC), std::end(MAGIC));
  w.text(pCatalogue.textKey);
  w.u32(static_cast<std::uint32_t>(pCatalogue.listOfPainting.size()));
  for (const PaintingStructClass& painting : pCatalogue.listOfPainting) {
    w.i32(painting.id);
    w.i32(painting.numberOfColumn);
    w.u32(static_cast<std::uint32_t>(painting.levelsStruct.size()));
    for (const LevelStructClass& level : painting.levelsStruct) {
      w.i32(level.id);
      w.i32(level.numberOfColumns);
      w.text(level.slots);
      w.color(level.backgroundColor);
      w.u32(static_cast<std::uint32_t>(level.colors.size()));
      for (const Color& c : level.colors) w.color(c);
    }
  }
  // The checksum is computed before u32 appends it, so it covers the signature and all fields but
  // not itself.
  w.u32(engine::crc32(w.out.data(), w.out.size()));
  return std::move(w.out);
}

bool decodeLevelPack(const std::uint8_t* pData, std::size_t pSize, PaintingsSO& pInto, std::string& pWhy) {
  // The minimum of 12 bytes, signature plus checksum, keeps the two subtractions below from
  // wrapping. It is tested before memcmp reads the signature.
  if (pData == nullptr || pSize < sizeof MAGIC + 4 || pSize > LevelPackLimits::MAX_FILE_BYTES ||
      std::memcmp(pData, MAGIC, sizeof MAGIC) != 0) {
    pWhy = "not a level pack";
    return false;
  }
  const std::size_t body = pSize - 4;
  Reader tail(pData + body, 4);
  if (tail.u32() != engine::crc32(pData, body)) {
    pWhy = "damaged level pack (checksum)";
    return false;
  }
  // This reader's range leaves out the signature and the checksum, so atEnd() means the last field
  // ended exactly where the checksum begins.
  Reader r(pData + sizeof MAGIC, body - sizeof MAGIC);
  std::string textKey = r.text();
  std::vector<PaintingStructClass> paintings(r.count(LevelPackLimits::MAX_PAINTINGS));
  for (PaintingStructClass& painting : paintings) {
    painting.id = r.i32();
    painting.numberOfColumn = r.i32();
    painting.levelsStruct.resize(r.count(LevelPackLimits::MAX_LEVELS_PER_PAINTING));
    for (LevelStructClass& level : painting.levelsStruct) {
      level.id = r.i32();
      const std::int32_t columns = r.i32();
      // The file holds 32 bits but the level only 16; without this test the cast would silently
      // change a larger count.
      if (columns < INT16_MIN || columns > INT16_MAX) {
        pWhy = "damaged level pack (column count)";
        return false;
      }
      level.numberOfColumns = static_cast<std::int16_t>(columns);
      level.slots = r.text();
      level.backgroundColor = r.color();
      level.colors.resize(r.count(LevelPackLimits::MAX_COLORS));
      for (Color& c : level.colors) c = r.color();
      if (r.failed()) break;
    }
    if (r.failed()) break;
  }
  // Bytes left over count as damage too, even when each field was read without failure.
  if (r.failed() || !r.atEnd()) {
    pWhy = "damaged level pack (layout)";
    return false;
  }
  // Nothing after this point can refuse the pack, which is what keeps pInto unchanged on failure.
  pInto.textKey = std::move(textKey);
  pInto.listOfPainting = std::move(paintings);
  return true;
}

}  // namespace game
