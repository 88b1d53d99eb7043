// What the level-selection, gallery, statistics and leaderboard screens ask of the screen manager
// beyond the current selection and LaunchLevel (which go through IPlayScreens): opening each
// other, the header, the cat companion, the background fade and the input mask. The default
// forwards to the live screen manager, and without one opens these screens through their
// instances; tests may register their own.
#pragma once

namespace game {

class PaintingsSO;
struct PaintingStructClass;

class LevelSelectionHooks {
 public:
  virtual ~LevelSelectionHooks() = default;

  virtual void DisplayGallerySelection(PaintingsSO* pPaintingSO, bool pBack);
  virtual void DisplayLevelSelection(PaintingsSO* pPaintingSO, int pFirstPaintingIndex, bool pSnapToFirstPaintingNotFinished,
                                     int pLevelIdToReveal);
  virtual void DisplayTitleMenu();
  virtual void displayStatMenu();
  virtual void quitstatMenu();
  virtual void DisplayScoreMenu();
  virtual void quitScoreMenu();
  virtual void ExpandTopHeader();
  virtual void HideTopHeader();
  // The header and the selected-content panel while a fresco is turned.
  virtual void showHeader(bool /*pShown*/) {}
  // The cat companion leaves the view or comes back (with its box and body).
  virtual void showCompanion(bool pShown);
  virtual void FadeBackground(float pSeconds);
  // Blocks every touch while on.
  virtual void setInputMask(bool pOn);
  // Banner and interstitial requests of the screens.
  virtual void requestAds() {}
  // Width of the interface canvas, in canvas units.
  virtual float canvasWidth() const;

  static LevelSelectionHooks& get() { return *slot(); }
  // Null restores the default.
  static void set(LevelSelectionHooks* pHooks) { slot() = pHooks != nullptr ? pHooks : &fallback(); }

 private:
  static LevelSelectionHooks& fallback() {
    static LevelSelectionHooks none;
    return none;
  }
  static LevelSelectionHooks*& slot() {
    static LevelSelectionHooks* current = &fallback();
    return current;
  }
};

}  // namespace game
