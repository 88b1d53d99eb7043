// The device's back key on every screen, panel and popup of the menu scene as the game builds it,
// pressed through the input path the app's scripts use: one table of where each press lands.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/play/Game.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/scene/MenuScene.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreensManager.h"
#include "tests/support/GameScenario.h"

namespace {

// Runs a table of menu states, each on a newly started game over an emptied data folder. A row's
// arrange step brings the game to its state through taps or direct calls, where() must then give
// the row's before text, and one press of back must turn it into the after text. where() reads the
// scene into names joined by "+" in a fixed order, so the expected strings have to follow that
// order. The members are public because the steps are captureless lambdas that get the fixture as
// an argument.
class BackKeyScenario : public gridora_test::GameScenario {
 public:
  BackKeyScenario() : GameScenario("back") {}
  // The test calls start() itself for each row, once the folder is empty.
  bool startsAtOnce() const override { return false; }
  // The table's steps drive the fixture from outside.
  using GameScenario::scene;
  using GameScenario::seconds;
  using GameScenario::toTitle;

  // A fresh game past its tutorial, on the launch screen.
  void start() {
    // The previous row's game is stopped before its folder goes, so its progress cannot carry over
    // into the next row.
    stop();
    std::filesystem::remove_all(dataFolder());
    std::filesystem::create_directories(dataFolder());
    GameScenario::start();
    // With a fresh profile the launch screen opens the first tutorial level; at 5 it leads to the
    // title, where most rows begin.
    profile().tutoState = 5;
    seconds(0.5);
  }

  void tap(const std::string& pPath) { GameScenario::tap(pPath, 1.0); }
  void back() { key("back", 1.0); }
  bool shown(const engine::GameObject* pObject) const { return pObject != nullptr && pObject->activeInHierarchy(); }

  // Where the game stands, in the words of the table below.
  std::string where() {
    game::ScreensManager& s = *scene.screens;
    game::PopupManager& p = *scene.popups;
    std::string out;
    // Appends a name only when its condition holds: title and news both shown give "title+news",
    // nothing shown gives an empty string.
    auto add = [&](bool pOn, const char* pName) {
      if (!pOn) return;
      if (!out.empty()) out += "+";
      out += pName;
    };
    add(engine->quitRequested(), "quit");
    add(shown(s.launchMenu), "launch");
    add(shown(s.titleMenu), "title");
    add(shown(s.galleryMenu), "galleries");
    add(shown(s.levelSelectionMenu), "paintings");
    add(scene.game->gameObject().activeInHierarchy(), scene.game->pause ? "level(paused)" : "level");
    add(shown(s.optionsMenu), "options");
    add(shown(s.statScreen), "statistics");
    add(shown(s.achievScreen), "achievements");
    // The name is worked out even when the shop is hidden, as arguments are evaluated before add()
    // looks at pOn; hence the null check ahead of find(). With ShopTitle hidden, the open shop
    // counts as a page.
    add(shown(s.shopScreen), s.shopScreen != nullptr && shown(s.shopScreen->find("ShopTitle")) ? "shop" : "shop page");
    add(s.isQuickOptionShown(), "quick panel");
    // popupInfo is dereferenced on every call, popup or not, so it must exist in each state the
    // table visits.
    add(p.isShown(), shown(p.popupInfo->pauseModule) ? "pause popup" : "popup");
    add(shown(p.popupNews), "news");
    return out;
  }

  // A failed ASSERT leaves only this function; the row still goes on to its before comparison.
  void toLevel() {
    toTitle();
    game::PaintingsSO* basic = scene.save->localInfo->basicPaintingSo.get();
    ASSERT_NE(basic, nullptr);
    ASSERT_GT(basic->listOfPainting.size(), 2u);
    scene.screens->currentPaintingSO = basic;
    // Index 2 is the third painting, past the two that hold the tutorial levels, and 0 is its
    // first level.
    scene.screens->LaunchLevel(basic->listOfPainting[2], 0, 0.15f, false);
    seconds(1.5);
  }

};

TEST_F(BackKeyScenario, EveryScreenPanelAndPopupAnswersTheBackKey) {
  struct Case {
    const char* name;
    std::function<void(BackKeyScenario&)> arrange;
    std::string before, after;
  };
  using T = BackKeyScenario;
  const std::vector<Case> cases = {
      {"launch screen", [](T&) {}, "launch", "quit+launch"},
      {"title menu", [](T& t) { t.toTitle(); }, "title", "title"},
      {"news over the title",
       [](T& t) {
         t.toTitle();
         t.scene.popups->displayPopupNews("");
       },
       "title+news", "title"},
      {"notice popup over the title",
       [](T& t) {
         t.toTitle();
         t.scene.popups->displayPopupInfoNotif("need_connection");
         t.seconds(0.5);
       },
       "title+popup", "title"},
      {"quick panel over the title",
       [](T& t) {
         t.toTitle();
         t.tap("Canvas/TopHeader/MenuUI/QuickOptionsButton");
       },
       "title+quick panel", "title"},
      {"galleries", [](T& t) { t.toTitle(); t.tap("Canvas/TitleScreen/Area/ClassicButtons/BasicButton"); }, "galleries", "title"},
      {"paintings of a gallery",
       [](T& t) {
         // Opened straight from the title without passing the galleries, yet back is expected to
         // land on them.
         t.toTitle();
         t.scene.screens->DisplayLevelSelection(t.scene.save->localInfo->basicPaintingSo.get(), 1, true, -1);
         t.seconds(1.0);
       },
       "paintings", "galleries"},
      {"options menu", [](T& t) { t.toTitle(); t.tap("Canvas/BottomBar/OptionsButton"); }, "options", "title"},
      {"credits over the options",
       [](T& t) {
         t.toTitle();
         t.tap("Canvas/BottomBar/OptionsButton");
         t.scene.popups->displayPopupTeam();
         t.seconds(0.5);
       },
       "options+popup", "options"},
      {"statistics", [](T& t) { t.toTitle(); t.tap("Canvas/BottomBar/StatsButton"); }, "statistics", "title"},
      {"achievements",
       [](T& t) {
         t.toTitle();
         t.tap("Canvas/BottomBar/StatsButton");
         t.tap("Canvas/Statistics/Header/AchievementsButton");
       },
       "achievements", "statistics"},
      {"shop", [](T& t) { t.toTitle(); t.tap("Canvas/BottomBar/ShopButton"); }, "shop", "title"},
      {"a shop page",
       [](T& t) {
         t.toTitle();
         t.tap("Canvas/BottomBar/ShopButton");
         t.tap("Canvas/ShopScreen/ShopTitle/CoinEntry");
       },
       "shop page", "shop"},
      {"wardrobe from the shop",
       [](T& t) {
         t.toTitle();
         t.tap("Canvas/BottomBar/ShopButton");
         t.tap("Canvas/ShopScreen/ShopTitle/CustoEntry");
       },
       "shop page", "shop"},
      {"wardrobe from the cat's panel",
       [](T& t) {
         t.toTitle();
         t.tap("Canvas/TopHeader/MenuUI/QuickOptionsButton");
         // The same page as in the row above, but back returns to the panel it was opened from,
         // not to the shop.
         t.scene.screens->DisplayShopFromQuickMenu();
         t.seconds(1.0);
       },
       "shop page", "title+quick panel"},
      {"a level", [](T& t) { t.toLevel(); }, "level", "level(paused)+pause popup"},
      {"pause popup",
       [](T& t) {
         t.toLevel();
         // This first press pauses the level; the one under test is the second and resumes it.
         t.back();
       },
       "level(paused)+pause popup", "level"},
      {"hypothesis popup",
       [](T& t) {
         t.toLevel();
         t.scene.popups->displayPopupHypothese("apply_hypo");
         t.seconds(0.5);
       },
       "level+popup", "level"},
      {"quick panel over a level",
       [](T& t) {
         t.toLevel();
         t.scene.screens->DisplayOption();
         t.seconds(0.5);
       },
       "level(paused)+quick panel", "level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    c.arrange(*this);
    // A wrong starting state ends the whole table here, while a wrong landing below is recorded
    // and the remaining rows still run.
    ASSERT_EQ(where(), c.before);
    back();
    EXPECT_EQ(where(), c.after);
  }
}

}  // namespace
