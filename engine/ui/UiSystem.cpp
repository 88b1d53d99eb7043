// Interface frame work: input routing, layout, hit testing and the draw list.
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masking.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Turns queued input events into handler calls, runs layout, and walks the active canvases to
// build the draw list or a list of hits. Drawing and hit testing share one walk, so both see the
// same transforms, clipping and press scale. At the start of a frame the one-frame flags are
// cleared and the queued events handled; a press records its target and drag objects, which later
// moves and the release use. Screen positions count y from the bottom, while input events and
// device pixels count it from the top. The static Screen and Input calls forward here, or return
// defaults without an engine.
UiSystem& uiSystem() { return Engine::current().service<UiSystem>(); }

UiSystem::UiSystem() = default;

void UiSystem::setScreenSize(Vec2 pixels) {
  // At least one pixel each way, so a collapsed window never gives an empty screen.
  screen_ = {std::max(1.0f, std::round(pixels.x)), std::max(1.0f, std::round(pixels.y))};
}

void UiSystem::setSafeAreaInsets(EdgeInsets pixels) {
  // Insets that would leave less than half the screen are no safe area but a faulty report.
  auto edge = [](float v, float span) { return std::isfinite(v) ? std::clamp(v, 0.0f, span * 0.25f) : 0.0f; };
  // Each edge is capped at a quarter of its span, so opposite edges leave at least half: on a
  // height of 1920 a top inset of 600 becomes 480. Values that are not finite become 0. The caps
  // use the current screen size, so set that first when both change.
  safeInsets_ = {edge(pixels.top, screen_.y), edge(pixels.right, screen_.x), edge(pixels.bottom, screen_.y),
                 edge(pixels.left, screen_.x)};
}

// Stays at 10 pixels up to a short side of 540, then grows with it: 1080 by 1920 gives 20.
float UiSystem::dragThreshold() const { return 10.0f * std::max(1.0f, std::min(screen_.x, screen_.y) / 540.0f); }

bool UiSystem::keyHeld(render::Key key) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

bool UiSystem::keyWentDown(render::Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

// ---- traversal -----------------------------------------------------------------------------

namespace {

// Root canvases in drawing order.
std::vector<Canvas*> rootCanvases() {
  std::vector<Canvas*> out;
  Engine* e = Engine::currentOrNull();
  if (e == nullptr) return out;
  std::vector<GameObject*> stack{&e->scene().root()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy() || o->isDestroyed()) continue;
    if (auto* c = o->getComponent<Canvas>(); c != nullptr && c->isActiveAndEnabled()) {
      out.push_back(c);
      // The search stops at a canvas, so nested ones are not listed; the walk of the outer canvas
      // reaches their objects as ordinary children.
      continue;
    }
    // Pushed last to first, so that popping yields siblings in their own order.
    for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(o->child(i));
  }
  // Stable, so canvases with equal sortingOrder keep their hierarchy order.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// Copied from parent to child during the walk, so a change made for one object reaches its
// descendants but not its siblings. The clip is in device pixels and has meaning only while
// clipped is true.
struct NodeState {
  Affine2 toDevice;  // local → device pixels
  Rect rect;
  Rect clip;
  bool clipped = false;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
};

// Graphics of one object: a few inline, more in a vector (rare).
class GraphicList {
 public:
  void push_back(Graphic* g) {
    if (count_ < INLINE) {
      inline_[count_++] = g;
    } else {
      more_.push_back(g);
    }
  }
  // The inline count is enough, as the vector fills only once the inline slots are full.
  bool empty() const { return count_ == 0; }
  template <typename Fn>
  void forEach(Fn&& fn) const {
    for (size_t i = 0; i < count_; ++i) fn(inline_[i]);
    for (Graphic* g : more_) fn(g);
  }

 private:
  static constexpr size_t INLINE = 4;
  Graphic* inline_[INLINE] = {};
  size_t count_ = 0;
  std::vector<Graphic*> more_;
};

// What one object contributes, read once per visit.
struct NodeParts {
  GraphicList graphics;
  const Shadow* shadow = nullptr;
  const SafeArea* safeArea = nullptr;
  bool mask = false;
  float alpha = 1.0f;
  bool blocks = true;
  float scale = 1.0f;
};

// Each component counts under the first type it matches, so the order of the tests matters. Alphas
// and scales of several components multiply, one group that does not block raycasts is enough to
// clear blocks, and the last shadow wins.
NodeParts partsOf(const GameObject& o) {
  NodeParts p;
  for (int i = 0; i < o.componentCount(); ++i) {
    Component* c = o.component(i);
    if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* g = castTo<Graphic>(c)) {
      p.graphics.push_back(g);
    } else if (castTo<RectMask>(c) != nullptr) {
      p.mask = true;
    } else if (auto* grp = castTo<CanvasGroup>(c)) {
      p.alpha *= grp->alpha;
      p.blocks = p.blocks && grp->blocksRaycasts;
    } else if (auto* s = castTo<Selectable>(c)) {
      p.scale *= s->visualScale();
    } else if (auto* sh = castTo<Shadow>(c)) {
      p.shadow = sh;
    } else if (auto* area = castTo<SafeArea>(c)) {
      p.safeArea = area;
    }
  }
  return p;
}

// The upright box around all four corners. For a rotated rectangle it is larger than the rectangle
// itself, and so is the clip made from it.
Rect deviceBounds(const Affine2& m, const Rect& r) {
  Vec2 pts[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y}), m.apply({r.x, r.y + r.height}),
                 m.apply({r.x + r.width, r.y + r.height})};
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const Vec2& p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

template <typename Visit>
void walk(GameObject& o, const NodeState& parent, bool isRoot, const SafeFrame& frame, Visit& visit) {
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  NodeState s = parent;
  NodeParts parts = partsOf(o);
  // The root keeps the matrix and rectangle from rootState, as it has no parent rectangle to be
  // placed in.
  if (!isRoot) {
    const RectTransform& t = o.transform();
    if (parts.safeArea == nullptr) {
      s.toDevice = parent.toDevice * t.localMatrix(parent.rect);
      s.rect = t.localRect(parent.rect.size());
    } else {
      const Placement p = placeInParent(t, parts.safeArea, parent.rect, parent.toDevice, frame);
      s.toDevice = parent.toDevice * p.toParent;
      s.rect = p.rect;
    }
  }
  // Multiplied on the right, so the scale acts around the object's local origin. Children inherit
  // it, which makes a button's label shrink with the button.
  if (parts.scale != 1.0f) s.toDevice = s.toDevice * Affine2::scale({parts.scale, parts.scale});
  s.alpha *= parts.alpha;
  s.blocksRaycasts = s.blocksRaycasts && parts.blocks;
  // The object is visited before its own mask takes effect, so a mask clips the descendants but
  // not the graphics beside it. It is also visited before its children, which puts them on top.
  visit.node(o, s, parts);
  if (parts.mask) {
    Rect b = deviceBounds(s.toDevice, s.rect);
    // Nested masks can only narrow the visible area.
    s.clip = s.clipped ? s.clip.intersect(b) : b;
    s.clipped = true;
  }
  for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i), s, false, frame, visit);
}

NodeState rootState(Canvas& c) {
  NodeState s;
  s.toDevice = canvasToDevice(&c);
  s.rect = canvasRootRect(&c);
  return s;
}

struct RenderVisit {
  render::DrawList& list;
  float ppu;
  float referencePpu;
  std::vector<UiSystem::DrawSpan>* spans;
  void node(GameObject& o, const NodeState& s, const NodeParts& parts) {
    // Children of a fully transparent object are still walked, but inherit the zero alpha and draw
    // nothing either.
    if (parts.graphics.empty() || s.alpha <= 0.0f) return;
    const Rect* clip = s.clipped ? &s.clip : nullptr;
    Color fade(1, 1, 1, s.alpha);
    parts.graphics.forEach([&](Graphic* g) {
      // Shadow copies go into the list first so that they lie behind the graphic. The offset is
      // applied in local space and therefore turns and scales with the object.
      if (const Shadow* sh = parts.shadow) {
        for (int i = 0; i < sh->copies(); ++i) {
          GraphicContext shadow(list, s.toDevice * Affine2::translation(sh->offset(i)), s.rect, ppu, referencePpu, fade,
                                clip);
          shadow.setColorOverride(sh->effectColor, sh->useGraphicAlpha);
          g->populate(shadow);
        }
      }
      GraphicContext ctx(list, s.toDevice, s.rect, ppu, referencePpu, fade, clip);
      // Taken after the shadows, so a span covers only the graphic's own entries; a graphic that
      // adds none gets no span.
      const size_t begin = list.size();
      g->populate(ctx);
      if (spans != nullptr && list.size() > begin) spans->push_back({&o, g, begin, list.size()});
    });
  }
};

struct RaycastVisit {
  Vec2 device;
  Canvas* canvas;
  std::vector<RaycastHit>& hits;
  void node(GameObject& o, const NodeState& s, const NodeParts& parts) {
    // Alpha is not tested, so a fully transparent graphic can still be hit.
    if (!s.blocksRaycasts || parts.graphics.empty()) return;
    if (s.clipped && !s.clip.contains(device)) return;
    // An object scaled to zero has no inverse matrix to bring the point into local space.
    if (s.toDevice.determinant() == 0.0f) return;
    Vec2 local = s.toDevice.inverse().apply(device);
    Graphic* hit = nullptr;
    parts.graphics.forEach([&](Graphic* g) {
      // The first graphic that accepts the point stands for the object, which thus appears at most
      // once per canvas.
      if (hit == nullptr && g->raycastTarget && g->hitLocal(local, s.rect)) hit = g;
    });
    if (hit != nullptr) hits.push_back({&o, hit, canvas});
  }
};

// Layout runs top-down: a size fitter sizes its object inside the parent first, then the
// object's layout group places the children, whose own rectangles then follow.
void layoutNode(GameObject& o, Vec2 parentSize, bool isRoot, Vec2 rootSize, bool force) {
  if (!o.activeInHierarchy() || o.isDestroyed()) return;
  Vec2 size = rootSize;
  if (!isRoot) {
    // The fitter has to run before the size is read, because it changes that size.
    if (auto* f = o.getComponent<ContentSizeFitter>(); f != nullptr && f->isActiveAndEnabled()) f->fit(parentSize);
    // Against the safe area the size depends on where the object is, not only on its parent's size.
    size = safeAreaOn(o) != nullptr ? nodeGeometry(o).rect.size() : o.transform().sizeIn(parentSize);
  }
  if (auto* g = o.getComponent<LayoutGroup>(); g != nullptr && g->isActiveAndEnabled()) g->arrangeIfChanged(size, force);
  for (int i = 0; i < o.childCount(); ++i) layoutNode(*o.child(i), size, false, size, force);
}

}  // namespace

void UiSystem::layoutNow() {
  for (Canvas* c : rootCanvases()) {
    Vec2 size = c->size();
    layoutNode(c->gameObject(), size, true, size, false);
  }
}

void UiSystem::layoutSubtree(GameObject& object, bool force) {
  GameObject* parent = object.parent();
  // The parent's size is taken as it stands; nothing above the object is laid out again.
  Vec2 parentSize = parent != nullptr ? nodeGeometry(*parent).rect.size() : screen_;
  Canvas* c = object.getComponent<Canvas>();
  // A nested canvas does not count as a root and is sized like any other child.
  bool isRoot = c != nullptr && rootCanvas(object) == c;
  Vec2 rootSize = isRoot ? c->size() : Vec2{};
  layoutNode(object, parentSize, isRoot, rootSize, force);
}

void UiSystem::renderNow() {
  // The previous frame's list is gone: a full glyph atlas may start over now.
  render::Font::trimAllAtlases();
  drawList_.reset(static_cast<int>(screen_.x), static_cast<int>(screen_.y), backgroundColor);
  // Spans hold positions in the draw list, so they are dropped together with its old content.
  drawSpans_.clear();
  for (Canvas* c : rootCanvases()) {
    RenderVisit v{drawList_, c->scale(), c->referencePixelsPerUnit, recordSpans_ ? &drawSpans_ : nullptr};
    walk(c->gameObject(), rootState(*c), true, safeFrameOf(c), v);
  }
}

std::vector<RaycastHit> UiSystem::raycastAll(Vec2 screenPoint) const {
  std::vector<RaycastHit> hits;
  // Flips y to count from the top: 100 on a screen 1920 high becomes 1820.
  Vec2 device{screenPoint.x, screen_.y - screenPoint.y};
  for (Canvas* c : rootCanvases()) {
    // Hits arrive in drawing order and go in reversed, ahead of those of earlier canvases: a1, a2
    // and then b1, b2 end up as b2, b1, a2, a1. The front is therefore the topmost object.
    std::vector<RaycastHit> canvasHits;
    RaycastVisit v{device, c, canvasHits};
    walk(c->gameObject(), rootState(*c), true, safeFrameOf(c), v);
    // Later canvases and later siblings draw on top.
    hits.insert(hits.begin(), canvasHits.rbegin(), canvasHits.rend());
  }
  return hits;
}

GameObject* UiSystem::raycast(Vec2 screenPoint) const {
  std::vector<RaycastHit> hits = raycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().object;
}

// ---- input ---------------------------------------------------------------------------------

namespace {

// The first object from `from` upward with an active component implementing H.
template <typename H>
GameObject* handlerObject(GameObject* from) {
  // Climbing lets a press on a label reach the button that holds it.
  for (GameObject* o = from; o != nullptr; o = o->parent()) {
    if (!o->activeInHierarchy() || o->isDestroyed()) continue;
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->component(i);
      if (!c->isDestroyed() && c->isActiveAndEnabled() && castTo<H>(c) != nullptr) return o;
    }
  }
  return nullptr;
}

// Calls every active handler H on one object.
template <typename H, typename Fn>
bool execute(GameObject* o, Fn&& fn) {
  if (o == nullptr || !o->activeInHierarchy() || o->isDestroyed()) return false;
  bool any = false;
  // Gathered before any call, so a handler that adds components does not disturb the loop over
  // them. Whether a component is enabled is checked only here; one disabled by an earlier handler
  // is still called.
  std::vector<H*> targets;
  for (int i = 0; i < o->componentCount(); ++i) {
    Component* c = o->component(i);
    if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* h = castTo<H>(c)) targets.push_back(h);
  }
  for (H* h : targets) {
    fn(*h);
    any = true;
  }
  return any;
}

}  // namespace

// A snapshot: later changes to the members do not reach it, so callers build a new one after
// changing the state.
PointerEventData UiSystem::eventData() const {
  PointerEventData d;
  d.position = pointerScreen_;
  d.delta = delta_;
  d.pressPosition = pressPosition_;
  d.pointerPress = press_.get();
  d.rawPointerPress = rawPress_.get();
  d.pointerDrag = drag_.get();
  d.dragging = dragging_;
  d.eligibleForClick = eligibleForClick_;
  return d;
}

// Drops the press silently: no pointer-up or end-drag call goes out, and the release that follows
// is ignored because pressed_ is false.
void UiSystem::resetPointer() {
  press_ = nullptr;
  rawPress_ = nullptr;
  drag_ = nullptr;
  dragging_ = false;
  eligibleForClick_ = false;
  pressed_ = false;
}

void UiSystem::onFrameStart() {
  // Cleared before the events are handled, so the flags last until the next frame starts. A press
  // and release in one batch leave both set.
  wentDown_ = wentUp_ = false;
  keysDown_.clear();
  std::vector<render::InputEvent> events;
  // Swapped out first, so events queued by a handler wait for the next frame instead of growing
  // the list being looped over.
  events.swap(pending_);
  for (const render::InputEvent& e : events) handle(e);
}

void UiSystem::handle(const render::InputEvent& e) {
  // Event positions count y from the top. Of the pointers only id 0 is followed, so further
  // fingers have no effect.
  Vec2 screen{e.position.x, screen_.y - e.position.y};
  switch (e.kind) {
    case render::InputKind::PointerDown:
      if (e.pointerId == 0) pointerDown(screen);
      break;
    case render::InputKind::PointerMove:
      if (e.pointerId == 0) pointerMove(screen);
      break;
    case render::InputKind::PointerUp:
      if (e.pointerId == 0) pointerUp(screen);
      break;
    case render::InputKind::Wheel:
      // Uses the last known pointer position rather than one from the wheel event.
      scroll(pointerScreen_, e.wheel);
      break;
    case render::InputKind::KeyDown:
      // A repeated KeyDown adds no second held entry, so one KeyUp clears the key, but it does
      // count as going down again.
      if (!keyHeld(e.key)) keysHeld_.push_back(e.key);
      keysDown_.push_back(e.key);
      if (GameObject* f = focus_.get(); f != nullptr && e.key == render::Key::Backspace)
        execute<TextInputHandler>(f, [](TextInputHandler& h) { h.onBackspace(); });
      // Return and Back both end text entry. For Back this happens before onBack runs, so its
      // listeners find the old focus already gone.
      if (e.key == render::Key::Return || e.key == render::Key::Back) setFocus(nullptr);
      if (e.key == render::Key::Back) onBack.invoke();
      break;
    case render::InputKind::Text:
      if (GameObject* f = focus_.get(); f != nullptr && !e.text.empty())
        execute<TextInputHandler>(f, [&e](TextInputHandler& h) { h.onTextInput(e.text); });
      break;
    case render::InputKind::KeyUp:
      std::erase(keysHeld_, e.key);
      break;
    case render::InputKind::Quit:
      if (Engine* en = Engine::currentOrNull()) en->quit();
      break;
    case render::InputKind::Background:
    case render::InputKind::Foreground:
    case render::InputKind::FocusLost:
    case render::InputKind::FocusGained:
      if (Engine* en = Engine::currentOrNull()) en->applicationEvent(render::appEventOf(e.kind));
      break;
  }
}

void UiSystem::setFocus(GameObject* object) {
  GameObject* old = focus_.get();
  if (old == object) return;
  // Changed before the calls, so handlers that ask for the focus see the new object. The old one
  // is told first.
  focus_ = object;
  if (old != nullptr) execute<TextInputHandler>(old, [](TextInputHandler& h) { h.onFocus(false); });
  if (object != nullptr) execute<TextInputHandler>(object, [](TextInputHandler& h) { h.onFocus(true); });
}

void UiSystem::pointerDown(Vec2 screen) {
  // Ended at the last known position, so the earlier press gets its pointer-up before the new one
  // begins.
  if (pressed_) pointerUp(pointerScreen_);  // a lost release
  pressed_ = true;
  wentDown_ = true;
  delta_ = screen - pointerScreen_;
  pointerScreen_ = screen;
  lastPosition_ = screen;
  pressPosition_ = screen;
  dragging_ = false;
  eligibleForClick_ = true;

  GameObject* hit = raycast(screen);
  rawPress_ = hit;
  // Focus survives a press on the focused object or anything inside it; a press elsewhere, or on
  // nothing, ends it.
  if (GameObject* f = focus_.get(); f != nullptr && (hit == nullptr || (f != hit && !f->isAncestorOf(hit)))) setFocus(nullptr);
  GameObject* down = handlerObject<PointerDownHandler>(hit);
  // Built before press_ and drag_ are set, so a pointer-down handler finds the object hit in
  // rawPointerPress.
  PointerEventData d = eventData();
  d.pointerCurrentRaycast = hit;
  if (down != nullptr) execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(d); });
  // Without a pointer-down handler the nearest click handler becomes the pressed object, so a
  // component that only handles clicks still gets them.
  press_ = down != nullptr ? down : handlerObject<PointerClickHandler>(hit);
  drag_ = handlerObject<DragHandler>(hit);
  if (GameObject* dr = drag_.get()) {
    PointerEventData dd = eventData();
    execute<InitializePotentialDragHandler>(dr, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(dd); });
  }
}

void UiSystem::pointerMove(Vec2 screen) {
  delta_ = screen - pointerScreen_;
  pointerScreen_ = screen;
  // Without a press only the position and delta are updated.
  if (!pressed_) return;
  GameObject* dr = drag_.get();
  if (dr == nullptr) return;
  // Measured from the press position, not the last move, so slow movement adds up. With a
  // threshold of 20, an offset of 19 does nothing and 20 starts the drag.
  if (!dragging_ && (screen - pressPosition_).length() >= dragThreshold()) {
    // Taken while dragging_ is still false, so onBeginDrag sees dragging as false.
    PointerEventData d = eventData();
    execute<BeginDragHandler>(dr, [&](BeginDragHandler& h) { h.onBeginDrag(d); });
    dragging_ = true;
    // A drag that starts takes the press away from the object pressed (a button in a list).
    if (GameObject* p = press_.get(); p != nullptr && p != dr) {
      PointerEventData up = eventData();
      execute<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.onPointerUp(up); });
      press_ = nullptr;
    }
    // Once a drag has begun the release is no click, even when the dragged object is also the
    // pressed one and keeps its press.
    eligibleForClick_ = false;
  }
  // The move that starts a drag also sends the first onDrag.
  if (dragging_) {
    PointerEventData d = eventData();
    execute<DragHandler>(dr, [&](DragHandler& h) { h.onDrag(d); });
  }
}

void UiSystem::pointerUp(Vec2 screen) {
  if (!pressed_) return;
  // A release at a new position counts as a move first and can still start or extend a drag.
  // pressed_ must still be true here, or pointerMove would return early.
  if (screen != pointerScreen_) pointerMove(screen);
  pressed_ = false;
  wentUp_ = true;
  PointerEventData d = eventData();
  GameObject* over = raycast(screen);
  d.pointerCurrentRaycast = over;
  GameObject* p = press_.get();
  if (p != nullptr) execute<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.onPointerUp(d); });
  GameObject* click = handlerObject<PointerClickHandler>(over);
  // A click needs the release over the same handler object that took the press. The flag is read
  // after the pointer-up handlers, so a resetPointer call in one of them cancels the click.
  if (p != nullptr && eligibleForClick_ && click == p) {
    execute<PointerClickHandler>(p, [&](PointerClickHandler& h) { h.onPointerClick(d); });
  }
  if (dragging_) {
    if (GameObject* dr = drag_.get()) execute<EndDragHandler>(dr, [&](EndDragHandler& h) { h.onEndDrag(d); });
  }
  // Cleared last, because the click and end-drag steps above still read these members.
  press_ = nullptr;
  rawPress_ = nullptr;
  drag_ = nullptr;
  dragging_ = false;
  eligibleForClick_ = false;
}

void UiSystem::scroll(Vec2 screen, Vec2 wheel) {
  // Only the topmost object and its ancestors are considered; a scroll handler covered by an
  // unrelated object gets nothing.
  GameObject* target = handlerObject<ScrollHandler>(raycast(screen));
  if (target == nullptr) return;
  PointerEventData d = eventData();
  d.scrollDelta = wheel;
  execute<ScrollHandler>(target, [&](ScrollHandler& h) { h.onScroll(d); });
}

// ---- facades -------------------------------------------------------------------------------

namespace {
UiSystem* current() {
  Engine* e = Engine::currentOrNull();
  return e != nullptr ? &e->service<UiSystem>() : nullptr;
}
}  // namespace

Vec2 Screen::size() {
  UiSystem* u = current();
  // Without an engine a portrait size of 540 by 960 is reported, so callers that divide by it do
  // not meet zero.
  return u != nullptr ? u->screenSize() : Vec2{540, 960};
}

EdgeInsets Screen::safeAreaInsets() {
  UiSystem* u = current();
  return u != nullptr ? u->safeAreaInsets() : EdgeInsets{};
}

bool Input::getMouseButton(int button) {
  UiSystem* u = current();
  // The single tracked pointer acts as button 0; other buttons always read as not pressed.
  return button == 0 && u != nullptr && u->pointerPressed();
}
bool Input::getMouseButtonDown(int button) {
  UiSystem* u = current();
  return button == 0 && u != nullptr && u->pointerWentDown();
}
bool Input::getMouseButtonUp(int button) {
  UiSystem* u = current();
  return button == 0 && u != nullptr && u->pointerWentUp();
}
Vec2 Input::mousePosition() {
  UiSystem* u = current();
  return u != nullptr ? u->pointerScreenPosition() : Vec2{};
}
Vec2 Input::pointerInCanvas(const Canvas& canvas) {
  // The inverse mapping turns the screen position into the canvas's own coordinates.
  return canvasToScreen(&canvas).inverse().apply(mousePosition());
}
bool Input::getKey(Key key) {
  UiSystem* u = current();
  return u != nullptr && u->keyHeld(key);
}
bool Input::getKeyDown(Key key) {
  UiSystem* u = current();
  // True from the frame start that handled the key until the next one clears the list.
  return u != nullptr && u->keyWentDown(key);
}

}  // namespace engine::ui
