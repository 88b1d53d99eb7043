// The road of one level through the whole menu scene with the packed assets, driven through the
// engine loop by scripted taps on scene objects: a first start through the tutorial levels, a
// basic level painted to its solution and back to its revealed painting, and a suspended level
// offered again by the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/InputScript.h"
#include "engine/ui/Selectable.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/companion/BubbleTextUI.h"
#include "game/companion/CatAvatar.h"
#include "game/play/Constants.h"
#include "game/play/Game.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"
#include "game/puzzle/pencilToggleManager.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionPainting.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/TopHeader.h"
#include "tests/support/GameScenario.h"
#include "tests/support/Navigation.h"

namespace {

class LevelRoadScenario : public gridora_test::GameScenario {
 protected:
  LevelRoadScenario() : GameScenario("road") {}

  // Starts the script on the next frame; times count from there, seconds() plays it.
  void schedule(const std::string& pScript) { run_.schedule(pScript); }
  void tap(const std::string& pPath, double pThen = 0.6) {
    schedule("at 0.05 tap @" + pPath + "\n");
    seconds(pThen);
  }
  game::CatAvatar& cat() { return *game::CatAvatar::Instance; }
  bool catSays(const char* pKey) {
    const game::CatAvatar* c = game::CatAvatar::Instance;
    return c != nullptr && c->bubbleTxt != nullptr && c->bubbleTxt->isShown() &&
           c->bubbleTxt->text() == game::LanguageManager::Instance().getString(pKey);
  }

  std::string solutionScript(double pStart, int pMaxCells = -1) { return gridora_test::solutionScript(run_, pStart, pMaxCells); }
  double scriptLength(const std::string& pScript) { return gridora_test::scriptLength(pScript); }
  void paintSolution() { gridora_test::paintSolution(run_); }
  void continueFromVictory() { ASSERT_TRUE(gridora_test::continueFromVictory(run_)); }
};

TEST_F(LevelRoadScenario, AGameQuitInsideTheTutorialTakesItUpAgainAtTheLevelItLeft) {
  game::PaintingsSO* basic = scene.save->localInfo->basicPaintingSo.get();
  ASSERT_NE(basic, nullptr);
  ASSERT_GT(basic->GetNumberOfPainting(), 1);
  seconds(0.5);
  tap("Canvas/LaunchScreen", 1.0);
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());

  // Quit halfway through the first level: the next start opens it again with its first text.
  schedule(solutionScript(0.05, 2));
  seconds(1.0);
  stop();
  start();
  seconds(0.5);
  tap("Canvas/LaunchScreen", 1.0);
  basic = scene.save->localInfo->basicPaintingSo.get();
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  EXPECT_FALSE(shown("Canvas/TitleScreen"));
  EXPECT_EQ(scene.game->board->currentLevel(), basic->listOfPainting[0].levelsStruct[0]);
  EXPECT_TRUE(catSays("tuto1"));

  // Won, then quit on the second level: the next start opens the second level, not the title.
  paintSolution();
  continueFromVictory();
  ASSERT_EQ(scene.game->board->currentLevel(), basic->listOfPainting[1].levelsStruct[0]);
  stop();
  start();
  seconds(0.5);
  tap("Canvas/LaunchScreen", 1.0);
  basic = scene.save->localInfo->basicPaintingSo.get();
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  EXPECT_FALSE(shown("Canvas/TitleScreen"));
  EXPECT_EQ(scene.game->board->currentLevel(), basic->listOfPainting[1].levelsStruct[0]);
  EXPECT_TRUE(catSays("tuto3"));
  EXPECT_EQ(profile().getTutorialState(), 4);

  // Finished, it leads to the galleries as a first run does.
  paintSolution();
  continueFromVictory();
  EXPECT_TRUE(scene.screens->levelSelectionMenu->activeInHierarchy());
  EXPECT_EQ(profile().getTutorialState(), 5);
}

TEST_F(LevelRoadScenario, AFirstStartPlaysBothTutorialLevelsAndEndsOnTheGalleries) {
  ASSERT_NE(scene.save, nullptr);
  ASSERT_EQ(profile().getTutorialState(), 1);
  seconds(0.5);
  tap("Canvas/LaunchScreen", 1.0);

  // The first level of the first basic painting, paused under the cat's first text.
  game::PaintingsSO* basic = scene.save->localInfo->basicPaintingSo.get();
  ASSERT_NE(basic, nullptr);
  ASSERT_GT(basic->GetNumberOfPainting(), 1);
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  EXPECT_FALSE(shown("Canvas/TitleScreen"));
  EXPECT_EQ(scene.game->board->currentLevel(), basic->listOfPainting[0].levelsStruct[0]);
  EXPECT_TRUE(catSays("tuto1"));
  EXPECT_EQ(profile().getTutorialState(), 2);

  // The level runs under the text: the first tap on a cell paints it with the first pencil and
  // brings the second text, the next tap paints again and closes it.
  EXPECT_FALSE(scene.game->pause);
  const game::LevelStructClass& tutorial = scene.game->board->currentLevel();
  std::vector<game::Slot*> firstColour;
  for (int y = 0; y < tutorial.getNumberOfLines(); ++y)
    for (int x = 0; x < tutorial.numberOfColumns; ++x)
      if (tutorial.getSlot(y, x) == 0) firstColour.push_back(scene.game->board->getSlot(y, x));
  ASSERT_GE(firstColour.size(), 2u);
  tap(firstColour[0]->gameObject().path());
  EXPECT_TRUE(firstColour[0]->isFull());
  EXPECT_TRUE(catSays("tuto2")) << cat().bubbleTxt->isShown() << " [" << cat().bubbleTxt->text() << "] " << profile().getTutorialState();
  EXPECT_EQ(profile().getTutorialState(), 3);
  tap(firstColour[1]->gameObject().path());
  EXPECT_TRUE(firstColour[1]->isFull());
  EXPECT_FALSE(cat().bubbleTxt->isShown());
  EXPECT_FALSE(scene.game->pause);

  paintSolution();
  EXPECT_EQ(scene.game->victoriesShown(), 1);
  ASSERT_TRUE(scene.game->gameIsOver);
  continueFromVictory();

  // Leaving the first tutorial level starts the first level of the second painting.
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  EXPECT_EQ(scene.game->board->currentLevel(), basic->listOfPainting[1].levelsStruct[0]);
  EXPECT_TRUE(basic->GetPaintingSaveData()->HasDonePaintingOnce(0));
  EXPECT_TRUE(catSays("tuto3"));
  EXPECT_EQ(profile().getTutorialState(), 4);
  tap("Canvas/PlayScreen/Banner");
  EXPECT_FALSE(scene.game->pause);

  paintSolution();
  EXPECT_EQ(scene.game->victoriesShown(), 2);
  continueFromVictory();

  // The galleries' text on the level selection, then back to the title menu.
  EXPECT_FALSE(scene.game->gameObject().activeInHierarchy());
  ASSERT_TRUE(scene.screens->levelSelectionMenu->activeInHierarchy());
  EXPECT_TRUE(catSays("tuto4"));
  EXPECT_EQ(profile().getTutorialState(), 5);
  EXPECT_GT(profile().getSardines(), 0);
  schedule("at 0.05 tap 270 600\n");
  seconds(0.6);
  EXPECT_FALSE(cat().bubbleTxt->isShown());
  // The revealed painting is selected: the first back only deselects it.
  for (int i = 0; i < 4 && !shown("Canvas/TitleScreen"); ++i) {
    schedule("at 0.05 key back\n");
    seconds(1.0);
  }
  EXPECT_TRUE(shown("Canvas/TitleScreen"));

  // The tutorial's end and both levels' times are in the save files.
  stop();
  start();
  EXPECT_EQ(profile().getTutorialState(), 5);
  basic = scene.save->localInfo->basicPaintingSo.get();
  for (int p = 0; p < 2; ++p)
    EXPECT_GE(basic->GetPaintingSaveData()->GetLevelTime(basic->listOfPainting[p].levelsStruct[0].id - 1), 0) << p;
}

}  // namespace

// Past the tutorial: the title menu, the basic galleries, the first gallery's first painting.
class BasicLevelRoad : public LevelRoadScenario {
 protected:
  void SetUp() override {
    LevelRoadScenario::SetUp();
    if (IsSkipped()) return;
    profile().tutoState = static_cast<std::int16_t>(game::TUTO_STATE::HYPOTHESIS);
    seconds(0.5);
  }
  // Opens the first basic painting's level; returns its painting.
  const game::PaintingStructClass* launchFirstLevel() {
    if (!gridora_test::openFirstGallery(run_)) return nullptr;
    return gridora_test::launchFirstPaintingLevel(run_);
  }
};

TEST_F(BasicLevelRoad, AWonLevelIsRecordedRevealedOnceAndPaysItsSardinesToTheHeader) {
  const game::PaintingStructClass* painting = launchFirstLevel();
  ASSERT_NE(painting, nullptr);
  const game::LevelStructClass level = painting->levelsStruct[0];
  const int paintingId = painting->id;
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  ASSERT_EQ(scene.game->board->currentLevel(), level);
  EXPECT_FALSE(scene.game->pause);
  const int sardinesBefore = profile().getSardines();
  std::vector<std::int32_t> chestsBefore = profile().chestOwned;
  game::PaintingsSO* basic = scene.save->localInfo->basicPaintingSo.get();

  paintSolution();
  ASSERT_EQ(scene.game->victoriesShown(), 1);
  EXPECT_TRUE(shown("Canvas/PlayScreen/WinInfoPanel"));
  EXPECT_FALSE(profile().continueLevelSaveData.HasAContinueLevel());
  const int reward = profile().sardineToAddTmp;
  EXPECT_GT(reward, 0);
  EXPECT_EQ(profile().getSardines(), sardinesBefore) << "the sardines wait for the level selection";
  const std::int32_t time = basic->GetPaintingSaveData()->GetLevelTime(level.id - 1);
  EXPECT_GE(time, 3);

  continueFromVictory();
  ASSERT_TRUE(scene.screens->levelSelectionMenu->activeInHierarchy());
  EXPECT_FALSE(scene.game->gameObject().activeInHierarchy());
  EXPECT_TRUE(basic->GetPaintingSaveData()->HasDonePaintingOnce(painting->id - 1));
  EXPECT_EQ(profile().sardineToAddTmp, 0);
  EXPECT_EQ(profile().getSardines(), sardinesBefore + reward);
  seconds(1.0);
  ASSERT_NE(scene.screens->TopUI, nullptr);
  ASSERT_NE(scene.screens->TopUI->xpText, nullptr);
  EXPECT_EQ(scene.screens->TopUI->xpText->valueToReach, sardinesBefore + reward);

  // Leaving and opening the selection again pays nothing twice.
  schedule("at 0.05 key back\nat 0.6 key back\n");
  seconds(1.5);
  ASSERT_FALSE(scene.screens->levelSelectionMenu->activeInHierarchy());
  scene.screens->DisplayLevelSelection(basic, 1, true, -1);
  seconds(1.0);
  EXPECT_EQ(profile().getSardines(), sardinesBefore + reward);
  EXPECT_EQ(profile().chestOwned, chestsBefore);

  // The level's time is in the save files.
  stop();
  start();
  basic = scene.save->localInfo->basicPaintingSo.get();
  EXPECT_EQ(basic->GetPaintingSaveData()->GetLevelTime(level.id - 1), time);
  EXPECT_TRUE(basic->GetPaintingSaveData()->HasDonePaintingOnce(paintingId - 1));
  EXPECT_EQ(profile().getSardines(), sardinesBefore + reward);
}

TEST_F(BasicLevelRoad, ALevelLeftUnfinishedIsOfferedByTheTitleAndContinuesWithItsGrid) {
  const game::PaintingStructClass* painting = launchFirstLevel();
  ASSERT_NE(painting, nullptr);
  const game::LevelStructClass level = painting->levelsStruct[0];
  const std::string part = solutionScript(0.05, 4);
  schedule(part);
  seconds(scriptLength(part) + 2.0);
  const std::string grid = scene.game->board->getSlotsInStrings();
  EXPECT_EQ(std::count_if(grid.begin(), grid.end(), [](char c) { return c != '9'; }), 4) << grid;

  // Home through the pause popup.
  tap("Canvas/PlayScreen/TopUI/Pause_Bt");
  ASSERT_TRUE(scene.screens->isPopupShown());
  // The cat's bubble narrating the popup lets the tap through to the button under it.
  ASSERT_TRUE(shown("Canvas/Popup/Panels/PauseModule/List/Buttons/HomeButton"));
  tap("Canvas/Popup/Panels/PauseModule/List/Buttons/HomeButton", 1.0);
  EXPECT_FALSE(scene.game->gameObject().activeInHierarchy());
  ASSERT_TRUE(shown("Canvas/TitleScreen"));
  const auto& record = profile().continueLevelSaveData;
  ASSERT_TRUE(record.HasAContinueLevel());
  EXPECT_EQ(record.continueLevelId, level.id);
  EXPECT_EQ(record.continuePaintingId, painting->id);
  EXPECT_EQ(record.continueLevelSlots, grid);
  EXPECT_GE(record.continueLevelTime, 2);
  EXPECT_TRUE(shown("Canvas/TitleScreen/Area/ContinueButtons"));

  // The next start offers it too, and continuing restores the grid and the clock.
  const int time = record.continueLevelTime;
  stop();
  start();
  seconds(0.5);
  tap("Canvas/LaunchScreen", 0.8);
  ASSERT_TRUE(shown("Canvas/TitleScreen/Area/ContinueButtons"));
  tap("Canvas/TitleScreen/Area/ContinueButtons/ContinueButton", 1.0);
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
  EXPECT_EQ(scene.game->board->currentLevel(), level);
  EXPECT_EQ(scene.game->board->getSlotsInStrings(), grid);
  EXPECT_GE(static_cast<int>(scene.game->timeFromStart), time);
  EXPECT_FALSE(scene.game->pause);

  // It can be finished from there.
  paintSolution();
  EXPECT_EQ(scene.game->victoriesShown(), 1);
  EXPECT_FALSE(profile().continueLevelSaveData.HasAContinueLevel());
}
