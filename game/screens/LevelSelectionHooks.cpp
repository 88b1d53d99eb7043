// The default navigation of the selection screens: through the screen manager when it is live,
// otherwise each screen is opened through its instance and the others are closed (tests, demos).
#include "game/screens/LevelSelectionHooks.h"

#include "engine/core/Log.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/Leaderboard.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/PlayScreensHooks.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/Statistics.h"

namespace game {

namespace {

// Answers the navigation requests of the selection screens by passing them to the live
// ScreensManager. Without one, the gallery, level, statistics and score calls switch the screens
// themselves through their static instances, skipping an instance that is null, while the title,
// header, fade and mask calls do nothing. The fallback paths call each other through virtual
// methods, so a registered subclass can replace a single step.
void closeSelectionScreens() {
  if (GallerySelectionScreen* g = GallerySelectionScreen::instance) g->CloseScreen();
  if (LevelSelection* l = LevelSelection::instance) l->CloseScreen();
}

}  // namespace

void LevelSelectionHooks::DisplayGallerySelection(PaintingsSO* pPaintingSO, bool pBack) {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) {
    manager->DisplayGallerySelection(pPaintingSO, pBack);
    return;
  }
  // Checked before anything is closed, so a null catalogue leaves the current screen as it was.
  if (pPaintingSO == nullptr) {
    engine::logWarning("no catalogue to show");
    return;
  }
  // Has to come before a screen opens: painting entries read the current catalogue from
  // IPlayScreens when they are filled, not from an argument.
  IPlayScreens::get().setCurrentCatalogue(pPaintingSO);
  // A catalogue with one gallery has nothing to choose, so its gallery page is skipped in both
  // directions: forward goes straight to the paintings from index 1, back goes on to the title
  // menu.
  if (pPaintingSO->numberOfGalleries == 1) {
    if (pBack) {
      closeSelectionScreens();
      DisplayTitleMenu();
    } else {
      DisplayLevelSelection(pPaintingSO, 1, true, -1);
    }
    return;
  }
  closeSelectionScreens();
  if (GallerySelectionScreen* g = GallerySelectionScreen::instance) {
    g->gameObject().setActive(true);
    g->Init(pPaintingSO);
    g->SnapOnLastFinishedGallery();
  }
}

void LevelSelectionHooks::DisplayLevelSelection(PaintingsSO* pPaintingSO, int pFirstPaintingIndex,
                                                bool pSnapToFirstPaintingNotFinished, int pLevelIdToReveal) {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) {
    manager->DisplayLevelSelection(pPaintingSO, pFirstPaintingIndex, pSnapToFirstPaintingNotFinished, pLevelIdToReveal);
    return;
  }
  // Closing comes before the null check here, so a null catalogue closes both screens and opens
  // neither.
  closeSelectionScreens();
  if (LevelSelection* l = LevelSelection::instance; l != nullptr && pPaintingSO != nullptr) {
    l->gameObject().setActive(true);
    l->Init(pPaintingSO, pFirstPaintingIndex, pPaintingSO->numberOfPaintingPerGallery, pSnapToFirstPaintingNotFinished,
            pLevelIdToReveal);
  }
}

void LevelSelectionHooks::displayStatMenu() {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) {
    manager->displayStatMenu();
    return;
  }
  if (StatScreen* s = StatScreen::instance) {
    s->gameObject().setActive(true);
    s->Init();
  }
}

void LevelSelectionHooks::DisplayScoreMenu() {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) {
    manager->DisplayScoreMenu();
    return;
  }
  // The statistics screen gives way to the scores; quitScoreMenu brings it back through
  // displayStatMenu.
  if (StatScreen* s = StatScreen::instance) s->gameObject().setActive(false);
  if (GalleryScore* g = GalleryScore::Instance) {
    g->gameObject().setActive(true);
    g->Init();
    g->setActiveScoreInterface(true);
    g->showFirstRank();
  }
}

void LevelSelectionHooks::quitScoreMenu() {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) {
    manager->quitScoreMenu();
    return;
  }
  if (GalleryScore* g = GalleryScore::Instance) {
    g->setActiveScoreInterface(false);
    g->gameObject().setActive(false);
  }
  // Runs even when there is no score screen to close, so leaving the scores still leads to the
  // statistics.
  displayStatMenu();
}

void LevelSelectionHooks::DisplayTitleMenu() {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) manager->DisplayTitleMenu();
}

void LevelSelectionHooks::quitstatMenu() {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) manager->quitstatMenu();
}

void LevelSelectionHooks::ExpandTopHeader() {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) manager->ExpandTopHeader();
}

void LevelSelectionHooks::HideTopHeader() {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) manager->HideTopHeader();
}

void LevelSelectionHooks::FadeBackground(float pSeconds) {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) manager->FadeBackground(pSeconds);
}

void LevelSelectionHooks::showCompanion(bool pShown) {
  if (pShown) {
    ICatScreens::get().showBoxAndBody();
    ICatScreens::get().appear();
  } else {
    ICatScreens::get().disappear();
  }
}

void LevelSelectionHooks::setInputMask(bool pOn) {
  // The mask object is optional; without a manager or a mask the request has no effect and touches
  // stay enabled.
  if (ScreensManager* manager = ScreensManager::InstanceOrNull(); manager != nullptr && manager->inputMask != nullptr)
    manager->inputMask->setActive(pOn);
}

float LevelSelectionHooks::canvasWidth() const {
  if (ScreensManager* manager = ScreensManager::InstanceOrNull()) return manager->canvasSize().x;
  // Same width as the initial screenWidth of AppearWithBrushes, so slides cover the same distance
  // without a manager.
  return 1080.0f;
}

}  // namespace game
