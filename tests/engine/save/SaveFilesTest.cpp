// The save library's operations on intact files: identifiers, records, delete, rename,
// and reading records written by older or newer versions of a save type.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "SampleTypes.h"
#include "TempFolder.h"

using engine::SaveError;
using engine::SaveFiles;
using engine::SaveTypes;
using sample::Profile;

namespace {

// Checks that records saved into files of a fresh temporary folder come back equal, and that
// refused operations report the right error without touching data. Fixture tests share one folder,
// one type registry and one SaveFiles; members are initialised in declaration order, so the folder
// and the registry must stay ahead of files, which is built from both. The version tests skip the
// fixture and point two registries at the same folder: one plays the version that wrote the file,
// the other the version that reads it. Tables of cases run many inputs through the same checks.
class SaveFilesTest : public ::testing::Test {
 protected:
  SaveFilesTest() { sample::registerAll(types); }
  testutil::TempFolder temp;
  SaveTypes types;
  SaveFiles files{temp.path(), types};
};

TEST(SaveIdentifier, ParsesFilesAndTags) {
  struct Case {
    const char* id;
    bool ok;
    const char* file;
    const char* tag;
    bool hasTag;
  };
  // The text is split at the first "?tag=", so "a?tag=x?tag=y" gives file "a" and tag "x?tag=y".
  // An empty file or tag, another query name, a path separator, ".." and a control character are
  // refused. So is a name ending in ".writing", the ending of the side file that a later test
  // expects to be gone after a save.
  const Case cases[] = {
      {"SavedGridora.txt", true, "SavedGridora.txt", "", false},
      {"SavedGridora.txt?tag=PlayerInfo", true, "SavedGridora.txt", "PlayerInfo", true},
      {"a?tag=x?tag=y", true, "a", "x?tag=y", true},
      {"", false, "", "", false},
      {"?tag=PlayerInfo", false, "", "", false},
      {"file?tag=", false, "", "", false},
      {"file?name=x", false, "", "", false},
      {"../escape.txt", false, "", "", false},
      {"dir/file.txt", false, "", "", false},
      {"..", false, "", "", false},
      {"bad\nname", false, "", "", false},
      {"x.writing", false, "", "", false},
  };
  for (const auto& c : cases) {
    engine::SaveIdentifier id;
    std::string why;
    EXPECT_EQ(engine::parseSaveIdentifier(c.id, id, why), c.ok) << c.id;
    // The outputs are compared for accepted identifiers only; the empty strings in the refused
    // rows are mere fillers.
    if (c.ok) {
      EXPECT_EQ(id.file, c.file) << c.id;
      EXPECT_EQ(id.tag, c.tag) << c.id;
      EXPECT_EQ(id.hasTag, c.hasTag) << c.id;
    }
  }
}

TEST_F(SaveFilesTest, RecordsRoundTripAndLiveSideBySide) {
  Profile a = sample::makeProfile(1), b = sample::makeProfile(2);
  ASSERT_TRUE(files.save("S.txt?tag=A", a));
  // The second save goes into a file that already holds A, so it has to carry that record over.
  ASSERT_TRUE(files.save("S.txt?tag=B", b));
  EXPECT_TRUE(files.exists("S.txt"));
  EXPECT_TRUE(files.exists("S.txt?tag=A"));
  EXPECT_FALSE(files.exists("S.txt?tag=C"));
  EXPECT_FALSE(files.exists("T.txt?tag=A"));

  Profile loadedA, loadedB;
  ASSERT_TRUE(files.load("S.txt?tag=A", loadedA));
  ASSERT_TRUE(files.load("S.txt?tag=B", loadedB));
  EXPECT_EQ(loadedA, a);
  EXPECT_EQ(loadedB, b);

  // Replacing one record keeps the other.
  Profile c = sample::makeProfile(3);
  ASSERT_TRUE(files.save("S.txt?tag=A", c));
  ASSERT_TRUE(files.load("S.txt?tag=A", loadedA));
  ASSERT_TRUE(files.load("S.txt?tag=B", loadedB));
  EXPECT_EQ(loadedA, c);
  EXPECT_EQ(loadedB, b);
  // A was saved last and is still listed first: replacing a record does not move it behind the
  // others.
  EXPECT_EQ(files.tags("S.txt"), (std::vector<std::string>{"A", "B"}));
  // A finished save leaves no side file behind. The disk is asked directly, as parseSaveIdentifier
  // refuses this name.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "S.txt.writing"));
}

TEST_F(SaveFilesTest, PlainFileNameUsesTheDefaultRecord) {
  Profile a = sample::makeProfile(4);
  ASSERT_TRUE(files.save("Plain.txt", a));
  Profile loaded;
  ASSERT_TRUE(files.load("Plain.txt", loaded));
  EXPECT_EQ(loaded, a);
}

TEST_F(SaveFilesTest, MissingFilesAndRecordsAreNotFound) {
  // The copy shows that neither failed load below writes into its object.
  Profile p = sample::makeProfile(5), untouched = p;
  EXPECT_EQ(files.load("None.txt?tag=A", p).error, SaveError::NotFound);
  ASSERT_TRUE(files.save("S.txt?tag=A", sample::makeProfile(6)));
  // The file now exists but lacks the record, and the answer is the same as for a missing file.
  EXPECT_EQ(files.load("S.txt?tag=Missing", p).error, SaveError::NotFound);
  EXPECT_EQ(p, untouched);
}

TEST_F(SaveFilesTest, UnregisteredTypesAndBadIdentifiersAreRefused) {
  struct Unregistered {
    int x = 0;
  } u;
  EXPECT_EQ(files.save("S.txt?tag=U", u).error, SaveError::NoSaveType);
  // S.txt does not exist at this point, yet the error is NoSaveType and not NotFound: the missing
  // type is what gets reported.
  EXPECT_EQ(files.load("S.txt?tag=U", u).error, SaveError::NoSaveType);
  EXPECT_EQ(files.save("../S.txt?tag=A", sample::makeProfile(1)).error, SaveError::BadIdentifier);
  EXPECT_FALSE(files.exists("../S.txt"));
  // This is where "../S.txt" would have landed. The check goes around SaveFiles, because exists
  // may answer false just for the bad identifier.
  EXPECT_FALSE(std::filesystem::exists(temp.path().parent_path() / "S.txt"));
}

TEST_F(SaveFilesTest, DeleteRemovesRecordsOrFiles) {
  ASSERT_TRUE(files.save("S.txt?tag=A", sample::makeProfile(1)));
  ASSERT_TRUE(files.save("S.txt?tag=B", sample::makeProfile(2)));
  ASSERT_TRUE(files.remove("S.txt?tag=A"));
  EXPECT_FALSE(files.exists("S.txt?tag=A"));
  EXPECT_TRUE(files.exists("S.txt?tag=B"));
  // Without a tag the whole file goes, including record B, which the tagged delete above had kept.
  ASSERT_TRUE(files.remove("S.txt"));
  EXPECT_FALSE(files.exists("S.txt"));
  // Deleting what is not there succeeds: the goal state holds.
  EXPECT_TRUE(files.remove("S.txt"));
  // The file itself is gone by now, so the tagged form has to succeed without one as well.
  EXPECT_TRUE(files.remove("S.txt?tag=B"));
}

TEST_F(SaveFilesTest, RenameReplacesTheTargetInOneStep) {
  Profile main = sample::makeProfile(1), temp2 = sample::makeProfile(2), loaded;
  ASSERT_TRUE(files.save("Main.txt?tag=P", main));
  ASSERT_TRUE(files.save("Temp.txt?tag=P", temp2));
  ASSERT_TRUE(files.rename("Temp.txt", "Main.txt"));
  EXPECT_FALSE(files.exists("Temp.txt"));
  ASSERT_TRUE(files.load("Main.txt?tag=P", loaded));
  EXPECT_EQ(loaded, temp2);
  // The first rename moved Temp.txt away, so the same call now has no source. Main.txt must
  // survive this, as the swap below uses it.
  EXPECT_EQ(files.rename("Temp.txt", "Main.txt").error, SaveError::NotFound);
  // Rename works on whole files; an identifier that names a record is refused.
  EXPECT_EQ(files.rename("Main.txt?tag=P", "X.txt").error, SaveError::BadIdentifier);
  // Swapping through a third name, as a backup restore does.
  ASSERT_TRUE(files.save("Back.txt?tag=P", main));
  // Main.txt holds temp2 and Back.txt holds main. Moving Main.txt aside first frees its name, so
  // neither of the next two renames overwrites a file that is still needed.
  ASSERT_TRUE(files.rename("Main.txt", "switch.txt"));
  ASSERT_TRUE(files.rename("Back.txt", "Main.txt"));
  ASSERT_TRUE(files.rename("switch.txt", "Back.txt"));
  ASSERT_TRUE(files.load("Main.txt?tag=P", loaded));
  EXPECT_EQ(loaded, main);
  ASSERT_TRUE(files.load("Back.txt?tag=P", loaded));
  EXPECT_EQ(loaded, temp2);
}

TEST_F(SaveFilesTest, ReplaceFileWritesEveryRecordThroughItsTwinWithoutReadingTheOldFile) {
  Profile first = sample::makeProfile(1), second = sample::makeProfile(2), loaded;
  // This record must not survive: after the replacement the file lists just P and Q.
  ASSERT_TRUE(files.save("Main.txt?tag=Old", first));
  // A damaged old file is no obstacle: it is replaced, not read.
  {
    // The stream closes at the end of this block, which puts the damaged content on disk before
    // replaceFile runs.
    std::ofstream f(temp.path() / "Main.txt", std::ios::binary | std::ios::trunc);
    f << "not a save file";
  }
  std::vector<engine::SaveRecord> records;
  // Each call appends one encoded record to the vector, so records[0] is P in the cases further
  // down.
  ASSERT_TRUE(files.record("P", first, records));
  ASSERT_TRUE(files.record("Q", second, records));
  ASSERT_TRUE(files.replaceFile("Main.txt", "Twin.txt", records));
  EXPECT_FALSE(files.exists("Twin.txt"));
  EXPECT_EQ(files.tags("Main.txt"), (std::vector<std::string>{"P", "Q"}));
  ASSERT_TRUE(files.load("Main.txt?tag=P", loaded));
  EXPECT_EQ(loaded, first);
  ASSERT_TRUE(files.load("Main.txt?tag=Q", loaded));
  EXPECT_EQ(loaded, second);

  // Refused, and the file kept as it is.
  struct Case {
    const char* file;
    const char* twin;
    std::vector<engine::SaveRecord> records;
    SaveError error;
  };
  // In order: a tag on the file, a tag on the twin, a twin that is the file itself, the same tag
  // twice, an empty tag, and a payload one byte over the limit.
  const std::vector<Case> refused = {
      {"Main.txt?tag=P", "Twin.txt", records, SaveError::BadIdentifier},
      {"Main.txt", "Twin.txt?tag=P", records, SaveError::BadIdentifier},
      {"Main.txt", "Main.txt", records, SaveError::BadIdentifier},
      {"Main.txt", "Twin.txt", {records[0], records[0]}, SaveError::BadIdentifier},
      {"Main.txt", "Twin.txt", {{"", records[0].payload}}, SaveError::BadIdentifier},
      {"Main.txt", "Twin.txt", {{"P", std::vector<std::uint8_t>(engine::SaveLimits::MAX_RECORD_BYTES + 1)}}, SaveError::TooLarge},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.file) + " via " + c.twin);
    EXPECT_EQ(files.replaceFile(c.file, c.twin, c.records).error, c.error);
    EXPECT_EQ(files.tags("Main.txt"), (std::vector<std::string>{"P", "Q"}));
  }
}

// A record written by an older version stops early: each guarded group falls back to its
// default on its own, and fields before the guards must be complete.
TEST(SaveVersions, OlderRecordsFallBackFieldByField) {
  testutil::TempFolder temp;
  Profile full = sample::makeProfile(7);
  const int totalFields = 17;
  // Each round saves with a registry limited to the given number of fields and loads with the full
  // one, from no fields at all up to the complete record.
  for (int written = 0; written <= totalFields; ++written) {
    SaveTypes oldTypes, newTypes;
    sample::registerAll(oldTypes, written);
    sample::registerAll(newTypes);
    SaveFiles oldFiles(temp.path(), oldTypes), newFiles(temp.path(), newTypes);
    ASSERT_TRUE(oldFiles.save("V.txt?tag=P", full));

    // Seed 99 differs from the saved seed 7, so a field that the load forgets to set shows up as a
    // mismatch.
    Profile loaded = sample::makeProfile(99);
    Profile before = loaded;
    engine::SaveResult result = newFiles.load("V.txt?tag=P", loaded);
    // The first 13 fields have no guard. With 12 written the load fails as a whole; with 13 it
    // succeeds and the guarded fields take their fallbacks.
    if (written < 13) {
      EXPECT_EQ(result.error, SaveError::InvalidData) << written;
      EXPECT_EQ(loaded, before) << "a failed load must leave the object as it was";
      continue;
    }
    ASSERT_TRUE(result) << written << ": " << result.message;
    Profile expected = full;
    Profile defaults;
    // The two tips form one group: with 14 fields written the group is still incomplete, so both
    // fall back together.
    if (written < 15) {
      expected.tipA = defaults.tipA;
      expected.tipB = defaults.tipB;
    }
    // These last two fields are guarded one by one: with 16 written the version is kept and only
    // randomTurn becomes 0.
    if (written < 16) expected.version = "0";
    if (written < 17) expected.randomTurn = 0;
    EXPECT_EQ(loaded, expected) << written;
  }
}

// A nested record from an older version misses its last guarded field.
TEST(SaveVersions, NestedRecordsGuardTheirOwnTail) {
  class OldResume : public engine::SaveType<sample::Resume> {
   public:
    // Writes the fields in the order the current reader expects but stops before coins.
    void write(engine::SaveWriter& w, const sample::Resume& v) const override {
      w.writeInt32(v.levelId);
      w.writeString(v.slots);
      w.writeEnum(v.group);
    }
    void read(engine::SaveReader&, sample::Resume&) const override {}
  };
  testutil::TempFolder temp;
  SaveTypes oldTypes, newTypes;
  sample::registerAll(oldTypes);
  // This has to come after registerAll, so that the later registration for Resume is the one that
  // writes.
  oldTypes.add<OldResume>();
  sample::registerAll(newTypes);
  Profile full = sample::makeProfile(8);
  ASSERT_TRUE(SaveFiles(temp.path(), oldTypes).save("N.txt?tag=P", full));
  Profile loaded;
  ASSERT_TRUE(SaveFiles(temp.path(), newTypes).load("N.txt?tag=P", loaded));
  Profile expected = full;
  // Only coins changes. The rest of the profile must still match, so a short nested record may not
  // shift the outer fields that follow it.
  expected.resume.coins = 0;
  EXPECT_EQ(loaded, expected);
}

// Newer versions append fields; an older reader ignores what it does not know.
TEST(SaveVersions, TrailingFieldsOfNewerVersionsAreIgnored) {
  class Longer : public engine::SaveType<sample::Resume> {
   public:
    void write(engine::SaveWriter& w, const sample::Resume& v) const override {
      // The known type writes the first fields, so they match what the older reader expects and
      // only the two extra values are new to it.
      ResumeWriter().write(w, v);
      w.writeString("from the future");
      w.writeInt64(42);
    }
    void read(engine::SaveReader&, sample::Resume&) const override {}

   private:
    using ResumeWriter = sample::ResumeSaveType;
  };
  testutil::TempFolder temp;
  SaveTypes newer, older;
  newer.add<Longer>();
  older.add<sample::ResumeSaveType>();
  sample::Resume r{3, "12", sample::Group::Weekly, 5}, loaded;
  ASSERT_TRUE(SaveFiles(temp.path(), newer).save("F.txt?tag=R", r));
  ASSERT_TRUE(SaveFiles(temp.path(), older).load("F.txt?tag=R", loaded));
  EXPECT_EQ(loaded, r);
}

// Values that do not fit the read asked for are invalid data, and guards catch them too.
TEST(SaveVersions, MisfitValuesAreInvalidData) {
  struct Pair {
    std::int32_t a = 0;
    std::string b;
  };
  class Writes : public engine::SaveType<Pair> {
   public:
    void write(engine::SaveWriter& w, const Pair& v) const override {
      // The reader asks for an int first and meets this string, so its very first read fails.
      w.writeString(v.b);  // swapped order: a string where an int is read
      w.writeInt32(v.a);
    }
    void read(engine::SaveReader&, Pair&) const override {}
  };
  class Reads : public engine::SaveType<Pair> {
   public:
    explicit Reads(bool guarded) : guarded_(guarded) {}
    void write(engine::SaveWriter&, const Pair&) const override {}
    void read(engine::SaveReader& r, Pair& v) const override {
      if (guarded_) {
        // guard returns false when a read inside it fails, instead of letting the whole load fail.
        // The group may be half read by then, so the fallback sets both fields.
        if (!r.guard([&] { v.a = r.readInt32(); v.b = r.readString(); })) {
          v.a = -7;
          v.b = "fallback";
        }
      } else {
        v.a = r.readInt32();
        v.b = r.readString();
      }
    }

   private:
    bool guarded_;
  };
  testutil::TempFolder temp;
  SaveTypes w, plain, guarded;
  w.add<Writes>();
  plain.add<Reads>(false);
  guarded.add<Reads>(true);
  ASSERT_TRUE(SaveFiles(temp.path(), w).save("M.txt?tag=P", Pair{1, "x"}));
  // These values differ from the saved 1 and "x" and from the fallback -7 and "fallback", so the
  // checks can tell an untouched object from a loaded or a defaulted one.
  Pair p{5, "keep"};
  EXPECT_EQ(SaveFiles(temp.path(), plain).load("M.txt?tag=P", p).error, SaveError::InvalidData);
  EXPECT_EQ(p.a, 5);
  EXPECT_EQ(p.b, "keep");
  ASSERT_TRUE(SaveFiles(temp.path(), guarded).load("M.txt?tag=P", p));
  EXPECT_EQ(p.a, -7);
  EXPECT_EQ(p.b, "fallback");
}

// A file that is not ours (for example an older plain-text save) is invalid data.
TEST_F(SaveFilesTest, ForeignFilesAreInvalidData) {
  {
    std::ofstream out(temp.file("Old.txt"));
    out << "PlayerInfo=garbage\n";
  }
  // For a file that cannot be read as a save, exists still answers true, so a true answer does not
  // promise that load succeeds.
  EXPECT_TRUE(files.exists("Old.txt?tag=PlayerInfo"));
  Profile p;
  engine::LogCapture log;
  EXPECT_EQ(files.load("Old.txt?tag=PlayerInfo", p).error, SaveError::InvalidData);
  // Checked before the save below, so the line naming the identifier must come from the failed
  // load.
  EXPECT_TRUE(log.contains("Old.txt?tag=PlayerInfo"));
  // Writing a record into it is refused; deleting the record clears the way.
  EXPECT_EQ(files.save("Old.txt?tag=PlayerInfo", p).error, SaveError::InvalidData);
  // No single record can be taken out of such a file, so the delete removes the file as a whole,
  // as the next check shows.
  ASSERT_TRUE(files.remove("Old.txt?tag=PlayerInfo"));
  EXPECT_FALSE(files.exists("Old.txt"));
  EXPECT_TRUE(files.save("Old.txt?tag=PlayerInfo", p));
}

}  // namespace
