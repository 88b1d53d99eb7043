// Pointer events as the interface delivers them, and the small handler interfaces a component
// implements to receive them. The object under the pointer and then its ancestors are asked in
// turn; the first component implementing the handler gets the event.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  // Screen pixels, origin bottom-left, y up.
  Vec2 position;
  Vec2 delta;          // since the previous event of this pointer
  Vec2 pressPosition;  // where the press began
  GameObject* pointerPress = nullptr;     // receiver of down/up/click
  GameObject* rawPointerPress = nullptr;  // object hit at the press
  GameObject* pointerDrag = nullptr;      // receiver of drag events
  GameObject* pointerCurrentRaycast = nullptr;  // object under the pointer now
  bool dragging = false;
  bool eligibleForClick = false;
  Vec2 scrollDelta;
  // Set by a handler to keep the event from handlers further up (only for scroll).
  bool used = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& data) = 0;
};
// Sent to the drag receiver at the press, before any movement.
// The object that has the keyboard's focus gets the characters typed and the editing keys.
class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void onTextInput(const std::string& utf8) = 0;
  virtual void onBackspace() = 0;
  // Focus given or taken away.
  virtual void onFocus(bool focused) = 0;
};
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& data) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void onScroll(PointerEventData& data) = 0;
};

}  // namespace engine::ui
