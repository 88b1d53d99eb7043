// Controls the player presses: the shared pressed / disabled look (a colour tint on the target
// graphic and a slight scale-down while pressed), buttons, toggles with their groups, sliders.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine::ui {

struct ColorBlock {
  Color normal = Color::white();
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable = true;
  // Tinted by the colours below; defaults to the graphic on the same object.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  // Scale of the object (and what it holds) while pressed; 1 turns the effect off.
  float pressedScale = 0.95f;

  // Interactable and not inside a non-interactable canvas group.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  // Current scale of the press feedback, applied when drawing.
  float visualScale() const { return scale_; }

  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  // Jumps to the look of the current state.
  void snapLook();

 private:
  Color targetTint() const;
  float targetScale() const;
  bool pressed_ = false;
  float scale_ = 1.0f;
  // The running fade from one look to the next.
  Color fadeFromTint_ = Color::white(), fadeToTint_ = Color::white();
  float fadeFromScale_ = 1.0f, fadeToScale_ = 1.0f;
  float fadeProgress_ = 1.0f;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;
  void onPointerClick(PointerEventData& data) override;
  // As if clicked (when interactable).
  void press();
};

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  // Shown while on (the check mark).
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;
  // A player's click, after the value has changed (not sent by setIsOn).
  Event<> onClick;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }
  void setGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }

  void onPointerClick(PointerEventData& data) override;

 protected:
  void onEnable() override;
  void start() override { showGraphic(); }
  void update() override;
  void onDestroy() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

// At most one toggle of a group is on; with allowSwitchOff off, exactly one once any is.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool anyTogglesOn() const;
  std::vector<Toggle*> activeToggles() const;
  void setAllTogglesOff(bool notify = true);
  // Turns the first toggle on when none is and switching off is not allowed.
  void ensureValidState();

 protected:
  void start() override { ensureValidState(); }

 private:
  friend class Toggle;
  void registerToggle(Toggle* t);
  void unregisterToggle(Toggle* t);
  void notifyToggleOn(Toggle* t, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // Stretched from the start to the value; its parent is the fill area.
  Ref<GameObject> fillRect;
  // Placed at the value; its parent is the handle's sliding area.
  Ref<GameObject> handleRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, t)); }

  void onPointerDown(PointerEventData& data) override;
  void onInitializePotentialDrag(PointerEventData&) override {}
  void onDrag(PointerEventData& data) override;

 protected:
  void start() override { updateVisuals(); }

 private:
  void set(float v, bool notify);
  void updateVisuals();
  void valueFromPointer(Vec2 screen);
  float value_ = 0;
};

}  // namespace engine::ui
