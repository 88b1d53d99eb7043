// Pressed look, buttons, toggles, toggle groups and sliders.
#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/ui/Masking.h"
#include "engine/ui/RectGeometry.h"

#include <cmath>

namespace engine::ui {

// ---- Selectable ----------------------------------------------------------------------------

bool Selectable::isInteractable() const {
  if (!interactable) return false;
  // Starts at the object itself and climbs to the root. One enabled, non-interactable group
  // anywhere on the way is enough to block, and a group further down cannot lift that.
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    if (auto* g = o->getComponent<CanvasGroup>(); g != nullptr && g->enabled() && !g->interactable) return false;
  }
  return true;
}

void Selectable::awake() {
  // A graphic assigned beforehand is kept; the object's own one is only the fallback.
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Selectable::onEnable() { snapLook(); }

void Selectable::onDisable() {
  // A control disabled while held must not come back looking pressed.
  pressed_ = false;
  snapLook();
}

Color Selectable::targetTint() const {
  // Tested before the pressed state, so a control that becomes non-interactable while held shows
  // the disabled colour.
  if (!isInteractable()) return colors.disabled;
  return pressed_ ? colors.pressed : colors.normal;
}

float Selectable::targetScale() const { return pressed_ && isInteractable() ? pressedScale : 1.0f; }

void Selectable::snapLook() {
  // Start and end of the fade are made equal and progress is set to 1, so the next update finds no
  // change and starts no fade.
  scale_ = fadeFromScale_ = fadeToScale_ = targetScale();
  fadeToTint_ = fadeFromTint_ = targetTint();
  fadeProgress_ = 1.0f;
  if (Graphic* g = targetGraphic.get()) g->stateTint = fadeToTint_;
}

void Selectable::update() {
  // A change of state starts a fade from the current look; looks run on real time so menus
  // answer while the game is paused.
  Color tint = targetTint();
  float scale = targetScale();
  Graphic* g = targetGraphic.get();
  if (!(tint == fadeToTint_) || scale != fadeToScale_) {
    // Taken from the tint on show, so a fade interrupted halfway continues from there without a
    // jump.
    fadeFromTint_ = g != nullptr ? g->stateTint : fadeToTint_;
    fadeFromScale_ = scale_;
    fadeToTint_ = tint;
    fadeToScale_ = scale;
    fadeProgress_ = 0.0f;
  }
  if (fadeProgress_ < 1.0f) {
    float dt = static_cast<float>(Time::unscaledDeltaTime());
    // A duration of 0.1 with dt 0.025 advances by a quarter per frame. A zero duration finishes at
    // once and avoids the division.
    fadeProgress_ = colors.fadeDuration > 0 ? std::min(1.0f, fadeProgress_ + dt / colors.fadeDuration) : 1.0f;
  }
  // Written on each update, even after the fade is done, so a graphic assigned late still gets its
  // tint; a stateTint set from elsewhere is overwritten.
  if (g != nullptr) g->stateTint = lerp(fadeFromTint_, fadeToTint_, fadeProgress_);
  scale_ = lerp(fadeFromScale_, fadeToScale_, fadeProgress_);
}

void Selectable::onPointerDown(PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
}

void Selectable::onPointerUp(PointerEventData&) {
  // No interactable check here: a control switched off while held must still be released.
  pressed_ = false;
}

// ---- Button --------------------------------------------------------------------------------

void Button::onPointerClick(PointerEventData&) {
  press();
}

void Button::press() {
  // Checked here and not in the click handler, so a press from code obeys the same conditions.
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

// ---- Toggle --------------------------------------------------------------------------------

void Toggle::onEnable() {
  Selectable::onEnable();
  // Runs on each enable; registerToggle skips a toggle it already holds.
  if (ToggleGroup* g = group_.get()) g->registerToggle(this);
  showGraphic();
}

void Toggle::update() {
  Selectable::update();
  showGraphic();  // the check mark may have been assigned after the state was set
}

void Toggle::onDestroy() {
  if (ToggleGroup* g = group_.get()) g->unregisterToggle(this);
}

void Toggle::setGroup(ToggleGroup* group) {
  // The old group is left first, so the toggle is not counted in two groups.
  if (ToggleGroup* old = group_.get()) old->unregisterToggle(this);
  group_ = group;
  if (group != nullptr) {
    group->registerToggle(this);
    // A toggle that joins while on wins: the others in the group are switched off, with their
    // events.
    if (isOn_ && isActiveAndEnabled()) group->notifyToggleOn(this, true);
  }
}

void Toggle::set(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  // In a group that allows no empty choice, the last toggle on stays on.
  if (!on && isOn_ && g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled() && !g->allowSwitchOff) {
    bool otherOn = false;
    // isOn_ is still true at this point, so the list can contain this toggle itself, which must
    // not count as another one on.
    for (Toggle* t : g->activeToggles()) otherOn |= t != this;
    // The refusal turns the request into "on", so changed is false below and no value event is
    // sent.
    if (!otherOn) on = true;
  }
  bool changed = on != isOn_;
  isOn_ = on;
  showGraphic();
  // Comes after isOn_ is set and before this toggle's own event. Switching from A to B sends A's
  // false first and B's true second, and A's listeners already see B on.
  if (on && g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled()) g->notifyToggleOn(this, notify);
  if (changed && notify) onValueChanged.invoke(isOn_);
}

void Toggle::showGraphic() {
  // The mark is hidden through its alpha; its object stays active.
  if (Graphic* g = graphic.get()) g->crossFadeAlpha = isOn_ ? 1.0f : 0.0f;
}

void Toggle::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
  // Fires for each accepted click, even when the group kept the toggle on and its value did not
  // change.
  onClick.invoke();
}

// ---- ToggleGroup ---------------------------------------------------------------------------

void ToggleGroup::registerToggle(Toggle* t) {
  for (const Ref<Toggle>& r : toggles_) {
    if (r.get() == t) return;
  }
  toggles_.push_back(t);
}

void ToggleGroup::unregisterToggle(Toggle* t) {
  // Also drops references whose toggle no longer exists.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r.get() == nullptr || r.get() == t; });
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
  // Listeners run inside the loop and may add or remove toggles, which would invalidate iteration
  // over toggles_ itself. Going through Ref lets the null test below skip toggles destroyed
  // meanwhile.
  std::vector<Ref<Toggle>> copy = toggles_;
  for (const Ref<Toggle>& r : copy) {
    Toggle* t = r.get();
    if (t == nullptr || t == on || !t->isOn_) continue;
    // Set directly, since set() would apply the last-one-stays-on rule and call back into the
    // group.
    t->isOn_ = false;
    t->showGraphic();
    if (notify) t->onValueChanged.invoke(false);
  }
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_) {
    // Disabled toggles do not count as on, even though their isOn_ value is kept.
    if (Toggle* t = r.get(); t != nullptr && t->isOn_ && t->isActiveAndEnabled()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  std::vector<Ref<Toggle>> copy = toggles_;
  for (const Ref<Toggle>& r : copy) {
    Toggle* t = r.get();
    if (t == nullptr || !t->isOn_) continue;
    // Bypasses set(), so all go off even when allowSwitchOff is false.
    t->isOn_ = false;
    t->showGraphic();
    if (notify) t->onValueChanged.invoke(false);
  }
}

void ToggleGroup::ensureValidState() {
  // Acts only on a group that requires a choice and has none; the first registered toggle that is
  // active gets it.
  if (allowSwitchOff || anyTogglesOn()) return;
  for (const Ref<Toggle>& r : toggles_) {
    if (Toggle* t = r.get(); t != nullptr && t->isActiveAndEnabled()) {
      t->setIsOn(true);
      // Leaves at once: listeners called by setIsOn may have changed toggles_, so the loop must
      // not go on.
      return;
    }
  }
}

// ---- Slider --------------------------------------------------------------------------------

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: min 10, max 0 and value 4 give -6 /
  // -10 = 0.6.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::set(float v, bool notify) {
  // std::clamp requires ordered limits, and minValue may be the larger one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Done even when the value is unchanged, as the range or direction may differ, and before the
  // event, so listeners find the visuals up to date.
  updateVisuals();
  if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (GameObject* f = fillRect.get()) {
    RectTransform& r = f->transform();
    Vec2 mn = r.anchorMin, mx = r.anchorMax;
    // The fill is stretched by its anchors along one axis, the other axis being kept. At t = 0.25
    // it spans 0 to 0.25, or 0.75 to 1 when reversed.
    setAxis(mn, reversed ? 1.0f - t : 0.0f);
    setAxis(mx, reversed ? 1.0f : t);
    r.anchorMin = mn;
    r.anchorMax = mx;
  }
  if (GameObject* h = handleRect.get()) {
    RectTransform& r = h->transform();
    Vec2 mn = r.anchorMin, mx = r.anchorMax;
    // Both anchors get the same fraction, so the handle keeps its size and only moves: 0.25, or
    // 0.75 when reversed.
    float p = reversed ? 1.0f - t : t;
    setAxis(mn, p);
    setAxis(mx, p);
    r.anchorMin = mn;
    r.anchorMax = mx;
  }
}

void Slider::valueFromPointer(Vec2 screen) {
  GameObject* area = nullptr;
  // The handle's anchors are fractions of its parent, so the pointer is measured against that same
  // rectangle; the fill's parent and then the slider itself are the fallbacks.
  if (GameObject* h = handleRect.get()) area = h->parent();
  if (area == nullptr) {
    if (GameObject* f = fillRect.get()) area = f->parent();
  }
  if (area == nullptr) area = &gameObject();
  Vec2 local;
  if (!screenPointToLocal(*area, screen, local)) return;
  Rect r = nodeGeometry(*area).rect;
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // In an area 200 wide with r.x = -100, a pointer at local x -50 gives 50 / 200 = 0.25. An area
  // without size gives 0.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  // A pointer beyond either end holds the slider at that end.
  t = std::clamp(t, 0.0f, 1.0f);
  if (reversed) t = 1.0f - t;
  setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEventData& data) {
  Selectable::onPointerDown(data);
  // The base handler's early return ends only that call, so the condition is tested again before
  // the value may change.
  if (!isInteractable()) return;
  valueFromPointer(data.position);
}

void Slider::onDrag(PointerEventData& data) {
  // Tested on each drag event, so a slider that becomes non-interactable mid-drag stops following
  // the pointer.
  if (!isInteractable()) return;
  valueFromPointer(data.position);
}

}  // namespace engine::ui
