// The smallest menu frame that shows the screen manager's rules: plain screen objects, stand-ins
// for the level selection, gallery, shop, statistics and the level play controller, the popup
// with its buttons, and a catalogue and save manager on a data folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/progress/SaveManager.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreenHooks.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/TopHeader.h"
#include "game/services/AdsBridge.h"
#include "tests/game/catalogue/CatalogueFixture.h"

namespace gridora_test {

class FakeLevelSelection : public engine::Component, public game::ILevelSelectionScreen {
 public:
  // No method here sets this to true: a test sets it by hand, and deselectLevel() clears it, so
  // afterwards it tells whether the selection was put back.
  bool selected = false;
  int inits = 0;
  int reveals = 0;
  // Starts at 1 and then holds the index last given by Init() or setFirstPaintingIndex().
  int first = 1;
  void Init(game::PaintingsSO*, int pFirst, int, bool, int) override {
    ++inits;
    first = pFirst;
  }
  int firstPaintingIndex() const override { return first; }
  void setFirstPaintingIndex(int pIndex) override { first = pIndex; }
  bool hasSelectedLevel() const override { return selected; }
  void deselectLevel() override { selected = false; }
  void RevealPainting(const game::PaintingStructClass*, int) override { ++reveals; }
};

class FakeGallery : public engine::Component, public game::IGallerySelectionScreen {
 public:
  // Null until Init() is called, which tells a test whether the gallery was given a catalogue at
  // all. The pointer is not owned.
  game::PaintingsSO* shown = nullptr;
  void Init(game::PaintingsSO* pCatalogue) override { shown = pCatalogue; }
  game::PaintingsSO* catalogue() const override { return shown; }
};

class FakeShop : public engine::Component, public game::IShopScreen {
 public:
  Page page = Page::Title;
  // Set by the test; buySelectedItem() only counts and neither checks nor charges this price.
  int price = 0;
  int bought = 0;
  void showPage(Page pPage) override { page = pPage; }
  Page shownPage() const override { return page; }
  void buySelectedItem() override { ++bought; }
  int selectedItemPrice() const override { return price; }
};

class FakeStatistics : public engine::Component, public game::IStatisticsScreen {
 public:
  int inits = 0;
  void Init() override { ++inits; }
};

// The level play controller: records its calls; a level is shown while its object is active.
class FakeLevelPlay : public game::ILevelPlay {
 public:
  // build() points this at the PlayScreen object. Each use checks it for null, so the calls can
  // also be recorded with no scene built.
  engine::GameObject* screen = nullptr;
  // Holds a copy of each level that was started, in order, so a test can check the level's
  // contents as well as the number of starts.
  std::vector<game::LevelStructClass> started;
  // One entry for each quitGame() call, holding its pDisplaySelectLevel; the size is the number of
  // quits.
  std::vector<bool> quits;
  int resumes = 0, restarts = 0, accepts = 0, cancels = 0, pauses = 0;
  bool paused = false;
  void Init(const game::LevelStructClass& pLevel, bool) override {
    started.push_back(pLevel);
    if (screen != nullptr) screen->setActive(true);
  }
  void quitGame(bool pDisplaySelectLevel) override {
    quits.push_back(pDisplaySelectLevel);
    if (screen != nullptr) screen->setActive(false);
  }
  // Switches the screen off as quitGame() does but adds nothing to quits, so a test can tell a
  // hidden level from one that was quit.
  void hide() override {
    if (screen != nullptr) screen->setActive(false);
  }
  // Changes the flag without touching pauses, which counts only openPause(). In the same way, only
  // resume() raises resumes.
  void setPause(bool pValue) override { paused = pValue; }
  void resume() override {
    ++resumes;
    paused = false;
  }
  // Counts only: the paused flag and the screen's active state stay as they were.
  void Restart() override { ++restarts; }
  void openPause() override {
    ++pauses;
    paused = true;
  }
  // Asks for the state in the hierarchy, so a level under an inactive parent counts as not shown
  // even if its own object is active.
  bool isShown() const override { return screen != nullptr && screen->activeInHierarchy(); }
  void acceptHypothesis() override { ++accepts; }
  void cancelHypothesis() override { ++cancels; }
};

class CountingAds : public game::IAdsBridge {
 public:
  int hidden = 0, banners = 0, interstitials = 0;
  void HidenBanner() override { ++hidden; }
  void ShowBanner(const std::string&) override { ++banners; }
  void ShowInters() override { ++interstitials; }
};

class CountingAccount : public game::IAccountScreens {
 public:
  // The test chooses the state of the account; deleteMySave() leaves it unchanged.
  bool connected = false;
  int deletions = 0;
  bool isConnected() const override { return connected; }
  void deleteMySave() override { ++deletions; }
};

class ScreensTest : public ::testing::Test {
 public:
  using GameObject = engine::GameObject;

  void SetUp() override {
    // The counter separates tests within one process and the process id separates test processes
    // running side by side, so no two running tests share a folder. The first test of process 4711
    // gets "gridora-screens-4711-0".
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("gridora-screens-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier run may have the same name; its save
    // would otherwise be read as this test's own.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::setLogEcho(false);
    engine = std::make_unique<engine::Engine>();
    engine::ui::uiSystem().setScreenSize({540, 960});
    game::IAdsBridge::set(&ads);
    game::IAccountScreens::set(&account);
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
  }

  void TearDown() override {
    game::ILevelPlay::instance = nullptr;
    // The engine goes before the settings: the SaveManager in its scene was given a plain pointer
    // to them.
    engine.reset();
    game::IAdsBridge::set(nullptr);
    game::IAccountScreens::set(nullptr);
    // The language is set through a static call, so a test that switched to English would
    // otherwise pass it on to the next one.
    game::LanguageSwitch::setEnglish(false);
    settings.reset();
    std::filesystem::remove_all(dir);
    engine::setLogEcho(true);
  }

  // Ends the run but keeps the data folder and the settings, as a restart of the game would.
  void TearDownKeepFolder() {
    // From here until build() is called again, the fixture's scene pointers refer to destroyed
    // objects. The counts in ads, account and level are kept, so a test that checks them after the
    // restart has to allow for earlier calls.
    game::ILevelPlay::instance = nullptr;
    // Resetting first ends the old engine before the new one is constructed; assigning the new one
    // directly would let both exist for a moment.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    engine::ui::uiSystem().setScreenSize({540, 960});
  }

  // Each screen starts hidden, so one that is active later was activated by the code under test or
  // by the test itself.
  GameObject* screen(GameObject& pParent, const std::string& pName) {
    GameObject* o = pParent.createChild(pName);
    o->setActive(false);
    return o;
  }

  // Builds the scene; the profile starts at the given tutorial step (1 is a very first start).
  void build(int pTutorialStep = 2, bool pStart = true) {
    engine::Scene& scene = engine->scene();
    catalogueManager = scene.createObject("CatalogueManager")->addComponent<game::CatalogueManager>();
    *catalogueManager->defaultBasicPaintingSO = makeBasicCatalogue();
    // The 35 galleries are 7 difficulties of 5 galleries each. Together with the single fresco
    // gallery below, this gives a test one catalogue with a gallery choice and one without.
    catalogueManager->defaultBasicPaintingSO->numberOfGalleries = 35;
    catalogueManager->defaultFrescoPaintingSO->listOfPainting.push_back(makePainting(1, 40, 10, 10, 1));
    catalogueManager->defaultFrescoPaintingSO->numberOfGalleries = 1;
    saveManager = scene.createObject("SaveManager")->addComponent<game::SaveManager>(dir, settings.get());
    // Written while the ScreensManager does not exist yet, so its start already finds the chosen
    // step.
    player()->tutoState = static_cast<std::int16_t>(pTutorialStep);

    GameObject* canvasObject = scene.createObject("Canvas");
    canvas = canvasObject->addComponent<engine::ui::Canvas>();
    launch = screen(*canvasObject, "Launch");
    title = screen(*canvasObject, "Title");
    titleScreen = title->addComponent<game::TitleScreen>();
    gallery = screen(*canvasObject, "Gallery");
    fakeGallery = gallery->addComponent<FakeGallery>();
    levelSelection = screen(*canvasObject, "LevelSelection");
    fakeSelection = levelSelection->addComponent<FakeLevelSelection>();
    shop = screen(*canvasObject, "Shop");
    fakeShop = shop->addComponent<FakeShop>();
    options = screen(*canvasObject, "OptionsMenu");
    stats = screen(*canvasObject, "Statistics");
    fakeStats = stats->addComponent<FakeStatistics>();
    // A child of Statistics, so it can be visible only while that screen is.
    statDetails = screen(*stats, "Details");
    scores = screen(*canvasObject, "Scores");
    achievements = screen(*canvasObject, "Achievements");
    playMenu = screen(*canvasObject, "PlayMenu");
    mask = screen(*canvasObject, "InputMask");
    levelScreen = screen(*canvasObject, "PlayScreen");
    back = screen(*canvasObject, "BackButton");
    level.screen = levelScreen;
    game::ILevelPlay::instance = &level;

    GameObject* headerObject = screen(*canvasObject, "Header");
    header = headerObject->addComponent<game::TopHeader>();
    header->menuUI = headerObject->createChild("MenuUI");
    header->gameUI = headerObject->createChild("GameUI");
    GameObject* bottomObject = screen(*canvasObject, "Bottom");
    bottom = bottomObject->addComponent<game::BottomMenuUI>();
    GameObject* quickObject = screen(*canvasObject, "QuickOptions");
    quick = quickObject->addComponent<game::Options>();

    // Created with createChild() rather than screen(), so the manager's object is active from the
    // start while its background, news and popup are hidden.
    GameObject* popupManagerObject = canvasObject->createChild("PopupManager");
    popups = popupManagerObject->addComponent<game::PopupManager>();
    popups->popupBG = screen(*canvasObject, "PopupBackground");
    popups->popupNews = screen(*canvasObject, "News");
    GameObject* popupObject = screen(*canvasObject, "Popup");
    popups->popupInfo = popupObject->addComponent<game::PopupInfo>();
    game::PopupInfo* info = popups->popupInfo;
    // The buttons start hidden under the popup, so a test sees just those that the popup's own
    // code switches on.
    auto button = [&](const char* name) {
      GameObject* b = popupObject->createChild(name);
      b->setActive(false);
      return b->addComponent<engine::ui::Button>();
    };
    info->buttonOk = button("Ok");
    info->buttonNo = button("No");
    info->buttonCancel = button("Cancel");
    info->pauseModule = screen(*popupObject, "Pause");
    info->connexionPanel = screen(*popupObject, "Connexion");
    info->labelText = screen(*popupObject, "Label");
    info->teamPanel = screen(*popupObject, "Team");
    GameObject* message = popupObject->createChild("Message");
    info->messageText = message->addComponent<engine::ui::Text>();

    GameObject* managerObject = scene.createObject("ScreensManager");
    // Deactivated before the component is added, so the manager does not start until the
    // references below are set. With pStart false it stays inactive, and a test can alter the
    // scene before activating it.
    managerObject->setActive(false);
    screens = managerObject->addComponent<game::ScreensManager>();
    screens->canvasUI = canvas;
    screens->launchMenu = launch;
    screens->titleMenu = title;
    screens->galleryMenu = gallery;
    screens->levelSelectionMenu = levelSelection;
    screens->shopScreen = shop;
    screens->optionsMenu = options;
    screens->statScreen = stats;
    screens->statDetails = statDetails;
    screens->scoreMenu = scores;
    screens->achievScreen = achievements;
    screens->playMenu = playMenu;
    screens->inputMask = mask;
    screens->levelScreen = levelScreen;
    screens->backButton = back;
    screens->TopUI = header;
    screens->bottomUI = bottom;
    screens->quickOptions = quick;
    if (pStart) {
      managerObject->setActive(true);
      step(2);
    }
  }

  void step(int pFrames) { engine->step(pFrames, 1.0 / 60.0); }
  // The extra frame makes up for the fraction that the cast cuts off, so at least the asked time
  // passes: 0.5 s gives 30 + 1 = 31 frames.
  void seconds(double pSeconds) { step(static_cast<int>(pSeconds * 60.0) + 1); }

  // This and the two accessors below go through saveManager, so they need build() to have run.
  // They look the object up at each call and keep no pointer of their own.
  game::PlayerInfo* player() { return saveManager->playerInfo.get(); }
  game::LocalInfo* device() { return saveManager->localInfo.get(); }
  game::PaintingsSO* basic() { return device()->basicPaintingSo.get(); }

  // The main screens that are shown now, by name.
  std::vector<std::string> shownScreens() const {
    // The names come in the fixed order of the list below, not in the order of opening. Header,
    // bottom menu, back button, input mask and popups are left out, so they do not disturb a
    // comparison of main screens.
    std::vector<std::string> out;
    for (GameObject* o : {launch, title, gallery, levelSelection, shop, options, stats, scores, achievements, playMenu,
                          levelScreen})
      if (o->activeInHierarchy()) out.push_back(o->name());
    return out;
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::StoredSettings> settings;
  CountingAds ads;
  CountingAccount account;
  FakeLevelPlay level;
  // This and the pointers below are set by build() and refer to objects owned by the engine's
  // scene.
  game::CatalogueManager* catalogueManager = nullptr;
  game::SaveManager* saveManager = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  GameObject *launch = nullptr, *title = nullptr, *gallery = nullptr, *levelSelection = nullptr, *shop = nullptr,
             *options = nullptr, *stats = nullptr, *statDetails = nullptr, *scores = nullptr, *achievements = nullptr,
             *playMenu = nullptr, *mask = nullptr, *levelScreen = nullptr, *back = nullptr;
  game::TitleScreen* titleScreen = nullptr;
  FakeGallery* fakeGallery = nullptr;
  FakeLevelSelection* fakeSelection = nullptr;
  FakeShop* fakeShop = nullptr;
  FakeStatistics* fakeStats = nullptr;
  game::TopHeader* header = nullptr;
  game::BottomMenuUI* bottom = nullptr;
  game::Options* quick = nullptr;
  game::PopupManager* popups = nullptr;
  game::ScreensManager* screens = nullptr;
};

}  // namespace gridora_test
