// A profile-like record used by the save library tests: every kind of value, lists,
// nested records, and a guarded tail the way records grow between versions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/save/SaveData.h"

namespace sample {

// Gives the save tests a record with nested parts, the save types that write and read it, and
// repeatable content to fill it with. Values are read back in exactly the order they were written,
// so each read and write pair must change together. registerAll has to run on a SaveTypes before
// these records are saved or loaded. The end of a record may be absent: ProfileSaveType can stop
// writing early, and its reader then leaves defaults in place. The defaulted comparisons let a
// test check a whole loaded record at once.
enum class Group : std::int32_t { Basic = 0, Years = 1, Fresco = 2, Weekly = 3 };

struct Entry {
  std::int32_t id = 0;
  std::vector<std::int32_t> times;
  std::vector<bool> done;
  bool operator==(const Entry&) const = default;
};

struct Resume {
  std::int32_t levelId = -1;
  std::string slots;
  Group group = Group::Basic;
  std::int32_t coins = 0;  // added later: guarded
  bool operator==(const Resume&) const = default;
};

struct Profile {
  std::int32_t sardines = 0;
  std::int16_t tutoState = 1;
  std::uint32_t itemVersion = 0;
  std::int64_t adTime = 0;
  bool colorBlind = false;
  float pixelSize = 1.0f;
  engine::Color background{1, 1, 1, 1};
  std::string name;
  std::vector<Entry> entries;
  std::vector<bool> owned;
  std::vector<std::string> shop;
  std::vector<engine::Color> palette;
  Resume resume;
  // Fields of later versions, read under guards.
  bool tipA = false;
  bool tipB = false;
  std::string version = "0";
  std::int32_t randomTurn = 0;
  bool operator==(const Profile&) const = default;
};

// Nothing here is guarded, so an entry must always hold all three values; a new field would need a
// guard to keep shorter entries readable.
class EntrySaveType : public engine::SaveType<Entry> {
 public:
  void write(engine::SaveWriter& w, const Entry& v) const override {
    w.writeInt32(v.id);
    w.writeList(v.times);
    w.writeList(v.done);
  }
  void read(engine::SaveReader& r, Entry& v) const override {
    v.id = r.readInt32();
    v.times = r.readList<std::int32_t>();
    v.done = r.readList<bool>();
  }
};

class ResumeSaveType : public engine::SaveType<Resume> {
 public:
  void write(engine::SaveWriter& w, const Resume& v) const override {
    w.writeInt32(v.levelId);
    w.writeString(v.slots);
    w.writeEnum(v.group);
    w.writeInt32(v.coins);
  }
  void read(engine::SaveReader& r, Resume& v) const override {
    // The caller's object may hold earlier values, and without this reset a record lacking coins
    // would keep the old number.
    v = Resume{};
    v.levelId = r.readInt32();
    v.slots = r.readString();
    v.group = r.readEnum<Group>();
    // Read into a local first, so that v.coins changes only when the guard succeeds.
    std::int32_t coins = 0;
    if (r.guard([&] { coins = r.readInt32(); })) v.coins = coins;
  }
};

// Writes the first `fieldsWritten` top-level fields only, like an older version would.
class ProfileSaveType : public engine::SaveType<Profile> {
 public:
  // The default of 99 is above the 17 fields that write knows, so it writes them all.
  explicit ProfileSaveType(int fieldsWritten = 99) : fieldsWritten_(fieldsWritten) {}

  void write(engine::SaveWriter& w, const Profile& v) const override {
    int n = 0;
    // Counts a field each time it is asked. With fieldsWritten_ at 13, the fourteenth call
    // compares 13 < 13 and fails, as do all later ones, so the record ends after resume.
    auto more = [&] { return n++ < fieldsWritten_; };
    if (more()) w.writeInt32(v.sardines);
    if (more()) w.writeInt16(v.tutoState);
    if (more()) w.writeUInt32(v.itemVersion);
    if (more()) w.writeInt64(v.adTime);
    if (more()) w.writeBool(v.colorBlind);
    if (more()) w.writeFloat(v.pixelSize);
    if (more()) w.writeColor(v.background);
    if (more()) w.writeString(v.name);
    if (more()) w.writeList(v.entries);
    // Written as an array and not a list, so the reader must use readArray here.
    if (more()) w.writeArray(v.owned);
    if (more()) w.writeList(v.shop);
    if (more()) w.writeList(v.palette);
    if (more()) w.writeObject(v.resume);
    if (more()) w.writeBool(v.tipA);
    if (more()) w.writeBool(v.tipB);
    if (more()) w.writeString(v.version);
    if (more()) w.writeInt32(v.randomTurn);
  }

  void read(engine::SaveReader& r, Profile& v) const override {
    v = Profile{};
    v.sardines = r.readInt32();
    v.tutoState = r.readInt16();
    v.itemVersion = r.readUInt32();
    v.adTime = r.readInt64();
    v.colorBlind = r.readBool();
    v.pixelSize = r.readFloat();
    v.background = r.readColor();
    v.name = r.readString();
    v.entries = r.readList<Entry>();
    v.owned = r.readArray<bool>();
    v.shop = r.readList<std::string>();
    v.palette = r.readList<engine::Color>();
    r.readObject(v.resume);
    bool a = false, b = false;
    // The two flags share one guard and are taken together or not at all: a record that ends after
    // tipA leaves both false.
    if (r.guard([&] { a = r.readBool(); b = r.readBool(); })) {
      v.tipA = a;
      v.tipB = b;
    }
    // The default is set again on failure because the lambda assigns straight to the field.
    if (!r.guard([&] { v.version = r.readString(); })) v.version = "0";
    // The last field can simply ask whether anything is left, as no later field depends on it.
    if (r.more()) v.randomTurn = r.readInt32();
  }

 private:
  int fieldsWritten_;
};

inline void registerAll(engine::SaveTypes& types, int profileFields = 99) {
  types.add<EntrySaveType>();
  types.add<ResumeSaveType>();
  types.add<ProfileSaveType>(profileFields);
}

// A profile whose content depends on `seed` and whose size grows with `entries`.
inline Profile makeProfile(int seed, int entries = 3) {
  Profile p;
  p.sardines = 1000 + seed;
  p.tutoState = static_cast<std::int16_t>(seed % 7);
  // Lies above the largest signed 32-bit value, so reading it back as signed would not go
  // unnoticed in a wider type. The next field needs more than 32 bits.
  p.itemVersion = 0xFFFF0000u + static_cast<std::uint32_t>(seed);
  p.adTime = 638000000000000000LL + seed;
  p.colorBlind = seed % 2 == 1;
  p.pixelSize = 0.25f * static_cast<float>(seed % 9);
  p.background = {0.1f, 0.2f, 0.3f, 1.0f};
  p.name = "cat-" + std::to_string(seed) + " 猫";
  for (int i = 0; i < entries; ++i) {
    Entry e;
    e.id = i + 1;
    // Gives values from -1 to 298, negative ones included. Seed 1 starts its first entry at (1 + 0
    // + 0) % 300 - 1 = 0, and the nine values run from 0 to 8.
    for (int k = 0; k < 9; ++k) e.times.push_back((seed + i * 9 + k) % 300 - 1);
    for (int k = 0; k < 9; ++k) e.done.push_back(((seed + i + k) & 1) != 0);
    p.entries.push_back(e);
  }
  p.owned.assign(40, false);
  // One flag of 40 is set, at a place that depends on the seed: seed 50 sets number 10.
  p.owned[static_cast<std::size_t>(seed) % 40] = true;
  // The empty string in the middle checks that an element without content keeps its place.
  p.shop = {"hat_" + std::to_string(seed), "", "collar"};
  p.palette = {{1, 0, 0, 1}, {0, 0.5f, 1, 1}};
  p.resume = {seed, "0123456789", sample::Group::Fresco, seed * 2};
  p.tipA = true;
  p.tipB = seed % 3 == 0;
  p.version = "1." + std::to_string(seed);
  p.randomTurn = seed % 11;
  return p;
}

}  // namespace sample
