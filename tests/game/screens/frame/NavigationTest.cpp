// The screen manager: start-up, the back action from every screen, launching and leaving levels.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/screens/frame/ScreensFixture.h"

namespace gridora_test {
namespace {

using Names = std::vector<std::string>;

TEST_F(ScreensTest, StartsOnTheLaunchScreenWithTheLevelHidden) {
  build();
  EXPECT_EQ(shownScreens(), Names{"Launch"});
  EXPECT_FALSE(back->activeSelf());
}

// The 1 given to build puts the player at the first step, which sends the launch screen into the
// first level of the first painting instead of the title menu. The start is delayed, so nothing is
// recorded until time has passed.
TEST_F(ScreensTest, AFirstStartGoesFromTheLaunchScreenToTheFirstTutorialLevel) {
  build(1);
  screens->DisplayTitleMenuFromLaunch();
  EXPECT_TRUE(level.started.empty()) << "the level starts after its delay";
  seconds(0.3);
  ASSERT_EQ(level.started.size(), 1u);
  const game::PaintingStructClass& first = basic()->listOfPainting.front();
  EXPECT_EQ(level.started.front(), first.levelsStruct.front());
  EXPECT_EQ(screens->currentPaintingSO, basic());
  EXPECT_EQ(screens->currentPaintingStruct.id, first.id);
  EXPECT_EQ(shownScreens(), Names{"PlayScreen"});
}

TEST_F(ScreensTest, ALaterStartGoesFromTheLaunchScreenToTheTitleMenu) {
  build(2);
  screens->DisplayTitleMenuFromLaunch();
  seconds(0.3);
  EXPECT_TRUE(level.started.empty());
  EXPECT_EQ(shownScreens(), Names{"Title"});
  EXPECT_TRUE(header->gameObject().activeSelf());
  EXPECT_TRUE(bottom->gameObject().activeSelf());
}

// The oldPlayer flag outweighs the first step: the same build value that would start the tutorial
// now leads to the title menu.
TEST_F(ScreensTest, AnOldPlayerAtTheFirstStepSeesTheTitleMenu) {
  build(1);
  player()->oldPlayer = true;
  screens->DisplayTitleMenuFromLaunch();
  seconds(0.3);
  EXPECT_TRUE(level.started.empty());
  EXPECT_EQ(shownScreens(), Names{"Title"});
}

TEST_F(ScreensTest, TheCanvasScalerFollowsTheScreenShape) {
  // Taller than the 1080 x 1920 reference: match the width; wider: match the height.
  EXPECT_EQ(game::ScreensManager::canvasMatchFor({1080, 2400}, {1080, 1920}), 0.0f);
  // An exact match of the reference shape counts as matching the width.
  EXPECT_EQ(game::ScreensManager::canvasMatchFor({1080, 1920}, {1080, 1920}), 0.0f);
  // 1536 / 2048 is 0.75, wider than 1080 / 1920 at about 0.56, so the height decides.
  EXPECT_EQ(game::ScreensManager::canvasMatchFor({1536, 2048}, {1080, 1920}), 1.0f);
  // The factor is not a plain ratio to the reference, as 540 / 1080 is 0.5 and 947 / 1920 about
  // 0.49.
  EXPECT_FLOAT_EQ(game::ScreensManager::canvasScaleFactorFor({540, 947}), 0.7f);
}

// One row of the back table: how to reach a screen, and what back leaves on screen.
struct BackCase {
  // Put in the failure trace, since all rows share one test body.
  const char* name;
  // Receives the fixture by reference because the scene is rebuilt for each row; a lambda must not
  // hold on to objects of an earlier build.
  std::function<void(ScreensTest&)> arrange;
  // The complete list of screens shown after back, so a screen left open by mistake also fails the
  // row.
  Names expected;
};

// Needs a built scene whose player is past the tutorial start. The wait lets the delayed change to
// the title menu finish before the caller opens something else.
void toTitle(ScreensTest& t) {
  t.screens->DisplayTitleMenuFromLaunch();
  t.seconds(0.2);
}

TEST_F(ScreensTest, BackFromEachScreenLeadsToTheExpectedScreen) {
  const std::vector<BackCase> cases = {
      {"title", [](ScreensTest& t) { toTitle(t); }, {"Title"}},
      {"options menu", [](ScreensTest& t) { toTitle(t); t.screens->DisplayOptionMenu(); }, {"Title"}},
      {"play menu", [](ScreensTest& t) { toTitle(t); t.screens->DisplayPlayMenu(); }, {"Title"}},
      {"gallery", [](ScreensTest& t) { toTitle(t); t.screens->DisplayBasicGallerySelection(); }, {"PlayMenu"}},
      {"level selection of a many-gallery catalogue",
       [](ScreensTest& t) { toTitle(t); t.screens->DisplayLevelSelection(t.basic(), 1, true, -1); }, {"Gallery"}},
      {"level selection of a one-gallery catalogue",
       [](ScreensTest& t) { toTitle(t); t.screens->DisplayFrescoGallerySelection(); }, {"Title"}},
      {"level selection with a level selected",
       [](ScreensTest& t) {
         toTitle(t);
         t.screens->DisplayLevelSelection(t.basic(), 1, true, -1);
         // With a level selected, back only drops the selection and stays on the level selection;
         // a second back would be needed to leave it.
         t.fakeSelection->selected = true;
       },
       {"LevelSelection"}},
      {"statistics", [](ScreensTest& t) { toTitle(t); t.screens->displayStatMenu(); }, {"Title"}},
      {"statistics details",
       [](ScreensTest& t) {
         toTitle(t);
         t.screens->displayStatMenu();
         // The details lie over the statistics, so back closes them first and keeps the statistics
         // screen.
         t.statDetails->setActive(true);
       },
       {"Statistics"}},
      {"achievements", [](ScreensTest& t) { toTitle(t); t.screens->displayAchievements(); }, {"Statistics"}},
      {"shop title page", [](ScreensTest& t) { toTitle(t); t.screens->DisplayShopScreen(); }, {"Title"}},
      {"shop coin page", [](ScreensTest& t) { toTitle(t); t.screens->DisplayShopCoin(); }, {"Shop"}},
      {"a level", [](ScreensTest& t) { toTitle(t); t.screens->LaunchLevel(t.basic()->listOfPainting[0], 0, 0, false); t.step(2); },
       {"PlayScreen"}},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework sets the fixture up once per test, not per row. Tearing down and setting up
    // here gives each row a fresh scene and keeps the calls paired with the framework's own.
    TearDown();
    SetUp();
    // Step 2 makes the launch screen lead to the title menu; step 1 would start the tutorial level
    // and break the arrangements.
    build(2);
    c.arrange(*this);
    step(1);
    screens->Back();
    // Leaves time for delayed transitions, so the list holds the final screens.
    seconds(0.5);
    EXPECT_EQ(shownScreens(), c.expected);
  }
}

TEST_F(ScreensTest, BackOnTheLaunchScreenQuits) {
  build();
  screens->Back();
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(ScreensTest, BackDoesNothingWhileTheInputMaskIsShown) {
  build();
  toTitle(*this);
  screens->DisplayOptionMenu();
  // Back clears this flag when it returns from the shop, so setting it by hand shows that the
  // masked call stops before touching any state.
  screens->cameFromGame = true;
  mask->setActive(true);
  screens->Back();
  EXPECT_EQ(shownScreens(), Names{"OptionsMenu"});
  EXPECT_TRUE(screens->cameFromGame);
}

TEST_F(ScreensTest, BackInALevelPausesItInsteadOfOpeningTheQuickOptions) {
  build();
  toTitle(*this);
  screens->LaunchLevel(basic()->listOfPainting[0], 0, 0, false);
  step(2);
  screens->Back();
  EXPECT_EQ(level.pauses, 1);
  EXPECT_TRUE(level.paused);
  EXPECT_FALSE(screens->isQuickOptionShown());
  EXPECT_EQ(shownScreens(), Names{"PlayScreen"});
}

// The panel takes the back action for itself: it closes and the title menu underneath stays.
TEST_F(ScreensTest, BackClosesTheNewsPanel) {
  build();
  toTitle(*this);
  popups->displayPopupNews("news");
  ASSERT_TRUE(popups->popupNews != nullptr && popups->popupNews->activeInHierarchy());
  screens->Back();
  EXPECT_FALSE(popups->popupNews->activeInHierarchy());
  EXPECT_EQ(shownScreens(), Names{"Title"});
}

TEST_F(ScreensTest, BackFromTheBrushShopOfALevelContinuesTheSuspendedLevel) {
  build();
  toTitle(*this);
  const game::PaintingStructClass& painting = basic()->listOfPainting[0];
  // Set directly because the level is launched without opening the level selection first.
  screens->currentPaintingSO = basic();
  screens->LaunchLevel(painting, 0, 0, false);
  step(2);
  // Leaving the level for the brush shop suspends it.
  player()->setContinueLevel(painting.levelsStruct[0].id, painting.id, std::string(25, '9'), 12,
                             game::PAINTING_GROUP::BASIC_PAINTING, 0);
  screens->DisplayBrushFromGame();
  // One entry is recorded per quit. The value is false when a level is left for the shop or home,
  // and true when it ends through the win popup.
  EXPECT_EQ(level.quits, std::vector<bool>{false});
  EXPECT_TRUE(screens->cameFromGame);
  EXPECT_EQ(fakeShop->page, game::IShopScreen::Page::Brush);
  screens->Back();
  // The flag has to be cleared at once, or a later back from the shop would try to continue the
  // level again.
  EXPECT_FALSE(screens->cameFromGame);
  seconds(0.4);
  // The first entry is the original launch and the second the continued level, which starts after
  // a delay.
  ASSERT_EQ(level.started.size(), 2u);
  EXPECT_EQ(level.started.back().id, painting.levelsStruct[0].id);
}

TEST_F(ScreensTest, BackWithAPopupOpenClosesItOrResumesTheLevel) {
  build();
  toTitle(*this);
  popups->displayPopupInfoNotif("hello");
  screens->Back();
  EXPECT_FALSE(popups->isShown());
  screens->LaunchLevel(basic()->listOfPainting[0], 0, 0, false);
  step(2);
  popups->displayPause();
  // Earlier steps may already have resumed the level, so only the increase counts.
  const int resumes = level.resumes;
  screens->Back();
  EXPECT_FALSE(popups->isShown());
  EXPECT_GT(level.resumes, resumes);
}

TEST_F(ScreensTest, LaunchLevelWaitsItsDelayThenStartsTheSelectedLevelInGameMode) {
  build();
  toTitle(*this);
  screens->DisplayLevelSelection(basic(), 1, true, -1);
  // A copy, so the later comparison does not depend on the catalogue entry.
  const game::PaintingStructClass painting = basic()->listOfPainting[2];
  screens->LaunchLevel(painting, 0, 0.15f, false);
  // Three frames are shorter than the 0.15 second delay, so the level must not have started yet.
  step(3);
  EXPECT_TRUE(level.started.empty());
  seconds(0.2);
  ASSERT_EQ(level.started.size(), 1u);
  EXPECT_EQ(level.started[0], painting.levelsStruct[0]);
  EXPECT_EQ(screens->currentPaintingStruct, painting);
  EXPECT_EQ(screens->currentLevel, painting.levelsStruct[0]);
  EXPECT_EQ(screens->currentPaintingGroup(), 0);
  // Entering a level hides the selection and the bottom bar and swaps the header from its menu
  // part to its game part.
  EXPECT_FALSE(levelSelection->activeSelf());
  EXPECT_FALSE(bottom->gameObject().activeSelf());
  EXPECT_TRUE(header->gameUI->activeSelf());
  EXPECT_FALSE(header->menuUI->activeSelf());
  EXPECT_TRUE(back->activeSelf());
}

TEST_F(ScreensTest, LeavingALevelReturnsToTheLevelSelectionAndRevealsThePainting) {
  build();
  toTitle(*this);
  screens->DisplayLevelSelection(basic(), 3, false, -1);
  screens->LaunchLevel(basic()->listOfPainting[2], 0, 0, false);
  step(2);
  // The painting and level are passed by id, and the return triggers exactly one reveal on the
  // selection.
  screens->showLevelSelection(basic(), basic()->listOfPainting[2].id, basic()->listOfPainting[2].levelsStruct[0].id);
  EXPECT_EQ(shownScreens(), Names{"LevelSelection"});
  EXPECT_EQ(fakeSelection->reveals, 1);
  EXPECT_EQ(fakeSelection->first, 3) << "opens where it was, without snapping";
  EXPECT_TRUE(header->menuUI->activeSelf());
}

// Going home quits the level with false, as for the shop, and skips the level selection that a
// normal exit shows.
TEST_F(ScreensTest, HomeFromALevelQuitsItWithoutTheLevelSelection) {
  build();
  toTitle(*this);
  screens->LaunchLevel(basic()->listOfPainting[0], 0, 0, false);
  step(2);
  screens->DisplayHome();
  EXPECT_EQ(level.quits, std::vector<bool>{false});
  EXPECT_EQ(shownScreens(), Names{"Title"});
}

TEST_F(ScreensTest, TheLeaderboardsNeedAConnection) {
  build();
  toTitle(*this);
  screens->DisplayScoreMenu();
  EXPECT_TRUE(popups->isShown());
  EXPECT_EQ(popups->popupInfo->messageText->text, "need_connection");
  EXPECT_FALSE(scores->activeSelf());
  // The message must be closed first, as back and other actions deal with an open popup before the
  // screen. The connection is then read again on the next call.
  popups->closePopup();
  account.connected = true;
  screens->DisplayScoreMenu();
  EXPECT_EQ(shownScreens(), Names{"Scores"});
  screens->Back();
  EXPECT_EQ(shownScreens(), Names{"Statistics"});
}

}  // namespace
}  // namespace gridora_test
