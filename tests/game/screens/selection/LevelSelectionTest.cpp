// The gallery and level-selection screens as built for the menu: gallery locks and star counts,
// painting entries' stars and labels, which level a touch launches, the reveal after a victory
// (done-once flag and chest once, sardines handed over once) and one-gallery catalogues.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/scene/LevelSelectionScreen.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelectionAppear.h"
#include "tests/game/screens/selection/SelectionFixture.h"

namespace gridora_test {
namespace {

using game::ButtonGallery;
using game::DifficultyGroupUI;
using game::LevelSelection;
using game::Painting;
using game::PAINTING_GROUP;

// Runs the real level-selection and gallery screens against a host and a screen manager that
// record what they are asked. A test writes level times into the host's records, opens a catalogue
// through open() or the selection hooks, touches or presses something, steps enough frames for the
// animations, and reads back the launches, chests, sardines or the state of the entries. Level and
// painting ids count from 1 while the records count from 0, so many lines shift by one.
std::string text(const char* pKey) { return game::LanguageManager::Instance().getString(pKey); }

class LevelSelectionTest : public SelectionTest {
 protected:
  // The base SetUp() has to run first: it creates the root object the screens are built under and
  // registers the host, screen manager and profile.
  void SetUp() override {
    SelectionTest::SetUp();
    art = std::make_unique<game::SelectionArt>(nullptr);
    selectionRoot = game::buildLevelSelectionScreen(*root, *art);
    galleryRoot = game::buildGallerySelectionScreen(*root, *art);
    // Stand-ins for the star pictures so the entries' choice can be read back.
    selectionRoot->setActive(true);
    // The instance is read after the root has been activated once; the root is then hidden again
    // so that each test starts from a closed screen.
    selection = LevelSelection::instance;
    // Each star count gets a sprite object of its own, so comparing pointers is enough to tell
    // one, two and three stars apart.
    for (auto& s : selection->art.starsSprites) s = std::make_shared<engine::render::Sprite>();
    selectionRoot->setActive(false);
  }

  // Opens the level selection of a catalogue at a painting, as the screen manager does.
  void open(game::PaintingsSO& pCatalogue, int pFirst, bool pSnap = false, int pReveal = -1) {
    // The host and the screen manager learn of the catalogue before the screen is activated, so
    // the screen never wakes with the previous one. The 40 frames at the end, two thirds of a
    // second, let the slide-in finish.
    host.shown = &pCatalogue;
    screens.setCurrentCatalogue(&pCatalogue);
    selectionRoot->setActive(true);
    selection->Init(&pCatalogue, pFirst, pCatalogue.numberOfPaintingPerGallery, pSnap, pReveal);
    frames(40);
  }
  // Null when the painting is not in the gallery now shown. cell() dereferences the result, so it
  // may only be asked for paintings that are shown.
  Painting* entry(int pPaintingId) { return selection->findPainting(pPaintingId); }
  engine::GameObject* cell(int pPaintingId, int pIndex) {
    return entry(pPaintingId)->thumbnailImage->cells().at(static_cast<std::size_t>(pIndex));
  }
  // Sends a touch through the input queue, so what lies on top at that point receives it, unlike a
  // direct press() on a button. Move and down go into one frame and up into the next, so the press
  // and the release are handled in separate frames.
  void tap(engine::GameObject& pObject) {
    // The centre is found in screen coordinates, while input events carry device coordinates.
    const engine::Vec2 d = engine::ui::screenToDevice(engine::ui::screenCenter(pObject));
    for (engine::render::InputKind kind : {engine::render::InputKind::PointerMove, engine::render::InputKind::PointerDown}) {
      engine::render::InputEvent e;
      e.kind = kind;
      e.position = d;
      ui->queueInput(e);
    }
    frames(1);
    engine::render::InputEvent up;
    up.kind = engine::render::InputKind::PointerUp;
    up.position = d;
    ui->queueInput(up);
    frames(1);
  }
  // One painting of 40 levels in 10 columns, which makes 4 rows, with a record of the same size.
  // The catalogue is a member because the host keeps its address after this returns.
  game::PaintingsSO& frescoCatalogue() {
    fresco = game::makeAuthoredCatalogue(PAINTING_GROUP::FRESCO_PAINTING);
    fresco.listOfPainting.push_back(mosaic(1, 40, 10, 1));
    host.record(PAINTING_GROUP::FRESCO_PAINTING).Init(40, 1);
    host.device[2] = &fresco;
    return fresco;
  }
  game::PaintingsSO& yearsCatalogue() {
    years = game::makeAuthoredCatalogue(PAINTING_GROUP::YEARS_PAINTING);
    // Each painting has 9 levels in 3 columns, and ids run on from painting to painting: painting
    // 2 starts at 9 * 1 + 1 = 10 and ends at 18.
    for (int id = 1; id <= 156; ++id) years.listOfPainting.push_back(mosaic(id, 9, 3, 9 * (id - 1) + 1));
    // The record needs a place for each level and each painting: 156 * 9 = 1404 levels.
    host.record(PAINTING_GROUP::YEARS_PAINTING).Init(156 * 9, 156);
    host.device[1] = &years;
    return years;
  }

  std::unique_ptr<game::SelectionArt> art;
  engine::GameObject* selectionRoot = nullptr;
  engine::GameObject* galleryRoot = nullptr;
  LevelSelection* selection = nullptr;
  game::PaintingsSO fresco, years;
};

// A gallery opens once each of the 20 paintings in the gallery before it has a star; the first
// gallery of a difficulty needs nothing.
TEST_F(LevelSelectionTest, GalleriesOpenOneAfterAnotherAndShowStarsOnlyWhenOpen) {
  DifficultyGroupUI* row = DifficultyGroupUI::create(*root, {}, "Row");
  struct Case {
    const char* what;
    int starredInFirstGallery;  // paintings 1.. of difficulty 0, gallery 1, with one star
    bool secondOpen;
  };
  // 19 and 20 lie on the two sides of the limit, so a rule that opened one painting too early or
  // too late would fail.
  const Case cases[] = {{"no progress", 0, false}, {"19 of 20 with a star", 19, false}, {"all 20 with a star", 20, true}};
  for (const Case& c : cases) {
    // Initialised again for each case, so the stars of the case before do not count.
    host.record(PAINTING_GROUP::BASIC_PAINTING).Init(700, 700);
    for (int id = 1; id <= c.starredInFirstGallery; ++id) finish(basic, id, 400);  // 1 star each
    row->Init(basic, 0);
    // The 700 paintings make 100 for each of 7 difficulties, and at 20 to a gallery that is 5
    // buttons.
    ASSERT_EQ(row->listOfButtons.size(), 5u) << c.what;
    ButtonGallery* first = row->listOfButtons[0].get();
    ButtonGallery* second = row->listOfButtons[1].get();
    ButtonGallery* third = row->listOfButtons[2].get();
    EXPECT_TRUE(first->isUsable()) << c.what;
    EXPECT_EQ(first->title->text, "1") << c.what;
    EXPECT_EQ(first->starsNumbers->text, std::to_string(c.starredInFirstGallery)) << c.what;
    EXPECT_TRUE(first->starsNumbers->gameObject().activeSelf()) << c.what;
    // The bar shows the share of starred paintings: 19 of 20 fills 0.95 of it.
    EXPECT_FLOAT_EQ(first->filledImage->fillAmount, c.starredInFirstGallery / 20.0f) << c.what;
    EXPECT_EQ(second->isUsable(), c.secondOpen) << c.what;
    EXPECT_EQ(second->title->text, c.secondOpen ? "2" : text("gallery_locked")) << c.what;
    EXPECT_EQ(second->starsNumbers->gameObject().activeSelf(), c.secondOpen) << c.what;
    EXPECT_EQ(second->lockIcon->activeSelf(), !c.secondOpen) << c.what;
    // Stays locked even when the first gallery is complete, since it depends on the second, which
    // has no stars.
    EXPECT_FALSE(third->isUsable()) << c.what;
    EXPECT_EQ(first->fistLevelIndex, 1);
    EXPECT_EQ(second->fistLevelIndex, 21);
  }
  // Every difficulty's first gallery is open with no progress at all.
  host.record(PAINTING_GROUP::BASIC_PAINTING).Init(700, 700);
  for (int d = 0; d < 7; ++d) {
    row->Init(basic, d);
    EXPECT_TRUE(row->listOfButtons[0]->isUsable()) << "difficulty " << d;
    EXPECT_FALSE(row->listOfButtons[1]->isUsable()) << "difficulty " << d;
    // Difficulties start 100 paintings apart: difficulty 3 begins at painting 301.
    EXPECT_EQ(row->listOfButtons[0]->fistLevelIndex, d * 100 + 1);
  }
}

TEST_F(LevelSelectionTest, YearGalleriesAreAlwaysOpenAndNamedByYear) {
  game::PaintingsSO& catalogue = yearsCatalogue();
  DifficultyGroupUI* row = DifficultyGroupUI::create(*root, {}, "Row");
  row->Init(catalogue, 0);
  // 156 paintings in 3 years make 52 for each, so the galleries start at paintings 1, 53 and 105.
  ASSERT_EQ(row->listOfButtons.size(), 3u);
  for (int g = 0; g < 3; ++g) {
    ButtonGallery* b = row->listOfButtons[static_cast<std::size_t>(g)].get();
    EXPECT_TRUE(b->isUsable());
    // No text database here: each year is named by its number, never by a text key.
    EXPECT_EQ(b->title->text, std::to_string(2014 + g));
  }
  // Only the first painting of a year has an index: 105 gives (105 - 1) / 52 + 1 = 3 and 365 gives
  // 8. Painting 2 starts no year, and 417 would start a ninth, so both give 0.
  EXPECT_EQ(ButtonGallery::yearIndexOf(1), 1);
  EXPECT_EQ(ButtonGallery::yearIndexOf(105), 3);
  EXPECT_EQ(ButtonGallery::yearIndexOf(365), 8);
  EXPECT_EQ(ButtonGallery::yearIndexOf(2), 0);
  EXPECT_EQ(ButtonGallery::yearIndexOf(417), 0);
}

TEST_F(LevelSelectionTest, EntriesShowStarsNamePlateAndLabelByProgress) {
  struct Case {
    const char* what;
    int seconds;  // per level of a 10 x 10 painting; -1 not done
    int stars;
  };
  // The times are picked to give each star count once. A time of -1 is not written to the record,
  // so the first painting stays undone.
  const Case cases[] = {{"not done", -1, 0}, {"slow", 400, 1}, {"good", 250, 2}, {"fast", 100, 3}};
  for (int i = 0; i < 4; ++i)
    if (cases[i].seconds >= 0) finish(basic, i + 1, cases[i].seconds);
  open(basic, 1);
  ASSERT_EQ(selection->listOfPainting.size(), 20u);
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    Painting* p = entry(i + 1);
    ASSERT_NE(p, nullptr) << c.what;
    EXPECT_EQ(p->numberOfStars, c.stars) << c.what;
    EXPECT_EQ(p->stars->gameObject().activeSelf(), c.stars > 0) << c.what;
    EXPECT_EQ(p->nameImage->gameObject().activeSelf(), c.stars > 0) << c.what;
    if (c.stars > 0) {
      // The sprites count from 0, so two stars use starsSprites[1]; with no star there is no
      // sprite to compare, hence the condition.
      EXPECT_EQ(p->stars->sprite, selection->art.starsSprites[static_cast<std::size_t>(c.stars - 1)]) << c.what;
    }
    EXPECT_EQ(p->unknownGo->activeSelf(), c.stars == 0) << c.what;
    EXPECT_EQ(p->unknownText->text, std::to_string(i + 1)) << c.what;
    // The frame's middle is filled while the painting is unknown and left open once it has a star,
    // so that the picture can show through.
    EXPECT_EQ(p->frameImage->fillCenter, c.stars == 0) << c.what;
    EXPECT_FALSE(p->nameText->gameObject().activeSelf()) << c.what;  // until selected
  }
  // A square painting fills the card's room to its height.
  const engine::Vec2 normal = entry(1)->gameObject().transform().sizeDelta;
  EXPECT_EQ(normal, selection->normalSize(*entry(1)));
  // The card is as wide as it is high because the painting is square; its height is the limit.
  EXPECT_EQ(normal, engine::Vec2(LevelSelection::CARD_ROOM.y, LevelSelection::CARD_ROOM.y));
}

TEST_F(LevelSelectionTest, TheRowStartsAtItsPaddingAndTheSnappedPaintingComesToTheStart) {
  engine::ui::Canvas* canvas = engine::ui::rootCanvas(*selectionRoot);
  ASSERT_NE(canvas, nullptr);
  // Rectangles are measured in screen pixels but the padding is in canvas units. With a 540 pixel
  // screen on a 1080 unit canvas the scale is 0.5, so 10 pixels count as 20 units.
  const float scale = canvas->scale();
  const engine::GameObject* view = selection->scrollRect->viewport.get();
  auto startOf = [&](int pPaintingId) {
    frames(60);  // the screen's entrance over
    // Measured from the viewport's left edge, so neither the screen's own position nor the scroll
    // offset has to be known.
    return (engine::ui::screenRect(entry(pPaintingId)->gameObject()).x - engine::ui::screenRect(*view).x) / scale;
  };
  // Without a snap the first card starts the row; with one, the first unfinished card (24 after
  // three done) is brought to the same place.
  open(basic, 21);
  EXPECT_NEAR(startOf(21), LevelSelection::ROW_PADDING, 1.0f);
  for (int id = 21; id <= 23; ++id) finish(basic, id, 30);
  open(basic, 21, true);
  EXPECT_NEAR(startOf(24), LevelSelection::ROW_PADDING, 1.0f);
  // A square painting's card fills its room's height; selected, it grows and still starts the row.
  game::PaintingsSO& catalogue = yearsCatalogue();
  open(catalogue, 1);
  EXPECT_EQ(entry(2)->gameObject().transform().sizeDelta, engine::Vec2(LevelSelection::CARD_ROOM.y, LevelSelection::CARD_ROOM.y));
  selection->SelectPainting(entry(2), 0.0f);
  frames(60);
  // The card has to have grown before its start is measured, otherwise the next check would pass
  // without testing the zoomed size.
  EXPECT_GT(entry(2)->gameObject().transform().sizeDelta.y, LevelSelection::CARD_ROOM.y);
  EXPECT_NEAR(startOf(2), LevelSelection::ROW_PADDING, 1.0f);
}

TEST_F(LevelSelectionTest, TouchingASingleLevelPaintingLaunchesItsLevel) {
  // The gallery starts at painting 21, so painting 22 is the second card of the row.
  open(basic, 21);
  // A real touch at the cell's place on screen (the second painting of the list is in view).
  tap(*cell(22, 0));
  ASSERT_EQ(screens.launches.size(), 1u);
  EXPECT_EQ(screens.launches[0].paintingId, 22);
  // Each basic painting has a single level with the same id as the painting, so both numbers are
  // 22.
  EXPECT_EQ(screens.launches[0].levelId, 22);
  EXPECT_FLOAT_EQ(screens.launches[0].delay, 0.15f);
  EXPECT_FALSE(screens.launches[0].random);
}

TEST_F(LevelSelectionTest, MosaicLevelLaunchesOnTheSecondTouchAndDoneLevelsToggleSelection) {
  game::PaintingsSO& catalogue = yearsCatalogue();
  // Records count from 0: index 9 is level 10, the first tile of painting 2.
  host.record(PAINTING_GROUP::YEARS_PAINTING).SetLevelTime(9 * 1 + 0, 50);  // painting 2, level index 0 done
  open(catalogue, 1);
  // An unplayed level of a painting that is not selected: only selects it.
  cell(2, 4)->getComponent<engine::ui::Button>()->press();
  EXPECT_TRUE(screens.launches.empty());
  EXPECT_EQ(selection->CurrentSelectedLevel(), entry(2));
  frames(30);
  // Half a second is enough for the card to reach its selected size.
  EXPECT_EQ(entry(2)->gameObject().transform().sizeDelta, selection->zoomedSize(*entry(2)));
  // The second touch plays it.
  cell(2, 4)->getComponent<engine::ui::Button>()->press();
  ASSERT_EQ(screens.launches.size(), 1u);
  EXPECT_EQ(screens.launches[0].paintingId, 2);
  // Painting 2 holds levels 10 to 18, so its tile 4 is level 14.
  EXPECT_EQ(screens.launches[0].levelId, 14);
  // A done level of the selected painting deselects it; of another painting selects that one.
  cell(2, 0)->getComponent<engine::ui::Button>()->press();
  EXPECT_EQ(selection->CurrentSelectedLevel(), nullptr);
  // Index 21 is level 22, which is tile 3 of painting 3.
  host.record(PAINTING_GROUP::YEARS_PAINTING).SetLevelTime(9 * 2 + 3, 50);
  cell(3, 3)->getComponent<engine::ui::Button>()->press();
  EXPECT_EQ(selection->CurrentSelectedLevel(), entry(3));
  // Still the one launch from before: pressing done tiles changed only the selection.
  EXPECT_EQ(screens.launches.size(), 1u);
}

TEST_F(LevelSelectionTest, AMosaicShownSmallIsOneTouchTargetAndEachTileTakesItsOwnOnceSelected) {
  game::PaintingsSO& catalogue = frescoCatalogue();
  open(catalogue, 1);
  // With 10 columns, tile 15 is the sixth tile of the second row, well inside the mosaic.
  engine::GameObject* tile = cell(1, 15);
  // Asks which object would take a touch at the centre of the given one, without sending the
  // touch.
  auto hitAt = [this](const engine::GameObject& pObject) { return ui->raycast(engine::ui::screenCenter(pObject)); };
  // Small, its tiles are too small for a finger: a touch on any of them is a touch on the whole.
  engine::GameObject* whole = tile->parent();
  // The tile's parent takes the hit, so no single level can be started by accident from the small
  // picture.
  EXPECT_EQ(hitAt(*tile), whole);
  tap(*tile);
  EXPECT_TRUE(screens.launches.empty());
  EXPECT_EQ(selection->CurrentSelectedLevel(), entry(1));
  // The card has to finish growing before its tiles are asked again.
  frames(30);
  // Large, each tile starts its own level.
  EXPECT_EQ(hitAt(*tile), tile);
  tap(*tile);
  ASSERT_EQ(screens.launches.size(), 1u);
  // Levels are numbered from 1 here, so tile 15 starts level 16.
  EXPECT_EQ(screens.launches[0].levelId, catalogue.listOfPainting[0].levelsStruct[15].id);
  // Small again once it is put back.
  selection->hideSelectedLevel();
  // The tiles give up their touches again once the card has shrunk back.
  frames(30);
  EXPECT_EQ(hitAt(*tile), whole);
}

// The chest depends on a flag in the record and not on the level times, so clearing the times
// cannot earn it again.
TEST_F(LevelSelectionTest, RevealMarksAFinishedPaintingDoneOnceAndGivesItsChestOnce) {
  game::PaintingsSO& catalogue = frescoCatalogue();
  open(catalogue, 1);
  // Finished only after the screen is open, because opening a gallery marks paintings that are
  // already finished and would set the flag before the reveal.
  finish(catalogue, 1, 30);
  selection->RevealPainting(1, catalogue.listOfPainting[0]);
  // Flags count paintings from 0, so painting 1 has flag 0.
  EXPECT_TRUE(host.record(PAINTING_GROUP::FRESCO_PAINTING).HasDonePaintingOnce(0));
  ASSERT_EQ(host.chests.size(), 1u);
  EXPECT_EQ(host.chests[0].kind, 0);
  EXPECT_EQ(host.chests[0].title, text("fresco_finished"));
  EXPECT_EQ(selection->CurrentSelectedLevel(), entry(1));

  selection->RevealPainting(1, catalogue.listOfPainting[0]);
  EXPECT_EQ(host.chests.size(), 1u);

  // Restarting clears the times but keeps the flag: finishing again gives no second chest.
  selection->RestartCurrentPainting();
  // Shows that the restart really cleared the times; otherwise the later finish would not be a
  // second completion.
  EXPECT_EQ(catalogue.GetNumberOfLevelDone(), 0);
  EXPECT_TRUE(host.record(PAINTING_GROUP::FRESCO_PAINTING).HasDonePaintingOnce(0));
  finish(catalogue, 1, 30);
  selection->RevealPainting(1, catalogue.listOfPainting[0]);
  EXPECT_EQ(host.chests.size(), 1u);
}

TEST_F(LevelSelectionTest, RevealOfAnUnfinishedPaintingSetsNoFlag) {
  game::PaintingsSO& catalogue = frescoCatalogue();
  open(catalogue, 1);
  // One level of the painting's 40 has a time, so the painting is started but not finished.
  host.record(PAINTING_GROUP::FRESCO_PAINTING).SetLevelTime(3, 20);
  selection->RevealPainting(1, catalogue.listOfPainting[0]);
  EXPECT_FALSE(host.record(PAINTING_GROUP::FRESCO_PAINTING).HasDonePaintingOnce(0));
  EXPECT_TRUE(host.chests.empty());
}

TEST_F(LevelSelectionTest, ShowingAGalleryMarksItsFinishedPaintingsAndGivesTheGalleryChestOnce) {
  for (int id = 1; id <= 20; ++id) finish(basic, id, 100);
  open(basic, 1);
  // Just opening the gallery sets the flags; no reveal was asked for.
  for (int id = 1; id <= 20; ++id) EXPECT_TRUE(host.record(PAINTING_GROUP::BASIC_PAINTING).HasDonePaintingOnce(id - 1));
  // Twenty paintings were marked done but there is one chest, and its title is the gallery's:
  // these paintings bring none of their own.
  ASSERT_EQ(host.chests.size(), 1u);
  EXPECT_EQ(host.chests[0].title, text("gallery_finished"));
  // The second opening finds the flags already set, so the gallery does not count as newly
  // finished.
  open(basic, 1);
  EXPECT_EQ(host.chests.size(), 1u);
}

TEST_F(LevelSelectionTest, PendingSardinesAreHandedToTheHeaderOnce) {
  open(basic, 1);
  // Set after the screen is open, so the reveal is the step that hands the amount over.
  profile.sardineToAddTmp = 250;
  finish(basic, 1, 100);
  selection->RevealPainting(1, basic.listOfPainting[0]);
  selection->RevealPainting(1, basic.listOfPainting[0]);
  // A reveal without a painting goes through the same hand-over and must not repeat it either.
  selection->RevealPainting(nullptr, -1);
  // The whole list is compared, so a second hand-over would fail the test even if it were of 0
  // sardines.
  EXPECT_EQ(screens.sardines, std::vector<int>{250});
  EXPECT_EQ(profile.sardineToAddTmp, 0);
}

TEST_F(LevelSelectionTest, OneGalleryCatalogueOpensTheLevelSelectionAndGoesBackToTheTitle) {
  game::PaintingsSO& catalogue = frescoCatalogue();
  host.shown = &catalogue;
  galleryRoot->setActive(true);
  // The flag tells the direction: false comes from the title and true goes back. With one gallery
  // there is nothing to choose, so the way in leads straight to its paintings.
  game::LevelSelectionHooks::get().DisplayGallerySelection(&catalogue, false);
  frames(2);
  EXPECT_TRUE(selectionRoot->activeSelf());
  EXPECT_FALSE(galleryRoot->activeSelf());
  EXPECT_EQ(selection->listOfPainting.size(), 1u);
  EXPECT_EQ(screens.currentCatalogue(), &catalogue);
  game::LevelSelectionHooks::get().DisplayGallerySelection(&catalogue, true);
  // Going back must skip the gallery screen as well, or it would send the player straight into the
  // level selection again.
  EXPECT_FALSE(selectionRoot->activeSelf());
  EXPECT_FALSE(galleryRoot->activeSelf());

  // A catalogue of several galleries shows the gallery screen with one row per difficulty.
  game::LevelSelectionHooks::get().DisplayGallerySelection(&basic, false);
  frames(2);
  EXPECT_TRUE(galleryRoot->activeSelf());
  // One row for each of the 7 difficulties of the basic catalogue.
  EXPECT_EQ(galleryRoot->getComponent<game::GallerySelectionScreen>()->listOfObjectsToRemove.size(), 7u);
}

TEST_F(LevelSelectionTest, PressingAnOpenGalleryOpensItsPaintings) {
  galleryRoot->setActive(true);
  game::LevelSelectionHooks::get().DisplayGallerySelection(&basic, false);
  frames(2);
  auto* screen = galleryRoot->getComponent<game::GallerySelectionScreen>();
  // Row 1 is the second difficulty; its first gallery is open without any progress, so no levels
  // need to be finished here.
  ButtonGallery* second = screen->listOfObjectsToRemove[1]->listOfButtons[0].get();
  second->button->press();
  frames(2);
  EXPECT_TRUE(selectionRoot->activeSelf());
  EXPECT_EQ(selection->currentFirstPaintingIndex, 101);
  EXPECT_NE(entry(101), nullptr);
  // Painting 100 is the last of the difficulty before, so the screen holds only the paintings of
  // the chosen gallery.
  EXPECT_EQ(entry(100), nullptr);
}

TEST_F(LevelSelectionTest, RandomPictureIsADoneBasicLevelOrTheFirstPainting) {
  engine::GameObject* photo = engine::ui::createRect(*root, "Photo", {0.5f, 0.5f}, {0, 0}, {10, 10});
  engine::ui::Image* image = engine::ui::addImage(*photo, nullptr);
  engine::ui::addImage(*engine::ui::createStretched(*photo, "Frame"), nullptr);
  selection->paintedImage = image;
  // Holds a catalogue of its own, filled with a copy of basic, so the change to painting 3 further
  // down leaves the fixture's catalogue as it was.
  game::CatalogueManager manager;
  *manager.defaultBasicPaintingSO = basic;
  // The random source is static and shared by the tests of this process, so it is kept here and
  // put back at the end.
  auto saved = LevelSelection::randomRange;
  // Returns the upper bound, yet with no level done the picture must still be painting 1, so the
  // fallback does not depend on the draw.
  LevelSelection::randomRange = [](int, int pHigh) { return pHigh; };

  selection->createANewPainting();
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(photo->transform().sizeDelta, engine::Vec2(200, 200));
  EXPECT_EQ(image->sprite->texture->getPixel(0, 0), engine::Color(0, 0, 0, 1));  // painting 1's level
  EXPECT_FALSE(photo->find("Frame")->getComponent<engine::ui::Image>()->fillCenter);

  // Gives painting 3 a picture of one colour, so a pixel is enough to tell it from the others.
  manager.defaultBasicPaintingSO->listOfPainting[2].levelsStruct[0].slots = std::string(100, '0');
  // Indices 2 and 4 are paintings 3 and 5. With both done and the lowest draw, the choice has to
  // be painting 3.
  host.record(PAINTING_GROUP::BASIC_PAINTING).SetLevelTime(2, 40);
  host.record(PAINTING_GROUP::BASIC_PAINTING).SetLevelTime(4, 40);
  LevelSelection::randomRange = [](int pLow, int) { return pLow; };
  selection->createANewPainting();
  EXPECT_EQ(image->sprite->texture->getPixel(5, 5), engine::Color(1, 1, 1, 1));  // painting 3, all white
  LevelSelection::randomRange = saved;
}

TEST_F(LevelSelectionTest, ScreenSlidesInFromTheRightAndOutToTheLeft) {
  open(basic, 1);
  EXPECT_EQ(selectionRoot->transform().anchoredPosition.x, 0.0f);
  selectionRoot->setActive(false);
  selectionRoot->setActive(true);
  // The screen starts a full canvas width to the right, 1080 units, as soon as it is activated and
  // before a frame has run.
  EXPECT_EQ(selectionRoot->transform().anchoredPosition.x, 1080.0f);
  frames(60);
  EXPECT_EQ(selectionRoot->transform().anchoredPosition.x, 0.0f);
  selectionRoot->getComponent<game::AppearWithBrushes>()->Hide();
  frames(6);
  // After a tenth of a second the screen is still active: Hide() lets it slide out first and
  // deactivates it at the end.
  EXPECT_TRUE(selectionRoot->activeSelf());
  frames(30);
  EXPECT_FALSE(selectionRoot->activeSelf());
  // The position is back at 0 once the screen is hidden, so the slide-out leaves no offset behind
  // for the next opening.
  EXPECT_EQ(selectionRoot->transform().anchoredPosition.x, 0.0f);
}

}  // namespace
}  // namespace gridora_test
