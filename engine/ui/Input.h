// Read-only views of the current engine's screen and pointer, as game code asks for them
// ("is the pointer pressed", "where is it"), backed by the engine's UiSystem.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Backend.h"

namespace engine::ui {

class Canvas;
using render::Key;

struct Screen {
  // Drawing surface in pixels (the window's pixels, or the offscreen size).
  static Vec2 size();
  static int width() { return static_cast<int>(size().x); }
  static int height() { return static_cast<int>(size().y); }
  // How far in from each edge the screen is clear of camera cut-outs, rounded corners, status
  // and gesture bars, in pixels, as the platform reports it.
  static EdgeInsets safeAreaInsets();
};

struct Input {
  // Button 0 is the mouse's left button or the first finger.
  static bool getMouseButton(int button = 0);
  static bool getMouseButtonDown(int button = 0);  // pressed during this frame
  static bool getMouseButtonUp(int button = 0);    // released during this frame
  // Pointer in screen pixels, origin bottom-left, y up.
  static Vec2 mousePosition();
  // Pointer in a canvas's units, relative to the canvas centre, y up.
  static Vec2 pointerInCanvas(const Canvas& canvas);
  static bool getKey(Key key);
  static bool getKeyDown(Key key);
  // The back key (Escape, Android back) went down during this frame.
  static bool backPressed() { return getKeyDown(Key::Back); }
};

}  // namespace engine::ui
