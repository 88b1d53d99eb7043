// The menu scene's layers as the screen manager and the popup manager hold them.
#include "gridora_atlas_layout.h"

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/render/Backend.h"
#include "engine/ui/Canvas.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/TextDataSO.h"
#include "game/companion/CatAvatar.h"
#include "game/play/Game.h"
#include "game/play/PlayWidgets.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"
#include "game/scene/MenuScene.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreensManager.h"

namespace gridora_app {

using namespace game;

// Turns the four insets into a corner plus a width and height. Insets of 80 at the top and 40 at
// the bottom of a 1080 x 2400 screen would give {0, 80, 1080, 2280}.
engine::Rect atlasSafeArea(engine::Vec2 pScreen) {
  const engine::EdgeInsets in = engine::render::typicalSafeAreaInsets(pScreen);
  return {in.left, in.top, pScreen.x - in.left - in.right, pScreen.y - in.top - in.bottom};
}

engine::ui::LayoutCheckSetup atlasLayoutSetup(const MenuScene& pScene, engine::Vec2 pScreen,
                                              std::function<std::vector<std::uint8_t>(const engine::render::DrawList&)> pRender) {
  // The setup holds plain pointers to scene objects, so it may be used only while the session that
  // owns the scene is alive.
  engine::ui::LayoutCheckSetup setup;
  setup.safeArea = atlasSafeArea(pScreen);
  setup.render = std::move(pRender);

  // The set is shared because the predicate below outlives this function and std::function may
  // copy it; all copies then look into one set. Rows without a name are left out, so an empty text
  // never counts as a key.
  auto keys = std::make_shared<std::unordered_set<std::string>>();
  if (pScene.catalogue != nullptr)
    for (const LanguageStructClass& row : pScene.catalogue->defaultTextDataSO.listOfLanguageStruct)
      if (!row.Name.empty()) keys->insert(row.Name);
  setup.isTextKey = [keys](std::string_view pText) { return keys->count(std::string(pText)) > 0; };

  // Drops null roots, so the lists below can name screens and panels that a scene may not have.
  auto layer = [&setup](const engine::GameObject* pRoot, bool pPopup) {
    if (pRoot != nullptr) setup.layers.push_back({pRoot, pPopup});
  };
  if (const ScreensManager* s = pScene.screens) {
    for (const engine::GameObject* screen : {s->launchMenu, s->titleMenu, s->galleryMenu, s->levelSelectionMenu, s->statScreen,
                                             s->scoreMenu, s->achievScreen, s->optionsMenu, s->shopScreen, s->levelScreen,
                                             s->randomScreenObject, s->playMenu})
      layer(screen, false);
    // The quick options and the input mask belong to the screen manager but lie over its screens,
    // hence they are entered as popups.
    if (s->quickOptions != nullptr) layer(&s->quickOptions->gameObject(), true);
    layer(s->inputMask, true);
  }
  if (const PopupManager* p = pScene.popups) {
    if (p->popupInfo != nullptr) layer(&p->popupInfo->gameObject(), true);
    layer(p->popupBG, true);
    layer(p->popupNews, true);
  }
  // The victory's panel dims the play screen and holds the way on: a modal over the board and
  // its pencils.
  if (const Game* g = pScene.game; g != nullptr && g->winInfoPanel != nullptr) layer(&g->winInfoPanel->gameObject(), true);
  // While a tutorial text waits, a tap anywhere only closes it.
  if (pScene.canvas != nullptr) {
    // The result of find goes straight to the helper, which ignores it when there is no such
    // object.
    layer(pScene.canvas->gameObject().find("TutorialCatcher"), true);
    // The cats' heads, hats, collars and boxes answer a tap anywhere on a cat.
    for (const CatAvatar* cat : pScene.canvas->gameObject().getComponentsInChildren<CatAvatar>())
      setup.notControls.push_back(&cat->gameObject());
  }

  // Cells count as touch targets only while the play screen is active; otherwise a hidden board
  // would be measured on other screens. Positions without a slot are skipped, so a board of 15
  // lines and 10 columns adds at most 150 targets.
  if (const Game* g = pScene.game; g != nullptr && g->board != nullptr && g->gameObject().activeInHierarchy()) {
    const LevelStructClass& level = g->board->currentLevel();
    for (int y = 0; y < level.getNumberOfLines(); ++y)
      for (int x = 0; x < level.numberOfColumns; ++x)
        if (const Slot* slot = g->board->getSlot(y, x)) setup.extraTargets.push_back(&slot->gameObject());
  }
  return setup;
}

}  // namespace gridora_app
