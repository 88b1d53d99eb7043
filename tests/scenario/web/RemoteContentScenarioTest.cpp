// The content beyond the packed levels reaches the player in the game as gridora runs it, from
// gridora-server in this process over the committed content: at start the year and fresco
// buttons wait while years 4 and 5 and frescos 2 to 6 arrive, then both lists hold them and a
// level of each plays to its victory; the options menu's redownload control fetches them again.
// Frames are written to GRIDORA_SHOT_DIR when that is set.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/companion/BubbleTextUI.h"
#include "game/companion/CatAvatar.h"
#include "game/catalogue/ServerSettings.h"
#include "game/play/Game.h"
#include "game/progress/LocalInfo.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionPainting.h"
#include "game/screens/ScreensManager.h"
#include "game/services/SdkInterfaces.h"
#include "tests/support/ContentServerRun.h"
#include "tests/support/GameScenario.h"
#include "tests/support/Navigation.h"
#include "tests/support/ServerAddressSwap.h"

namespace {

using game::PAINTING_GROUP;

constexpr const char* BUTTONS = "Canvas/TitleScreen/Area/ClassicButtons/";

class RemoteContentScenario : public gridora_test::GameScenario {
 protected:
  RemoteContentScenario() : GameScenario("remote-content") {}
  bool startsAtOnce() const override { return false; }

  void SetUp() override {
    GameScenario::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(server.start(server.config(gridora_test::committedContent())));
  }
  void startGame(bool pEnglish) {
    run_.storeSettings([&](engine::StoredSettings& pSettings) {
      pSettings.setString(game::ServerSettings::KEY_SERVER_ADDRESS, server.address());
      pSettings.setInt("gridora_language_english", pEnglish ? 1 : 0);
    });
    start();
    run_.pastTutorial();
  }
  // Past the launch screen (which the downloads' frames may already have left) and the news.
  void toMenus() {
    for (int i = 0; i < 5 && shown("Canvas/LaunchScreen"); ++i) tap("Canvas/LaunchScreen", 1.0);
    // The served news picture opens its popup over the title once it has arrived (once per
    // news): closed whenever it shows during a few seconds of waiting for the web.
    for (int i = 0; i < 8; ++i) {
      run_.settleWeb();
      seconds(0.5);
      if (shown("Canvas/PopupNews")) tap("Canvas/PopupNews/Panel/Close", 1.0);
    }
    ASSERT_FALSE(shown("Canvas/PopupNews"));
  }
  game::PaintingsSO& live(PAINTING_GROUP pGroup) { return *device().catalogue(pGroup); }
  bool pressable(const std::string& pPath) {
    engine::GameObject* o = engine->scene().find(pPath);
    auto* button = o != nullptr ? o->getComponent<engine::ui::Button>() : nullptr;
    return button != nullptr && button->interactable;
  }
  std::string label(const std::string& pButton) {
    engine::GameObject* o = engine->scene().find(std::string(BUTTONS) + pButton + "/Label");
    auto* text = o != nullptr ? o->getComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->text : std::string();
  }
  bool everythingArrived() {
    return live(PAINTING_GROUP::YEARS_PAINTING).GetNumberOfPainting() == 5 * 52 &&
           live(PAINTING_GROUP::FRESCO_PAINTING).GetNumberOfPainting() == 6 && pressable(std::string(BUTTONS) + "YearsButton") &&
           pressable(std::string(BUTTONS) + "FrescoButton");
  }

  // The level selection of the catalogue from its painting of that id, its first level played
  // to the victory and left.
  void playFirstLevelOf(PAINTING_GROUP pGroup, int pPaintingId) {
    game::PaintingsSO& catalogue = live(pGroup);
    scene.screens->DisplayLevelSelection(&catalogue, pPaintingId, true, -1);
    // An advert asked for by the screen before runs to its end first.
    seconds(1.0 + game::SDKInterfaceDefault::SIMULATED_AD_SECONDS);
    ASSERT_TRUE(scene.screens->levelSelectionMenu->activeInHierarchy());
    game::Painting* entry = nullptr;
    for (auto* p : scene.screens->levelSelectionMenu->getComponentsInChildren<game::Painting>())
      if (entry == nullptr && p->paintingStruct != nullptr && p->paintingStruct->id == pPaintingId) entry = p;
    ASSERT_NE(entry, nullptr) << "painting " << pPaintingId << " is not on the level selection";
    const game::LevelStructClass level = entry->paintingStruct->levelsStruct[0];
    // A painting of several levels is selected by the first touch and started by the second.
    auto* selection = scene.screens->levelSelectionMenu->getComponent<game::LevelSelection>();
    selection->ToggleSelectedLevel(entry, 0);
    seconds(0.5);
    if (!scene.game->gameObject().activeInHierarchy()) selection->ToggleSelectedLevel(entry, 0);
    seconds(1.0);
    ASSERT_TRUE(scene.game->gameObject().activeInHierarchy());
    ASSERT_EQ(scene.game->board->currentLevel(), level);
    seconds(1.0 + game::SDKInterfaceDefault::SIMULATED_AD_SECONDS);
    const int victories = scene.game->victoriesShown();
    const game::CatAvatar* cat = game::CatAvatar::Instance;
    const bool catTalks = cat != nullptr && cat->bubbleTxt != nullptr && cat->bubbleTxt->isShown();
    gridora_test::paintSolution(run_);
    EXPECT_EQ(scene.game->victoriesShown(), victories + 1)
        << "cat talking: " << catTalks << " grid " << scene.game->board->getSlotsInStrings() << " want " << level.slots
        << " over " << scene.game->gameIsOver << " hyp " << scene.game->isInHypotheseMode;
    ASSERT_TRUE(gridora_test::continueFromVictory(run_));
    EXPECT_GE(catalogue.GetPaintingSaveData()->GetLevelTime(level.id - 1), 0);
  }

  gridora_test::ServerAddressSwap address;
  gridora_test::ContentServerRun server;
};

TEST_F(RemoteContentScenario, YearsFourAndFiveAndFrescosTwoToSixArriveAndPlay) {
  startGame(true);
  EXPECT_EQ(live(PAINTING_GROUP::YEARS_PAINTING).GetNumberOfPainting(), 3 * 52);
  EXPECT_EQ(live(PAINTING_GROUP::FRESCO_PAINTING).GetNumberOfPainting(), 1);
  // Once the server answers, the packs are asked for; the two buttons wait with their progress text.
  ASSERT_TRUE(run_.runUntil([&] { return !pressable(std::string(BUTTONS) + "YearsButton"); }));
  for (const char* group : {"YearsButton", "FrescoButton"}) {
    EXPECT_FALSE(pressable(std::string(BUTTONS) + group)) << group;
    EXPECT_EQ(label(group), game::LanguageManager::Instance().getString("wait_for_synchro")) << group;
  }
  ASSERT_TRUE(run_.runUntil([&] { return everythingArrived(); }));
  EXPECT_EQ(label("YearsButton"), game::LanguageManager::Instance().getString("menu_years"));
  EXPECT_EQ(label("FrescoButton"), game::LanguageManager::Instance().getString("menu_fresco"));
  ASSERT_TRUE(run_.settleWeb());

  toMenus();
  playFirstLevelOf(PAINTING_GROUP::YEARS_PAINTING, 3 * 52 + 1);
  playFirstLevelOf(PAINTING_GROUP::FRESCO_PAINTING, 2);

  // Kept on the device: the next start asks for nothing more.
  stop();
  start();
  EXPECT_EQ(live(PAINTING_GROUP::YEARS_PAINTING).GetNumberOfPainting(), 5 * 52);
  EXPECT_EQ(live(PAINTING_GROUP::FRESCO_PAINTING).GetNumberOfPainting(), 6);
}

TEST_F(RemoteContentScenario, TheOptionsRedownloadControlFetchesTheListsAgain) {
  for (bool english : {true, false}) {
    SCOPED_TRACE(english ? "en" : "zh");
    startGame(english);
    ASSERT_TRUE(run_.runUntil([&] { return everythingArrived(); }));
    ASSERT_TRUE(run_.settleWeb());
    toMenus();
    seconds(1.0 + game::SDKInterfaceDefault::SIMULATED_AD_SECONDS);
    tap("Canvas/BottomBar/OptionsButton");
    seconds(1.0 + game::SDKInterfaceDefault::SIMULATED_AD_SECONDS);
    const std::string control = "Canvas/OptionsMenu/Area/Panel/List/Links/Redownload";
    ASSERT_TRUE(shown(control)) << "options " << scene.screens->optionsMenu->activeInHierarchy() << " title "
                                << shown("Canvas/TitleScreen") << " launch " << shown("Canvas/LaunchScreen") << " popup "
                                << scene.screens->isPopupShown() << " news " << shown("Canvas/PopupNews") << " level "
                                << scene.game->gameObject().activeInHierarchy();
    EXPECT_TRUE(run_.screenshot(std::string("options_redownload_") + (english ? "en" : "zh") + ".png"));
    tap(control, 0.0);
    // Back to the packed years and fresco, then the server's again.
    EXPECT_LT(live(PAINTING_GROUP::YEARS_PAINTING).GetNumberOfPainting(), 5 * 52);
    ASSERT_TRUE(run_.runUntil([&] { return everythingArrived(); }));
    stop();
  }
}

}  // namespace
