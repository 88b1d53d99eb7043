// Damaged save files: every truncation, every flipped byte and stray bytes are reported as
// invalid data; nothing damaged is ever read back as a valid record.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "SampleTypes.h"
#include "TempFolder.h"

using engine::SaveError;
using sample::Profile;

namespace {

// Saves two records into one file, damages copies of its bytes and checks what loading reports.
// SetUp keeps the intact bytes in good, and the damage tests rewrite the file from that copy each
// time, so one kind of damage never adds to the next. expectInvalid then loads both records,
// because damage anywhere in the file must fail both of them. The last test goes around files and
// hands payloads straight to a SaveReader, which remembers a failure instead of returning it.
std::vector<std::uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating matters when the new content is shorter, as old bytes would otherwise remain at the
// end. The stream closes on return, so the bytes are there for the next load.
void writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SaveDamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the first save, which needs the types to be known.
    sample::registerAll(types);
    ASSERT_TRUE(files.save("D.txt?tag=A", sample::makeProfile(1)));
    ASSERT_TRUE(files.save("D.txt?tag=B", sample::makeProfile(2)));
    good = readAll(temp.file("D.txt"));
    // The loops below run over this size and would pass without checking anything if the file were
    // empty.
    ASSERT_GT(good.size(), 100u);
    // Silenced only after the saves, so a failing save still shows its log; the loops would
    // otherwise print a message for every bad load.
    engine::setLogEcho(false);
  }
  void TearDown() override { engine::setLogEcho(true); }

  // Both records must fail with invalid data and leave the object untouched.
  void expectInvalid(const std::string& what) {
    for (const char* id : {"D.txt?tag=A", "D.txt?tag=B"}) {
      // Seed 50 matches neither saved record, so a load that filled in some fields before failing
      // would show.
      Profile p = sample::makeProfile(50), before = p;
      engine::SaveResult r = files.load(id, p);
      ASSERT_EQ(r.error, SaveError::InvalidData) << what << " " << id;
      ASSERT_EQ(p, before) << what;
    }
  }

  testutil::TempFolder temp;
  engine::SaveTypes types;
  // Members are built in the order they are declared, so temp and types must stay above this one.
  engine::SaveFiles files{temp.path(), types};
  std::vector<std::uint8_t> good;
};

TEST_F(SaveDamageTest, TruncatedAtEveryByte) {
  // Starts with an empty file and stops one byte short of the full size, since the whole file is
  // valid.
  for (std::size_t length = 0; length < good.size(); ++length) {
    writeAll(temp.file("D.txt"), {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)});
    expectInvalid("truncated to " + std::to_string(length));
  }
}

TEST_F(SaveDamageTest, EveryByteFlipped) {
  for (std::size_t at = 0; at < good.size(); ++at) {
    // The lowest bit, the highest bit and all bits. A nonzero mask always changes the byte, so no
    // round tests an intact file by mistake.
    for (std::uint8_t mask : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
      auto bad = good;
      bad[at] ^= mask;
      writeAll(temp.file("D.txt"), bad);
      expectInvalid("byte " + std::to_string(at) + " ^ " + std::to_string(mask));
    }
  }
}

TEST_F(SaveDamageTest, StrayBytesAppendedOrZeroedBlocks) {
  auto longer = good;
  longer.push_back(0);
  writeAll(temp.file("D.txt"), longer);
  expectInvalid("one byte appended");

  // A block of zeros, as a file system may leave after a crash without data journaling.
  for (std::size_t at = 0; at + 16 <= good.size(); at += 16) {
    auto bad = good;
    bool changed = false;
    for (std::size_t i = at; i < at + 16; ++i) {
      changed |= bad[i] != 0;
      bad[i] = 0;
    }
    // A block that was already zero leaves the file intact, and it would rightly load. A tail
    // shorter than 16 bytes is not zeroed: in a file of 120 bytes the last block starts at 96 and
    // bytes 112 to 119 stay.
    if (!changed) continue;
    writeAll(temp.file("D.txt"), bad);
    expectInvalid("zeros at " + std::to_string(at));
  }
}

TEST_F(SaveDamageTest, AMissingTagIsNotFoundWhileOthersStillLoad) {
  // Removing one record must leave the file valid, so the other still loads with its content
  // unchanged.
  ASSERT_TRUE(files.remove("D.txt?tag=A"));
  Profile p;
  EXPECT_FALSE(files.exists("D.txt?tag=A"));
  EXPECT_EQ(files.load("D.txt?tag=A", p).error, SaveError::NotFound);
  ASSERT_TRUE(files.load("D.txt?tag=B", p));
  EXPECT_EQ(p, sample::makeProfile(2));
}

TEST_F(SaveDamageTest, DamageIsLoggedWithTheIdentifier) {
  auto bad = good;
  bad[bad.size() / 2] ^= 0x10;
  writeAll(temp.file("D.txt"), bad);
  engine::LogCapture log;
  Profile p;
  EXPECT_TRUE(files.load("D.txt?tag=A", p).invalidData());
  EXPECT_TRUE(log.contains("D.txt?tag=A"));
  EXPECT_TRUE(log.contains("invalid data"));
}

// Payloads that pass the checksums but whose values lie about their sizes (a writer bug
// or a crafted file): bounded reads, no huge allocations, invalid data.
TEST(SaveReaderBounds, LyingLengthsAreInvalidData) {
  engine::SaveTypes types;
  sample::registerAll(types);
  using Read = std::function<void(engine::SaveReader&)>;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> payload;
    Read read;
  };
  const Case cases[] = {
      {"empty record", {}, [](engine::SaveReader& r) { r.readInt32(); }},
      {"string longer than record", {7, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](engine::SaveReader& r) { r.readString(); }},
      {"list count beyond record", {10, 2, 0xFF, 0xFF, 0xFF, 0xFF}, [](engine::SaveReader& r) { r.readList<std::int32_t>(); }},
      {"list of another kind", {10, 5, 1, 0, 0, 0, 1}, [](engine::SaveReader& r) { r.readList<std::int32_t>(); }},
      {"bool out of range", {5, 2}, [](engine::SaveReader& r) { r.readBool(); }},
      {"unknown kind", {99, 0, 0, 0, 0}, [](engine::SaveReader& r) { r.readInt32(); }},
      {"object longer than record", {11, 0xFF, 0xFF, 0, 0}, [](engine::SaveReader& r) { r.readObject<sample::Resume>(); }},
  };
  for (const auto& c : cases) {
    // The reader is given the payload's real size, the bound that any length stated inside must be
    // checked against.
    engine::SaveReader r(types, c.payload.data(), c.payload.size());
    c.read(r);
    EXPECT_TRUE(r.failed()) << c.what;
    // After a failure more() must answer false, so a reader that asks it before an optional field
    // stops there.
    EXPECT_FALSE(r.more()) << c.what;
  }
}

}  // namespace
