// What level play asks of the screen manager: the current selection (catalogue, painting,
// level), launching a level after a delay and the screens shown when a level is left. The
// default keeps the selection in memory, launches through the registered launcher and shows
// nothing; the screen manager registers its own when it exists.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Timers.h"
#include "game/catalogue/PaintingsSO.h"

namespace game {

class IPlayScreens {
 public:
  virtual ~IPlayScreens() = default;

  // The current selection.
  virtual PaintingsSO* currentCatalogue() { return catalogue_; }
  virtual void setCurrentCatalogue(PaintingsSO* pCatalogue) { catalogue_ = pCatalogue; }
  virtual const PaintingStructClass* currentPainting() {
    return catalogue_ != nullptr ? catalogue_->getPainting(paintingId_) : nullptr;
  }
  virtual int currentPaintingId() { return paintingId_; }
  virtual int currentLevelId() { return levelId_; }

  // Makes the painting and its level current and starts the level after pDelay seconds.
  virtual void LaunchLevel(const PaintingStructClass& pPainting, int pLevelIndex, float pDelay, bool pIsRandom) {
    if (pLevelIndex < 0 || pLevelIndex >= static_cast<int>(pPainting.levelsStruct.size())) return;
    LaunchLevel(pPainting.id, pPainting.levelsStruct[static_cast<std::size_t>(pLevelIndex)], pDelay, pIsRandom);
  }
  // The same for a level that is not one of the painting's (the timed run's built-in level).
  virtual void LaunchLevel(int pPaintingId, const LevelStructClass& pLevel, float pDelay, bool pIsRandom) {
    paintingId_ = pPaintingId;
    levelId_ = pLevel.id;
    auto start = [level = pLevel, pIsRandom] {
      if (launcher()) launcher()(level, pIsRandom);
    };
    if (pDelay <= 0.0f) start();
    else engine::invokeAfter(nullptr, pDelay, start);
  }

  // The brush shop opened from a level (which leaves the level).
  virtual void DisplayBrushFromGame() {}
  // The level selection of a catalogue and painting, revealing a level.
  virtual void showLevelSelection(PaintingsSO* /*pCatalogue*/, int /*pPaintingId*/, int /*pLevelId*/) {}
  // Back to the play menu after a random level: menu, top bar in its menu look, bottom bar, music.
  virtual void showPlayMenu() {}
  virtual void showTopBar(bool /*pShown*/) {}
  virtual void fadeBackground(float /*pSeconds*/) {}
  virtual void updateCameraColor() {}
  // The header's sardine counter takes the pending sardines (and adds them to the profile).
  virtual void addSardine(int /*pSardines*/) {}
  virtual void refreshHeader(bool /*pLight*/) {}
  virtual void resumeMusic() {}

  // Who starts a level (the level play controller registers itself).
  static std::function<void(const LevelStructClass&, bool)>& launcher() {
    static std::function<void(const LevelStructClass&, bool)> f;
    return f;
  }

  static IPlayScreens& get() { return *slot(); }
  // Null restores the default.
  static void set(IPlayScreens* pScreens) { slot() = pScreens != nullptr ? pScreens : &fallback(); }

 private:
  static IPlayScreens& fallback() {
    static IPlayScreens none;
    return none;
  }
  static IPlayScreens*& slot() {
    static IPlayScreens* current = &fallback();
    return current;
  }

  PaintingsSO* catalogue_ = nullptr;
  int paintingId_ = 0;
  int levelId_ = 0;
};

}  // namespace game
