// The item manager against gridora-server on a loopback port: the kit on offer downloaded into
// the shop folder, bought kits kept in the owned folder and put back after a restart (from the
// file, or downloaded again when it is missing), failures that change nothing, installing a
// kit's pieces once, and the news picture.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/companion/KatKit.h"
#include "tests/game/kits/KitFixture.h"

namespace kits_test {
namespace {

// Drives the item manager frame by frame in a scene whose web client talks to a loopback server. A
// test puts files in the server's content folder, the shop folder or the owned folder, calls the
// manager, steps frames until it settles, then checks the files, the save, the item catalogues and
// the log. The offer and event numbers go in through configure, which openScene runs before the
// manager's object is activated, and again on restart. A restart rebuilds the catalogues as packed
// and reads the save from disk, so progress that must survive has to be saved first.
class ItemManagerTest : public KitSceneTest {
 protected:
  void SetUp() override {
    // Assigned before the base SetUp, because that call opens the scene and runs configure; set
    // afterwards, it would first count at the next restart.
    configure = [this](game::ItemManager& m) {
      m.assetVersionNumber = offered;
      m.remoteEventID = 0;
    };
    KitSceneTest::SetUp();
  }
  // Read each time configure runs, so a changed value reaches the manager at the next restart.
  int offered = 1;
};

TEST_F(ItemManagerTest, TheKitOnOfferIsDownloadedIntoTheShopFolderAndRemembered) {
  serveKit(1, sampleKit(1));
  manager->updateKatKit();
  ASSERT_TRUE(settle());
  EXPECT_EQ(readFile(manager->shopFile(1)), sampleKit(1));
  EXPECT_EQ(local().itemVersionNumber, 1u);
  // Stops here if the kit is missing, since the lines below dereference the entry for key 1.
  ASSERT_EQ(manager->bundles.count(1), 1u);
  EXPECT_EQ(manager->bundles[1]->name, "kit_garden_party");
  // Not bought: nothing joins the catalogue or the owned folder.
  EXPECT_EQ(items().findItem("sunflower_hat"), nullptr);
  EXPECT_FALSE(fs::exists(manager->ownedFile(1)));
  // The pictures are known to the item pictures' lookup, the texts to the language service.
  EXPECT_NE(game::KatKitSprites::find(manager->bundles[1]->Hat->sprite), nullptr);
  EXPECT_NE(catalogue->defaultTextDataSO.find("kit_garden_party"), nullptr);
}

TEST_F(ItemManagerTest, AfterARestartTheShopFileServesTheKitWithoutADownload) {
  serveKit(1, sampleKit(1));
  manager->updateKatKit();
  ASSERT_TRUE(settle());
  // The restarted scene has a new save manager that reads the data folder, so the remembered offer
  // must be on disk by now.
  saveNow();
  restart();
  // With the server's copy gone a download could only fail, so the kit found below must have come
  // from the shop file.
  std::filesystem::remove(content / "kits/Android/katkit1");
  engine::LogCapture log;
  manager->updateKatKit();
  ASSERT_TRUE(settle());
  EXPECT_EQ(manager->bundles.count(1), 1u);
  EXPECT_EQ(local().itemVersionNumber, 1u);
  EXPECT_FALSE(log.contains("not downloaded"));
}

// A failed or refused answer closes the stand; the kit already in the shop folder stays.
TEST_F(ItemManagerTest, AFailedDownloadChangesNothing) {
  // A readable kit that differs from the sample kit, so any overwriting of the shop file would
  // show in the comparison.
  const std::vector<std::uint8_t> old = kitBytes(1);
  writeFile(manager->shopFile(1), old);
  struct Case {
    const char* what;
    std::function<void()> serveIt;
    const char* logged;
  };
  // The first case fails as a request; the other two arrive and are refused for their content,
  // hence the different log texts.
  const std::vector<Case> cases = {
      {"missing on the server", [] {}, "katkit1 not downloaded"},
      {"not a kit container", [this] { serveKit(1, bytesOf("Error: maintenance")); }, "katkit1 from the server refused"},
      {"truncated", [this] {
         auto b = sampleKit(1);
         b.resize(b.size() / 2);
         serveKit(1, b);
       }, "katkit1 from the server refused"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(content / "kits/Android/katkit1");
    c.serveIt();
    // A stale number, so that the 0 expected below proves a reset and not just a value never set.
    local().itemVersionNumber = 7;
    engine::LogCapture log;
    // Called directly because updateKatKit can take a readable kit from the shop file, as the
    // restart test shows, and then no download would be tried.
    manager->LoadItemsFromWeb();
    ASSERT_TRUE(settle()) << c.what;
    EXPECT_TRUE(log.contains(c.logged)) << c.what;
    EXPECT_EQ(readFile(manager->shopFile(1)), old) << c.what;
    EXPECT_EQ(local().itemVersionNumber, 0u) << c.what;
    EXPECT_EQ(manager->bundles.count(1), 0u) << c.what;
    EXPECT_EQ(items().findItem("sunflower_hat"), nullptr) << c.what;
  }
}

TEST_F(ItemManagerTest, NoKitOnOfferClosesTheStand) {
  // Set directly on the manager, as configure has already run with the offer at 1.
  manager->assetVersionNumber = 0;
  local().itemVersionNumber = 4;
  manager->updateKatKit();
  EXPECT_EQ(local().itemVersionNumber, 0u);
  // Checked without stepping a frame: the stand is closed within the call itself.
  EXPECT_FALSE(manager->isOfferLoading());
}

TEST_F(ItemManagerTest, InstallingAKitAddsItsPiecesOnce) {
  std::string why;
  auto bundle = game::readKatKitBundle(kitBytes(9), why);
  ASSERT_TRUE(bundle);
  auto kit = game::loadKatKitAsset(*bundle, 9, why);
  ASSERT_TRUE(kit) << why;
  // The packed tables already fill these lists, so the checks compare growth and not absolute
  // sizes.
  const std::size_t hats = items().listOfHats.size(), glasses = items().listOfGlasses.size(), boxes = items().listOfBoxes.size();
  manager->installKatKit(*kit);
  // The second call must find the pieces already there: each list grows by one, not two.
  manager->installKatKit(*kit);
  EXPECT_EQ(items().listOfHats.size(), hats + 1);
  EXPECT_EQ(items().listOfGlasses.size(), glasses + 1);
  EXPECT_EQ(items().listOfBoxes.size(), boxes);  // the kit has no box
  EXPECT_EQ(count(items().listOfHats, "test_hat"), 1u);
  const game::CommonItemClass* hat = items().findItem("test_hat");
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->type, game::ITEM_TYPE::Hats);
  // Nothing here bought the kit, so the unlocking is done by installKatKit.
  EXPECT_TRUE(profile().IsTheItemUnlocked(hat));
  EXPECT_TRUE(profile().IsTheItemUnlocked(items().findItem("test_glasses")));
}

TEST_F(ItemManagerTest, APieceWhoseIdIsTakenIsNotAdded) {
  nlohmann::json asset = kitAsset();
  // Only the hat clashes; the glasses keep id 700 and must still be added, since a clash costs one
  // piece and not the whole kit.
  asset["Hat"]["ID"] = "2";  // a hat of the build has this id
  std::string why;
  auto kit = game::loadKatKitAsset(*game::readKatKitBundle(kitBytes(9, asset), why), 9, why);
  ASSERT_TRUE(kit) << why;
  const std::size_t hats = items().listOfHats.size();
  // The refused hat shares id 2 with the build's hat, so installing must not change who owns that
  // one.
  const bool ownedBefore = profile().IsTheItemUnlocked(items().getItemById(game::ITEM_TYPE::Hats, 2));
  engine::LogCapture log;
  manager->installKatKit(*kit);
  EXPECT_EQ(items().listOfHats.size(), hats);
  EXPECT_TRUE(log.contains("id 2 belongs to"));
  EXPECT_EQ(profile().IsTheItemUnlocked(items().getItemById(game::ITEM_TYPE::Hats, 2)), ownedBefore);
  EXPECT_NE(items().findItem("test_glasses"), nullptr);
}

TEST_F(ItemManagerTest, AKitWhoseHatHasNoNameAddsNoHat) {
  nlohmann::json asset = kitAsset();
  // A blank name means the kit has no such piece: the asset still loads, and installing skips the
  // hat.
  asset["Hat"] = {{"Name", ""}};
  asset["Texts"].erase(1);  // the row of the hat's name
  std::string why;
  auto kit = game::loadKatKitAsset(*game::readKatKitBundle(kitBytes(9, asset), why), 9, why);
  ASSERT_TRUE(kit) << why;
  const std::size_t hats = items().listOfHats.size();
  manager->installKatKit(*kit);
  EXPECT_EQ(items().listOfHats.size(), hats);
  EXPECT_NE(items().findItem("test_glasses"), nullptr);
}

// The player bought kit 1: its file in the owned folder brings its pieces back on every start,
// even with the server down.
TEST_F(ItemManagerTest, OwnedKitItemsComeBackAfterARestartFromTheCachedKit) {
  // The purchase is recorded in the profile and the kit's bytes lie in the owned folder; bringing
  // the pieces back takes both.
  profile().UnlockKatKit(1);
  writeFile(manager->ownedFile(1), sampleKit(1));
  saveNow();
  stopServer();
  restart();
  // openScene has stepped one frame, but bought kits wait for OWNED_KITS_DELAY, so the fresh
  // catalogue doesn't have the hat yet.
  EXPECT_EQ(items().findItem("sunflower_hat"), nullptr);
  ASSERT_TRUE(settleOwnedKits());
  const game::CommonItemClass* hat = items().findItem("sunflower_hat");
  ASSERT_NE(hat, nullptr);
  EXPECT_TRUE(profile().IsTheItemUnlocked(hat));
  EXPECT_TRUE(profile().IsTheItemUnlocked(items().findItem("daisy_glasses")));
  EXPECT_EQ(count(items().listOfHats, "sunflower_hat"), 1u);
  // The catalogue's record draws the kit's picture.
  EXPECT_NE(game::KatKitSprites::find(hat->sprite), nullptr);
}

TEST_F(ItemManagerTest, ABoughtKitWhoseFileIsMissingIsDownloadedAgain) {
  // Kit 2 while kit 1 is on offer, so the file can only arrive through the loading of bought kits.
  serveKit(2, sampleKit(2));
  profile().UnlockKatKit(2);
  saveNow();
  restart();
  ASSERT_TRUE(settleOwnedKits());
  EXPECT_EQ(readFile(manager->ownedFile(2)), sampleKit(2));
  ASSERT_NE(items().findItem("lantern_hood"), nullptr);
  EXPECT_TRUE(profile().IsTheItemUnlocked(items().findItem("lantern_hood")));
}

TEST_F(ItemManagerTest, ADamagedOwnedFileIsSkippedAndADamagedAssetReported) {
  profile().UnlockKatKit(1);
  profile().UnlockKatKit(3);
  auto damaged = sampleKit(1);
  // One flipped bit is enough for the container to be refused.
  damaged[damaged.size() / 2] ^= 0x10;
  writeFile(manager->ownedFile(1), damaged);
  nlohmann::json asset = kitAsset();
  // This container is sound and only the asset inside is unusable, so kit 3 fails one stage later
  // than kit 1.
  asset["Hat"]["Rarity"] = nlohmann::json::array();
  writeFile(manager->ownedFile(3), kitBytes(3, asset));
  saveNow();
  stopServer();
  restart();
  engine::LogCapture log;
  const std::size_t hats = items().listOfHats.size();
  ASSERT_TRUE(settleOwnedKits());
  EXPECT_EQ(items().listOfHats.size(), hats);
  EXPECT_TRUE(log.contains("katkit1 from the owned folder refused"));
  EXPECT_TRUE(log.contains("katkit3 from the owned folder has no usable kit"));
  // Only the asset that could not be read goes to analytics; the damaged container does not.
  ASSERT_EQ(bundleIssues.size(), 1u);
  // The refused file is left in place, byte for byte.
  EXPECT_EQ(readFile(manager->ownedFile(1)), damaged);
}

TEST_F(ItemManagerTest, BuyingCopiesTheShopFileToTheOwnedFolder) {
  serveKit(1, sampleKit(1));
  manager->updateKatKit();
  ASSERT_TRUE(settle());
  profile().UnlockKatKit(1);
  // Copies from the shop folder, so the download above has to settle first.
  manager->saveKKBytesFromShopFileToOwnedFile();
  ASSERT_TRUE(settle());
  EXPECT_EQ(readFile(manager->ownedFile(1)), sampleKit(1));
}

// Offers no kit and announces event 4, so what these tests wait for is the news alone.
class NewsTest : public KitSceneTest {
 protected:
  void SetUp() override {
    configure = [this](game::ItemManager& m) {
      m.assetVersionNumber = 0;
      m.remoteEventID = 4;
    };
    KitSceneTest::SetUp();
  }
};

TEST_F(NewsTest, TheNewsPictureIsShownOnceTheTitleMenuIsUp) {
  // The requested name ends in the event number, so the sample picture is served under 4.
  serve("news/newsPicture4", readFile(sourceDir() / "server-content/news/newsPicture1"));
  engine::GameObject* o = engine->scene().createObject("news");
  manager->newsImage = o->addComponent<engine::ui::Image>();
  titleShown = false;
  manager->updateNews();
  // Waits for the sprite itself; settle would also require an idle manager while the popup is
  // still held back.
  ASSERT_TRUE(gridora_test::framesUntil([&] { engine->step(1); }, web.get(), [&] { return manager->newsImage->sprite != nullptr; }));
  EXPECT_EQ(manager->newsImage->sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(manager->newsImage->sprite->texture->width(), 900);
  // Further frames with the title menu hidden: the picture is ready, yet neither the popup nor the
  // saved event number may move.
  engine->step(5);
  EXPECT_TRUE(newsPopups.empty());
  EXPECT_EQ(local().event_id, 0);
  titleShown = true;
  ASSERT_TRUE(settle());
  EXPECT_EQ(newsPopups, std::vector<std::string>{"Hey_listen"});
  EXPECT_EQ(local().event_id, 4);
  // Shown: not asked for again.
  manager->updateNews();
  EXPECT_FALSE(manager->isNewsLoading());
}

// Each failure leaves event_id at 0, which is also what lets the next case ask for the same
// picture again.
TEST_F(NewsTest, ANewsThatCannotBeHadLeavesTheEventForNextTime) {
  struct Case {
    const char* what;
    std::function<void()> serveIt;
  };
  const std::vector<Case> cases = {
      {"missing", [] {}},
      {"not a picture", [this] { serve("news/newsPicture4", bytesOf("Error: nothing here")); }},
      {"a picture too large", [this] { serve("news/newsPicture4", png(2049, 8)); }},
      {"a damaged picture", [this] {
         auto b = readFile(sourceDir() / "server-content/news/newsPicture1");
         b.resize(b.size() / 3);
         serve("news/newsPicture4", b);
       }},
  };
  for (const Case& c : cases) {
    c.serveIt();
    engine::LogCapture log;
    manager->updateNews();
    ASSERT_TRUE(settle()) << c.what;
    EXPECT_TRUE(log.contains("news picture 4")) << c.what;
    EXPECT_TRUE(newsPopups.empty()) << c.what;
    EXPECT_EQ(local().event_id, 0) << c.what;
    std::filesystem::remove(content / "news/newsPicture4");
  }
}

TEST_F(NewsTest, NoNewsIsFetchedForAPlayerWhoAskedForNone) {
  // The picture is available, so a fetch left out below is due to the player's settings and not to
  // a missing file.
  serve("news/newsPicture4", readFile(sourceDir() / "server-content/news/newsPicture1"));
  local().noNews = true;
  manager->updateNews();
  EXPECT_FALSE(manager->isNewsLoading());
  local().noNews = false;
  // Second reason to skip: the opt-out is lifted, but event 4 already counts as seen.
  local().event_id = 4;
  manager->updateNews();
  EXPECT_FALSE(manager->isNewsLoading());
}

}  // namespace
}  // namespace kits_test
