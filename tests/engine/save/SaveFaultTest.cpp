// Fault injection through the file-operations layer: every I/O call of a save fails once,
// or fails from that call on. The failure is reported and the last good save still loads.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "SampleTypes.h"
#include "TempFolder.h"

using sample::Profile;

namespace {

// Passes calls to the real file system and fails the chosen ones. A failing write still
// writes half of its bytes, as a full disk would.
class FaultyFileOps final : public engine::FileOps {
 public:
  int failAt = 0;          // 1-based index of the first failing call; 0: none
  bool failAfter = false;  // keep failing every later call too
  int calls = 0;
  std::vector<std::string> log;

  int openForWrite(const std::string& path) override {
    if (fault("open " + path)) return -1;
    return real.openForWrite(path);
  }
  bool write(int handle, const void* data, std::size_t size) override {
    if (fault("write")) {
      real.write(handle, data, size / 2);
      return false;
    }
    return real.write(handle, data, size);
  }
  bool sync(int handle) override { return !fault("sync") && real.sync(handle); }
  bool close(int handle) override {
    bool failed = fault("close");
    return real.close(handle) && !failed;
  }
  bool rename(const std::string& from, const std::string& to) override {
    return !fault("rename " + from + " " + to) && real.rename(from, to);
  }
  bool syncDir(const std::string& dir) override { return !fault("syncdir") && real.syncDir(dir); }
  engine::ReadStatus read(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) override {
    return real.read(path, maxBytes, out);
  }
  bool remove(const std::string& path) override { return !fault("remove " + path) && real.remove(path); }
  bool exists(const std::string& path) override { return real.exists(path); }
  bool makeDirs(const std::string& dir) override { return !fault("mkdir") && real.makeDirs(dir); }

  void reset() {
    failAt = 0;
    failAfter = false;
    calls = 0;
    log.clear();
  }

 private:
  bool fault(const std::string& what) {
    ++calls;
    log.push_back(what);
    return failAt > 0 && (calls == failAt || (failAfter && calls > failAt));
  }
  engine::PosixFileOps real;
};

class SaveFaultTest : public ::testing::Test {
 protected:
  SaveFaultTest() {
    sample::registerAll(types);
    engine::setLogEcho(false);
  }
  ~SaveFaultTest() override { engine::setLogEcho(true); }

  testutil::TempFolder temp;
  engine::SaveTypes types;
  FaultyFileOps ops;
  engine::SaveFiles files{temp.path(), types, ops};
};

// One record written straight into its file.
TEST_F(SaveFaultTest, DirectSaveKeepsTheLastGoodFile) {
  const Profile oldValue = sample::makeProfile(1, 200), newValue = sample::makeProfile(2, 200);
  ASSERT_TRUE(files.save("Main.txt?tag=P", oldValue));
  ops.reset();
  ASSERT_TRUE(files.save("Main.txt?tag=P", oldValue));
  const int callsPerSave = ops.calls;
  const std::vector<std::string> names = ops.log;
  ASSERT_GE(callsPerSave, 6);  // folder, open, write, sync, close, rename, folder flush

  for (bool failAfter : {false, true}) {
    for (int n = 1; n <= callsPerSave; ++n) {
      const std::string label = names[static_cast<std::size_t>(n - 1)] + (failAfter ? " and after" : " once");
      ops.reset();
      ASSERT_TRUE(files.save("Main.txt?tag=P", oldValue));
      ops.reset();
      ops.failAt = n;
      ops.failAfter = failAfter;
      engine::LogCapture capture;
      engine::SaveResult result = files.save("Main.txt?tag=P", newValue);
      EXPECT_FALSE(result) << label;
      EXPECT_EQ(result.error, engine::SaveError::IoError) << label;
      EXPECT_TRUE(capture.contains("Main.txt?tag=P")) << label;

      ops.reset();
      Profile loaded;
      ASSERT_TRUE(files.load("Main.txt?tag=P", loaded)) << label;
      // Only a failed folder flush comes after the rename: the new content may be in place.
      const bool afterRename = names[static_cast<std::size_t>(n - 1)] == "syncdir";
      if (afterRename) {
        EXPECT_TRUE(loaded == newValue || loaded == oldValue) << label;
      } else {
        EXPECT_EQ(loaded, oldValue) << label;
      }
      // Once the disk recovers, the next save goes through.
      ASSERT_TRUE(files.save("Main.txt?tag=P", newValue)) << label;
      ASSERT_TRUE(files.load("Main.txt?tag=P", loaded)) << label;
      EXPECT_EQ(loaded, newValue) << label;
    }
  }
}

// The game's way: two records into a temporary twin, then the twin renamed over the main
// file; a failing step stops the sequence.
TEST_F(SaveFaultTest, TwinAndRenameSequenceNeverMixesSaves) {
  auto saveAll = [&](int seed) {
    Profile p = sample::makeProfile(seed, 150), l = sample::makeProfile(seed + 1000, 5);
    return files.save("Temp.txt?tag=P", p) && files.save("Temp.txt?tag=L", l) && files.rename("Temp.txt", "Main.txt");
  };
  ASSERT_TRUE(saveAll(1));
  ops.reset();
  ASSERT_TRUE(saveAll(1));
  const int callsPerSave = ops.calls;
  ASSERT_GE(callsPerSave, 14);

  int seed = 1;
  for (bool failAfter : {false, true}) {
    for (int n = 1; n <= callsPerSave; ++n) {
      ops.reset();
      ops.failAt = n;
      ops.failAfter = failAfter;
      EXPECT_FALSE(saveAll(seed + 1)) << n;
      ops.reset();
      Profile p, l;
      ASSERT_TRUE(files.load("Main.txt?tag=P", p)) << n;
      ASSERT_TRUE(files.load("Main.txt?tag=L", l)) << n;
      // Both records of the main file come from the same save.
      EXPECT_EQ(l.sardines - 1000, p.sardines - 0) << n;
      EXPECT_TRUE(p == sample::makeProfile(seed, 150) || p == sample::makeProfile(seed + 1, 150)) << n;
      if (p == sample::makeProfile(seed + 1, 150)) ++seed;
      ASSERT_TRUE(saveAll(seed + 1)) << n;
      ++seed;
    }
  }
}

TEST_F(SaveFaultTest, FailedDeleteAndRenameAreReported) {
  ASSERT_TRUE(files.save("A.txt?tag=P", sample::makeProfile(1)));
  ops.reset();
  ops.failAt = 1;
  EXPECT_EQ(files.rename("A.txt", "B.txt").error, engine::SaveError::IoError);
  ops.reset();
  ops.failAt = 1;
  EXPECT_EQ(files.remove("A.txt").error, engine::SaveError::IoError);
  ops.reset();
  EXPECT_TRUE(files.exists("A.txt?tag=P"));
}

}  // namespace
