// Level documents through FillData, web packs cut into levels and installed in the live
// catalogues, and the authored assets packed with the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LevelsSO.h"
#include "game/catalogue/WebPack.h"
#include "tests/game/catalogue/CatalogueFixture.h"

using namespace game;
using namespace gridora_test;

namespace {

// Checks the way from level text to installed paintings, and then the shipped assets. document()
// writes one level as XML and pack() joins many of them into a web pack; the tests feed these to
// FillData, to parsePack and to the manager's install calls. The install tests need a host,
// because installing also touches the save records. The last test reads the real assets folder and
// checks its counts, texts and ids.
std::string document(int pLines, int pColumns, const std::string& pCells) {
  std::string doc = "<?xml version=\"1.0\"?><Level>";
  for (int i = 0; i < pLines; ++i) doc += "<line>1</line>";
  for (int i = 0; i < pColumns; ++i) doc += "<column>1</column>";
  doc += "<colors r=\"0.5\" g=\"0.25\"><slots></slots></colors>";
  doc += "<colors r=\"0\" g=\"0\" b=\"0\"><slots>" + pCells + "</slots></colors>";
  doc += "<backgroundColor r=\"0.1\" g=\"0.2\" b=\"0.3\"/></Level>";
  return doc;
}

std::string pack(int pCount) {
  std::vector<std::string> docs;
  // The remainder keeps the single filled cell inside the 5 x 5 grid, whose cells are numbered 0
  // to 24, so packs of any size stay valid.
  for (int i = 0; i < pCount; ++i) docs.push_back(document(5, 5, std::to_string(i % 25) + ","));
  return joinWebPack(docs);
}

TEST(LevelsSOTest, FillDataReadsPaletteCellsAndBackground) {
  const LevelStructClass level = LevelsSO::FillData(document(2, 5, "3,7,"), 12);
  EXPECT_EQ(level.id, 12);
  EXPECT_EQ(level.numberOfColumns, 5);
  // Cells are numbered row by row from 0. With 5 columns, cell 3 is in the first row and cell 7 is
  // the third cell of the second, giving 00010 and 00100.
  EXPECT_EQ(level.slots, "0001000100");
  ASSERT_EQ(level.colors.size(), 2u);
  EXPECT_EQ(level.colors[0], (Color{0.5f, 0.25f, 1.0f, 1.0f}));  // a missing attribute counts as 1
  EXPECT_EQ(level.backgroundColor, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

TEST(LevelsSOTest, ErrorAnswersAndBrokenDocumentsGiveEmptyLevels) {
  // Three kinds of bad input: plain text in place of a document, nothing at all, and XML cut off
  // inside an element. Each must give an empty level, not an exception.
  for (const std::string& text : {std::string("Error 500"), std::string(), std::string("<Level><line>")}) {
    engine::LogCapture log;
    const LevelStructClass level = LevelsSO::FillData(text, 3);
    EXPECT_TRUE(level.colors.empty());
    EXPECT_EQ(level.numberOfColumns, 0);
    EXPECT_EQ(level.backgroundColor, Color::white());
  }
}

TEST(LevelsSOTest, DeeplyNestedDocumentFailsCleanly) {
  std::string deep;
  // A reader that recursed once per element without a limit could exhaust the stack at this depth.
  // The first text never closes its elements; the second does, so there it is not a missing end
  // tag that makes the level empty.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  const LevelStructClass level = LevelsSO::FillData(deep, 1);
  EXPECT_TRUE(level.slots.empty());
  std::string closed = deep;
  for (int i = 0; i < 100000; ++i) closed += "</a>";
  EXPECT_TRUE(LevelsSO::FillData(closed, 1).slots.empty());
}

TEST(LevelsSOTest, PackRules) {
  std::vector<LevelStructClass> levels;
  std::string why;
  EXPECT_TRUE(LevelsSO::parsePack(pack(3), 3, 3, 41, levels, why));
  ASSERT_EQ(levels.size(), 3u);
  // Ids count up from the given first id, so three levels starting at 41 end at 43.
  EXPECT_EQ(levels[2].id, 43);
  // More documents than needed: the first ones are used.
  EXPECT_TRUE(LevelsSO::parsePack(pack(5), 3, 3, 1, levels, why));
  EXPECT_EQ(levels.size(), 3u);
  // Fewer: refused.
  EXPECT_FALSE(LevelsSO::parsePack(pack(2), 3, 3, 1, levels, why));
  // The vector still held three levels from the call before, so a refusal has to clear it and not
  // leave old levels behind.
  EXPECT_TRUE(levels.empty());
  // A body starting with the declaration loses its first document.
  const std::string direct = pack(3).substr(1);
  EXPECT_FALSE(LevelsSO::parsePack(direct, 3, 3, 1, levels, why));
  // Three documents less the lost first one leave two, so a request for two succeeds where the
  // request for three failed.
  EXPECT_TRUE(LevelsSO::parsePack(direct, 2, 2, 1, levels, why));
  // An error text is refused even when no levels are asked for, so a count of zero does not let it
  // through.
  EXPECT_FALSE(LevelsSO::parsePack("Error", 0, 0, 1, levels, why));
  // A document with a cell outside its grid refuses the whole pack.
  std::string bad = joinWebPack({document(5, 5, "1,"), document(5, 5, "99,")});
  // A 5 x 5 grid ends at cell 24, so 99 lies outside. The first document is sound, but a pack is
  // taken whole or not at all.
  EXPECT_FALSE(LevelsSO::parsePack(bad, 2, 2, 1, levels, why));
}

// The host hands out the manager's own default catalogues, so what an install changes is what the
// host shows. Members are destroyed in reverse order: the scope removes the host first, then the
// host goes, and the manager whose catalogues it points to goes last.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The indexes follow the group numbers that FakeHost uses for its lookup: basic 0, years 1,
    // fresco 2, Dorvel 3.
    host.device[0] = manager.defaultBasicPaintingSO.get();
    host.device[1] = manager.defaultYearsPaintingSO.get();
    host.device[2] = manager.defaultFrescoPaintingSO.get();
    host.device[3] = manager.defaultDorvelPaintingSO.get();
  }
  CatalogueManager manager;
  FakeHost host;
  ScopedHost scope{&host};
};

TEST_F(InstallTest, BasicGalleriesLandOnTheirIdsInAnyOrder) {
  PaintingsSO& basic = *manager.defaultBasicPaintingSO;
  // Gallery n covers the ids (n - 1) * 20 + 1 to n * 20. Gallery 2 comes first on purpose, so its
  // place cannot simply be the end of the list.
  ASSERT_TRUE(manager.installBasicGalleryPack(pack(20), 2));
  // Gallery 2 on an empty catalogue: paintings 21..40.
  ASSERT_EQ(basic.GetNumberOfPainting(), 20);
  EXPECT_EQ(basic.listOfPainting.front().id, 21);
  // Gallery 1 arriving later goes in front of it instead of over it.
  ASSERT_TRUE(manager.installBasicGalleryPack(pack(20), 1));
  ASSERT_EQ(basic.GetNumberOfPainting(), 40);
  EXPECT_EQ(basic.listOfPainting.front().id, 1);
  EXPECT_EQ(basic.listOfPainting.front().levelsStruct.front().id, 1);
  EXPECT_EQ(basic.listOfPainting.back().id, 40);
  // The same gallery again replaces its paintings in place.
  ASSERT_TRUE(manager.installBasicGalleryPack(pack(20), 1));
  EXPECT_EQ(basic.GetNumberOfPainting(), 40);
  // This is the planned total of the catalogue, so it stays at 35 although only two galleries are
  // installed.
  EXPECT_EQ(basic.numberOfGalleries, 35);
  // Installing also sizes the save record, one time entry for each of the 40 one-level paintings.
  EXPECT_EQ(host.record(PAINTING_GROUP::BASIC_PAINTING).timePerLevel.size(), 40u);
  EXPECT_FALSE(manager.installBasicGalleryPack("Error", 3));
  // 19 documents are one short of a gallery. Neither this nor the error text may leave a partial
  // gallery, so the count below is still 40.
  EXPECT_FALSE(manager.installBasicGalleryPack(pack(19), 3));
  EXPECT_EQ(basic.GetNumberOfPainting(), 40);
}

TEST_F(InstallTest, YearPackMakesFiftyTwoPaintingsOfNineLevels) {
  // 52 paintings of 9 levels need 468 documents. Year 2 follows the first 52 paintings and 468
  // levels, so its paintings start at 53 and its last level is 2 * 468 = 936.
  ASSERT_TRUE(manager.installYearPack(pack(468), 2));
  const PaintingsSO& years = *manager.defaultYearsPaintingSO;
  ASSERT_EQ(years.GetNumberOfPainting(), 52);
  EXPECT_EQ(years.listOfPainting[0].id, 53);
  EXPECT_EQ(years.listOfPainting[0].numberOfColumn, 3);
  EXPECT_EQ(years.listOfPainting[51].levelsStruct[8].id, 936);
  EXPECT_EQ(host.record(PAINTING_GROUP::YEARS_PAINTING).hasDonePainting.size(), 52u);
}

TEST_F(InstallTest, FrescoIsKeptOnce) {
  // A fresco takes 40 levels, so the 41st document is left over. Fresco 3 follows two others of
  // that size, and its first level id is 2 * 40 + 1 = 81.
  ASSERT_TRUE(manager.installFrescoPack(pack(41), 3));
  const PaintingsSO& fresco = *manager.defaultFrescoPaintingSO;
  ASSERT_EQ(fresco.GetNumberOfPainting(), 1);
  EXPECT_EQ(fresco.listOfPainting[0].levelsStruct.size(), 40u);
  EXPECT_EQ(fresco.listOfPainting[0].levelsStruct[0].id, 81);
  // This pack is complete, so the refusal comes from the fresco already being there. Unlike a
  // basic gallery, a second install does not replace it.
  EXPECT_FALSE(manager.installFrescoPack(pack(40), 3));
  EXPECT_EQ(fresco.GetNumberOfPainting(), 1);
}

TEST_F(InstallTest, ResetAllLevelsKeepsDoneOnceFlags) {
  for (auto g : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::FRESCO_PAINTING}) {
    host.record(g).Init(2, 1);
    host.record(g).SetLevelTime(0, 10);
    // The flag is set by hand next to a level time, so the test can tell the two apart: the reset
    // must turn the time into -1 and leave the flag alone.
    host.record(g).hasDonePainting[0] = true;
  }
  manager.resetAllLevels();
  for (auto g : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::FRESCO_PAINTING}) {
    EXPECT_EQ(host.record(g).GetLevelTime(0), -1);
    EXPECT_TRUE(host.record(g).HasDonePaintingOnce(0));
  }
}

TEST(AuthoredAssetsTest, ConstantsTextsAndCataloguesLoadFromTheAssetsFolder) {
  const char* assets = std::getenv("GRIDORA_ASSETS");
  engine::Resources resources(assets != nullptr ? assets : GRIDORA_SOURCE_DIR "/assets");
  CatalogueManager manager;
  manager.loadAuthoredAssets(resources);
  const ConstantsDataSO& c = manager.constantsDataSO;
  EXPECT_GT(c.xpLevel1, 0);
  EXPECT_LT(c.xpLevel4, c.xpLevel5);
  EXPECT_EQ(c.xpBasicLevels.size(), 7u);
  // One reward for each of the 18 achievements; the line above expects one entry for each of the 7
  // difficulties.
  EXPECT_EQ(c.achievementRewards.size(), 18u);

  // Every text key the game names has a Chinese and an English text.
  const char* keys[] = {"congratulation", "pause_title", "apply_hypo", "erase_painting", "accept_erase",
                        "use_coins_validation", "info_reinitOldSave", "gallery_finished", "difficulty_finished",
                        "fresco_finished", "year_finished", "dorvel_over", "first_new_level", "new_level", "tuto1",
                        "tuto2", "tuto3", "tuto4", "tuto_old_player_1", "tuto_old_player_2", "synchro_ok",
                        "wait_for_synchro", "day_label", "hour_label", "minute_label", "second_label", "time_left",
                        "Achievements_title_1", "Achievements_description_18", "difficulty_name_7",
                        "years_painting_title_5_52", "fresco_title_6", "mewlor_classic", "no_more_chest"};
  for (const char* key : keys) {
    const LanguageStructClass* row = manager.defaultTextDataSO.find(key);
    // Stops the test here, since the next lines read through the pointer.
    ASSERT_NE(row, nullptr) << key;
    EXPECT_FALSE(row->Sp.empty()) << key;
    EXPECT_FALSE(row->En.empty()) << key;
  }
  // The packed paintings of the index: 35 basic galleries, three years, the first fresco.
  EXPECT_EQ(manager.defaultBasicPaintingSO->GetNumberOfPainting(), 700);
  // As many levels as paintings: basic paintings have one level each, and 35 galleries of 20 make
  // 700.
  EXPECT_EQ(manager.defaultBasicPaintingSO->GetNumberOfLevel(), 700);
  EXPECT_EQ(manager.defaultYearsPaintingSO->GetNumberOfLevel(), 3 * 468);
  EXPECT_EQ(manager.defaultFrescoPaintingSO->GetNumberOfLevel(), 40);
  EXPECT_EQ(manager.defaultDorvelPaintingSO->GetNumberOfPainting(), 0);
  // The painting names kept with the levels are merged in: every packed painting has a name.
  for (auto g : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::FRESCO_PAINTING}) {
    const PaintingsSO& so = *manager.defaultCatalogue(g);
    for (int i = 0; i < so.GetNumberOfPainting(); ++i) {
      // Text keys count from 0 while painting ids count from 1, so the painting with id 1 finds
      // its name under the key ending in _0.
      const LanguageStructClass* row = manager.defaultTextDataSO.find(so.textKey + "_" + std::to_string(i));
      ASSERT_NE(row, nullptr) << so.textKey << " " << i;
      EXPECT_FALSE(row->Sp.empty() || row->En.empty()) << row->Name;
    }
  }
  // Ids run 1..n in every packed catalogue.
  for (auto g : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::FRESCO_PAINTING}) {
    const PaintingsSO& so = *manager.defaultCatalogue(g);
    // Comparing position with id catches a gap, a repeat or a swapped pair, which the counts above
    // would not show.
    for (int i = 0; i < so.GetNumberOfPainting(); ++i) EXPECT_EQ(so.listOfPainting[static_cast<std::size_t>(i)].id, i + 1);
  }
}

}  // namespace
