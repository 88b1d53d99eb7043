// The one component that shows and hides the menu screens: start-up (launch screen, title menu
// or the first tutorial level), navigation and the back key, the current selection (catalogue,
// painting, level), starting and leaving levels, the quick options panel, the shops, the header
// and bottom bar, and the colour theme.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/progress/ProgressHooks.h"
#include "game/screens/IScreensManager.h"
#include "game/screens/PlayScreensHooks.h"
#include "game/screens/ScreenHooks.h"

namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PlayerInfo;
class TitleScreen;
class TopHeader;
class BottomMenuUI;
class Options;
class PhoneShapeButton;
class ThemesSO;
struct ThemeStruct;

class ScreensManager : public engine::Component,
                       public IScreensManager,
                       public IPlayScreens,
                       public ProgressHooks {
 public:
  ScreensManager();
  ~ScreensManager() override;

  // The live manager; creates a bare one (outside any scene) when none exists.
  static ScreensManager& Instance();
  static ScreensManager* InstanceOrNull() { return instance; }
  inline static ScreensManager* instance = nullptr;

  // Scene references (set before the component wakes).
  engine::GameObject* titleMenu = nullptr;
  engine::GameObject* launchMenu = nullptr;
  Options* quickOptions = nullptr;
  engine::GameObject* galleryMenu = nullptr;
  engine::GameObject* scoreMenu = nullptr;
  TopHeader* TopUI = nullptr;
  BottomMenuUI* bottomUI = nullptr;
  engine::GameObject* levelSelectionMenu = nullptr;
  engine::GameObject* shopScreen = nullptr;
  engine::GameObject* achievScreen = nullptr;
  engine::GameObject* statScreen = nullptr;
  engine::GameObject* statDetails = nullptr;
  PhoneShapeButton* phoneShapeButton = nullptr;
  engine::GameObject* randomScreenObject = nullptr;
  engine::GameObject* playMenu = nullptr;
  // The painting groups' buttons are on the title menu (not on the play menu): their galleries
  // go back to the title.
  bool groupsOnTitleMenu = false;
  engine::GameObject* popupBG = nullptr;
  engine::ui::Canvas* canvasUI = nullptr;
  // The full-screen fade (named apart from the play hook fadeBackground(seconds)).
  engine::ui::Image* fadeBackgroundImage = nullptr;
  engine::GameObject* optionsMenu = nullptr;
  engine::GameObject* backButton = nullptr;
  engine::ui::Text* dorvelTitle = nullptr;
  engine::GameObject* dorvelTime = nullptr;
  engine::GameObject* rotateButton = nullptr;
  engine::GameObject* connexionButton = nullptr;
  engine::GameObject* inputMask = nullptr;
  // The play screen (board and its bars): "a level is shown" means it is active.
  engine::GameObject* levelScreen = nullptr;
  // The theme records (the customisation catalogue's themes).
  const ThemesSO* themes = nullptr;
  // Loads a picture by its assets path (the theme headers); null leaves the pictures alone.
  std::function<engine::render::SpritePtr(const std::string&)> loadSprite;
  // The reference resolution of the interface canvas.
  engine::Vec2 referenceResolution{1080.0f, 1920.0f};

  // State.
  LevelStructClass currentLevel;
  PaintingsSO* currentPaintingSO = nullptr;
  PaintingStructClass currentPaintingStruct;
  bool cameFromGame = false;
  bool duringTransitionQuickOption = false;
  float optionXInitPosition = 0.0f;
  std::string defaultTitleTxt;

  // Screen changes.
  void DisplayLaunchMenu();
  void DisplayTitleMenuFromLaunch();
  void DisplayTitleMenu();
  void DisplayHome();
  void DisplayPlayMenu();
  void DisplayOptionMenu();
  void DisplayGallerySelection(PaintingsSO* pCatalogue, bool pBack);
  void DisplayBasicGallerySelection();
  void DisplayYearsGallerySelection();
  void DisplayFrescoGallerySelection();
  void DisplayDorvelGallerySelection();
  void DisplayLevelSelection(PaintingsSO* pCatalogue, int pFirstPaintingIndex, bool pSnap, int pLevelToReveal);
  void DisplayLevelSelection(PaintingsSO* pCatalogue, const PaintingStructClass* pFinishedPainting, int pLevelToReveal);
  void displayStatMenu();
  void quitstatMenu();
  void displayAchievements();
  void quitachievMenu();
  void DisplayScoreMenu();
  void quitScoreMenu();

  // Shops.
  void DisplayShopScreen();
  void DisplayCustoShop();
  void DisplayShopBrush();
  void DisplayShopCoin();
  void DisplayBrushFromGame() override;
  void DisplayShopFromQuickMenu();
  void CloseShop();

  // Quick options panel.
  void DisplayOption();
  void CloseOption(bool pForceCatToMenu);
  void CloseOption() { CloseOption(false); }
  void ToggleOption();
  void HideOption();
  void DisplayChests();
  void DisplayWonChest(int pChestKind, const std::string& pTitle);

  // Levels.
  void LaunchLevel(const PaintingStructClass& pPainting, int pLevelIndex, float pDelay, bool pIsRandom) override;
  void LaunchLevel(int pPaintingId, const LevelStructClass& pLevel, float pDelay, bool pIsRandom) override;
  void displayFirstTuto();
  // A tab of the bottom bar: whatever screen, panel or popup is up gives way to the tab's screen.
  void DisplayTab(void (ScreensManager::*pShow)());
  // The wardrobe was opened from the cat's panel (back returns there), not from the shop.
  bool custoFromQuickMenu = false;
  // Shows a screen, taking back a closing animation that may still be running on it.
  void OpenScreen(engine::GameObject* pScreen);
  // Starts the tutorial level the profile's step asks for; false when the tutorial is over.
  bool resumeTutorial(PlayerInfo& pPlayer);

  // The back action, run when the back key is released.
  void Back();

  void CloseScreen(engine::GameObject* pScreen);
  void CloseAllScreen();
  void closeTitleMenu();
  void FadeBackground(float pSeconds);

  void ExpandTopHeader();
  void HideTopHeader();
  void waitAndCloseAllScreen(float pSeconds);
  void waitAndActive(engine::GameObject* pObject, bool pActive, float pSeconds);

  // Theme.
  void changeTheme(int pThemeId, bool pMustSave);
  void UpdateTheme(int pThemeId);
  void UpdateTheme();
  void UpdateCameraColor();
  const ThemeStruct& getTheme(int pThemeId) const;

  void setNews(bool pNoNews);
  void RedownloadAllLevels();

  // Queries.
  float getCameraSize() const;
  float getYTopBorder() const { return getCameraSize(); }
  float getXLeftBorder() const;
  float getXRightBorder() const;
  static float DisplayScreenTransition() { return 0.01f; }

  // Shown-state helpers the other screens and the tests use.
  static bool isShown(const engine::GameObject* pObject) { return pObject != nullptr && pObject->activeInHierarchy(); }
  bool isLevelShown() const;
  bool isPopupShown() const;
  bool isQuickOptionShown() const;
  const PaintingStructClass* currentPainting() override;

  // IScreensManager.
  std::int32_t currentPaintingGroup() const override;
  engine::Vec2 canvasSize() const override;

  // IPlayScreens (the rest).
  PaintingsSO* currentCatalogue() override { return currentPaintingSO; }
  void setCurrentCatalogue(PaintingsSO* pCatalogue) override { currentPaintingSO = pCatalogue; }
  int currentPaintingId() override { return currentPaintingStruct.id; }
  int currentLevelId() override { return currentLevel.id; }
  void showLevelSelection(PaintingsSO* pCatalogue, int pPaintingId, int pLevelId) override;
  void showPlayMenu() override;
  void showTopBar(bool pShown) override;
  void fadeBackground(float pSeconds) override { FadeBackground(pSeconds); }
  void updateCameraColor() override { UpdateCameraColor(); }
  void addSardine(int pSardines) override;
  void refreshHeader(bool pLight) override;
  void resumeMusic() override;

  // ProgressHooks.
  PaintingsSO* shownCatalogue() override { return currentPaintingSO; }
  void refreshHeaderChests() override;
  bool showWonChest(int pKind, const std::string& pTitle) override;
  // The profile's week change downloads that week's painting through the catalogue manager.
  void importDorvelLevels(int pWeek) override;

  // The scale factor and match the canvas scaler takes for a screen size.
  static float canvasScaleFactorFor(engine::Vec2 pScreen) { return pScreen.y * 0.7f / 947.0f; }
  static float canvasMatchFor(engine::Vec2 pScreen, engine::Vec2 pReference);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::Routine launchLevelRoutine(int pPaintingId, LevelStructClass pLevel, float pDelay, bool pIsRandom);
  engine::Routine waitForTitleMenu();
  void placeCat();
  void requestBannerAndInterstitial();
  // The shop shown in place of the screens.
  void openShop();
  void quitShownLevelWithoutSelection();
  ILevelSelectionScreen* levelSelection() const;
  IGallerySelectionScreen* gallerySelection() const;
  IShopScreen* shop() const;
  static void setActive(engine::GameObject* pObject, bool pActive);
  // True while a bottom-bar tab opened from the title menu is being shown.
  bool tabFromTitle_ = false;
};

}  // namespace game
