// The menu scene as an editor scene file would hold it, built in the start-up order: content
// catalogue, save manager (profile and device info), sound, then the interface and the screen
// manager, which wakes last with every reference in place.
#include "game/scene/MenuScene.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/Images.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LocalizationManager.h"
#include "game/companion/ThemesSO.h"
#include "game/play/Game.h"
#include "game/play/PlayScene.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardUI.h"
#include "game/puzzle/HypothesisMode.h"
#include "game/scene/AchievementsScreen.h"
#include "game/scene/ApplicationWiring.h"
#include "game/scene/CatAvatarScene.h"
#include "game/scene/ContentWiring.h"
#include "game/scene/KatKitScreen.h"
#include "game/scene/LevelSelectionScreen.h"
#include "game/scene/MenuScreens.h"
#include "game/scene/QuickPanelSections.h"
#include "game/scene/SceneStyle.h"
#include "game/scene/ServicesWiring.h"
#include "game/scene/StatisticsScreen.h"
#include "game/scene/ThemedImages.h"
#include "game/scene/WebWiring.h"
#include "game/services/AdsBridge.h"
#include "game/screens/LevelSelectionHooks.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/Statistics.h"
#include "game/screens/TopHeader.h"
#include "game/sound/DeviceSoundSwitches.h"
#include "game/sound/SoundElement.h"
#include "game/sound/SoundManager.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// The level play controller as the screens drive it.
class GameLevelPlay final : public ILevelPlay {
 public:
  // The Game is held through a Ref and looked up again on each call, so this adapter can be made
  // with a null Game or outlive the play screen: every operation then does nothing, and isShown()
  // answers false.
  explicit GameLevelPlay(Game* pGame) : game_(pGame) {}

  void Init(const LevelStructClass& pLevel, bool pIsRandom) override {
    if (Game* g = game()) g->Init(pLevel, pIsRandom);
  }
  void quitGame(bool pDisplaySelectLevel) override {
    // Quitting is passed on only while the play screen is active, so a request made from a menu
    // with no level open has no effect. hide() below has no such condition.
    if (Game* g = game(); g != nullptr && g->gameObject().activeInHierarchy()) g->quitGame(pDisplaySelectLevel);
  }
  void hide() override {
    if (Game* g = game()) g->hide();
  }
  void setPause(bool pValue) override {
    if (Game* g = game()) g->setPause(pValue);
  }
  void resume() override {
    if (Game* g = game()) g->resume();
  }
  void Restart() override {
    if (Game* g = game()) g->Restart();
  }
  void openPause() override {
    if (Game* g = game()) g->Pause();
  }
  bool isShown() const override {
    const Game* g = game_.get();
    // Activity is judged through the whole hierarchy, so a play screen that is switched on under a
    // hidden parent counts as not shown.
    return g != nullptr && g->gameObject().activeInHierarchy();
  }
  void showBoard() override {
    Game* g = game();
    // The board and its interface are separate objects that may not be set, so each link of the
    // chain is tested before the next one is followed.
    if (g != nullptr && g->board != nullptr && g->board->boardUI != nullptr) g->board->boardUI->gameObject().setActive(true);
  }
  void acceptHypothesis() override {
    if (Game* g = game(); g != nullptr && g->hypothesis != nullptr) g->hypothesis->acceptHypothese();
  }
  void cancelHypothesis() override {
    if (Game* g = game(); g != nullptr && g->hypothesis != nullptr) g->hypothesis->cancelHypothese();
  }

 private:
  Game* game() const { return game_.get(); }
  engine::Ref<Game> game_;
};

// What the selection screens ask of the screen manager beyond the navigation they already route.
class SelectionHooks final : public LevelSelectionHooks {
 public:
  // This object is registered early in buildMenuScene, long before the screen manager is created.
  // Looking the manager up in each call lets the hooks be called at any time; without a manager
  // they do nothing.
  void DisplayTitleMenu() override {
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->DisplayTitleMenu();
  }
  void quitstatMenu() override {
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->quitstatMenu();
  }
  void ExpandTopHeader() override {
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->ExpandTopHeader();
  }
  void HideTopHeader() override {
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->HideTopHeader();
  }
  void showHeader(bool pShown) override {
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->showTopBar(pShown);
  }
  void showCompanion(bool pShown) override {
    if (pShown) {
      // Showing takes two calls, the box and body first and then the entrance, while hiding is the
      // single disappear() call.
      ICatScreens::get().showBoxAndBody();
      ICatScreens::get().appear();
    } else {
      ICatScreens::get().disappear();
    }
  }
  void FadeBackground(float pSeconds) override {
    if (ScreensManager* s = ScreensManager::InstanceOrNull()) s->FadeBackground(pSeconds);
  }
  void setInputMask(bool pOn) override {
    if (ScreensManager* s = ScreensManager::InstanceOrNull(); s != nullptr && s->inputMask != nullptr) s->inputMask->setActive(pOn);
  }
  void requestAds() override {
    IAdsBridge::get().ShowBanner("0");
    IAdsBridge::get().ShowInters();
  }
  float canvasWidth() const override {
    ScreensManager* s = ScreensManager::InstanceOrNull();
    // Without a screen manager the width falls back to 1080, the width the selection lists are
    // also created with, so callers still get a usable size.
    return s != nullptr ? s->canvasSize().x : 1080.0f;
  }
};

// Owns what the scene's components point at for the whole run: the picture library, the theme
// records, the sound switches and the adapters registered with the other folders.
class MenuSceneServices final : public engine::Component {
 public:
  // Null when there is no valid assets folder. Sprites loaders and screens keep raw pointers to
  // this library, so it has to stay here, in a component of the scene, and not in a local of the
  // builder.
  std::unique_ptr<engine::render::PictureLibrary> pictures;
  ThemesSO themes;
  std::unique_ptr<DeviceSoundSwitches> soundSwitches;
  std::unique_ptr<GameLevelPlay> levelPlay;
  SelectionHooks selectionHooks;

 protected:
  void onDestroy() override {
    // The global pointers refer to members of this component, which are about to disappear. The
    // level play and the hooks are cleared only while they still point here, so a registration
    // made meanwhile by another scene is kept.
    if (ILevelPlay::instance == levelPlay.get()) ILevelPlay::instance = nullptr;
    if (&LevelSelectionHooks::get() == &selectionHooks) LevelSelectionHooks::set(nullptr);
    MenuLinks::setOpener(nullptr);
  }
};

// With no resources or no themes file the records stay as they are and nothing is logged. A file
// that exists but cannot be used does give a warning, and the start-up continues in both cases.
void loadThemes(ThemesSO& pThemes, const engine::Resources* pResources) {
  if (pResources == nullptr) return;
  const auto text = pResources->readText("data/themes.json");
  if (!text) return;
  // The last argument turns parsing exceptions off: malformed text gives a discarded value instead
  // of throwing. That is why is_discarded() is tested first on the next line, before the table is
  // handed to the theme records.
  const nlohmann::json table = nlohmann::json::parse(*text, nullptr, false);
  if (table.is_discarded() || !pThemes.loadFromJson(table)) engine::logWarning("themes: data/themes.json is not a theme table");
}

}  // namespace

// The order of the steps matters. Each manager is created before the code that looks it up, the
// interface is built before the screen manager that points at it, and the outside services are
// wired last, when the result holds the save manager, the popups and the screens they work with.
MenuScene buildMenuScene(engine::Scene& pScene, const MenuSceneSetup& pSetup) {
  MenuScene out;
  // The catalogue manager is given the address of this object when the setup has no resources.
  // Being static, it is still there after the function returns, which a local would not be.
  static const engine::Resources noResources;
  const engine::Resources& resources = pSetup.resources != nullptr ? *pSetup.resources : noResources;

  // 1. The authored content.
  out.catalogue = pScene.createObject("CatalogueManager")->addComponent<CatalogueManager>(&resources);
  pScene.createObject("LocalizationManager")->addComponent<LocalizationManager>();

  // 2. The profile and the device info.
  out.save = pScene.createObject("SaveManager")->addComponent<SaveManager>(pSetup.dataFolder, pSetup.settings);

  auto* services = pScene.createObject("MenuSceneServices")->addComponent<MenuSceneServices>();
  // This pointer being null is what marks a scene without assets further down: the style and the
  // selection art are then built from null, the play screen is skipped and the manager gets no
  // sprite loader.
  if (resources.valid()) services->pictures = std::make_unique<engine::render::PictureLibrary>(resources);
  loadThemes(services->themes, pSetup.resources);
  services->soundSwitches = std::make_unique<DeviceSoundSwitches>();
  MenuLinks::setOpener(pSetup.urlOpener);
  LevelSelectionHooks::set(&services->selectionHooks);

  // 3. Sound, then the stored language.
  auto* sound = pScene.createObject("SoundManager")->addComponent<SoundManager>();
  if (resources.valid())
    if (auto table = loadSoundTable(resources)) sound->setTable(std::move(*table));
  // The stored language has to be in force before the interface is built, because the options menu
  // sets its two language buttons from LanguageSwitch::isEnglish() while it is being created.
  LanguageSwitch::applyStored(pSetup.systemLanguage);

  // 4. The interface.
  engine::ui::Canvas* canvas = engine::ui::createCanvas(pScene, "Canvas");
  canvas->scaleInSafeArea = true;
  out.canvas = canvas;
  engine::GameObject& root = canvas->gameObject();
  const SceneStyle style = SceneStyle::load(services->pictures.get());
  engine::ui::uiSystem().backgroundColor = SceneStyle::CREAM;

  // The play screen sits below every menu screen.
  if (services->pictures) {
    out.game = buildPlayScreen(root, *services->pictures);
    services->levelPlay = std::make_unique<GameLevelPlay>(out.game);
    ILevelPlay::instance = services->levelPlay.get();
  } else {
    engine::logWarning("menu scene: no assets folder; the play screen is left out");
  }
  // Found by the name its builder gave it. The result is null when the play screen was left out,
  // and that null goes on to the manager as levelScreen.
  engine::GameObject* playScreen = root.find("PlayScreen");

  const SelectionArt selectionArt(services->pictures.get());
  engine::GameObject* launch = buildLaunchScreen(root, style);
  engine::GameObject* title = buildTitleScreen(root, style);
  engine::GameObject* gallery = buildGallerySelectionScreen(root, selectionArt);
  engine::GameObject* levelSelection = buildLevelSelectionScreen(root, selectionArt);
  engine::GameObject* statistics = buildStatisticsScreen(root, selectionArt);
  engine::GameObject* leaderboard = buildLeaderboardScreen(root, selectionArt);
  engine::GameObject* achievements = buildAchievementsScreen(root, style, &resources);
  PhoneShapeButton* phoneShape = nullptr;
  engine::GameObject* playMenu = buildPlayMenuScreen(root, style);
  engine::GameObject* optionsMenu = buildOptionsMenuScreen(root, style, &phoneShape);
  // The order of these calls is also the stacking order, as later children of the canvas are drawn
  // over earlier ones: the header and bars lie over the screens, the quick panel over them, then
  // the popup, the fade and the input mask.
  TopHeader* header = buildHeader(root, style);
  BottomMenuUI* bottom = buildBottomBar(root, style);
  engine::GameObject* backButton = buildBackButton(root, style);
  Options* quick = buildQuickOptionsPanel(root, style);
  out.popups = buildPopup(root, style);
  engine::ui::Image* fade = buildFade(root);
  engine::GameObject* inputMask = buildInputMask(root);
  // The options builder knows only the canvas object, not the Canvas component, so the notch
  // switch gets it here, through the pointer the builder handed back.
  if (phoneShape != nullptr) phoneShape->canvas = canvas;

  // 5. The screen manager wakes with every reference set.
  engine::GameObject* managerObject = pScene.createObject("ScreensManager");
  // The object is switched off before the component is added, so the manager does not wake while
  // its fields are still null. It is switched on again after the last builder has run; any new
  // reference must be set between those two points.
  managerObject->setActive(false);
  auto* screens = managerObject->addComponent<ScreensManager>();
  screens->canvasUI = canvas;
  screens->launchMenu = launch;
  screens->titleMenu = title;
  screens->galleryMenu = gallery;
  screens->levelSelectionMenu = levelSelection;
  screens->statScreen = statistics;
  if (statistics != nullptr)
    if (auto* stats = statistics->getComponent<StatScreen>()) screens->statDetails = stats->details.get();
  screens->scoreMenu = leaderboard;
  screens->achievScreen = achievements;
  screens->optionsMenu = optionsMenu;
  screens->playMenu = playMenu;
  // The title screen carries the four group buttons itself, and no separate group choice screen is
  // built in this scene.
  screens->groupsOnTitleMenu = true;
  screens->TopUI = header;
  screens->bottomUI = bottom;
  screens->quickOptions = quick;
  screens->backButton = backButton;
  screens->popupBG = out.popups != nullptr ? out.popups->popupBG : nullptr;
  screens->fadeBackgroundImage = fade;
  screens->inputMask = inputMask;
  screens->levelScreen = playScreen;
  screens->phoneShapeButton = phoneShape;
  screens->themes = &services->themes;
  // The lambda keeps a raw pointer to the library owned by the services component. It returns the
  // shared sprite as it is, with no copy, unlike SelectionArt::sprite(), so a receiver should not
  // alter its border or scale. Without a library loadSprite stays empty and must be tested before
  // it is called.
  if (engine::render::PictureLibrary* pictures = services->pictures.get())
    screens->loadSprite = [pictures](const std::string& pPath) { return pictures->sprite(pPath); };
  // These builders run while the manager is still asleep: the first and the third receive it by
  // reference, so what they set on it is in place when it wakes. The kit screens come last because
  // they need the shop and the popups.
  buildCompanionScreens(root, style, resources, *screens);
  if (out.popups != nullptr && out.popups->popupInfo != nullptr) buildPopupChestWon(*out.popups->popupInfo);
  placeThemedImages(root, *screens);
  buildKatKitScreens(root, style);
  managerObject->setActive(true);
  out.screens = screens;
  // The wiring functions are given the filled-in result, so they must come after out.screens is
  // set and the manager has been woken.
  wireMenuServices(pScene, pSetup, out, style);
  wireMenuWeb(pScene, out);
  wireApplication(pScene, out);
  wireRemoteContent(pScene, out);
  // Every button built so far clicks; the ones spawned later carry their sound from their prefab.
  addClickSoundsToButtons(root);
  return out;
}

}  // namespace game
