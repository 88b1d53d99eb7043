// The menu frame's small pieces.
#include "game/screens/MenuWidgets.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/io/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/LanguageManager.h"
#include "game/progress/SaveManager.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreenHooks.h"
#include "game/screens/ScreensManager.h"

namespace game {

namespace {

// Drives small independent components of the menus: theme colouring, premium hiding, the version
// label, a hold-to-confirm button, toggle pictures, a spinner, a spot transition and translated
// text. They share no state; the theme and premium pieces both read the player through this
// helper, which yields null without a save manager. Several look up their image, text or toggle on
// their own object if none was assigned.
PlayerInfo* profile() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- ThemeColorImage

void ThemeColorImage::awake() {
  if (image == nullptr) image = gameObject().getComponent<engine::ui::Image>();
  if (text == nullptr) text = gameObject().getComponent<engine::ui::Text>();
}

void ThemeColorImage::onEnable() {
  ScreensManager* screens = ScreensManager::InstanceOrNull();
  const PlayerInfo* player = profile();
  // Without a screen manager or a profile the colours stay as they were.
  if (screens != nullptr && player != nullptr) apply(screens->getTheme(player->themeIndex));
}

void ThemeColorImage::apply(const ThemeStruct& pTheme) {
  // The label picture is optional: a missing loader, an empty name or a failed load keeps the
  // current sprite, and the colour below is applied in either case.
  if (useLabelImage && image != nullptr && loadSprite && !pTheme.labelSprite.empty())
    if (auto sprite = loadSprite(pTheme.labelSprite)) image->sprite = sprite;
  const engine::Color color = pTheme.colorOf(themeColor);
  if (image != nullptr) image->color = color;
  if (text != nullptr) text->color = color;
}

// ---------------------------------------------------------------- HideThisIfPremium

void HideThisIfPremium::checkIfPremium() {
  const PlayerInfo* player = profile();
  // Without a profile the player counts as not premium, so the object stays visible.
  gameObject().setActive(player == nullptr || !player->IsPremium());
}

// ---------------------------------------------------------------- versionName

std::string versionName::textFor(const std::string& pVersion, float pRemoteVersion) {
  char* end = nullptr;
  // strtof reads only the leading number, so "1.4.2" compares as 1.4 and turns red against a
  // remote 1.5. If end has not moved, no number was read and the version is shown plain.
  const float version = std::strtof(pVersion.c_str(), &end);
  const bool parsed = end != pVersion.c_str();
  if (parsed && version < pRemoteVersion) return "<color=#FF5656>v" + pVersion + "</color>";
  return "v" + pVersion;
}

void versionName::onEnable() {
  if (label == nullptr) label = gameObject().getComponent<engine::ui::Text>();
  if (label != nullptr) label->text = textFor(std::string(engine::Application::version()), remoteVersionNumber);
}

// ---------------------------------------------------------------- ButtonProgress

void ButtonProgress::reset() {
  if (m_FillImage != nullptr) m_FillImage->fillAmount = 0.0f;
  m_isDown = false;
  m_hasDoneAction = false;
  m_InitTime = -1.0;
}

void ButtonProgress::onPointerDown(engine::ui::PointerEventData&) {
  if (m_Button != nullptr && !m_Button->isInteractable()) return;
  m_isDown = true;
  m_InitTime = engine::Time::time();
  m_ResolutionTime = m_InitTime + m_ResolutionDelay;
}

void ButtonProgress::onPointerUp(engine::ui::PointerEventData&) {
  m_isDown = false;
  // Lets the next press fire again; step ignores the button from the moment it fires until this is
  // cleared.
  m_hasDoneAction = false;
}

void ButtonProgress::step(double pNow, float pDeltaTime) {
  if (m_FillImage == nullptr || m_hasDoneAction) return;
  float& fill = m_FillImage->fillAmount;
  if (m_isDown) {
    // Each step closes a share of the gap that is left, at least a tenth. With a step of 0.02 s
    // the time term is at most 0.002, so the tenth applies: the fill goes 0, 0.1, 0.19 and passes
    // 0.95 on the 29th step.
    const float factor = std::max(0.1f, pDeltaTime * static_cast<float>((m_ResolutionTime - pNow) / m_ResolutionDelay / 10.0));
    fill += (1.0f - fill) * std::min(1.0f, factor);
  } else {
    // After an early release the fill drains by a fifth of its value per step.
    fill += (0.0f - fill) * 0.2f;
  }
  // The fill approaches 1 without reaching it, so 0.95 counts as full and is snapped to 1.
  if (m_isDown && fill >= 0.95f) {
    fill = 1.0f;
    m_hasDoneAction = true;
    engine::Ref<ButtonProgress> self(this);
    engine::GameObject* target = m_Button != nullptr ? &m_Button->gameObject() : &gameObject();
    // The event waits for the end of the punch, about 0.3 s after the button fills; releasing in
    // between does not cancel it, destroying the component does.
    engine::tween::punchScale(target, {0.3f, -0.2f}, 0.2, 10, 1.0f).setDelay(0.1).onComplete([self] {
      if (ButtonProgress* b = self.get()) b->m_ResolutionEvent.invoke();
    });
  }
}

void ButtonProgress::fixedUpdate() { step(engine::Time::time(), static_cast<float>(engine::Time::deltaTime())); }

// ---------------------------------------------------------------- ToggleSwap

void ToggleSwap::awake() {
  if (toggle == nullptr) toggle = gameObject().getComponent<engine::ui::Toggle>();
  // The flag keeps a repeated awake from adding a second listener. No refresh happens here, so the
  // pictures first follow the toggle when refresh is called or the value changes.
  if (toggle != nullptr && !listening_) {
    listening_ = true;
    engine::Ref<ToggleSwap> self(this);
    toggle->onValueChanged.addListener([self](bool) {
      if (ToggleSwap* t = self.get()) t->refresh();
    });
  }
}

void ToggleSwap::refresh() {
  if (toggle == nullptr) return;
  // The toggle's own mark is switched off so that the two pictures alone show the state.
  if (engine::ui::Graphic* own = toggle->graphic.get()) own->gameObject().setActive(false);
  if (onPicture != nullptr) onPicture->setActive(toggle->isOn());
  if (offPicture != nullptr) offPicture->setActive(!toggle->isOn());
}

// ---------------------------------------------------------------- LoadingCircle

void LoadingCircle::fixedUpdate() {
  engine::GameObject* target = rectComponent != nullptr ? rectComponent : &gameObject();
  // Scaled by the time step, so the turning speed does not depend on the step length.
  target->transform().localRotation -= rotateSpeed * static_cast<float>(engine::Time::deltaTime());
}

// ---------------------------------------------------------------- TransitionScreen

float TransitionScreen::Display() {
  // The return value is the same with or without spots: 0.3 s, when the first spot starts to
  // shrink.
  if (!firstSpot) return 0.3f;
  if (!pool_) pool_ = std::make_unique<engine::ObjectPool>(firstSpot, "TransitionSpots");
  // The fixed seed gives the same sequence of spots in each run of the program; being static, it
  // continues from one call to the next.
  static std::mt19937 random{12345u};
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const engine::Vec2 size = ScreensManager::InstanceOrNull() != nullptr ? ScreensManager::instance->canvasSize()
                                                                         : engine::Vec2{1080.0f, 1920.0f};
  for (int i = 0; i < SPOTS; ++i) {
    engine::GameObject* spot = pool_->spawn(&gameObject());
    if (spot == nullptr) continue;
    // Spread around the centre: on a 1080 wide canvas x runs from -540 to 540.
    spot->transform().anchoredPosition = {(unit(random) - 0.5f) * size.x, (unit(random) - 0.5f) * size.y};
    const float scale = 1.0f + 2.0f * unit(random);
    spot->transform().localScale = {scale, scale};
    spot->transform().localRotation = 360.0f * unit(random);
    if (auto* image = spot->getComponent<engine::ui::Image>()) {
      // A spot starts invisible, also when it is reused from the pool, and waits for its turn.
      image->color = {spotColor.r, spotColor.g, spotColor.b, 0.0f};
      engine::Ref<engine::ui::Image> ref(image);
      // With a duration of 0 the alpha jumps to 1 after the delay: spot 100 appears at 0.15 s.
      engine::tween::to([ref] { return ref ? ref->color.a : 1.0f; },
                        [ref](float a) {
                          if (ref) ref->color.a = a;
                        },
                        1.0f, 0.0)
          .setDelay(i * 0.0015)
          .setTarget(image);
    }
    engine::ObjectPool* pool = pool_.get();
    engine::Ref<engine::GameObject> ref(spot);
    // Each spot stays 0.3 s, then shrinks and returns to the pool: spot 100 starts shrinking at
    // 0.45 s and is gone at 0.55 s. The Ref skips a spot destroyed in the meantime.
    engine::tween::scale(spot, engine::Vec2{0.0f, 0.0f}, 0.1).setDelay(i * 0.0015 + 0.3).onComplete([pool, ref] {
      if (engine::GameObject* o = ref.get()) pool->despawn(o);
    });
  }
  return 0.3f;
}

// ---------------------------------------------------------------- LocalizedText

void LocalizedText::refresh() {
  if (target == nullptr) target = gameObject().getComponent<engine::ui::Text>();
  // Recorded before the early return, so a component without a key or text does not try again on
  // each update.
  seen_ = revision_;
  if (target == nullptr || key.empty()) return;
  target->text = LanguageManager::Instance().getString(key, parameter);
}

void LocalizedText::update() {
  // The text is looked up once per change of revision_, not on each frame.
  if (seen_ != revision_) refresh();
}

}  // namespace game
