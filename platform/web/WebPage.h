// What the browser page tells the game between frames: the back gestures, and the size of the
// area the canvas may fill (in CSS pixels; SDL multiplies by the device pixel ratio).
#pragma once

#include "engine/core/Math.h"

namespace platform::web {

struct PageEvents {
  int backPresses = 0;
};

// Hands the page's events over once; the page queues them between frames.
PageEvents takePageEvents();

// The canvas' size on the page in CSS pixels (the whole page).
engine::Vec2 canvasCssSize();
// The page's safe-area insets (CSS env(safe-area-inset-*)) in CSS pixels.
engine::EdgeInsets safeAreaCssInsets();

// Tells the page the game drew its first frame, so the loading screen goes away and the
// remaining asset pack starts downloading.
void signalFirstFrame();

// Writes the data folder to IndexedDB now (the page also does so after every save).
void syncDataFolder();

}  // namespace platform::web
