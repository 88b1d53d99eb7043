// The simulated advert panels (UiCanvas).
#include "game/scene/AdvertPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneStyle.h"
#include "game/services/SdkInterfaces.h"
#include "game/services/UiCanvas.h"

namespace game {

namespace {

using engine::GameObject;
using S = SceneStyle;

constexpr engine::Color SCRIM{0.1f, 0.08f, 0.08f, 0.72f};

// A full-screen panel with its card ("Panel/AD") in the middle; a holding panel takes every
// touch, the others let the game under them go on.
GameObject* screenPanel(GameObject& pParent, const SceneStyle& pStyle, const char* pName, const char* pTextKey,
                        engine::Vec2 pCardSize, bool pHolding) {
  GameObject* root = stretch(pParent, pName);
  GameObject* panel = stretch(*root, "Panel");
  image(*panel, nullptr, pHolding ? SCRIM : engine::Color{SCRIM.r, SCRIM.g, SCRIM.b, 0.3f})->raycastTarget = pHolding;
  GameObject* card = place(*panel, "AD", {0.5f, 0.5f}, {0, 0}, pCardSize);
  image(*card, pStyle.popup, S::WHITE, true)->raycastTarget = pHolding;
  GameObject* text = place(*card, "Text", {0.5f, 0.5f}, {0, 60}, {pCardSize.x - 120, 200});
  keyText(*text, pTextKey, S::BODY_SIZE, S::INK, engine::ui::TextAnchor::MiddleCenter, true);
  return root;
}

// The seconds left, under the card's text.
void countdown(GameObject& pPanel, const SceneStyle& pStyle) {
  GameObject* card = pPanel.find("Panel/AD");
  GameObject* clock = place(*card, "Seconds", {0.5f, 0.5f}, {0, -110}, {180, 110});
  image(*clock, pStyle.pill, S::SUN, true)->raycastTarget = false;
  GameObject* digits = stretch(*clock, "Text", 10, 10, 4, 10);
  auto* counter = pPanel.addComponent<AdCountdown>();
  counter->secondsText = plainText(*digits, "", S::HEADING_SIZE, S::INK, engine::ui::TextAnchor::MiddleCenter, true);
  counter->seconds = SDKInterfaceDefault::SIMULATED_AD_SECONDS;
}

// Everything of a panel that lets the game go on lets touches through (its close button, added
// after, excepted).
void touchesThrough(GameObject& pPanel) {
  for (engine::ui::Graphic* g : pPanel.getComponentsInChildren<engine::ui::Graphic>(true)) g->raycastTarget = false;
}

void closeButton(GameObject& pPanel, const SceneStyle& pStyle) {
  iconButton(*pPanel.find("Panel/AD"), pStyle, "Close", {1, 1}, {-60, -60}, 90, "close", S::WHITE);
}

}  // namespace

engine::GameObject* buildAdvertPanels(engine::GameObject& pParent, const SceneStyle& pStyle) {
  GameObject* root = stretch(pParent, "UiCanvas");
  root->addComponent<UiCanvas>();

  // The banner: a thin ribbon just above the bottom bar that lets touches through.
  GameObject* banner = place(*root, "Banner", {0.5f, 0}, {0, 200}, {0, 40});
  banner->transform().anchorMin = {0, 0};
  banner->transform().anchorMax = {1, 0};
  engine::ui::keepInSafeArea(*banner);
  GameObject* strip = stretch(*banner, "Panel");
  image(*strip, nullptr, engine::Color{0.1f, 0.08f, 0.08f, 0.72f})->raycastTarget = false;
  GameObject* label = stretch(*strip, "AD");
  keyText(*label, "ad_banner", S::SMALL_SIZE * 0.75f, S::WHITE);
  touchesThrough(*banner);
  banner->addComponent<Banner>();

  GameObject* bigNative = screenPanel(*root, pStyle, "BigNative", "ad_banner", {860, 640}, false);
  touchesThrough(*bigNative);
  closeButton(*bigNative, pStyle);
  bigNative->addComponent<game::BigNative>();

  // Interstitials come with most screens: without a real advert behind them they show for their
  // time and may be closed, but never hold the game. The video is asked for by the player and
  // holds everything until it has run to its end, which earns the reward.
  GameObject* inters = screenPanel(*root, pStyle, "Inters", "ad_interstitial", {860, 520}, false);
  countdown(*inters, pStyle);
  touchesThrough(*inters);
  closeButton(*inters, pStyle);
  inters->addComponent<game::Inters>();

  GameObject* video = screenPanel(*root, pStyle, "RewardVideo", "ad_video", {860, 520}, true);
  countdown(*video, pStyle);
  video->addComponent<game::RewardVideo>();
  return root;
}

}  // namespace game
