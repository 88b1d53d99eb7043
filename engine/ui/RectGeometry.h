// Where an interface object is: its rectangle and matrix in canvas units, and the conversions
// between canvas space and screen pixels (origin bottom-left, y up) or device pixels (origin
// top-left, y down, what the draw list uses).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <array>

namespace engine::ui {

class Canvas;
class SafeArea;

struct NodeGeometry {
  Affine2 toCanvas;  // object local space (origin at its pivot) to canvas space
  Rect rect;         // own rectangle in local space
  Canvas* canvas = nullptr;  // root canvas, null when the object is under none
};

// The outermost canvas holding the object (the object itself included).
Canvas* rootCanvas(const GameObject& object);
// The rectangle of a root canvas in its own units: centred on the origin.
Rect canvasRootRect(const Canvas* canvas);
// Canvas units to screen pixels (y up) and to device pixels (y down). Objects under no canvas
// are laid out directly in screen pixels.
Affine2 canvasToScreen(const Canvas* canvas);
Affine2 canvasToDevice(const Canvas* canvas);
Vec2 screenToDevice(Vec2 screen);
Vec2 deviceToScreen(Vec2 device);

// The screen and its safe area in device pixels, as one canvas lays out against them.
struct SafeFrame {
  Rect screen;
  Rect safe;
};
SafeFrame safeFrameOf(const Canvas* canvas);
// The object's enabled SafeArea, or null.
const SafeArea* safeAreaOn(const GameObject& object);

// Where an object sits in its parent: the matrix from its local space to the parent's and its
// own rectangle, its SafeArea (if any) minded. parentToDevice maps the parent's local space to
// device pixels.
struct Placement {
  Affine2 toParent;
  Rect rect;
};
Placement placeInParent(const RectTransform& transform, const SafeArea* area, const Rect& parentRect,
                        const Affine2& parentToDevice, const SafeFrame& frame);

NodeGeometry nodeGeometry(const GameObject& object);
// The rectangle an object's anchors refer to, in its parent's local space: the parent's own, or
// the part of it inside the safe area for an object kept inside it.
Rect anchorRect(const GameObject& object);
// Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
std::array<Vec2, 4> worldCorners(const GameObject& object);
// The same corners in screen pixels.
std::array<Vec2, 4> screenCorners(const GameObject& object);
// Bounding box of the corners in screen pixels, and its centre.
Rect screenRect(const GameObject& object);
Vec2 screenCenter(const GameObject& object);
// A screen point in the object's local space (origin at its pivot); false for a degenerate
// transform.
bool screenPointToLocal(const GameObject& object, Vec2 screenPoint, Vec2& local);
bool containsScreenPoint(const GameObject& object, Vec2 screenPoint);

}  // namespace engine::ui
