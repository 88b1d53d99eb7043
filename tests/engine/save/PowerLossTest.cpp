// Power cuts in the middle of a save: the file system drops every byte not flushed and
// keeps any first part of the unflushed folder changes. After a cut at every call of a
// save, with every possible part of the folder changes kept, each record loads as its old
// or its new content.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/PowerLossFileOps.h"
#include "engine/save/SaveFiles.h"
#include "SampleTypes.h"

using sample::Profile;

namespace {

// Passes every call through but never flushes a file: a save built this way must be caught.
class NoFileFlush final : public engine::FileOps {
 public:
  explicit NoFileFlush(engine::FileOps& pInner) : inner(pInner) {}
  int openForWrite(const std::string& p) override { return inner.openForWrite(p); }
  bool write(int h, const void* d, std::size_t s) override { return inner.write(h, d, s); }
  bool sync(int) override { return true; }
  bool close(int h) override { return inner.close(h); }
  bool rename(const std::string& f, const std::string& t) override { return inner.rename(f, t); }
  bool syncDir(const std::string& d) override { return inner.syncDir(d); }
  engine::ReadStatus read(const std::string& p, std::size_t m, std::vector<std::uint8_t>& o) override {
    return inner.read(p, m, o);
  }
  bool remove(const std::string& p) override { return inner.remove(p); }
  bool exists(const std::string& p) override { return inner.exists(p); }
  bool makeDirs(const std::string& d) override { return inner.makeDirs(d); }
  engine::FileOps& inner;
};

struct Step {
  const char* name;
  // Brings the folder to its old state (all flushed), then makes the change under test.
  std::function<void(engine::SaveFiles&)> before;
  std::function<void(engine::SaveFiles&)> change;
  // The record checked afterwards, and whether its old state is "missing".
  const char* id;
  bool oldMissing;
};

const Profile OLD_VALUE = sample::makeProfile(1, 300);
const Profile NEW_VALUE = sample::makeProfile(2, 900);

const std::vector<Step>& steps() {
  static const std::vector<Step> table = {
      {"record replaced in its file", [](engine::SaveFiles& f) { f.save("Main.txt?tag=P", OLD_VALUE); },
       [](engine::SaveFiles& f) { f.save("Main.txt?tag=P", NEW_VALUE); }, "Main.txt?tag=P", false},
      {"first record of a new file", [](engine::SaveFiles&) {},
       [](engine::SaveFiles& f) { f.save("Main.txt?tag=P", NEW_VALUE); }, "Main.txt?tag=P", true},
      {"second record added to a file",
       [](engine::SaveFiles& f) { f.save("Main.txt?tag=Q", OLD_VALUE); },
       [](engine::SaveFiles& f) { f.save("Main.txt?tag=P", NEW_VALUE); }, "Main.txt?tag=P", true},
      {"twin file renamed over the main one",
       [](engine::SaveFiles& f) { f.save("Main.txt?tag=P", OLD_VALUE); },
       [](engine::SaveFiles& f) {
         f.save("Twin.txt?tag=P", NEW_VALUE) && f.rename("Twin.txt", "Main.txt");
       },
       "Main.txt?tag=P", false},
      {"whole file replaced through its twin in one write",
       [](engine::SaveFiles& f) { f.save("Main.txt?tag=P", OLD_VALUE); },
       [](engine::SaveFiles& f) {
         std::vector<engine::SaveRecord> records;
         f.record("P", NEW_VALUE, records) && f.record("Q", OLD_VALUE, records) &&
             f.replaceFile("Main.txt", "Twin.txt", records);
       },
       "Main.txt?tag=P", false},
  };
  return table;
}

enum class Outcome { Old, New, Lost };

Outcome outcome(engine::SaveFiles& pFiles, const Step& pStep) {
  Profile loaded;
  engine::SaveResult result = pFiles.load(pStep.id, loaded);
  if (result.error == engine::SaveError::NotFound) return pStep.oldMissing ? Outcome::Old : Outcome::Lost;
  if (!result) return Outcome::Lost;
  if (loaded == NEW_VALUE) return Outcome::New;
  if (!pStep.oldMissing && loaded == OLD_VALUE) return Outcome::Old;
  return Outcome::Lost;
}

// Cuts the power at every call of the step's change, keeping every possible first part of
// the unflushed folder changes; returns the cuts that lost the record.
std::vector<std::string> cutEverywhere(const Step& pStep, bool pFlushFiles, int& pCuts) {
  engine::SaveTypes types;
  sample::registerAll(types);
  std::vector<std::string> lost;
  for (long at = 0;; ++at) {
    // The number of changes left unflushed at this cut is known only once it is made.
    for (std::size_t kept = 0;; ++kept) {
      engine::PowerLossFileOps disk;
      NoFileFlush careless(disk);
      engine::FileOps& ops = pFlushFiles ? static_cast<engine::FileOps&>(disk) : careless;
      engine::SaveFiles files("/save", types, ops);
      pStep.before(files);
      disk.syncDir("/save");
      const long start = disk.calls();
      disk.cutAfter(at);
      pStep.change(files);
      const bool finished = !disk.powerIsOff() || disk.calls() - start <= at;
      const std::size_t pending = disk.pendingFolderChanges();
      disk.powerLoss(kept);
      ++pCuts;
      if (outcome(files, pStep) == Outcome::Lost) lost.push_back("cut after " + std::to_string(at) + " calls, " +
                                                                   std::to_string(kept) + " folder changes kept");
      if (kept >= pending) {
        if (finished) return lost;
        break;
      }
    }
  }
}

TEST(PowerLoss, ASaveCutAtAnyMomentLeavesTheOldOrTheNewContent) {
  engine::setLogEcho(false);
  for (const Step& step : steps()) {
    int cuts = 0;
    const std::vector<std::string> lost = cutEverywhere(step, true, cuts);
    EXPECT_TRUE(lost.empty()) << step.name << ": " << lost.front();
    EXPECT_GT(cuts, 5) << step.name;
  }
  engine::setLogEcho(true);
}

TEST(PowerLoss, ASaveThatDoesNotFlushItsFileIsCaught) {
  engine::setLogEcho(false);
  int cuts = 0;
  EXPECT_FALSE(cutEverywhere(steps().front(), false, cuts).empty());
  engine::setLogEcho(true);
}

TEST(PowerLoss, UnflushedBytesAndNamesAreLostFlushedOnesKept) {
  engine::PowerLossFileOps disk;
  const std::string text = "kept";
  int a = disk.openForWrite("/d/a");
  ASSERT_GE(a, 0);
  ASSERT_TRUE(disk.write(a, text.data(), text.size()));
  ASSERT_TRUE(disk.sync(a));
  ASSERT_TRUE(disk.write(a, "lost", 4));
  disk.close(a);
  int b = disk.openForWrite("/d/b");
  ASSERT_TRUE(disk.write(b, "b", 1) && disk.sync(b));
  disk.close(b);
  ASSERT_TRUE(disk.syncDir("/d"));
  ASSERT_TRUE(disk.rename("/d/b", "/d/c"));  // not flushed
  ASSERT_TRUE(disk.remove("/d/a"));          // not flushed, after the rename

  // Only the rename reached the disk: the removal after it did not.
  disk.powerLoss(1);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(disk.read("/d/a", 100, bytes), engine::ReadStatus::Ok);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "kept");
  EXPECT_FALSE(disk.exists("/d/b"));
  EXPECT_TRUE(disk.exists("/d/c"));

  // Once the power is off, calls fail and change nothing.
  disk.cutAfter(0);
  EXPECT_LT(disk.openForWrite("/d/x"), 0);
  EXPECT_FALSE(disk.remove("/d/a"));
  disk.powerLoss();
  EXPECT_TRUE(disk.exists("/d/a"));
  EXPECT_FALSE(disk.exists("/d/x"));
}

}  // namespace
