// Paint drop, victory panel and publisher-event buttons.
#include "game/play/PlayWidgets.h"

#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Timers.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/play/Game.h"
#include "game/progress/SaveManager.h"
#include "game/screens/PlayPopupsHooks.h"
#include "game/services/AdsBridge.h"

namespace game {

namespace {

// Both ends are included. An empty or reversed range returns pLo, because the distribution
// requires its lower bound not to exceed the upper one. The generator is seeded once, on first
// use.
int defaultRandomRange(int pLo, int pHi) {
  static std::mt19937 engine{std::random_device{}()};
  if (pHi <= pLo) return pLo;
  return std::uniform_int_distribution<int>(pLo, pHi)(engine);
}

// Without a save manager or a loaded profile the coins are dropped silently.
void addCoinsToProfile(int pCoins) {
  if (SaveManager* manager = SaveManager::Instance())
    if (manager->playerInfo) manager->playerInfo->AddCoins(pCoins, false);
}

void leaveLevel() {
  IPlayPopups::get().closePopup();
  if (Game::instance != nullptr) Game::instance->quitGame(true);
}

}  // namespace

std::function<int(int, int)> paintdrop::randomRange = defaultRandomRange;

void paintdrop::awake() {
  // An image assigned beforehand is kept.
  if (image == nullptr) image = gameObject().getComponent<engine::ui::Image>();
}

void paintdrop::init(const engine::Color& pColor) {
  // Each channel is raised by 0.1 and capped at 1: red 0.95 becomes 1.0, green 0.30 becomes 0.40.
  const engine::Color c{std::min(1.0f, pColor.r + 0.1f), std::min(1.0f, pColor.g + 0.1f), std::min(1.0f, pColor.b + 0.1f),
                        0.9f};
  if (image != nullptr) image->color = c;
  if (auto* fx = gameObject().getComponent<engine::ParticleEmitter>()) fx->settings.startColor = c;
  // Whole draws from 30 to 90 become scales from 0.30 to 0.90.
  const float size = static_cast<float>(randomRange(30, 90)) / 100.0f;
  engine::RectTransform& t = gameObject().transform();
  t.localScale = {size, size};
  t.localRotation = static_cast<float>(randomRange(-30, 29));
  // A reused drop may still have its old shrink pending, whose completion would return it to the
  // pool too early.
  engine::tween::kill(&gameObject());
  engine::GameObject* self = &gameObject();
  // Waits 0.1 seconds, then shrinks for 0.1. The weak reference covers a drop destroyed before the
  // tween completes.
  engine::tween::scale(self, engine::Vec2{0.0f, 0.0f}, 0.1).setDelay(0.1).onComplete([ref = engine::Ref<engine::GameObject>(self)] {
    if (engine::GameObject* o = ref.get()) engine::despawn(o);
  });
}

void WinInfoPanel::start() {
  // Prevents a second set of listeners, which would run the reward twice for one press.
  if (wired_) return;
  wired_ = true;
  if (BtnReward != nullptr) BtnReward->onClick.addListener([this] { onReward(); });
  if (BtnContinue != nullptr) BtnContinue->onClick.addListener([this] { onContinue(); });
}

void WinInfoPanel::onEnable() {
  IAdsBridge::get().ShowBanner("0");
  IAdsBridge::get().ShowInters();
  if (BtnContinue != nullptr) {
    // Hidden again at each opening, then shown after CONTINUE_DELAY; the reference guards against
    // the button being gone by then.
    BtnContinue->gameObject().setActive(false);
    engine::Ref<engine::GameObject> button(&BtnContinue->gameObject());
    engine::invokeAfter(this, CONTINUE_DELAY, [button] {
      if (engine::GameObject* b = button.get()) b->setActive(true);
    });
  }
}

void WinInfoPanel::onReward() {
  // Coins and departure both wait for the callback: a base of 7 pays 14, and without the callback
  // the panel stays open.
  IAdsBridge::get().ShowReward([] {
    addCoinsToProfile(2 * WinCollectCoid);
    leaveLevel();
  });
}

void WinInfoPanel::onContinue() {
  // The callback captures nothing, so it doesn't depend on this panel, which is left below without
  // waiting for it.
  IAdsBridge::get().ShowHidenVideo([] { addCoinsToProfile(2 * WinCollectCoid); });
  engine::logInfo("点击继续奖励");
  leaveLevel();
}

std::string_view GameButtons::eventFor(std::string_view pObjectName) {
  struct Row {
    std::string_view part, event;
  };
  static constexpr Row rows[] = {{"HomeReturn_Bt", "MainUI_show"},
                                 {"StartGame_Bt", "MainUI_Start_Click"},
                                 {"SelectLv_Bt", "MainUI_GameSel_Click"},
                                 {"TiShi_Bt", "promote_Vclick"},
                                 {"GetAnswerTip_Bt", "video_promote_Vclick"}};
  for (const Row& r : rows)
    if (pObjectName.find(r.part) != std::string_view::npos) return r.event;
  return {};
}

void GameButtons::awake() {
  engine::Ref<GameButtons> self(this);
  auto send = [self] {
    GameButtons* b = self.get();
    if (b == nullptr) return;
    // The name is read at each press, so buttonName can still be set after waking.
    const std::string_view event = eventFor(b->buttonName.empty() ? b->gameObject().name() : b->buttonName);
    if (!event.empty()) IAdsBridge::get().UmCustomeEvent(std::string(event));
  };
  // The Button or Toggle must be on the object before this component wakes. If both are present,
  // only the Button sends.
  if (auto* button = gameObject().getComponent<engine::ui::Button>()) {
    button->onClick.addListener(send);
  } else if (auto* toggle = gameObject().getComponent<engine::ui::Toggle>()) {
    // A toggle (the magic brush) counts when it is pressed, whichever way it turns.
    toggle->onValueChanged.addListener([send](bool) { send(); });
  }
}

}  // namespace game
