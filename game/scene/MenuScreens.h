// Builders of the menu frame's screens: launch screen, title menu, header, bottom bar, options
// menu, quick options panel, the information popup, the back button and the fade. Each creates
// its objects under the canvas and returns its root (screens inactive until shown).
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "game/scene/SceneStyle.h"

namespace engine {
class UrlOpener;
}

namespace game {

class TopHeader;
class BottomMenuUI;
class Options;
class PopupManager;
class PhoneShapeButton;

// Links the options and support panels open.
struct MenuLinks {
  static constexpr std::string_view WEBSITE = "https://gridora.example.org/";
  static constexpr std::string_view PRIVACY = "https://gridora.example.org/privacy";
  static constexpr std::string_view SUPPORT_MAIL = "mailto:support@gridora.example.org?subject=Gridora";
  // Where links go (null: they are logged and dropped).
  static void setOpener(engine::UrlOpener* pOpener);
  static bool open(std::string_view pUrl);
};

engine::GameObject* buildLaunchScreen(engine::GameObject& pCanvas, const SceneStyle& pStyle);
engine::GameObject* buildTitleScreen(engine::GameObject& pCanvas, const SceneStyle& pStyle);
TopHeader* buildHeader(engine::GameObject& pCanvas, const SceneStyle& pStyle);
BottomMenuUI* buildBottomBar(engine::GameObject& pCanvas, const SceneStyle& pStyle);
// The options menu of the title screen, with the phone-shape switch it holds.
// The play menu: the random level and the timed run.
engine::GameObject* buildPlayMenuScreen(engine::GameObject& pCanvas, const SceneStyle& pStyle);
engine::GameObject* buildOptionsMenuScreen(engine::GameObject& pCanvas, const SceneStyle& pStyle,
                                           PhoneShapeButton** pPhoneShape = nullptr);
Options* buildQuickOptionsPanel(engine::GameObject& pCanvas, const SceneStyle& pStyle);
// The dimming background and the information popup with its manager.
PopupManager* buildPopup(engine::GameObject& pCanvas, const SceneStyle& pStyle);
engine::GameObject* buildBackButton(engine::GameObject& pCanvas, const SceneStyle& pStyle);
engine::ui::Image* buildFade(engine::GameObject& pCanvas);
// A full-screen object that swallows every touch while shown.
engine::GameObject* buildInputMask(engine::GameObject& pCanvas);
// A plain list of the basic catalogue's paintings and their levels that starts the one tapped;
// stands in for the level selection screen where that one is not built into the scene.
engine::GameObject* buildInterimLevelList(engine::GameObject& pCanvas, const SceneStyle& pStyle);

}  // namespace game
