// Save files: round trips of every record, older records that end early, the safety net,
// the save guard, catalogue files, and the backup with its restore.
#include "engine/save/SaveFiles.h"
#include "game/catalogue/TextDataSO.h"
#include "game/progress/SaveTypes.h"
#include "game/services/ServiceHooks.h"
#include "tests/game/progress/ProgressFixture.h"

using namespace game;
using namespace gridora_test;

namespace {

// Fills every saved field of the profile with a value that differs from its default.
void makeDistinct(PlayerInfo& p) {
  p.sardines = 12345;
  p.magicPaintBrushNumber = 7;
  p.tutoState = 4;
  p.coins = 999;
  p.catCustoIndex = 3;
  p.hatCustoIndex = 4;
  p.collarCustoIndex = 5;
  p.animationCustoIndex = 2;
  p.haveBoughtRemoveAds = true;
  p.themeIndex = 6;
  p.colorBlind = true;
  p.paintingsData[0].SetLevelTime(10, 77);
  p.paintingsData[0].hasDonePainting[10] = true;
  p.paintingsData[1].SetLevelTime(1403, 5);
  // Each index matches the one selected above or below, such as cat 3 and hat 4. Using a different
  // index in each list makes swapped lists show up when the record is read back.
  p.catCustoOwned[3] = p.hatCustoOwned[4] = p.collarCustoOwned[5] = p.themeOwned[6] = p.boxCustoOwned[8] = true;
  p.setContinueLevel(41, 5, "0129", 33, PAINTING_GROUP::YEARS_PAINTING, 6);
  p.continueLevelSaveData.continueLevelBackgroundIndex = 2;
  p.boxCustoIndex = 8;
  p.foodOwned[3] = 11;
  p.chestOwned[1] = 2;
  p.playTime = 3600;
  p.coinsCollected = 14;
  p.eatenFish = 9;
  p.coinsEarnedSinceBegining = 5000;
  p.goldenTilesHit = 21;
  p.previousWeek = 30;
  // The third argument is the current value: the test of older records reads 120 back from it.
  p.achievementsArray[3] = Achievements(3, 700, 120, true);
  p.hasShownTutoHelp = true;
  p.hasShownTutoMagic = true;
  p.versionNumber = "9.9.9";
  p.katkitOwned[2] = true;
  p.glassesCustoIndex = 5;
  p.glassesCustoOwned[5] = true;
  p.isRandom = true;
  p.isRandomPro = true;
  p.randomProPoints = 180;
  p.randomTurn = 3;
}

void makeDistinct(LocalInfo& l) {
  l.currentDorvelWeek = 12;
  l.currentDorvelWeekDownloaded = 11;
  l.batterySaverOn = true;
  l.musicOn = false;
  l.soundOn = false;
  l.lastAdTimer = 200;
  l.mail = "cat@example.org";
  // Set although it is not stored, so that an empty password after a restart proves it was left
  // out of the file.
  l.pwd = "secret";
  l.infoDisplayed = "news 4";
  l.authprovider = 4;
  l.listOfItemOnlineShop = {"top_hat", "monocle"};
  l.recolorOn = true;
  // Too large for 32 bits, so a field written or read at the wrong width would come back changed.
  l.adDateTime = 1234567890123LL;
  // A separate object with two levels, so the loaded weekly catalogue can be told apart from the
  // catalogue manager's default one.
  auto weekly = std::make_shared<PaintingsSO>();
  weekly->paintingGroup = PAINTING_GROUP::DORVEL_PAINTING;
  weekly->AddPainting(1, {makeLevel(1, 15, 10), makeLevel(2, 15, 10)}, 3);
  l.dorvelPaintingSo = weekly;
  l.hideCoinHint = true;
  l.backgroundIndex = 3;
  l.oldDorvelTime = 4000000000LL;
  l.oldDorvelWeek = 10;
  // Above 2147483647, the largest signed 32-bit value, so it survives only if it is handled as
  // unsigned.
  l.itemVersionNumber = 4000000000u;
  l.notchOn = true;
  l.event_id = 8;
  l.noNews = true;
}

class SaveFilesTest : public ProgressTest {};

TEST_F(SaveFilesTest, FirstStartWithoutFilesBuildsAProfileAndWritesNothing) {
  start();
  EXPECT_EQ(profile().magicPaintBrushNumber, 3);  // the legacy import's default
  EXPECT_EQ(profile().tutoState, 1);
  EXPECT_FALSE(profile().oldPlayer);
  EXPECT_EQ(profile().paintingsData.size(), 4u);
  EXPECT_EQ(profile().paintingsData[0].timePerLevel.size(), 700u);
  EXPECT_EQ(profile().achievementsArray.size(), 18u);
  // Starting up builds the profile in memory only; the file appears with the first Save().
  EXPECT_FALSE(fileExists("SavedGridora.txt"));
}

// Saves distinct values, restarts, checks a selection of fields by name, then saves again and
// compares the bytes to cover the remaining ones.
TEST_F(SaveFilesTest, ProfileAndDeviceRecordsRoundTrip) {
  start();
  makeDistinct(profile());
  makeDistinct(local());
  save->Save();
  ASSERT_TRUE(fileExists("SavedGridora.txt"));
  EXPECT_FALSE(fileExists("SavedGridoratemp.txt"));
  // Taken before the restart, as the second Save() below overwrites the file.
  const std::string first = bytes("SavedGridora.txt");

  start();
  const PlayerInfo& p = profile();
  EXPECT_EQ(p.sardines, 12345);
  EXPECT_EQ(p.tutoState, 4);
  EXPECT_EQ(p.paintingsData[0].GetLevelTime(10), 77);
  EXPECT_TRUE(p.paintingsData[0].HasDonePaintingOnce(10));
  EXPECT_EQ(p.paintingsData[1].GetLevelTime(1403), 5);
  EXPECT_EQ(p.continueLevelSaveData.continueLevelSlots, "0129");
  EXPECT_EQ(p.continueLevelSaveData.continueLevelPaintingGroup, PAINTING_GROUP::YEARS_PAINTING);
  EXPECT_EQ(p.continueLevelSaveData.continueLevelBackgroundIndex, 2);
  EXPECT_EQ(p.achievementsArray[3], Achievements(3, 700, 120, true));
  EXPECT_EQ(p.versionNumber, "9.9.9");
  EXPECT_TRUE(p.glassesCustoOwned[5]);
  EXPECT_EQ(p.randomTurn, 3);
  EXPECT_EQ(p.level, 1);  // recomputed later, not saved
  const LocalInfo& l = local();
  EXPECT_EQ(l.listOfItemOnlineShop, (std::vector<std::string>{"top_hat", "monocle"}));
  EXPECT_TRUE(l.pwd.empty());  // never stored
  EXPECT_EQ(l.itemVersionNumber, 4000000000u);
  EXPECT_EQ(l.adDateTime, 1234567890123LL);
  ASSERT_TRUE(l.dorvelPaintingSo);
  // Loading must create a weekly catalogue of its own; filling the shared default would change the
  // authored data for every other holder.
  EXPECT_NE(l.dorvelPaintingSo, catalogue->defaultDorvelPaintingSO);
  EXPECT_EQ(l.dorvelPaintingSo->GetNumberOfLevel(), 2);
  EXPECT_TRUE(l.noNews);

  // Writing the loaded records again gives the same file: every field is read back as written.
  save->Save();
  // The password was set before the first save and is empty before the second. The bytes still
  // match because it is not part of the record.
  EXPECT_EQ(bytes("SavedGridora.txt"), first);
}

TEST_F(SaveFilesTest, CatalogueAndTextFilesRoundTrip) {
  start();
  PaintingsSO& basic = *local().basicPaintingSo;
  // This cell and the gallery count below make the catalogue differ from the authored one, so a
  // load that did nothing would be noticed.
  basic.listOfPainting[4].levelsStruct[0].slots[0] = '0';
  basic.numberOfGalleries = 36;
  // A copy is needed because the object behind the reference is overwritten with authored content
  // further down.
  const PaintingsSO expected = basic;
  save->SaveBasicLevelsSO();
  save->SaveYearLevelsSO();
  save->SaveFrescoLevelsSO();
  catalogue->defaultTextDataSO.listOfLanguageStruct = {{"k", "fr", "en", "sp", "ge", "du", "no"}};
  save->SaveTextSO();
  for (const char* f : {"BasicGridora.txt", "YearGridora.txt", "FrescoGridora.txt", "TextGridora.txt"}) EXPECT_TRUE(fileExists(f)) << f;

  *catalogue->defaultBasicPaintingSO = makeBasicCatalogue();
  // The authored content was just put back in memory, so the changed cell and the 36 galleries can
  // return only from disk.
  save->Save();
  start();
  EXPECT_TRUE(local().basicPaintingSo->sameContent(expected));
  EXPECT_EQ(local().basicPaintingSo, catalogue->defaultBasicPaintingSO);  // filled in place

  TextDataSO text;
  // The file name comes before the question mark and the tag of the wanted record after it.
  ASSERT_TRUE(save->files().load("TextGridora.txt?tag=TextDataBaseSO", text));
  ASSERT_EQ(text.listOfLanguageStruct.size(), 1u);
  // Only the key and the first two texts come back; the other four languages are left empty by the
  // round trip.
  EXPECT_EQ(text.listOfLanguageStruct[0], (LanguageStructClass{"k", "fr", "en", "", "", "", ""}));
}

// Record layouts of an older version: the profile up to the achievements, the device info
// up to the item version.
struct OldPlayerInfoSaveType final : engine::SaveType<PlayerInfo> {
  // Values are written without names, so order and width are all a reader has to go by. This
  // sequence must match the current layout up to the achievements, where it stops.
  void write(engine::SaveWriter& w, const PlayerInfo& v) const override {
    w.writeInt32(v.sardines);
    w.writeInt32(v.magicPaintBrushNumber);
    // This one takes 16 bits while its neighbours take 32. Writing it wider would shift every
    // field after it.
    w.writeInt16(v.tutoState);
    w.writeInt32(v.coins);
    w.writeInt32(v.catCustoIndex);
    w.writeInt32(v.hatCustoIndex);
    w.writeInt32(v.collarCustoIndex);
    w.writeInt32(v.animationCustoIndex);
    w.writeBool(v.haveBoughtRemoveAds);
    w.writeInt32(v.themeIndex);
    w.writeBool(v.colorBlind);
    w.writeList(v.paintingsData);
    w.writeArray(v.catCustoOwned);
    w.writeArray(v.hatCustoOwned);
    w.writeArray(v.collarCustoOwned);
    w.writeArray(v.themeOwned);
    w.writeObject(v.continueLevelSaveData);
    w.writeArray(v.boxCustoOwned);
    w.writeInt32(v.boxCustoIndex);
    w.writeArray(v.foodOwned);
    w.writeArray(v.chestOwned);
    w.writeInt32(v.playTime);
    w.writeInt32(v.coinsCollected);
    w.writeInt32(v.eatenFish);
    w.writeInt32(v.coinsEarnedSinceBegining);
    w.writeInt32(v.goldenTilesHit);
    w.writeInt32(v.previousWeek);
    w.writeList(v.achievementsArray);
  }
  // Empty because this type is only used for writing; the restarted save manager reads the file
  // with its own layouts.
  void read(engine::SaveReader&, PlayerInfo&) const override {}
};

struct OldLocalInfoSaveType final : engine::SaveType<LocalInfo> {
  void write(engine::SaveWriter& w, const LocalInfo& v) const override {
    w.writeInt32(v.currentDorvelWeek);
    w.writeInt32(v.currentDorvelWeekDownloaded);
    w.writeBool(v.batterySaverOn);
    w.writeBool(v.musicOn);
    w.writeBool(v.soundOn);
    w.writeInt32(v.lastAdTimer);
    w.writeString(v.mail);
    // A literal stands in the password's place so that the old record holds a non-empty one. The
    // reader has to step over it to keep later fields aligned, and must still leave pwd empty.
    w.writeString("an old password");
    w.writeString(v.infoDisplayed);
    w.writeInt32(v.authprovider);
    w.writeList(v.listOfItemOnlineShop);
    w.writeBool(v.recolorOn);
    w.writeInt64(v.adDateTime);
    // Dereferenced without a check, so the weekly catalogue must be set first, which makeDistinct
    // does.
    w.writeObject(*v.dorvelPaintingSo);
    w.writeBool(v.hideCoinHint);
    w.writeInt32(v.backgroundIndex);
    w.writeInt64(v.oldDorvelTime);
    w.writeInt32(v.oldDorvelWeek);
    w.writeUInt32(v.itemVersionNumber);
  }
  void read(engine::SaveReader&, LocalInfo&) const override {}
};

TEST_F(SaveFilesTest, OlderRecordsThatEndEarlyLoadWithDefaults) {
  start();
  makeDistinct(profile());
  makeDistinct(local());
  engine::SaveTypes oldTypes;
  registerGameSaveTypes(oldTypes);
  // Added after the current layouts so that the old ones take over for these two records. Nested
  // types, such as the painting data, keep their current layout.
  oldTypes.add<OldPlayerInfoSaveType>();
  oldTypes.add<OldLocalInfoSaveType>();
  // A second file object on the same folder writes the old layouts without going through the save
  // manager.
  engine::SaveFiles old(dir, oldTypes);
  // Both records are needed: a main file holding only the profile is treated as damaged, as the
  // next test shows.
  ASSERT_TRUE(old.save("SavedGridora.txt?tag=PlayerInfo", profile()));
  ASSERT_TRUE(old.save("SavedGridora.txt?tag=LocalInfo", local()));

  start();
  const PlayerInfo& p = profile();
  EXPECT_EQ(p.sardines, 12345);
  EXPECT_EQ(p.achievementsArray[3].currentValue, 120);
  EXPECT_FALSE(p.hasShownTutoHelp);
  EXPECT_FALSE(p.hasShownTutoMagic);
  EXPECT_EQ(p.versionNumber, "0");
  EXPECT_FALSE(p.katkitOwned[2]);
  // The list is absent from the old record, yet it must have its full length so that indexing by
  // item id stays valid.
  EXPECT_EQ(p.katkitOwned.size(), 999u);
  EXPECT_EQ(p.glassesCustoIndex, 0);
  EXPECT_FALSE(p.glassesCustoOwned[5]);
  EXPECT_FALSE(p.isRandom);
  EXPECT_FALSE(p.isRandomPro);
  EXPECT_EQ(p.randomProPoints, 0);
  EXPECT_EQ(p.randomTurn, 0);
  const LocalInfo& l = local();
  EXPECT_EQ(l.itemVersionNumber, 4000000000u);
  EXPECT_TRUE(l.hideCoinHint);
  EXPECT_FALSE(l.notchOn);
  EXPECT_EQ(l.event_id, 0);
  EXPECT_FALSE(l.noNews);
  EXPECT_TRUE(l.pwd.empty());
}

// Writes the profile record directly, without the device record that Save() would add, and expects
// the whole file to be rejected.
TEST_F(SaveFilesTest, MainFileWithOnlyTheProfileGoesToTheSafetyNet) {
  start();
  profile().sardines = 777;
  ASSERT_TRUE(save->files().save("SavedGridora.txt?tag=PlayerInfo", profile()));
  // Differs from the 777 in the file, so the value after the restart tells which source was used.
  settings->setInt("sardines", 5000);

  start();
  EXPECT_EQ(profile().sardines, 5000);  // rebuilt from the stored settings
  EXPECT_TRUE(profile().oldPlayer);
  // The damaged file has moved to another name and starting up writes no new one, so the main name
  // is free until the next Save().
  EXPECT_FALSE(fileExists("SavedGridora.txt"));
  EXPECT_TRUE(fileExists("SavedGridora.damaged.txt"));  // kept aside, not deleted
}

TEST_F(SaveFilesTest, DamagedMainFileGoesToTheSafetyNetAndCatalogueDamageIsContained) {
  start();
  profile().coins = 50;
  save->Save();
  save->SaveBasicLevelsSO();
  {
    // Opening for both reading and writing keeps the existing content; opening for output alone
    // would empty the file.
    std::fstream f(dir / "SavedGridora.txt", std::ios::in | std::ios::out | std::ios::binary);
    // One byte is replaced in place, so the file keeps its length and the damage can be found only
    // from the content.
    f.seekp(40);
    f.put('\x7f');
  }
  std::ofstream(dir / "BasicGridora.txt", std::ios::binary | std::ios::trunc) << "not a save file";
  start();
  // No coins were put in the stored settings, so the rebuilt profile has 0 and not the 50 from the
  // damaged file.
  EXPECT_EQ(profile().coins, 0);
  // The unreadable catalogue file is passed over and the 700 authored paintings remain in use.
  EXPECT_EQ(local().basicPaintingSo->GetNumberOfPainting(), 700);
}

TEST_F(SaveFilesTest, SaveGuardDropsSavesAfterAFailureForFiveSeconds) {
  start();
  profile().coins = 1;
  save->Save();
  profile().coins = 2;
  save->Save();  // a successful save does not block the next one
  start();
  EXPECT_EQ(profile().coins, 2);

  ops.failWrites = true;
  profile().coins = 3;
  save->Save();
  // After a failed write the flag stays up, and Save() does nothing while it does.
  EXPECT_TRUE(save->isAccessingSave);
  ops.failWrites = false;
  save->Save();
  // Just under five seconds, so the writes before and after this step are both dropped although
  // the disk works again.
  save->tick(4.9);
  save->Save();
  // The restart discards the 3 held in memory. It also brings a new manager whose guard is down,
  // which is why the next part has to fail a write of its own.
  start();
  EXPECT_EQ(profile().coins, 2);  // the failed write left the previous file in place

  ops.failWrites = true;
  save->Save();
  ops.failWrites = false;
  profile().coins = 4;
  // Passes the five seconds counted from the second failure, so the guard is released and the 4
  // can be written.
  save->tick(5.1);
  EXPECT_FALSE(save->isAccessingSave);
  save->Save();
  start();
  EXPECT_EQ(profile().coins, 4);
}

TEST_F(SaveFilesTest, BackupRestoreSwapsTheFilesAndQuits) {
  IPlatformBridge platform;
  // Registers a pointer to a local object, so it is cleared again at the end of the test.
  GameServices::setPlatform(&platform);
  start();
  profile().coins = 10;
  save->Save();
  // The backup keeps the main file as it was just saved, with 10 coins, while the next Save()
  // moves the main file on to 20.
  save->SaveOurBackUpFile();
  profile().coins = 20;
  save->Save();

  save->loadBackUp();
  save->endOfFrame();
  // The quit waits for a second frame end, which leaves one frame in which game code may still
  // call Save().
  EXPECT_FALSE(platform.quitRequested);
  save->Save();  // ignored: the restored file must survive until the next start
  save->endOfFrame();
  EXPECT_TRUE(platform.quitRequested);
  EXPECT_FALSE(fileExists("switchingFile.txt"));
  start();
  EXPECT_EQ(profile().coins, 10);

  // The former main file is the backup now: a second restore swaps back.
  save->loadBackUp();
  // A single frame end is enough here, because only the swap is checked and not the quit.
  save->endOfFrame();
  start();
  EXPECT_EQ(profile().coins, 20);
  GameServices::setPlatform(nullptr);
}

TEST_F(SaveFilesTest, RestoreWithoutABackupDoesNothing) {
  IPlatformBridge platform;
  GameServices::setPlatform(&platform);
  start();
  save->Save();
  const std::string before = bytes("SavedGridora.txt");
  EXPECT_FALSE(save->LoadOurBackUpFile());
  save->loadBackUp();
  // Two frame ends, as many as lead to a quit in the test above, so the missing quit is not just a
  // matter of waiting.
  save->endOfFrame();
  save->endOfFrame();
  EXPECT_FALSE(platform.quitRequested);
  EXPECT_FALSE(save->restorePending());
  EXPECT_EQ(bytes("SavedGridora.txt"), before);
  GameServices::setPlatform(nullptr);
}

TEST_F(SaveFilesTest, AnInterruptedRestoreIsCompletedOrUndoneAtStart) {
  start();
  profile().coins = 10;
  save->Save();
  save->SaveOurBackUpFile();
  profile().coins = 20;
  save->Save();
  // Stopped after the backup stepped aside: undone.
  std::filesystem::rename(dir / "BackUp.txt", dir / "switchingFile.txt");
  // The main file with 20 coins was not touched yet, so going back only means giving the backup
  // its name again.
  start();
  EXPECT_EQ(profile().coins, 20);
  EXPECT_TRUE(fileExists("BackUp.txt"));
  // Stopped after the main file was copied to the backup: completed.
  std::filesystem::rename(dir / "BackUp.txt", dir / "switchingFile.txt");
  std::filesystem::copy_file(dir / "SavedGridora.txt", dir / "BackUp.txt");
  // Here the switching file holds 10 coins, while the main file and the new backup both hold 20.
  // Finishing the swap makes the switching file the main one.
  start();
  EXPECT_EQ(profile().coins, 10);
}

// Covers the backup and the catalogue files as well as the main file, so that none of them can
// bring old data back at the next start.
TEST_F(SaveFilesTest, DeleteFileRemovesEveryFile) {
  start();
  save->Save();
  save->SaveOurBackUpFile();
  save->SaveBasicLevelsSO();
  save->SaveTextSO();
  save->DeleteFile();
  for (const char* f : {"SavedGridora.txt", "BackUp.txt", "BasicGridora.txt", "TextGridora.txt"}) EXPECT_FALSE(fileExists(f)) << f;
}

}  // namespace
