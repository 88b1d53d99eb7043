// What the screen manager and the popups ask of the screens, controllers and services that other
// folders build: each is a small face with do-nothing defaults, implemented by the real
// component (found on the screen's root object) or registered as the single instance.
#pragma once

#include <string>

#include "game/catalogue/PaintingsSO.h"
#include "game/puzzle/LevelStructClass.h"

namespace game {

// The level selection screen's component (on the level selection root).
class ILevelSelectionScreen {
 public:
  virtual ~ILevelSelectionScreen() = default;
  // Shows the catalogue from a painting index (1-based), the paintings of one gallery, snapping
  // to the first unfinished painting when asked, revealing a level id (-1 none).
  virtual void Init(PaintingsSO* pCatalogue, int pFirstPaintingIndex, int pNumberOfPaintingPerGallery, bool pSnap,
                    int pLevelToReveal) = 0;
  virtual int firstPaintingIndex() const = 0;
  virtual void setFirstPaintingIndex(int pIndex) = 0;
  // A level of a painting is selected (shown enlarged) on the screen.
  virtual bool hasSelectedLevel() const = 0;
  virtual void deselectLevel() = 0;
  // After a level: reveals the finished painting (null for none) and hands its rewards over.
  virtual void RevealPainting(const PaintingStructClass* pPainting, int pLevelId) = 0;
  // The erase-painting dialogue's OK.
  virtual void restartCurrentPainting() {}
  // A new decorative painting for the picture mode.
  virtual void createANewPainting() {}
  // The theme shown changed (previewed or chosen): the painting frames take its frame.
  virtual void themeChanged(int /*pThemeId*/) {}
};

// A screen that closes with an animation (the brush stroke of the painting screens): the
// screen manager asks it to hide instead of switching the screen off at once.
class IClosingAnimation {
 public:
  virtual ~IClosingAnimation() = default;
  virtual void hide() = 0;
  // Shown again while its closing may still run: the closing stops and the screen comes back.
  virtual void showAgain() {}
};

// The gallery selection screen's component.
class IGallerySelectionScreen {
 public:
  virtual ~IGallerySelectionScreen() = default;
  virtual void Init(PaintingsSO* pCatalogue) = 0;
  virtual void snapToLastFinishedGallery() {}
  virtual PaintingsSO* catalogue() const = 0;
};

// Statistics (with their detail panel), leaderboards and the achievements list.
class IStatisticsScreen {
 public:
  virtual ~IStatisticsScreen() = default;
  virtual void Init() = 0;
};
class IScoreScreen {
 public:
  virtual ~IScoreScreen() = default;
  virtual void Init() = 0;
  virtual void hideScoreUI() {}
};
class IAchievementsScreen {
 public:
  virtual ~IAchievementsScreen() = default;
  virtual void fillList() = 0;
  virtual void emptyList() = 0;
};

// The shop: title, customisation, in-app (coins and brushes) and trade pages.
class IShopScreen {
 public:
  virtual ~IShopScreen() = default;
  enum class Page { None, Title, Custo, InApp, Brush, Coin, Trade };
  virtual void showPage(Page pPage) = 0;
  virtual Page shownPage() const = 0;
  // The brush and coin page flags cleared when the screens close.
  virtual void clearPageFlags() {}
  // The coin confirmation's OK buys the selected customisation item.
  virtual void buySelectedItem() {}
  // The price of the selected item after the refund rule.
  virtual int selectedItemPrice() const { return 0; }
};

// The won-chest view of the popup and of the quick options panel (a chest kind, or an item won).
class IChestWonView {
 public:
  virtual ~IChestWonView() = default;
  virtual void Init(int pChestKind) = 0;
  virtual void InitItem(const std::string& pItemName) = 0;
  // Shows the chest picture and the reward cat when they are hidden.
  virtual void showChestAndCat() {}
};

// The chest list of the quick options panel.
class IChestList {
 public:
  virtual ~IChestList() = default;
  // Opens the first chest when there is one.
  virtual void touchFirstChest() = 0;
};

// The level play controller as the screens drive it (the scene wires it to the real one).
class ILevelPlay {
 public:
  virtual ~ILevelPlay() = default;
  virtual void Init(const LevelStructClass& pLevel, bool pIsRandom) = 0;
  // Leaves the level; the level selection opens when asked.
  virtual void quitGame(bool pDisplaySelectLevel) = 0;
  virtual void hide() = 0;
  virtual void setPause(bool pValue) = 0;
  virtual void resume() = 0;
  virtual void Restart() = 0;
  // Pauses the running level and opens the pause dialogue (the back key in a level).
  virtual void openPause() {}
  // The play screen (board) is on screen.
  virtual bool isShown() const = 0;
  virtual void showBoard() {}
  // The hypothesis dialogue's answers.
  virtual void acceptHypothesis() {}
  virtual void cancelHypothesis() {}

  inline static ILevelPlay* instance = nullptr;
};

// The cat avatar as the screens place it. No-ops until the avatar registers itself.
class ICatScreens {
 public:
  virtual ~ICatScreens() = default;
  // Stops its tweens, goes to the launch centre and comes into view.
  virtual void placeAtLaunch() {}
  virtual void moveToMenuCorner() {}
  // Each frame: a cat following the screens' free spots moves to the one now shown.
  virtual void keepOnSpot() {}
  virtual void moveToPopupCorner() {}
  virtual void moveToOptionsCenter() {}
  virtual void moveToBoardCorner() {}
  virtual void moveForPicture() {}
  virtual void appear() {}
  virtual void disappear() {}
  virtual void showBoxAndBody() {}
  virtual void beHappyOnce() {}
  // The speech bubble; seconds <= 0 keeps it up until hidden.
  virtual void say(const std::string& /*pText*/, float /*pSeconds*/) {}
  virtual void hideBubble() {}
  virtual bool bubbleShown() const { return false; }
  // True when a real avatar is registered (the popups then leave their text to its bubble).
  virtual bool present() const { return false; }

  static ICatScreens& get() { return *slot(); }
  static void set(ICatScreens* pCat) { slot() = pCat != nullptr ? pCat : &fallback(); }

 private:
  static ICatScreens& fallback() {
    static ICatScreens none;
    return none;
  }
  static ICatScreens*& slot() {
    static ICatScreens* current = &fallback();
    return current;
  }
};

// The weekly painting and the online content checks of the title menu (the web import fills
// them in). The default weekly check goes straight on to the online shop check.
class IMenuWebChecks {
 public:
  virtual ~IMenuWebChecks() = default;
  virtual void checkDorvelWeek() { checkOnLineShop(); }
  virtual void setDorvelDone() {}
  virtual void undoDorvelDone() {}
  virtual void checkOnLineShop() {}
  virtual void updateKatKit() {}
  virtual void updateNews() {}
  // The online item kits' asset version; 0 when unknown.
  virtual unsigned onlineAssetVersion() const { return 0; }
  // News text shown by the news button ("no_msg" when none).
  virtual std::string newsText() const { return "no_msg"; }

  static IMenuWebChecks& get() { return *slot(); }
  static void set(IMenuWebChecks* pChecks) { slot() = pChecks != nullptr ? pChecks : &fallback(); }

 private:
  static IMenuWebChecks& fallback() {
    static IMenuWebChecks none;
    return none;
  }
  static IMenuWebChecks*& slot() {
    static IMenuWebChecks* current = &fallback();
    return current;
  }
};

// The account manager as the screens see it.
class IAccountScreens {
 public:
  virtual ~IAccountScreens() = default;
  virtual bool isConnected() const { return false; }
  virtual void trySaveOnline() {}
  // Deletes the player's online save; failures are the manager's to log.
  virtual void deleteMySave() {}
  virtual void cancelConnexion() {}

  static IAccountScreens& get() { return *slot(); }
  static void set(IAccountScreens* pAccount) { slot() = pAccount != nullptr ? pAccount : &fallback(); }

 private:
  static IAccountScreens& fallback() {
    static IAccountScreens none;
    return none;
  }
  static IAccountScreens*& slot() {
    static IAccountScreens* current = &fallback();
    return current;
  }
};

}  // namespace game
