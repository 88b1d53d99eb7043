// The interface system: turns the frame's input into pointer events for the object under the
// pointer, lays out the canvases, hit-tests them and builds the frame's draw list. One per
// engine (Engine::service<UiSystem>()); the app feeds it the backend's events and screen size.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/render/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  // The input of a frame is handled before other systems see the frame; layout and drawing
  // come after them.
  int order() const override { return 100; }

  // Drawing surface in device pixels (from the backend each frame).
  void setScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screen_; }
  // The platform's safe-area insets in device pixels (after the screen size of the same frame);
  // each edge is kept within a quarter of the screen.
  void setSafeAreaInsets(EdgeInsets pixels);
  EdgeInsets safeAreaInsets() const { return safeInsets_; }
  // The colour behind everything (the camera's background).
  Color backgroundColor = Color::fromHex(0x202020);

  // Input for the coming frame, in device pixels (origin top-left, y down).
  void queueInput(const render::InputEvent& event) { pending_.push_back(event); }

  // Pointer state of this frame (pointer 0).
  bool pointerPressed() const { return pressed_; }
  bool pointerWentDown() const { return wentDown_; }
  bool pointerWentUp() const { return wentUp_; }
  Vec2 pointerScreenPosition() const { return pointerScreen_; }
  bool keyHeld(render::Key key) const;
  bool keyWentDown(render::Key key) const;
  // Called when the back key goes down.
  Event<> onBack;

  // The object that takes typed text (a text field), or null. A press anywhere else, the return
  // key and the back key take the focus away.
  void setFocus(GameObject* object);
  GameObject* focused() const { return focus_.get(); }

  // Every graphic under a screen point (y up) that takes hits, topmost first.
  std::vector<RaycastHit> raycastAll(Vec2 screenPoint) const;
  // The topmost, or null.
  GameObject* raycast(Vec2 screenPoint) const;

  // Runs the layout of every canvas now (also done every frame before drawing).
  void layoutNow();
  // Lays out the subtree below an object (its layout groups and size fitters) now; with force,
  // every group arranges its children even when nothing changed.
  void layoutSubtree(GameObject& object, bool force = false);
  // Builds the draw list now (also done every frame).
  void renderNow();
  const render::DrawList& drawList() const { return drawList_; }
  // Which commands of the draw list each graphic added (its shadow copies not included), in
  // drawing order; kept only while recording is on (layout checks read it).
  struct DrawSpan {
    const GameObject* object = nullptr;
    const Graphic* graphic = nullptr;
    size_t begin = 0, end = 0;
  };
  void setRecordDrawSpans(bool pOn) { recordSpans_ = pOn; }
  const std::vector<DrawSpan>& drawSpans() const { return drawSpans_; }

  // Movement in pixels before a press becomes a drag.
  float dragThreshold() const;
  // Drops the pointer's press and drag without sending events (used on scene change).
  void resetPointer();

  void onFrameStart() override;
  void onLayout() override { layoutNow(); }
  void onRender() override { renderNow(); }
  void onSceneUnload() override { resetPointer(); }

 private:
  void handle(const render::InputEvent& e);
  void pointerDown(Vec2 screen);
  void pointerMove(Vec2 screen);
  void pointerUp(Vec2 screen);
  void scroll(Vec2 screen, Vec2 wheel);
  PointerEventData eventData() const;

  Vec2 screen_{540, 960};
  EdgeInsets safeInsets_;
  render::DrawList drawList_;
  bool recordSpans_ = false;
  std::vector<DrawSpan> drawSpans_;
  std::vector<render::InputEvent> pending_;

  bool pressed_ = false, wentDown_ = false, wentUp_ = false;
  Vec2 pointerScreen_;
  std::vector<render::Key> keysHeld_, keysDown_;

  // The press in progress.
  Ref<GameObject> press_, rawPress_, drag_;
  Ref<GameObject> focus_;
  Vec2 pressPosition_, lastPosition_, delta_;
  bool dragging_ = false, eligibleForClick_ = false;
};

// The engine's interface system (created on first use).
UiSystem& uiSystem();

}  // namespace engine::ui
