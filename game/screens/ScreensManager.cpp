// Start-up, navigation, the back action, levels, the quick options panel, shops and the theme.
#include "game/screens/ScreensManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/CatPlayHooks.h"
#include "game/companion/ThemesSO.h"
#include "game/progress/SaveManager.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/TopHeader.h"
#include "game/services/AdsBridge.h"
#include "game/services/AnalyticsManager.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

// Looks the profile up afresh through the save manager on every call and returns null while there
// is no manager or no profile, so callers test the result. The pointer is borrowed: delayed code
// such as the old-player gift asks again instead of keeping it.
PlayerInfo* profile() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}
LocalInfo* device() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->localInfo.get() : nullptr;
}
// True also proves that PopupManager::instance is not null, which is why callers use the instance
// straight after this test without checking it again.
bool popupShown() { return PopupManager::instance != nullptr && PopupManager::instance->isShown(); }
ILevelPlay* play() { return ILevelPlay::instance; }

}  // namespace

ScreensManager::ScreensManager() = default;

// The pointer is cleared only if it still names this object, so a manager that has registered
// since keeps its place.
ScreensManager::~ScreensManager() {
  if (instance == this) instance = nullptr;
}

// Creates the manager on first use. The new component sets instance in awake(), and the
// dereference below relies on that having run inside addComponent(). Code that must not create one
// by accident, such as a late timer, uses InstanceOrNull().
ScreensManager& ScreensManager::Instance() {
  if (instance == nullptr) {
    engine::GameObject* o = engine::Engine::current().scene().createObject("ScreensManager");
    o->addComponent<ScreensManager>();
  }
  return *instance;
}

// Compares height over width. With a 1080x1920 reference (1.78), a 1200x1600 screen (1.33) is
// squatter and gives 1, while a 1080x2400 screen (2.22) is taller and gives 0; equal shapes give 0
// too. A width of zero or less returns 0 before the division.
float ScreensManager::canvasMatchFor(engine::Vec2 pScreen, engine::Vec2 pReference) {
  if (pScreen.x <= 0.0f || pReference.x <= 0.0f) return 0.0f;
  return pScreen.y / pScreen.x < pReference.y / pReference.x ? 1.0f : 0.0f;
}

// Accepts null, so screens that a scene does not provide can be passed without a test at each
// call.
void ScreensManager::setActive(engine::GameObject* pObject, bool pActive) {
  if (pObject != nullptr) pObject->setActive(pActive);
}

// Registers this object in four places: its own instance pointer, IScreensManager, IPlayScreens
// and ProgressHooks. onDestroy() withdraws from the same four, so a registration added here needs
// its counterpart there.
void ScreensManager::awake() {
  instance = this;
  IScreensManager::instance = this;
  IPlayScreens::set(this);
  ProgressHooks::set(this);
  if (canvasUI != nullptr) {
    const engine::Vec2 screen = engine::ui::uiSystem().screenSize();
    canvasUI->scaleFactor = canvasScaleFactorFor(screen);
    canvasUI->matchByAspect = false;
    canvasUI->referenceResolution = referenceResolution;
    canvasUI->matchWidthOrHeight = canvasMatchFor(screen, referenceResolution);
  }
  // The panel's resting x has to be read before anything slides it, because DisplayOption() brings
  // the panel back to this value. Read later, it could be an off-screen position.
  if (quickOptions != nullptr) optionXInitPosition = quickOptions->transform().anchoredPosition.x;
  // The fade image covers the screens, so it starts transparent and takes no raycasts; otherwise
  // it would catch the taps meant for the buttons beneath it.
  if (fadeBackgroundImage != nullptr) {
    fadeBackgroundImage->color = {0.0f, 0.0f, 0.0f, 0.0f};
    fadeBackgroundImage->raycastTarget = false;
    fadeBackgroundImage->gameObject().setActive(true);
  }
  setActive(inputMask, false);
  engine::ui::uiSystem().layoutNow();
}

// Each registration is withdrawn only if it still points here, so destroying an old manager does
// not unhook one that took over in the meantime.
void ScreensManager::onDestroy() {
  if (instance == this) instance = nullptr;
  if (IScreensManager::instance == this) IScreensManager::instance = nullptr;
  if (&IPlayScreens::get() == this) IPlayScreens::set(nullptr);
  if (&ProgressHooks::get() == this) ProgressHooks::set(nullptr);
}

// The launch menu comes up at once, while two things wait: the work that needs the title menu runs
// as a routine, and the cat is placed 0.3 seconds later. The Ref held by the timer yields null
// once the manager is gone, so a late call does nothing.
void ScreensManager::start() {
  engine::logInfo(galleryMenu != nullptr ? galleryMenu->name() : std::string("no gallery menu"));
  DisplayLaunchMenu();
  startRoutine(waitForTitleMenu());
  engine::Ref<ScreensManager> self(this);
  engine::invokeAfter(this, 0.3, [self] {
    if (ScreensManager* s = self.get()) s->placeCat();
  });
}

void ScreensManager::update() {
  // The window may change shape while running (desktop), so the scaler's choice follows it.
  if (canvasUI != nullptr)
    canvasUI->matchWidthOrHeight = canvasMatchFor(engine::ui::uiSystem().screenSize(), referenceResolution);
  if (engine::ui::Input::backPressed()) Back();
  ICatScreens::get().keepOnSpot();
}

// Decides when it runs, not when it was scheduled: a player who left the launch menu within the
// 0.3 seconds gets the cat in the menu corner instead of at its launch place.
void ScreensManager::placeCat() {
  if (isShown(launchMenu)) ICatScreens::get().placeAtLaunch();
  else ICatScreens::get().moveToMenuCorner();
}

// Polls once per frame until the title menu is really active, then does its work a single time. A
// resumed tutorial starts a level without activating the title menu, so in that case the wait goes
// on through the tutorial.
engine::Routine ScreensManager::waitForTitleMenu() {
  while (!isShown(titleMenu)) co_await engine::WaitForNextFrame();
  IMenuWebChecks::get().checkDorvelWeek();
  // The saved notch setting is applied through the button itself, and only when it is on; with it
  // off or with no save data the button keeps its initial state.
  if (const LocalInfo* local = device(); local != nullptr && local->notchOn && phoneShapeButton != nullptr)
    phoneShapeButton->TogglePhoneShape(true);
}

// ---------------------------------------------------------------- screens

void ScreensManager::DisplayLaunchMenu() {
  // Must come before closeTitleMenu(), which shows the shared back button unless the launch menu
  // is already active.
  setActive(launchMenu, true);
  closeTitleMenu();
  for (engine::GameObject* o : {galleryMenu, levelSelectionMenu, shopScreen, optionsMenu}) setActive(o, false);
  if (quickOptions != nullptr) quickOptions->gameObject().setActive(false);
  if (TopUI != nullptr) TopUI->gameObject().setActive(false);
  if (bottomUI != nullptr) bottomUI->gameObject().setActive(false);
  if (play() != nullptr) play()->hide();
  // The play screen's bars would otherwise show under the launch screen.
  setActive(levelScreen, false);
}

// The cat is moved here in every case, because DisplayTitleMenu() moves it only when the top bar
// was hidden.
void ScreensManager::DisplayTitleMenuFromLaunch() {
  DisplayTitleMenu();
  ICatScreens::get().moveToMenuCorner();
}

// Hides just the launch menu, so callers close any other screen first. It brings in the two bars
// if they are hidden, then either hands over to a running tutorial or shows the title menu with
// its music.
void ScreensManager::DisplayTitleMenu() {
  setActive(backButton, false);
  setActive(launchMenu, false);
  setActive(connexionButton, false);

  defaultTitleTxt = "menu_dorvel";
  if (dorvelTitle != nullptr) dorvelTitle->text = LanguageManager::Instance().getString(defaultTitleTxt);
  const LocalInfo* local = device();
  const PaintingsSO* weekly = local != nullptr ? local->dorvelPaintingSo.get() : nullptr;
  // The weekly catalogue counts as done when its number of finished levels equals its number of
  // levels, for example 7 of 7. Without a catalogue the mark is taken off.
  if (weekly != nullptr && weekly->GetNumberOfLevel() == weekly->GetNumberOfLevelDone()) IMenuWebChecks::get().setDorvelDone();
  else IMenuWebChecks::get().undoDorvelDone();

  PlayerInfo* player = profile();
  // Only a bar that was inactive slides in; one already on screen is left alone, so returning to
  // the title does not replay the animation.
  if (TopUI != nullptr && !TopUI->gameObject().activeSelf()) {
    engine::GameObject* header = &TopUI->gameObject();
    header->setActive(true);
    // The resting height is noted before the bar is displaced. With a resting y of 0 the bar is
    // put at 100 and glides down to 0 in half a second.
    const float y = header->transform().anchoredPosition.y;
    engine::tween::kill(header);
    header->transform().anchoredPosition.y = y + 100.0f;
    engine::tween::moveY(header, y, 0.5).setEase(engine::Ease::OutSine);
    TopUI->DisplayMenuUI();
    ICatScreens::get().moveToMenuCorner();
    if (player != nullptr && player->oldPlayer) {
      // The gift waits one second, by which time the profile may have been replaced, so it is
      // fetched and tested again instead of being captured.
      engine::invokeAfter(this, 1.0, [] {
        PlayerInfo* p = profile();
        if (p == nullptr || !p->oldPlayer) return;
        // One coin per thousand sardines, rounded down and capped at 10000: 25400 sardines give 25
        // coins, and 20 million would give 20000 but are cut to 10000. The sardines themselves are
        // not taken away.
        const int gift = std::min(p->sardines / 1000, 10000);
        p->AddCoins(gift);
        const std::string speech = LanguageManager::Instance().getStringWithParameters(
            "tuto_old_player_1", {std::to_string(p->sardines), std::to_string(gift)});
        ICatScreens::get().say(speech, 0.0f);
        // InstanceOrNull() keeps this late callback from creating a new manager if the old one has
        // been destroyed.
        if (ScreensManager* s = ScreensManager::InstanceOrNull())
          if (s->TopUI != nullptr) s->TopUI->updateTextsLight();
      });
    }
  }
  // Mirrors the top bar: it starts 100 units below its resting place and rises to it.
  if (bottomUI != nullptr && !bottomUI->gameObject().activeSelf()) {
    engine::GameObject* bar = &bottomUI->gameObject();
    bar->setActive(true);
    const float y = bar->transform().anchoredPosition.y;
    engine::tween::kill(bar);
    bar->transform().anchoredPosition.y = y - 100.0f;
    engine::tween::moveY(bar, y, 0.5).setEase(engine::Ease::OutCirc);
  }
  // When the tutorial takes over, a level is about to open, so both the title menu and its music
  // are skipped. Old players are not sent through the tutorial.
  if (player != nullptr && !player->oldPlayer && resumeTutorial(*player)) return;
  setActive(titleMenu, true);
  if (SoundManager::Instance != nullptr) SoundManager::Instance->playMenuMusic();
}

// Common entry for the tabs: pShow names the member function that opens the wanted screen. Popup,
// news and options panel go first, then the screens, so the new tab opens with nothing left over
// it.
void ScreensManager::DisplayTab(void (ScreensManager::*pShow)()) {
  if (pShow == nullptr) return;
  if (popupShown()) PopupManager::instance->closePopup();
  if (PopupManager::instance != nullptr) PopupManager::instance->closePopupNews();
  if (isQuickOptionShown()) HideOption();
  // The tab's screen may want to know where the player came from.
  tabFromTitle_ = isShown(titleMenu);
  // The title menu is closed here, so whether it was showing has to be recorded before this call.
  CloseAllScreen();
  (this->*pShow)();
  // The flag holds only while pShow runs. DisplayShopScreen() and DisplayCustoShop() read it to
  // count an opening from the title, whose menu is already closed by then.
  tabFromTitle_ = false;
}

// Returns true when the tutorial has taken charge of what is shown, which tells DisplayTitleMenu()
// to stop. For example, in state 4 with the first painting done and the second not, the state goes
// back to 3 and the second painting's first level starts.
bool ScreensManager::resumeTutorial(PlayerInfo& pPlayer) {
  const int state = pPlayer.getTutorialState();
  if (state == 1) {
    displayFirstTuto();
    return true;
  }
  // A run that ended inside the tutorial (past its first text) takes it up again at the level it
  // left: the first one when its painting is not done yet, else the second one.
  if (state < 3 || state > 4) return false;
  const LocalInfo* local = device();
  PaintingsSO* basic = local != nullptr ? local->basicPaintingSo.get() : nullptr;
  const PaintingSaveData* done = basic != nullptr ? basic->GetPaintingSaveData() : nullptr;
  // Both paintings are needed from here on: index 0 decides which level to resume and index 1 is
  // read from the list below. Without save data for the catalogue there is nothing to judge by, so
  // the title menu is used.
  if (done == nullptr || basic->GetNumberOfPainting() < 2) return false;
  if (!done->HasDonePaintingOnce(0)) {
    // The first painting is still undone, so the state is wound back to 1 and the tutorial starts
    // from its beginning.
    pPlayer.tutoState = 1;
    displayFirstTuto();
    return true;
  }
  if (done->HasDonePaintingOnce(1) || basic->listOfPainting[1].levelsStruct.empty()) return false;
  pPlayer.tutoState = 3;
  // The catalogue, painting and level are set before LaunchLevel() because its routine looks the
  // painting up by id in currentPaintingSO once the delay is over.
  FadeBackground(0.3f);
  currentPaintingSO = basic;
  currentPaintingStruct = basic->listOfPainting[1];
  currentLevel = currentPaintingStruct.levelsStruct.front();
  LaunchLevel(currentPaintingStruct.id, currentLevel, 0.15f, false);
  return true;
}

// The two durations belong together: a fade of 0.3 reaches full black after 0.15 seconds, and the
// level is launched with a delay of 0.15, so the change of screen happens behind the black. If one
// is altered, the other has to follow.
void ScreensManager::displayFirstTuto() {
  FadeBackground(0.3f);
  const LocalInfo* local = device();
  PaintingsSO* basic = local != nullptr ? local->basicPaintingSo.get() : nullptr;
  // Without a first level to start, the title menu is shown from here, since the caller will not
  // show it after resumeTutorial() has returned true.
  if (basic == nullptr || basic->listOfPainting.empty() || basic->listOfPainting.front().levelsStruct.empty()) {
    engine::logWarning("displayFirstTuto: no basic painting to start; showing the title menu");
    setActive(titleMenu, true);
    return;
  }
  currentPaintingSO = basic;
  currentPaintingStruct = basic->listOfPainting.front();
  currentLevel = currentPaintingStruct.levelsStruct.front();
  LaunchLevel(currentPaintingStruct.id, currentLevel, 0.15f, false);
}

void ScreensManager::DisplayHome() {
  // The forced close sends the cat and the header to their menu layout even though a level may
  // still be shown. Without it CloseOption() would bring the board back and resume the level that
  // the next line quits.
  CloseOption(true);
  if (isLevelShown()) quitShownLevelWithoutSelection();
  // If the title menu is already up, it is not closed and reopened; only the ads and the flag
  // below are dealt with.
  if (!isShown(titleMenu)) {
    CloseAllScreen();
    DisplayTitleMenu();
    if (TopUI != nullptr) TopUI->DisplayMenuUI();
  }
  requestBannerAndInterstitial();
  cameFromGame = false;
}

void ScreensManager::DisplayPlayMenu() {
  CloseAllScreen();
  if (playMenu == nullptr) {
    // A scene whose title menu carries the painting groups itself has no play menu: going
    // back (or ending a random level) lands on the title menu instead of an empty screen.
    DisplayTitleMenu();
    return;
  }
  setActive(playMenu, true);
  if (bottomUI != nullptr) bottomUI->gameObject().setActive(true);
}

void ScreensManager::DisplayOptionMenu() {
  CloseAllScreen();
  setActive(optionsMenu, true);
  if (TopUI != nullptr) TopUI->DisplayMenuUI();
}

// The selection is stored before the null test, so a null catalogue clears the current one and
// leaves the screens as they are.
void ScreensManager::DisplayGallerySelection(PaintingsSO* pCatalogue, bool pBack) {
  currentPaintingSO = pCatalogue;
  if (pCatalogue == nullptr) return;
  // pBack matters here: going back from the paintings of a catalogue with one gallery must lead
  // home, as opening its paintings again would return the player to the screen just left.
  if (pCatalogue->numberOfGalleries == 1 || galleryMenu == nullptr || gallerySelection() == nullptr) {
    // One gallery (or no gallery screen): straight to its paintings, or home when going back.
    if (pBack) DisplayTitleMenu();
    else DisplayLevelSelection(pCatalogue, 1, true, -1);
    return;
  }
  CloseAllScreen();
  IGallerySelectionScreen* gallery = gallerySelection();
  // The gallery screen is opened, then filled, and only then scrolled, since the snap works on the
  // galleries that Init() has set up for this catalogue.
  OpenScreen(galleryMenu);
  gallery->Init(pCatalogue);
  gallery->snapToLastFinishedGallery();
}

// This entry and the three below differ only in the catalogue they pass. Without local save data
// they do nothing, and the screen shown stays.
void ScreensManager::DisplayBasicGallerySelection() {
  if (LocalInfo* local = device()) DisplayGallerySelection(local->basicPaintingSo.get(), false);
}
void ScreensManager::DisplayYearsGallerySelection() {
  if (LocalInfo* local = device()) DisplayGallerySelection(local->yearsPaintingSo.get(), false);
}
void ScreensManager::DisplayFrescoGallerySelection() {
  if (LocalInfo* local = device()) DisplayGallerySelection(local->frescoPaintingSo.get(), false);
}
void ScreensManager::DisplayDorvelGallerySelection() {
  if (LocalInfo* local = device()) DisplayGallerySelection(local->dorvelPaintingSo.get(), false);
}

// The general way into the painting list, from the menus as well as after a level.
// CloseAllScreen() has to come first because it would also close the selection screen opened here.
void ScreensManager::DisplayLevelSelection(PaintingsSO* pCatalogue, int pFirstPaintingIndex, bool pSnap, int pLevelToReveal) {
  CloseAllScreen();
  currentPaintingSO = pCatalogue;
  OpenScreen(levelSelectionMenu);
  if (ILevelSelectionScreen* selection = levelSelection(); selection != nullptr && pCatalogue != nullptr)
    selection->Init(pCatalogue, pFirstPaintingIndex, pCatalogue->numberOfPaintingPerGallery, pSnap, pLevelToReveal);
  // A header still in its in-game form, or not showing its menu form for another reason, is
  // switched back and pulled down; one already in menu form is not animated again.
  if (TopUI != nullptr && !TopUI->menuUIShown()) {
    TopUI->gameObject().setActive(true);
    TopUI->DisplayMenuUI();
    ExpandTopHeader();
    ICatScreens::get().moveToMenuCorner();
  }
  if (bottomUI != nullptr) bottomUI->gameObject().setActive(true);
  // State 4 is the one tutorial step that speaks on this screen. Asking for its text also moves
  // the tutorial on, so the call belongs where the text is really displayed.
  if (PlayerInfo* player = profile(); player != nullptr && player->getTutorialState() == 4) {
    ICatPlay::get().DisplayTuto(player->getTutorialStateStringAndIncrement());
  }
  // Counterpart of the stopMusic() call made when a level is launched.
  resumeMusic();
}

// The way back from a level: the play screen is put away and the header returned to menu form,
// then the general overload rebuilds the list. RevealPainting() comes after that, because the
// rebuild would otherwise run over what it shows.
void ScreensManager::DisplayLevelSelection(PaintingsSO* pCatalogue, const PaintingStructClass* pFinishedPainting,
                                           int pLevelToReveal) {
  // The victory's words stay up while its panel is shown; they go with the level.
  if (popupShown()) PopupManager::instance->closePopup();
  if (play() != nullptr) play()->hide();
  setActive(levelScreen, false);
  if (TopUI != nullptr) {
    TopUI->gameObject().setActive(true);
    TopUI->DisplayMenuUI();
  }
  ILevelSelectionScreen* selection = levelSelection();
  // Read before the list is rebuilt, so the player returns to the same group of paintings; without
  // a selection screen it starts from painting 1.
  const int first = selection != nullptr ? selection->firstPaintingIndex() : 1;
  DisplayLevelSelection(pCatalogue, first, false, pLevelToReveal);
  if (selection != nullptr) selection->RevealPainting(pFinishedPainting, pLevelToReveal);
  if (TopUI != nullptr) TopUI->updateTexts(false);
  // The online save is asked for only once no level is on screen.
  if (!isLevelShown()) IAccountScreens::get().trySaveOnline();
}

// Turns ids into the pointers the overload above expects. A null catalogue falls back on the
// current one, in which case no finished painting is passed on.
void ScreensManager::showLevelSelection(PaintingsSO* pCatalogue, int pPaintingId, int pLevelId) {
  const PaintingStructClass* painting = pCatalogue != nullptr ? pCatalogue->getPainting(pPaintingId) : nullptr;
  DisplayLevelSelection(pCatalogue != nullptr ? pCatalogue : currentPaintingSO, painting, pLevelId);
}

// If the scene has no play menu, DisplayPlayMenu() ends on the title menu. The header is set
// afterwards because launching the level had switched it to its in-game form.
void ScreensManager::showPlayMenu() {
  if (play() != nullptr) play()->hide();
  DisplayPlayMenu();
  if (TopUI != nullptr) {
    TopUI->gameObject().setActive(true);
    TopUI->DisplayMenuUI();
  }
  resumeMusic();
}

// Hiding deactivates the whole bar, so the next DisplayTitleMenu() finds it inactive and slides it
// in.
void ScreensManager::showTopBar(bool pShown) {
  if (TopUI == nullptr) return;
  TopUI->gameObject().setActive(pShown);
  if (pShown) TopUI->DisplayMenuUI();
}

void ScreensManager::displayStatMenu() {
  closeTitleMenu();
  // The statistics, leaderboard and achievements screens carry their own back button by their
  // title; the shared one would be a second. Any other screen's display turns it back on.
  setActive(backButton, false);
  // The screen is activated before Init() fills it. The back button had to be switched off after
  // closeTitleMenu(), which turns it on whenever the launch menu is hidden.
  setActive(statScreen, true);
  if (statScreen != nullptr)
    if (auto* stats = statScreen->getComponent<IStatisticsScreen>()) stats->Init();
  requestBannerAndInterstitial();
}

// Back works in two steps: from the item details Init() returns to the summary and the screen
// stays open; from the summary the screen closes and the title menu follows.
void ScreensManager::quitstatMenu() {
  // Back from the item details is back to the summary.
  if (isShown(statDetails) && statScreen != nullptr) {
    if (auto* stats = statScreen->getComponent<IStatisticsScreen>()) {
      stats->Init();
      return;
    }
  }
  CloseScreen(statScreen);
  DisplayTitleMenu();
}

// First unwinds what lies below, such as a selected level or an open options panel, then closes
// everything. A gallery or title menu opened by the first step is closed again by CloseAllScreen()
// before the list appears.
void ScreensManager::displayAchievements() {
  if (isShown(levelSelectionMenu)) {
    ILevelSelectionScreen* selection = levelSelection();
    if (selection != nullptr && selection->hasSelectedLevel()) {
      selection->deselectLevel();
    } else {
      CloseScreen(levelSelectionMenu);
      DisplayGallerySelection(currentPaintingSO, true);
    }
  }
  if (quickOptions != nullptr && isQuickOptionShown()) {
    engine::GameObject* panel = &quickOptions->gameObject();
    engine::tween::kill(panel);
    engine::tween::moveX(panel, -panel->transform().sizeDelta.x, 0.5).onComplete([panel] { panel->setActive(false); });
  }
  if (!isShown(launchMenu) && isLevelShown()) play()->showBoard();
  CloseAllScreen();
  // Has to follow CloseAllScreen(), which goes through closeTitleMenu() and so turns the shared
  // back button on.
  setActive(backButton, false);
  ICatScreens::get().disappear();
  setActive(achievScreen, true);
  if (achievScreen != nullptr)
    if (auto* list = achievScreen->getComponent<IAchievementsScreen>()) list->fillList();
}

// Leads back to the statistics, not to the title. The cat, sent away when the screen opened, is
// restored here, and the list is emptied because fillList() builds it again at each opening.
void ScreensManager::quitachievMenu() {
  CloseScreen(achievScreen);
  ICatScreens::get().showBoxAndBody();
  ICatScreens::get().appear();
  if (achievScreen != nullptr)
    if (auto* list = achievScreen->getComponent<IAchievementsScreen>()) list->emptyList();
  displayStatMenu();
}

// Scores need a connected account; without one a notice is shown and the current screen stays.
// Otherwise the steps follow displayAchievements(), including switching off the back button after
// everything is closed.
void ScreensManager::DisplayScoreMenu() {
  if (!IAccountScreens::get().isConnected()) {
    if (PopupManager::instance != nullptr) PopupManager::instance->displayPopupInfoNotif(LanguageManager::Instance().getString("need_connection"));
    return;
  }
  if (isShown(levelSelectionMenu)) {
    ILevelSelectionScreen* selection = levelSelection();
    if (selection != nullptr && selection->hasSelectedLevel()) {
      selection->deselectLevel();
    } else {
      CloseScreen(levelSelectionMenu);
      DisplayGallerySelection(currentPaintingSO, true);
    }
  }
  if (!isShown(launchMenu) && isLevelShown()) play()->showBoard();
  CloseAllScreen();
  setActive(backButton, false);
  ICatScreens::get().disappear();
  setActive(scoreMenu, true);
  if (scoreMenu != nullptr)
    if (auto* scores = scoreMenu->getComponent<IScoreScreen>()) scores->Init();
}

// Undoes DisplayScoreMenu(): the score interface is hidden, the cat returns, and the player lands
// on the statistics.
void ScreensManager::quitScoreMenu() {
  CloseScreen(scoreMenu);
  if (scoreMenu != nullptr)
    if (auto* scores = scoreMenu->getComponent<IScoreScreen>()) scores->hideScoreUI();
  ICatScreens::get().appear();
  displayStatMenu();
}

// ---------------------------------------------------------------- shops

void ScreensManager::DisplayShopScreen() {
  // Opened from the title menu, the shop counts as a store opening.
  if ((isShown(titleMenu) || tabFromTitle_) && AnalyticsManager::Instance != nullptr)
    AnalyticsManager::Instance->analyseOpeningStore(true);
  // The analytics test above reads the title menu's state, so it must run before this call closes
  // that menu.
  openShop();
}

// Resets custoFromQuickMenu at each opening, so a caller that wants it set has to do so
// afterwards, as DisplayShopFromQuickMenu() does.
void ScreensManager::openShop() {
  CloseAllScreen();
  setActive(shopScreen, true);
  custoFromQuickMenu = false;
}

void ScreensManager::DisplayCustoShop() {
  if ((isShown(titleMenu) || tabFromTitle_) && AnalyticsManager::Instance != nullptr)
    AnalyticsManager::Instance->analyseOpeningStore(false);
  openShop();
  // The page is chosen after openShop(), because CloseAllScreen() inside it clears the shop's page
  // flags.
  if (IShopScreen* s = shop()) s->showPage(IShopScreen::Page::Custo);
}

// Works from outside the shop and from within it: the shop is opened only if it is not up, and the
// page is shown only if it is not the current one. DisplayShopCoin() follows the same pattern.
void ScreensManager::DisplayShopBrush() {
  if (!isShown(shopScreen)) DisplayShopScreen();
  if (IShopScreen* s = shop(); s != nullptr && s->shownPage() != IShopScreen::Page::Brush) s->showPage(IShopScreen::Page::Brush);
}

void ScreensManager::DisplayShopCoin() {
  if (!isShown(shopScreen)) DisplayShopScreen();
  if (IShopScreen* s = shop(); s != nullptr && s->shownPage() != IShopScreen::Page::Coin) s->showPage(IShopScreen::Page::Coin);
}

void ScreensManager::quitShownLevelWithoutSelection() {
  if (play() != nullptr) play()->quitGame(false);
  setActive(levelScreen, false);
}

// The level is quit, not paused. cameFromGame records that, and Back() uses it to leave the shop
// and start the level again through the title screen's continue action.
void ScreensManager::DisplayBrushFromGame() {
  quitShownLevelWithoutSelection();
  DisplayShopBrush();
  if (TopUI != nullptr) {
    TopUI->gameObject().setActive(true);
    TopUI->DisplayMenuUI();
  }
  if (bottomUI != nullptr) bottomUI->gameObject().setActive(true);
  cameFromGame = true;
  ICatScreens::get().moveToPopupCorner();
}

// The wardrobe opened from the cat's panel. custoFromQuickMenu makes Back() reopen that panel, and
// cameFromGame is cleared because Back() tests it first and would start a level instead.
void ScreensManager::DisplayShopFromQuickMenu() {
  CloseOption();
  if (isLevelShown()) quitShownLevelWithoutSelection();
  CloseAllScreen();
  DisplayCustoShop();
  custoFromQuickMenu = true;
  if (TopUI != nullptr) {
    TopUI->gameObject().setActive(true);
    TopUI->DisplayMenuUI();
  }
  if (bottomUI != nullptr) bottomUI->gameObject().setActive(true);
  cameFromGame = false;
  ICatScreens::get().moveToPopupCorner();
}

// Deactivates the shop directly, without the closing animation CloseScreen() would play if the
// shop had one, so it is gone before the title menu is shown.
void ScreensManager::CloseShop() {
  setActive(shopScreen, false);
  DisplayTitleMenu();
  ICatScreens::get().moveToMenuCorner();
}

// ---------------------------------------------------------------- quick options panel

bool ScreensManager::isQuickOptionShown() const { return quickOptions != nullptr && isShown(&quickOptions->gameObject()); }

// Can be called while the panel is sliding out. That slide is stopped first, since its completion
// calls HideOption(), which would deactivate the panel just reopened.
void ScreensManager::DisplayOption() {
  if (quickOptions == nullptr) return;
  engine::GameObject* panel = &quickOptions->gameObject();
  engine::tween::kill(panel);
  duringTransitionQuickOption = false;
  panel->setActive(true);
  const float width = canvasSize().x;
  // The first step, of 0.01 seconds, amounts to a jump off screen to the left; the second slides
  // the panel in. On a canvas 1080 wide it goes to -1080 and then to its resting x. The target
  // lets a later kill(panel) find the whole sequence.
  engine::tween::sequence()
      .append(engine::tween::moveX(panel, -width, 0.01))
      .append(engine::tween::moveX(panel, optionXInitPosition, 0.3).setEase(engine::Ease::OutCubic))
      .setTarget(panel);
  quickOptions->DisplayCustoContent();
  // Set without notifying, so the toggle matches the content shown above and its change handler
  // does not run as if the player had tapped it.
  if (quickOptions->custoToggle != nullptr) quickOptions->custoToggle->setIsOnWithoutNotify(true);
  // The level stays paused while the panel is open; CloseOption() resumes it when the player
  // returns to the board.
  if (play() != nullptr) play()->setPause(true);
  if (TopUI != nullptr) TopUI->DisplayMenuUI();
  ICatScreens::get().hideBubble();
  ICatScreens::get().moveToOptionsCenter();
}

// Does two jobs: slides the panel out, then puts cat, header and level back to suit the screen
// below. The second job is done at once, without waiting for the slide, and also when the panel
// was not showing.
void ScreensManager::CloseOption(bool pForceCatToMenu) {
  if (quickOptions == nullptr || !isQuickOptionShown()) {
    // Nothing slides; the cat and the header still follow the screen below.
    if (quickOptions == nullptr) return;
  } else {
    if (quickOptions->photoUI != nullptr) quickOptions->HidePictureContent();
    // The panel stays active until its 0.2 second slide ends, so isQuickOptionShown() is still
    // true meanwhile. This flag lets ToggleOption() tell a closing panel from an open one.
    duringTransitionQuickOption = true;
    engine::GameObject* panel = &quickOptions->gameObject();
    engine::tween::kill(panel);
    engine::Ref<ScreensManager> self(this);
    engine::tween::moveX(panel, -canvasSize().x, 0.2).setTarget(panel).onComplete([self] {
      if (ScreensManager* s = self.get()) s->HideOption();
    });
  }
  if (isShown(launchMenu)) return;
  IShopScreen* s = shop();
  // Over the shop, the Custo, InApp and Title pages are left as they are and fall through to the
  // next test; any other page, such as Brush or Coin, is replaced by Custo.
  if (isShown(shopScreen) && s != nullptr &&
      (s->shownPage() != IShopScreen::Page::Custo && s->shownPage() != IShopScreen::Page::InApp &&
       s->shownPage() != IShopScreen::Page::Title)) {
    s->showPage(IShopScreen::Page::Custo);
    ICatScreens::get().moveToPopupCorner();
  } else if (!isLevelShown() || pForceCatToMenu) {
    ICatScreens::get().moveToMenuCorner();
    if (TopUI != nullptr) TopUI->DisplayMenuUI();
  } else {
    // Back on the board: the header takes its in-game form and the pause set by DisplayOption() is
    // lifted last, when everything is in place. A forced close does not come here and leaves the
    // level paused.
    play()->showBoard();
    ICatScreens::get().moveToBoardCorner();
    if (TopUI != nullptr) TopUI->DisplayGameUI();
    play()->setPause(false);
  }
}

// Ends the closing slide, and also serves DisplayTab() as an immediate close without animation.
void ScreensManager::HideOption() {
  if (quickOptions != nullptr) quickOptions->gameObject().setActive(false);
  duringTransitionQuickOption = false;
}

// An open panel at rest closes; a hidden one opens; one that is sliding out turns round and opens
// again.
void ScreensManager::ToggleOption() {
  if (isQuickOptionShown() && !duringTransitionQuickOption) CloseOption(false);
  else DisplayOption();
}

// DisplayOption() fills the panel with the customisation content, so the chests and their toggle
// have to be set after it.
void ScreensManager::DisplayChests() {
  DisplayOption();
  if (quickOptions == nullptr) return;
  quickOptions->DisplayChestContent();
  if (quickOptions->chestToggle != nullptr) quickOptions->chestToggle->setIsOnWithoutNotify(true);
}

// The chest replaces the default content that DisplayOption() has just put in; an empty title
// means no message.
void ScreensManager::DisplayWonChest(int pChestKind, const std::string& pTitle) {
  DisplayOption();
  if (quickOptions == nullptr) return;
  quickOptions->DisplayWonChest(pChestKind);
  if (!pTitle.empty()) quickOptions->DisplayMessage(pTitle);
}

// ---------------------------------------------------------------- levels

void ScreensManager::LaunchLevel(const PaintingStructClass& pPainting, int pLevelIndex, float pDelay, bool pIsRandom) {
  // Valid indexes run from 0 to size minus 1, so a painting with three levels accepts 0 to 2.
  // Anything else is logged and the current screen stays.
  if (pLevelIndex < 0 || pLevelIndex >= static_cast<int>(pPainting.levelsStruct.size())) {
    engine::logWarning("LaunchLevel: painting " + std::to_string(pPainting.id) + " has no level " +
                       std::to_string(pLevelIndex));
    return;
  }
  // Kept before launching, so the routine still has this painting if the current catalogue does
  // not contain its id.
  currentPaintingStruct = pPainting;
  LaunchLevel(pPainting.id, pPainting.levelsStruct[static_cast<std::size_t>(pLevelIndex)], pDelay, pIsRandom);
}

// The launch runs as a routine of this component, so it is refused while the component is inactive
// or disabled.
void ScreensManager::LaunchLevel(int pPaintingId, const LevelStructClass& pLevel, float pDelay, bool pIsRandom) {
  if (!isActiveAndEnabled()) {
    engine::logWarning("LaunchLevel: the screen manager is not running");
    return;
  }
  startRoutine(launchLevelRoutine(pPaintingId, pLevel, pDelay, pIsRandom));
}

// The level is taken by value because the routine outlives its caller: after the wait a reference
// could point to a level that has been replaced or destroyed.
engine::Routine ScreensManager::launchLevelRoutine(int pPaintingId, LevelStructClass pLevel, float pDelay, bool pIsRandom) {
  if (pDelay > 0.0f) co_await engine::WaitForSeconds(pDelay);
  // The lookup is made after the delay, so it uses the catalogue selected at that moment.
  if (currentPaintingSO != nullptr) {
    if (const PaintingStructClass* painting = currentPaintingSO->getPainting(pPaintingId)) currentPaintingStruct = *painting;
  }
  // If the painting is found neither in the catalogue nor as the stored one, a blank painting
  // carrying just the id is used, so that the previous painting's data is not taken for this
  // one's.
  if (currentPaintingStruct.id != pPaintingId) {
    currentPaintingStruct = PaintingStructClass{};
    currentPaintingStruct.id = pPaintingId;
  }
  currentLevel = pLevel;
  CloseScreen(levelSelectionMenu);
  // One main screen at a time: a level started from the title (continue) replaces it.
  if (isShown(titleMenu)) closeTitleMenu();
  if (pIsRandom) setActive(playMenu, false);
  if (bottomUI != nullptr) bottomUI->gameObject().setActive(false);
  if (TopUI != nullptr) {
    TopUI->gameObject().setActive(true);
    TopUI->DisplayGameUI();
  }
  // The level screen is activated before Init(), so the controller sets the level up on an active
  // screen.
  setActive(levelScreen, true);
  // An existing controller is used directly; otherwise the registered launcher gets the same
  // level. With neither, a warning is logged and the remaining steps still run.
  if (play() != nullptr) {
    play()->Init(pLevel, pIsRandom);
  } else if (IPlayScreens::launcher()) {
    IPlayScreens::launcher()(pLevel, pIsRandom);
  } else {
    engine::logWarning("LaunchLevel: no level play controller");
  }
  if (SoundManager::Instance != nullptr) SoundManager::Instance->stopMusic(true);
  // Needed on the way from the title menu, where DisplayTitleMenu() switches the button off.
  setActive(backButton, true);
}

// ---------------------------------------------------------------- back

bool ScreensManager::isLevelShown() const {
  // The controller's own answer comes first; the screen object's state counts only when there is
  // no controller.
  if (play() != nullptr) return play()->isShown();
  return isShown(levelScreen);
}

bool ScreensManager::isPopupShown() const { return popupShown(); }

void ScreensManager::requestBannerAndInterstitial() {
  IAdsBridge::get().ShowBanner("0");
  IAdsBridge::get().ShowInters();
}

// Handles one layer per press: the first test that matches wins, so the order of the tests is the
// order in which things lie over each other. Popups come before the options panel, that before the
// screens, and a level after them. While the input mask is up, the press is swallowed.
void ScreensManager::Back() {
  if (isShown(inputMask)) return;
  if (popupShown()) {
    // Over a level the popup is closed through ResumeGame(), as plain closing is meant for the
    // menus.
    if (isLevelShown()) PopupManager::instance->ResumeGame();
    else PopupManager::instance->closePopup();
  } else if (PopupManager::instance != nullptr && isShown(PopupManager::instance->popupNews)) {
    PopupManager::instance->closePopupNews();
  } else if (isQuickOptionShown()) {
    CloseOption(false);
  } else if (isShown(levelSelectionMenu)) {
    ILevelSelectionScreen* selection = levelSelection();
    // The first press only deselects the level; the next one leaves the list.
    if (selection != nullptr && selection->hasSelectedLevel()) {
      selection->deselectLevel();
      engine::logDebug("44");
    } else {
      engine::logDebug("55");
      CloseScreen(levelSelectionMenu);
      // Passing true marks the move as backward, so a catalogue with a single gallery leads to the
      // title menu instead of reopening the list.
      DisplayGallerySelection(currentPaintingSO, true);
      requestBannerAndInterstitial();
      engine::logInfo("levelSelectionMenu");
    }
  } else if (isShown(galleryMenu)) {
    CloseScreen(galleryMenu);
    if (groupsOnTitleMenu) DisplayTitleMenu();
    else DisplayPlayMenu();
  } else if (isShown(playMenu)) {
    requestBannerAndInterstitial();
    CloseScreen(playMenu);
    DisplayTitleMenu();
    engine::logInfo("playMenu");
  } else if (isShown(optionsMenu)) {
    CloseScreen(optionsMenu);
    DisplayTitleMenu();
    requestBannerAndInterstitial();
    engine::logInfo("optionsMenu");
  } else if (isShown(shopScreen)) {
    IShopScreen* s = shop();
    // A missing shop component counts as the Title page. The branches below that use s are reached
    // only with other pages, hence only when s is not null.
    const IShopScreen::Page page = s != nullptr ? s->shownPage() : IShopScreen::Page::Title;
    // The level was quit when the shop opened, so returning means starting it again through the
    // title screen. The flag is cleared first, so the next back press in a shop is an ordinary
    // one.
    if (cameFromGame) {
      cameFromGame = false;
      CloseShop();
      DisplayTitleMenu();
      if (titleMenu != nullptr)
        if (auto* title = titleMenu->getComponent<TitleScreen>()) title->LaunchContinueLevel();
      engine::logInfo("00");
    } else if (page == IShopScreen::Page::Custo) {
      // The wardrobe goes back where it was opened from: the shop's entries or the cat's panel.
      if (custoFromQuickMenu) {
        CloseShop();
        DisplayOption();
      } else {
        s->showPage(IShopScreen::Page::Title);
      }
      engine::logInfo("shopScreen");
    } else if (page == IShopScreen::Page::Title || page == IShopScreen::Page::None) {
      CloseShop();
      requestBannerAndInterstitial();
      engine::logInfo("shopScreen");
    } else {
      engine::logInfo("22");
      s->showPage(IShopScreen::Page::Title);
    }
  } else if (isShown(titleMenu)) {
    // The title menu is the root, so back does nothing there except close an account panel that is
    // open over it.
    PopupInfo* info = PopupManager::instance != nullptr ? PopupManager::instance->popupInfo : nullptr;
    if (info != nullptr && (isShown(info->connexionPanel) || isShown(info->connexionModule) || isShown(info->registrationModule)))
      PopupManager::instance->closePopupWithoutShowingCat();
  } else if (isShown(scoreMenu)) {
    quitScoreMenu();
  } else if (isShown(achievScreen)) {
    quitachievMenu();
  } else if (isShown(statDetails)) {
    // Tested before the statistics screen itself, so back goes from the details to the summary
    // before leaving.
    if (statScreen != nullptr)
      if (auto* stats = statScreen->getComponent<IStatisticsScreen>()) stats->Init();
  } else if (isShown(statScreen)) {
    requestBannerAndInterstitial();
    CloseScreen(statScreen);
    DisplayTitleMenu();
    engine::logInfo("statScreen");
  } else if (isLevelShown()) {
    // The level's own pause: the dialogue opens over the board and the clock stops.
    play()->openPause();
  } else if (isShown(launchMenu)) {
    engine::Engine::current().quit();
  } else {
    // Nothing was showing that back could act on, so cameFromGame keeps its value; after a handled
    // press it is cleared.
    return;
  }
  cameFromGame = false;
}

// ---------------------------------------------------------------- closing

void ScreensManager::CloseScreen(engine::GameObject* pScreen) {
  // A screen with a closing animation is handed to its own hide() instead of being switched off
  // here, but only if it is active in the hierarchy. Under an inactive parent there is nothing to
  // animate, so it is deactivated directly.
  if (pScreen == nullptr || !pScreen->activeSelf()) return;
  if (auto* closing = pScreen->getComponent<IClosingAnimation>(); closing != nullptr && pScreen->activeInHierarchy()) {
    closing->hide();
    return;
  }
  pScreen->setActive(false);
}

// Counterpart of CloseScreen(): a screen that closes through an animation is brought back through
// showAgain(), others are simply activated.
void ScreensManager::OpenScreen(engine::GameObject* pScreen) {
  if (pScreen == nullptr) return;
  if (auto* closing = pScreen->getComponent<IClosingAnimation>()) closing->showAgain();
  else pScreen->setActive(true);
}

// Clears the way for a new screen, so callers run it before opening theirs. The launch menu, both
// bars and the popups are left alone, and the shared back button ends up on unless the launch menu
// is active.
void ScreensManager::CloseAllScreen() {
  setActive(connexionButton, false);
  if (play() != nullptr && play()->isShown()) play()->hide();
  setActive(levelScreen, false);
  CloseScreen(galleryMenu);
  CloseScreen(levelSelectionMenu);
  setActive(rotateButton, false);
  // Deactivated at once, with no slide and without moving the cat or the header, which the next
  // screen sets for itself.
  if (quickOptions != nullptr) quickOptions->gameObject().setActive(false);
  closeTitleMenu();
  for (engine::GameObject* o : {scoreMenu, optionsMenu, shopScreen, statScreen, achievScreen, playMenu}) CloseScreen(o);
  if (IShopScreen* s = shop()) s->clearPageFlags();
}

void ScreensManager::closeTitleMenu() {
  setActive(connexionButton, false);
  // A side effect to remember: closing the title menu shows the shared back button. Screens with
  // their own button switch it off after this call.
  setActive(backButton, !isShown(launchMenu));
  CloseScreen(titleMenu);
}

// pSeconds covers the darkening and the hold; the clearing comes on top. With 0.3 the image turns
// black in 0.15 seconds, stays black for 0.15 and clears in another 0.15, 0.45 in all.
void ScreensManager::FadeBackground(float pSeconds) {
  if (fadeBackgroundImage == nullptr) return;
  engine::ui::Image* image = fadeBackgroundImage;
  image->gameObject().setActive(true);
  // Stops an earlier fade, which has the image as its target, so that two sequences do not write
  // the alpha at the same time.
  engine::tween::kill(image);
  engine::Ref<engine::ui::Image> ref(image);
  // Both accessors go through a Ref, so a fade that is still running when the image is destroyed
  // does nothing.
  auto get = [ref] { return ref ? ref->color.a : 0.0f; };
  auto set = [ref](float a) {
    if (ref) ref->color = {0.0f, 0.0f, 0.0f, a};
  };
  const double half = pSeconds / 2.0;
  engine::tween::sequence()
      .append(engine::tween::to(get, set, 1.0f, half))
      .appendInterval(half)
      .append(engine::tween::to(get, set, 0.0f, half))
      .setTarget(image);
}

// Height 0 is the header's open position and 150 the one HideTopHeader() slides it to. Neither
// changes whether the object is active, so a header slid away still counts as active in
// DisplayTitleMenu().
void ScreensManager::ExpandTopHeader() {
  if (TopUI == nullptr) return;
  engine::tween::moveY(&TopUI->gameObject(), 0.0f, 0.3).setEase(engine::Ease::OutSine);
}

void ScreensManager::HideTopHeader() {
  if (TopUI == nullptr) return;
  engine::tween::moveY(&TopUI->gameObject(), 150.0f, 0.3).setEase(engine::Ease::OutSine);
}

void ScreensManager::waitAndCloseAllScreen(float pSeconds) {
  engine::Ref<ScreensManager> self(this);
  engine::invokeAfter(this, pSeconds, [self] {
    if (ScreensManager* s = self.get()) s->CloseAllScreen();
  });
}

// The object may be destroyed during the wait, so it is held by a Ref and tested when the time
// comes.
void ScreensManager::waitAndActive(engine::GameObject* pObject, bool pActive, float pSeconds) {
  engine::Ref<engine::GameObject> target(pObject);
  engine::invokeAfter(this, pSeconds, [target, pActive] {
    if (engine::GameObject* o = target.get()) o->setActive(pActive);
  });
}

// ---------------------------------------------------------------- theme

const ThemeStruct& ScreensManager::getTheme(int pThemeId) const {
  // The empty list is static because the returned reference may point into it and must outlive the
  // call. An id that is not in the list falls back to the theme named "default".
  static const ThemesSO none;
  const ThemesSO& list = themes != nullptr ? *themes : none;
  for (const ThemeStruct& t : list.listOfThemes)
    if (t.id == pThemeId) return t;
  return list.getThemeStruct("default");
}

// Without pMustSave the theme is only displayed: the profile keeps its own, and the next
// UpdateTheme() without an id brings that one back.
void ScreensManager::changeTheme(int pThemeId, bool pMustSave) {
  if (pMustSave)
    if (PlayerInfo* player = profile()) player->themeIndex = pThemeId;
  UpdateTheme(pThemeId);
}

void ScreensManager::UpdateTheme(int pThemeId) {
  const ThemeStruct& theme = getTheme(pThemeId);
  // The launch menu keeps its own background; the theme's colour is applied only once it is
  // hidden.
  if (!isShown(launchMenu)) engine::ui::uiSystem().backgroundColor = theme.lightColor;
  // The header picture changes only if a loader is set, the theme names a picture and it loads;
  // otherwise the previous one stays.
  if (TopUI != nullptr && TopUI->background != nullptr && loadSprite && !theme.headerSprite.empty())
    if (auto header = loadSprite(theme.headerSprite)) TopUI->background->sprite = header;
  // Searches the whole scene, inactive objects included, so screens that are hidden now already
  // have the right colours when they open.
  for (ThemeColorImage* image : gameObject().scene().root().getComponentsInChildren<ThemeColorImage>(true))
    image->apply(theme);
  if (ILevelSelectionScreen* selection = levelSelection()) selection->themeChanged(pThemeId);
}

// Checks the saved id against the list before using it: if 12 is saved but no theme has that id,
// theme 0 is applied. Without a profile it is 0 as well.
void ScreensManager::UpdateTheme() {
  const PlayerInfo* player = profile();
  int id = player != nullptr ? player->themeIndex : 0;
  bool known = false;
  if (themes != nullptr)
    for (const ThemeStruct& t : themes->listOfThemes) known |= t.id == id;
  UpdateTheme(known ? id : 0);
}

void ScreensManager::UpdateCameraColor() {
  const PlayerInfo* player = profile();
  if (player == nullptr) return;
  engine::ui::uiSystem().backgroundColor = getTheme(player->themeIndex).lightColor;
}

void ScreensManager::setNews(bool pNoNews) {
  if (LocalInfo* local = device()) local->DoNoMoreNews(pNoNews);
}

void ScreensManager::RedownloadAllLevels() {
  engine::logInfo("RedownloadAllPaintingsSO");
  CatalogueManager* catalogue = CatalogueManager::InstanceOrNull();
  if (catalogue == nullptr) return;
  // The rebuild replaces the device's catalogues, which may release the one selected here: the
  // selection follows its group to the new catalogue.
  LocalInfo* local = device();
  std::optional<PAINTING_GROUP> selectedGroup;
  if (local != nullptr && currentPaintingSO != nullptr)
    for (PAINTING_GROUP g : {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING, PAINTING_GROUP::FRESCO_PAINTING,
                             PAINTING_GROUP::DORVEL_PAINTING})
      if (local->catalogue(g).get() == currentPaintingSO) selectedGroup = g;
  catalogue->RedownloadAllPaintingsSO();
  // A group is recorded only when local is not null, so the pointer can be used here without
  // another test.
  if (selectedGroup) currentPaintingSO = local->catalogue(*selectedGroup).get();
}

void ScreensManager::importDorvelLevels(int pWeek) {
  if (CatalogueManager* catalogue = CatalogueManager::InstanceOrNull()) catalogue->ImportDorvelLevels(pWeek);
  else engine::logWarning("weekly painting " + std::to_string(pWeek) + " not downloaded: no catalogue manager");
}

// ---------------------------------------------------------------- queries

float ScreensManager::getCameraSize() const { return canvasSize().y / 2.0f; }
// Borders are measured from the centre in screen units: a screen 1080 wide gives -540 here and 540
// for the right one. getCameraSize() works in canvas units, so the two do not mix without scaling.
float ScreensManager::getXLeftBorder() const { return -engine::ui::uiSystem().screenSize().x / 2.0f; }
float ScreensManager::getXRightBorder() const { return engine::ui::uiSystem().screenSize().x / 2.0f; }

// An id of 0 or less means no painting has been chosen. The pointer leads to the manager's own
// copy, whose content changes with the next launch.
const PaintingStructClass* ScreensManager::currentPainting() {
  return currentPaintingStruct.id > 0 ? &currentPaintingStruct : nullptr;
}

std::int32_t ScreensManager::currentPaintingGroup() const {
  return currentPaintingSO != nullptr ? static_cast<std::int32_t>(currentPaintingSO->paintingGroup) : 0;
}

// Without a canvas the reference resolution stands in, so slides and sizes still have a usable
// width.
engine::Vec2 ScreensManager::canvasSize() const {
  return canvasUI != nullptr ? canvasUI->size() : referenceResolution;
}

// One path or the other, not both, so the sardines are added once; the profile is used directly
// only when there is no header.
void ScreensManager::addSardine(int pSardines) {
  if (TopUI != nullptr) TopUI->addSardine(pSardines);
  else if (PlayerInfo* player = profile()) player->addSardines(pSardines);
}

void ScreensManager::refreshHeader(bool pLight) {
  if (TopUI == nullptr) return;
  if (pLight) TopUI->updateTextsLight();
  else TopUI->updateTexts(false);
}

void ScreensManager::refreshHeaderChests() {
  if (TopUI != nullptr) TopUI->UpdateChests(false);
}

// Returns false when there is no popup able to show the chest, so the caller can tell that nothing
// was displayed.
bool ScreensManager::showWonChest(int pKind, const std::string& pTitle) {
  if (PopupManager::instance == nullptr || PopupManager::instance->popupInfo == nullptr) return false;
  PopupManager::instance->displayChestScreen(pKind, pTitle);
  return true;
}

void ScreensManager::resumeMusic() {
  if (SoundManager::Instance != nullptr) SoundManager::Instance->resumeMusic();
}

// The component is looked up at each call and is null if the screen or the component is missing,
// so callers test it. The two lookups below work the same way.
ILevelSelectionScreen* ScreensManager::levelSelection() const {
  return levelSelectionMenu != nullptr ? levelSelectionMenu->getComponent<ILevelSelectionScreen>() : nullptr;
}
IGallerySelectionScreen* ScreensManager::gallerySelection() const {
  return galleryMenu != nullptr ? galleryMenu->getComponent<IGallerySelectionScreen>() : nullptr;
}
IShopScreen* ScreensManager::shop() const {
  return shopScreen != nullptr ? shopScreen->getComponent<IShopScreen>() : nullptr;
}

}  // namespace game
