// Encoding of saved values: a kind byte, then little-endian fixed-size data; strings and
// nested records carry a 32-bit length, sequences an element kind and a count.
#include "engine/save/SaveData.h"

#include "engine/save/SaveContainer.h"

namespace engine {

namespace {
// Little-endian bytes of a value appended in one step.
template <typename U>
void appendLittleEndian(std::vector<std::uint8_t>& out, U v) {
  // Grows the buffer once and then fills it by index. The lowest byte goes first, so the 16-bit
  // value 0x1234 is stored as 34 12.
  const std::size_t at = out.size();
  out.resize(at + sizeof(U));
  for (std::size_t i = 0; i < sizeof(U); ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace

void SaveWriter::raw16(std::uint16_t v) { appendLittleEndian(out_, v); }
void SaveWriter::raw32(std::uint32_t v) { appendLittleEndian(out_, v); }
void SaveWriter::raw64(std::uint64_t v) { appendLittleEndian(out_, v); }
// Stores the bit pattern rather than a converted number, so negative zero and fractions survive;
// rawFloat() in the reader reverses it.
void SaveWriter::rawFloat(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  raw32(bits);
}
// An oversized string is replaced by a zero length and recorded in error_. The first error is
// kept, and writing continues, so the output is usable only if error_ is still empty at the end.
void SaveWriter::rawString(std::string_view v) {
  if (v.size() > SaveLimits::MAX_RECORD_BYTES) {
    if (error_.empty()) error_ = "string too long to save";
    raw32(0);
    return;
  }
  raw32(static_cast<std::uint32_t>(v.size()));
  out_.insert(out_.end(), v.begin(), v.end());
}

// Negative values pass through the unsigned type of the same width: -2 becomes 0xFFFE, stored as
// FE FF, and readInt16() casts it back.
void SaveWriter::writeInt16(std::int16_t v) { kind(ValueKind::Int16); raw16(static_cast<std::uint16_t>(v)); }
void SaveWriter::writeInt32(std::int32_t v) { kind(ValueKind::Int32); raw32(static_cast<std::uint32_t>(v)); }
void SaveWriter::writeUInt32(std::uint32_t v) { kind(ValueKind::UInt32); raw32(v); }
void SaveWriter::writeInt64(std::int64_t v) { kind(ValueKind::Int64); raw64(static_cast<std::uint64_t>(v)); }
void SaveWriter::writeBool(bool v) { kind(ValueKind::Bool); out_.push_back(v ? 1 : 0); }
void SaveWriter::writeFloat(float v) { kind(ValueKind::Float); rawFloat(v); }
void SaveWriter::writeString(std::string_view v) { kind(ValueKind::String); rawString(v); }
// One kind byte covers the four channels, which follow without kinds of their own: 16 bytes of
// data, the amount readColor() asks expect() for.
void SaveWriter::writeColor(const Color& v) {
  kind(ValueKind::Color);
  rawFloat(v.r);
  rawFloat(v.g);
  rawFloat(v.b);
  rawFloat(v.a);
}

// Writes no kind byte, only the length and the nested data. On an error the length stays zero and
// error_ tells the caller that the output is not valid.
void SaveWriter::objectBody(std::type_index type, const void* value) {
  // The length is patched in once the nested record is written.
  std::size_t lengthAt = out_.size();
  raw32(0);
  const SaveTypeBase* saveType = types_->find(type);
  if (saveType == nullptr) {
    if (error_.empty()) error_ = std::string("no save type registered for ") + type.name();
    return;
  }
  if (depth_ >= SaveLimits::MAX_NESTING) {
    if (error_.empty()) error_ = "records nested too deeply";
    return;
  }
  ++depth_;
  saveType->writeAny(*this, value);
  --depth_;
  // The length field does not count itself: with lengthAt 10 and 50 bytes written in total, the
  // length is 36.
  std::size_t length = out_.size() - lengthAt - 4;
  if (length > SaveLimits::MAX_RECORD_BYTES) {
    if (error_.empty()) error_ = "record too large to save";
    return;
  }
  // Patches through the offset, because the buffer may have been reallocated while the nested
  // record was written.
  for (int i = 0; i < 4; ++i) out_[lengthAt + i] = static_cast<std::uint8_t>(length >> (8 * i));
}

// Keeps the first failure, since later ones tend to follow from it. Once failed_ is set, need()
// and expect() refuse, so further reads return default values.
void SaveReader::fail(std::string why) {
  if (failed_) return;
  failed_ = true;
  error_ = std::move(why);
}

bool SaveReader::need(std::size_t bytes) {
  if (failed_) return false;
  if (size_ - pos_ < bytes) {
    fail("record ends early");
    return false;
  }
  return true;
}

// Checks the kind byte and that payload more bytes follow, then steps past the kind only. On
// failure pos_ does not move. The empty case is tested first, so the subtraction below cannot
// wrap.
bool SaveReader::expect(ValueKind kind, std::size_t payload) {
  if (failed_) return false;
  if (pos_ >= size_) {
    fail("record ends early");
    return false;
  }
  if (data_[pos_] != static_cast<std::uint8_t>(kind)) {
    fail("value of kind " + std::to_string(data_[pos_]) + " where kind " +
         std::to_string(static_cast<int>(kind)) + " was expected");
    return false;
  }
  if (size_ - pos_ - 1 < payload) {
    fail("record ends early");
    return false;
  }
  ++pos_;
  return true;
}

// Does no bounds check, like the other fixed-size raw reads; the caller must have secured the
// bytes through need() or expect().
std::uint16_t SaveReader::raw16() {
  std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}
std::uint32_t SaveReader::raw32() {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 4;
  return v;
}
std::uint64_t SaveReader::raw64() {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 8;
  return v;
}
float SaveReader::rawFloat() {
  std::uint32_t bits = raw32();
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}
bool SaveReader::rawBool() {
  if (!need(1)) return false;
  std::uint8_t b = data_[pos_];
  // Only 0 and 1 are written for a boolean, so another value means damage and is not taken as
  // true.
  if (b > 1) {
    fail("boolean value out of range");
    return false;
  }
  ++pos_;
  return b == 1;
}
std::string SaveReader::rawString() {
  if (!need(4)) return {};
  std::uint32_t length = raw32();
  if (length > size_ - pos_) {
    // Steps back to the length field, leaving pos_ where it was before the call.
    pos_ -= 4;
    fail("string longer than its record");
    return {};
  }
  std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
  pos_ += length;
  return s;
}

std::int16_t SaveReader::readInt16() { return expect(ValueKind::Int16, 2) ? static_cast<std::int16_t>(raw16()) : 0; }
std::int32_t SaveReader::readInt32() { return expect(ValueKind::Int32, 4) ? static_cast<std::int32_t>(raw32()) : 0; }
std::uint32_t SaveReader::readUInt32() { return expect(ValueKind::UInt32, 4) ? raw32() : 0; }
std::int64_t SaveReader::readInt64() { return expect(ValueKind::Int64, 8) ? static_cast<std::int64_t>(raw64()) : 0; }
bool SaveReader::readBool() { return expect(ValueKind::Bool, 1) ? rawBool() : false; }
float SaveReader::readFloat() { return expect(ValueKind::Float, 4) ? rawFloat() : 0.0f; }
// The 4 covers just the length field; rawString() checks the characters once it knows how many
// there are.
std::string SaveReader::readString() { return expect(ValueKind::String, 4) ? rawString() : std::string{}; }
Color SaveReader::readColor() {
  Color c;
  if (expect(ValueKind::Color, 16)) {
    c.r = rawFloat();
    c.g = rawFloat();
    c.b = rawFloat();
    c.a = rawFloat();
  }
  return c;
}

// The 5 bytes are the element kind and a 32-bit count. minElement is the smallest encoded size of
// one element and must not be zero. Dividing the remaining bytes avoids an overflowing product: 20
// bytes left at 4 per element allow a count of up to 5. count is meaningful only when this returns
// true.
bool SaveReader::sequenceHeader(ValueKind elementKind, std::size_t minElement, std::uint32_t& count) {
  if (!expect(ValueKind::Sequence, 5)) return false;
  if (data_[pos_] != static_cast<std::uint8_t>(elementKind)) {
    fail("list of kind " + std::to_string(data_[pos_]) + " where kind " +
         std::to_string(static_cast<int>(elementKind)) + " was expected");
    return false;
  }
  ++pos_;
  count = raw32();
  // A count the remaining bytes cannot hold is damage, not a reason to allocate.
  if (count > (size_ - pos_) / minElement) {
    fail("list longer than its record");
    return false;
  }
  return true;
}

void SaveReader::objectBody(std::type_index type, void* value) {
  if (!need(4)) return;
  std::uint32_t length = raw32();
  if (length > size_ - pos_) {
    fail("nested record longer than its record");
    return;
  }
  const SaveTypeBase* saveType = types_->find(type);
  if (saveType == nullptr) {
    fail(std::string("no save type registered for ") + type.name());
    return;
  }
  if (depth_ + 1 >= SaveLimits::MAX_NESTING) {
    fail("records nested too deeply");
    return;
  }
  // The nested reader sees just the declared bytes, so a faulty nested read cannot run into the
  // fields that follow.
  SaveReader nested(*types_, data_ + pos_, length, depth_ + 1);
  saveType->readAny(nested, value);
  if (nested.failed()) {
    // Passes the nested failure upwards; through several levels the prefix repeats, which shows
    // how deep the damage lies.
    fail("in nested record: " + nested.error());
    return;
  }
  // Advances by the declared length, not by what was read, so the next field is found even if the
  // nested reader left bytes unread.
  pos_ += length;
}

}  // namespace engine
