// Geometry of interface objects, computed from the root canvas down.
#include "engine/ui/RectGeometry.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/SafeArea.h"

#include <vector>

namespace engine::ui {

// Finds where an object sits by climbing its parents to the outermost canvas, then composing
// matrices and rectangles back down to it in canvas units. nodeGeometry makes that walk on each
// call and stores nothing, so a result reflects the transforms as they are at that moment. The
// corner, centre and hit-test functions build on it and go through canvasToScreen. Safe-area work
// goes through canvasToDevice instead, since those rectangles are in device pixels with y down.
Canvas* rootCanvas(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    // No break here: a later hit replaces an earlier one, so a canvas nested in another gives way
    // to the outer one.
    if (Canvas* c = o->getComponent<Canvas>()) found = c;
  }
  return found;
}

Rect canvasRootRect(const Canvas* canvas) {
  Vec2 screen = Screen::size();
  Vec2 s = canvas != nullptr ? canvas->size() : screen;
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

// Canvas space is centred, hence the half-screen translation: at scale 2 on an 800x600 screen,
// (100, 50) becomes (600, 400).
Affine2 canvasToScreen(const Canvas* canvas) {
  Vec2 screen = Screen::size();
  float k = canvas != nullptr ? canvas->scale() : 1.0f;
  return {k, 0, 0, k, screen.x * 0.5f, screen.y * 0.5f};
}

// Same mapping with y flipped: (100, 50) from the example above becomes (600, 200), which is what
// screenToDevice makes of (600, 400).
Affine2 canvasToDevice(const Canvas* canvas) {
  Vec2 screen = Screen::size();
  float k = canvas != nullptr ? canvas->scale() : 1.0f;
  return {k, 0, 0, -k, screen.x * 0.5f, screen.y * 0.5f};
}

Vec2 screenToDevice(Vec2 p) { return {p.x, Screen::size().y - p.y}; }
Vec2 deviceToScreen(Vec2 p) { return {p.x, Screen::size().y - p.y}; }

SafeFrame safeFrameOf(const Canvas* canvas) {
  const Vec2 s = Screen::size();
  SafeFrame f;
  f.screen = {0, 0, s.x, s.y};
  // Without a canvas the whole screen counts as safe, so nothing is inset.
  f.safe = canvas != nullptr ? canvas->safeArea() : f.screen;
  return f;
}

const SafeArea* safeAreaOn(const GameObject& object) {
  const SafeArea* area = object.getComponent<SafeArea>();
  return area != nullptr && area->isActiveAndEnabled() ? area : nullptr;
}

// The two modes act at different stages. Inside shrinks the rectangle the layout starts from, so
// matrix and size both follow; Bleed enlarges only the finished rectangle, so the pivot stays
// where it was while children are laid out against the larger area.
Placement placeInParent(const RectTransform& transform, const SafeArea* area, const Rect& parentRect,
                        const Affine2& parentToDevice, const SafeFrame& frame) {
  Rect reference = parentRect;
  if (area != nullptr && area->mode == SafeArea::Mode::Inside) reference = area->reference(parentRect, parentToDevice, frame.safe);
  Placement p{transform.localMatrix(reference), transform.localRect(reference.size())};
  if (area != nullptr && area->mode == SafeArea::Mode::Bleed)
    p.rect = area->bleed(p.rect, parentToDevice * p.toParent, frame.safe, frame.screen);
  return p;
}

NodeGeometry nodeGeometry(const GameObject& object) {
  NodeGeometry g;
  g.canvas = rootCanvas(object);
  std::vector<const GameObject*> chain;
  const GameObject* top = g.canvas != nullptr ? &g.canvas->gameObject() : nullptr;
  // The canvas object itself is not pushed, so its own transform never counts; asked about the
  // canvas object, the chain is empty and the result is its root rectangle with an identity
  // matrix.
  for (const GameObject* o = &object; o != nullptr && o != top; o = o->parent()) {
    if (top == nullptr && o->parent() == nullptr) break;  // the scene root carries no layout
    chain.push_back(o);
  }
  g.rect = canvasRootRect(g.canvas);
  g.toCanvas = Affine2::identity();
  const Affine2 toDevice = canvasToDevice(g.canvas);
  SafeFrame frame;
  bool framed = false;
  // The chain was filled from the object upward, so it is read backwards to go from parent to
  // child.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const RectTransform& t = (*it)->transform();
    const SafeArea* area = safeAreaOn(**it);
    if (area == nullptr) {
      // The matrix must be taken before g.rect is replaced: both lines need the parent's
      // rectangle.
      g.toCanvas = g.toCanvas * t.localMatrix(g.rect);
      g.rect = t.localRect(g.rect.size());
      continue;
    }
    // Fetched at the first SafeArea met, then reused for the rest of the chain.
    if (!framed) {
      frame = safeFrameOf(g.canvas);
      framed = true;
    }
    const Placement p = placeInParent(t, area, g.rect, toDevice * g.toCanvas, frame);
    g.toCanvas = g.toCanvas * p.toParent;
    g.rect = p.rect;
  }
  return g;
}

Rect anchorRect(const GameObject& object) {
  const GameObject* parent = object.parent();
  const Canvas* canvas = rootCanvas(object);
  if (parent == nullptr || canvas == nullptr || &object == &canvas->gameObject()) return canvasRootRect(canvas);
  const NodeGeometry g = nodeGeometry(*parent);
  const SafeArea* area = safeAreaOn(object);
  // Bleed does not move the anchors, so only Inside changes the answer.
  if (area == nullptr || area->mode != SafeArea::Mode::Inside) return g.rect;
  return area->reference(g.rect, canvasToDevice(g.canvas) * g.toCanvas, safeFrameOf(g.canvas).safe);
}

std::array<Vec2, 4> worldCorners(const GameObject& object) {
  NodeGeometry g = nodeGeometry(object);
  const Rect& r = g.rect;
  return {g.toCanvas.apply({r.x, r.y}), g.toCanvas.apply({r.x, r.y + r.height}),
          g.toCanvas.apply({r.x + r.width, r.y + r.height}), g.toCanvas.apply({r.x + r.width, r.y})};
}

std::array<Vec2, 4> screenCorners(const GameObject& object) {
  std::array<Vec2, 4> c = worldCorners(object);
  Affine2 m = canvasToScreen(rootCanvas(object));
  for (Vec2& p : c) p = m.apply(p);
  return c;
}

Rect screenRect(const GameObject& object) {
  std::array<Vec2, 4> c = screenCorners(object);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // All four corners are compared because rotation can make any of them the extreme one.
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 screenCenter(const GameObject& object) {
  NodeGeometry g = nodeGeometry(object);
  return canvasToScreen(g.canvas).apply(g.toCanvas.apply(g.rect.center()));
}

bool screenPointToLocal(const GameObject& object, Vec2 screenPoint, Vec2& local) {
  NodeGeometry g = nodeGeometry(object);
  Affine2 m = canvasToScreen(g.canvas) * g.toCanvas;
  // A zero scale on either axis leaves no inverse; local is then left untouched.
  if (m.determinant() == 0.0f) return false;
  local = m.inverse().apply(screenPoint);
  return true;
}

bool containsScreenPoint(const GameObject& object, Vec2 screenPoint) {
  Vec2 local;
  if (!screenPointToLocal(object, screenPoint, local)) return false;
  // Comparing in local space makes the test exact for rotated objects. Masks and CanvasGroups are
  // not consulted here.
  return nodeGeometry(object).rect.contains(local);
}

}  // namespace engine::ui
