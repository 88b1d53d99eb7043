// Which parts of the menu frame follow the theme: the accents (the quick panel's chosen tab, the
// level badge, the panel's close button), never a surface that dark text sits on.
#include "game/scene/ThemedImages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/companion/ThemesSO.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/ScreensManager.h"

namespace game {

namespace {

void themed(engine::GameObject* pObject, THEME_COLOR pColour, const ScreensManager& pScreens) {
  if (pObject == nullptr) return;
  auto* themed = pObject->addComponent<ThemeColorImage>();
  themed->themeColor = pColour;
  themed->loadSprite = pScreens.loadSprite;
}

}  // namespace

void placeThemedImages(engine::GameObject& pCanvas, ScreensManager& pScreens) {
  const char* accents[] = {"QuickOptions/Tabs/CustoTab/On",    "QuickOptions/Tabs/ThemeTab/On",
                           "QuickOptions/Tabs/FeedTab/On",     "QuickOptions/Tabs/ChestTab/On",
                           "QuickOptions/Tabs/SettingsTab/On", "TopHeader/MenuUI/Experience/LevelBadge"};
  for (const char* path : accents) {
    engine::GameObject* o = pCanvas.find(path);
    if (o == nullptr) engine::logWarning(std::string("themed images: no ") + path);
    themed(o, THEME_COLOR::BUTTON_COLOR, pScreens);
  }
}

}  // namespace game
