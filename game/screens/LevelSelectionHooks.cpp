// The default navigation between the selection screens, used until the screen manager registers
// its own: each screen is opened through its instance and the others are closed.
#include "game/screens/LevelSelectionHooks.h"

#include "engine/core/Log.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/Leaderboard.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/PlayScreensHooks.h"
#include "game/screens/Statistics.h"

namespace game {

namespace {

void closeSelectionScreens() {
  if (GallerySelectionScreen* g = GallerySelectionScreen::instance) g->CloseScreen();
  if (LevelSelection* l = LevelSelection::instance) l->CloseScreen();
}

}  // namespace

void LevelSelectionHooks::DisplayGallerySelection(PaintingsSO* pPaintingSO, bool pBack) {
  if (pPaintingSO == nullptr) {
    engine::logWarning("no catalogue to show");
    return;
  }
  IPlayScreens::get().setCurrentCatalogue(pPaintingSO);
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
  closeSelectionScreens();
  if (LevelSelection* l = LevelSelection::instance; l != nullptr && pPaintingSO != nullptr) {
    l->gameObject().setActive(true);
    l->Init(pPaintingSO, pFirstPaintingIndex, pPaintingSO->numberOfPaintingPerGallery, pSnapToFirstPaintingNotFinished,
            pLevelIdToReveal);
  }
}

void LevelSelectionHooks::displayStatMenu() {
  if (StatScreen* s = StatScreen::instance) {
    s->gameObject().setActive(true);
    s->Init();
  }
}

void LevelSelectionHooks::DisplayScoreMenu() {
  if (StatScreen* s = StatScreen::instance) s->gameObject().setActive(false);
  if (GalleryScore* g = GalleryScore::Instance) {
    g->gameObject().setActive(true);
    g->Init();
    g->setActiveScoreInterface(true);
    g->showFirstRank();
  }
}

void LevelSelectionHooks::quitScoreMenu() {
  if (GalleryScore* g = GalleryScore::Instance) {
    g->setActiveScoreInterface(false);
    g->gameObject().setActive(false);
  }
  displayStatMenu();
}

}  // namespace game
