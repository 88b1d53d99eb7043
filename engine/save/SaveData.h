// Writing and reading the fields of one saved record, and the registry of save types.
// A save type writes a class's fields in a fixed order and reads them back in the same
// order. Each value carries a one-byte kind, so a value that does not fit the read asked
// for is detected instead of being misread. A failed read marks the reader failed; reads
// wrapped in guard() fall back instead, for fields added by later versions.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ValueKind : std::uint8_t {
  Int16 = 1,
  Int32 = 2,
  UInt32 = 3,
  Int64 = 4,
  Bool = 5,
  Float = 6,
  String = 7,
  Color = 8,
  Enum = 9,
  Sequence = 10,
  Object = 11,
};

class SaveWriter;
class SaveReader;
class SaveTypes;

class SaveTypeBase {
 public:
  virtual ~SaveTypeBase() = default;
  virtual std::type_index type() const = 0;
  virtual void writeAny(SaveWriter& writer, const void* value) const = 0;
  virtual void readAny(SaveReader& reader, void* value) const = 0;
};

// Base of the game's save types, one per saved class.
template <typename T>
class SaveType : public SaveTypeBase {
 public:
  virtual void write(SaveWriter& writer, const T& value) const = 0;
  virtual void read(SaveReader& reader, T& value) const = 0;

  std::type_index type() const final { return typeid(T); }
  void writeAny(SaveWriter& writer, const void* value) const final { write(writer, *static_cast<const T*>(value)); }
  void readAny(SaveReader& reader, void* value) const final { read(reader, *static_cast<T*>(value)); }
};

// The save types known to the library; register every one before the first save or load.
class SaveTypes {
 public:
  template <typename T>
  void add(std::unique_ptr<SaveType<T>> type) {
    types_[typeid(T)] = std::move(type);
  }
  template <typename ST, typename... Args>
  void add(Args&&... args) {
    auto type = std::make_unique<ST>(std::forward<Args>(args)...);
    std::type_index key = type->type();
    types_[key] = std::move(type);
  }
  const SaveTypeBase* find(std::type_index type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : it->second.get();
  }

 private:
  std::unordered_map<std::type_index, std::unique_ptr<SaveTypeBase>> types_;
};

namespace detail {
template <typename T>
constexpr bool isPlainSaveValue = std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t> ||
                                  std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> ||
                                  std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                                  std::is_same_v<T, std::string> || std::is_same_v<T, Color> || std::is_enum_v<T>;
template <typename T>
constexpr ValueKind kindOf() {
  if constexpr (std::is_same_v<T, std::int16_t>) return ValueKind::Int16;
  else if constexpr (std::is_same_v<T, std::int32_t>) return ValueKind::Int32;
  else if constexpr (std::is_same_v<T, std::uint32_t>) return ValueKind::UInt32;
  else if constexpr (std::is_same_v<T, std::int64_t>) return ValueKind::Int64;
  else if constexpr (std::is_same_v<T, bool>) return ValueKind::Bool;
  else if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
  else if constexpr (std::is_same_v<T, std::string>) return ValueKind::String;
  else if constexpr (std::is_same_v<T, Color>) return ValueKind::Color;
  else if constexpr (std::is_enum_v<T>) return ValueKind::Enum;
  else return ValueKind::Object;
}
}  // namespace detail

class SaveWriter {
 public:
  explicit SaveWriter(const SaveTypes& types) : types_(&types) {}

  void writeInt16(std::int16_t v);
  void writeInt32(std::int32_t v);
  void writeUInt32(std::uint32_t v);
  void writeInt64(std::int64_t v);
  void writeBool(bool v);
  void writeFloat(float v);
  void writeString(std::string_view v);
  void writeColor(const Color& v);
  template <typename E>
  void writeEnum(E v) {
    static_assert(std::is_enum_v<E>);
    kind(ValueKind::Enum);
    raw32(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
  }

  // A list (or array) of plain values or of objects of a registered save type.
  template <typename T, typename A>
  void writeList(const std::vector<T, A>& list) {
    kind(ValueKind::Sequence);
    out_.push_back(static_cast<std::uint8_t>(detail::kindOf<T>()));
    raw32(static_cast<std::uint32_t>(list.size()));
    for (const auto& item : list) element<T>(item);
  }
  template <typename T, typename A>
  void writeArray(const std::vector<T, A>& array) {
    writeList(array);
  }

  // A nested record written through T's registered save type.
  template <typename T>
  void writeObject(const T& value) {
    kind(ValueKind::Object);
    objectBody(typeid(T), &value);
  }

  // False when a nested type was not registered or the record grew past its bound.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::vector<std::uint8_t> take() { return std::move(out_); }
  std::size_t size() const { return out_.size(); }

 private:
  template <typename T>
  void element(const T& v) {
    if constexpr (std::is_same_v<T, std::int16_t>) raw16(static_cast<std::uint16_t>(v));
    else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>) raw32(static_cast<std::uint32_t>(v));
    else if constexpr (std::is_same_v<T, std::int64_t>) raw64(static_cast<std::uint64_t>(v));
    else if constexpr (std::is_same_v<T, bool>) out_.push_back(v ? 1 : 0);
    else if constexpr (std::is_same_v<T, float>) rawFloat(v);
    else if constexpr (std::is_same_v<T, std::string>) rawString(v);
    else if constexpr (std::is_same_v<T, Color>) { rawFloat(v.r); rawFloat(v.g); rawFloat(v.b); rawFloat(v.a); }
    else if constexpr (std::is_enum_v<T>) raw32(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
    else objectBody(typeid(T), &v);
  }
  void kind(ValueKind k) { out_.push_back(static_cast<std::uint8_t>(k)); }
  void raw16(std::uint16_t v);
  void raw32(std::uint32_t v);
  void raw64(std::uint64_t v);
  void rawFloat(float v);
  void rawString(std::string_view v);
  void objectBody(std::type_index type, const void* value);

  const SaveTypes* types_;
  std::vector<std::uint8_t> out_;
  std::string error_;
  int depth_ = 0;
};

class SaveReader {
 public:
  SaveReader(const SaveTypes& types, const std::uint8_t* data, std::size_t size, int depth = 0)
      : types_(&types), data_(data), size_(size), depth_(depth) {}

  // True while another value follows in this record: false at its end, which is where a
  // record written by an older version stops.
  bool more() const { return !failed_ && pos_ < size_; }
  // True after a read outside a guard failed (the record ended early or did not fit).
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

  std::int16_t readInt16();
  std::int32_t readInt32();
  std::uint32_t readUInt32();
  std::int64_t readInt64();
  bool readBool();
  float readFloat();
  std::string readString();
  Color readColor();
  template <typename E>
  E readEnum() {
    static_assert(std::is_enum_v<E>);
    std::int32_t v = 0;
    if (expect(ValueKind::Enum, 4)) v = static_cast<std::int32_t>(raw32());
    return static_cast<E>(v);
  }

  template <typename T>
  std::vector<T> readList() {
    std::vector<T> list;
    std::uint32_t count = 0;
    if (!sequenceHeader(detail::kindOf<T>(), minElementBytes<T>(), count)) return list;
    list.reserve(count);
    for (std::uint32_t i = 0; i < count && !failed_; ++i) {
      T item{};
      element(item);
      list.push_back(std::move(item));
    }
    if (failed_) list.clear();
    return list;
  }
  template <typename T>
  std::vector<T> readArray() {
    return readList<T>();
  }

  // Reads a nested record into `value` through T's save type. On failure `value` may be
  // partly filled; the failure is reported by failed().
  template <typename T>
  void readObject(T& value) {
    if (expect(ValueKind::Object, 4)) objectBody(typeid(T), &value);
  }
  template <typename T>
  T readObject() {
    T value{};
    readObject(value);
    return value;
  }

  // Runs a group of reads that may fail as a whole (fields a later version added). When
  // any read in the group fails it forgets the failure and returns false, so the caller
  // keeps its defaults and reads on. Nothing after a failed group can be trusted to line
  // up, so the rest of the record counts as absent: more() turns false and later guarded
  // groups fall back too.
  template <typename F>
  bool guard(F&& reads) {
    if (failed_) return false;
    reads();
    if (!failed_) return true;
    pos_ = size_;
    failed_ = false;
    lastGuardError_ = std::move(error_);
    error_.clear();
    return false;
  }
  // Why the last guard fell back.
  const std::string& lastGuardError() const { return lastGuardError_; }

  // Marks the record as invalid data (a save type may call this on a value it rejects).
  void fail(std::string why);

 private:
  template <typename T>
  static constexpr std::size_t minElementBytes() {
    if constexpr (std::is_same_v<T, std::int16_t>) return 2;
    else if constexpr (std::is_same_v<T, std::int64_t>) return 8;
    else if constexpr (std::is_same_v<T, bool>) return 1;
    else if constexpr (std::is_same_v<T, Color>) return 16;
    else return 4;
  }
  template <typename T>
  void element(T& v) {
    if constexpr (std::is_same_v<T, std::int16_t>) { if (need(2)) v = static_cast<std::int16_t>(raw16()); }
    else if constexpr (std::is_same_v<T, std::int32_t>) { if (need(4)) v = static_cast<std::int32_t>(raw32()); }
    else if constexpr (std::is_same_v<T, std::uint32_t>) { if (need(4)) v = raw32(); }
    else if constexpr (std::is_same_v<T, std::int64_t>) { if (need(8)) v = static_cast<std::int64_t>(raw64()); }
    else if constexpr (std::is_same_v<T, bool>) { v = rawBool(); }
    else if constexpr (std::is_same_v<T, float>) { if (need(4)) v = rawFloat(); }
    else if constexpr (std::is_same_v<T, std::string>) { v = rawString(); }
    else if constexpr (std::is_same_v<T, Color>) { if (need(16)) { v.r = rawFloat(); v.g = rawFloat(); v.b = rawFloat(); v.a = rawFloat(); } }
    else if constexpr (std::is_enum_v<T>) { if (need(4)) v = static_cast<T>(static_cast<std::int32_t>(raw32())); }
    else objectBody(typeid(T), &v);
  }

  bool expect(ValueKind kind, std::size_t payload);
  bool need(std::size_t bytes);
  bool sequenceHeader(ValueKind elementKind, std::size_t minElement, std::uint32_t& count);
  std::uint16_t raw16();
  std::uint32_t raw32();
  std::uint64_t raw64();
  float rawFloat();
  bool rawBool();
  std::string rawString();
  void objectBody(std::type_index type, void* value);

  const SaveTypes* types_;
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  int depth_;
  bool failed_ = false;
  std::string error_;
  std::string lastGuardError_;
};

}  // namespace engine
