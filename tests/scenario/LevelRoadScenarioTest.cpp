// The road of one level through the whole menu scene with the packed assets, driven through the
// engine loop by scripted taps on scene objects: a first start through the tutorial levels, a
// basic level painted to its solution and back to its revealed painting, and a suspended level
// offered again by the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/UrlOpener.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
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
#include "game/scene/MenuScene.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionPainting.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/TopHeader.h"

namespace {

constexpr const char* CONTINUE_BUTTON = "Canvas/PlayScreen/WinInfoPanel/Panel/Continue_Bt";

class LevelRoadScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* assets = std::getenv("GRIDORA_ASSETS");
    resources = engine::Resources(engine::Resources::locate(assets != nullptr ? assets : ""));
    if (!resources.valid()) GTEST_SKIP() << "no assets folder";
    dir = std::filesystem::temp_directory_path() /
          ("gridora-road-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::setLogEcho(false);
    start();
  }
  void TearDown() override {
    stop();
    std::filesystem::remove_all(dir);
    engine::setLogEcho(true);
  }

  // Builds the menu scene over the test's data folder, as the game does when it starts.
  void start() {
    engine = std::make_unique<engine::Engine>();
    engine::ui::uiSystem().setScreenSize({540, 960});
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
    game::MenuSceneSetup setup;
    setup.resources = &resources;
    setup.dataFolder = dir;
    setup.settings = settings.get();
    setup.urlOpener = &links;
    scene = game::buildMenuScene(engine->scene(), setup);
  }
  void stop() {
    if (player_ && engine) engine->removeSystem(player_.get());
    player_.reset();
    engine.reset();
    settings.reset();
  }

  // Plays taps aimed at scene objects, through the same path as the app's --script; times count
  // from the next frame.
  void play(const std::string& pScript) {
    std::string error;
    auto script = engine::ui::InputScript::parse(pScript, error);
    ASSERT_TRUE(script.has_value()) << error << "\n" << pScript;
    if (player_) engine->removeSystem(player_.get());
    player_ = std::make_unique<engine::ui::ScriptPlayer>(std::move(*script));
    engine->addSystem(player_.get());
  }
  void seconds(double pSeconds) { engine->step(static_cast<int>(pSeconds * 60.0) + 1, 1.0 / 60.0); }
  void tap(const std::string& pPath, double pThen = 0.6) {
    play("at 0.05 tap @" + pPath + "\n");
    seconds(pThen);
  }
  bool shown(const char* pPath) {
    engine::GameObject* o = engine->scene().find(pPath);
    return o != nullptr && o->activeInHierarchy();
  }
  game::PlayerInfo& profile() { return *scene.save->playerInfo; }
  game::CatAvatar& cat() { return *game::CatAvatar::Instance; }
  bool catSays(const char* pKey) {
    const game::CatAvatar* c = game::CatAvatar::Instance;
    return c != nullptr && c->bubbleTxt != nullptr && c->bubbleTxt->isShown() &&
           c->bubbleTxt->text() == game::LanguageManager::Instance().getString(pKey);
  }

  // The script that paints the level on the board to its solution: each pencil, then its cells.
  std::string solutionScript(double pStart, int pMaxCells = -1) {
    const game::Board& board = *scene.game->board;
    const game::LevelStructClass& level = board.currentLevel();
    std::ostringstream script;
    double t = pStart;
    int cells = 0;
    for (std::size_t colour = 0; colour < level.colors.size(); ++colour) {
      script << "at " << t << " tap @" << board.listOfTogglePencils[colour]->gameObject().path() << "\n";
      t += 0.15;
      for (int y = 0; y < level.getNumberOfLines(); ++y)
        for (int x = 0; x < level.numberOfColumns; ++x) {
          if (level.getSlot(y, x) != static_cast<int>(colour)) continue;
          if (pMaxCells >= 0 && cells >= pMaxCells) return script.str();
          script << "at " << t << " tap @" << board.getSlot(y, x)->gameObject().path() << "\n";
          t += 0.1;
          ++cells;
        }
    }
    return script.str();
  }
  double scriptLength(const std::string& pScript) {
    std::string error;
    auto parsed = engine::ui::InputScript::parse(pScript, error);
    return parsed ? parsed->endTime() : 0.0;
  }
  void paintSolution() {
    const std::string script = solutionScript(0.05);
    play(script);
    // The victory shows a second after the last cell.
    seconds(scriptLength(script) + 1.5);
  }
  // From the victory panel: its continue button shows after three seconds.
  void continueFromVictory() {
    seconds(3.2);
    ASSERT_TRUE(shown(CONTINUE_BUTTON));
    tap(CONTINUE_BUTTON, 1.0);
  }

  engine::Resources resources;
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::StoredSettings> settings;
  engine::RecordingUrlOpener links;
  std::unique_ptr<engine::ui::ScriptPlayer> player_;
  game::MenuScene scene;
};

TEST_F(LevelRoadScenario, AGameQuitInsideTheTutorialTakesItUpAgainAtTheLevelItLeft) {
  game::PaintingsSO* basic = scene.save->localInfo->basicPaintingSo.get();
  ASSERT_NE(basic, nullptr);
  ASSERT_GT(basic->GetNumberOfPainting(), 1);
  seconds(0.5);
  tap("Canvas/LaunchScreen", 1.0);
  ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());

  // Quit halfway through the first level: the next start opens it again with its first text.
  play(solutionScript(0.05, 2));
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
  play("at 0.05 tap 270 600\n");
  seconds(0.6);
  EXPECT_FALSE(cat().bubbleTxt->isShown());
  // The revealed painting is selected: the first back only deselects it.
  for (int i = 0; i < 4 && !shown("Canvas/TitleScreen"); ++i) {
    play("at 0.05 key back\n");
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
  game::LevelSelection* selection() { return scene.screens->levelSelectionMenu->getComponent<game::LevelSelection>(); }
  game::Painting* firstPainting() {
    for (auto* p : scene.screens->levelSelectionMenu->getComponentsInChildren<game::Painting>())
      if (p->paintingStruct != nullptr) return p;
    return nullptr;
  }
  void openFirstGallery() {
    tap("Canvas/LaunchScreen", 0.8);
    ASSERT_TRUE(shown("Canvas/TitleScreen"));
    tap("Canvas/TitleScreen/Area/ClassicButtons/BasicButton", 1.5);
    ASSERT_TRUE(scene.screens->galleryMenu->activeInHierarchy());
    game::ButtonGallery* first = nullptr;
    for (auto* g : scene.screens->galleryMenu->getComponentsInChildren<game::ButtonGallery>())
      if (first == nullptr && g->isUsable()) first = g;
    ASSERT_NE(first, nullptr);
    first->button->press();
    seconds(1.0);
    ASSERT_TRUE(scene.screens->levelSelectionMenu->activeInHierarchy());
  }
  // Opens the first painting's level; returns its painting.
  const game::PaintingStructClass* launchFirstLevel() {
    openFirstGallery();
    if (HasFatalFailure()) return nullptr;
    game::Painting* painting = firstPainting();
    if (painting == nullptr) return nullptr;
    // The entry is destroyed when the level starts; its painting record lives on in the catalogue.
    const game::PaintingStructClass* launched = painting->paintingStruct;
    selection()->ToggleSelectedLevel(painting, 0);
    seconds(1.0);
    return launched;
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
  play("at 0.05 key back\nat 0.6 key back\n");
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
  play(part);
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
