// What the browser test reads of the running game through the page (Module._gridora_probe):
// where objects are on the canvas, the board's pencils and cells with their solution colours,
// the tutorial step, and frame times. Plain JSON, device pixels of the canvas.
#pragma once

#include "game/scene/MenuScene.h"

namespace gridora_app {

// The scene the probe reads; null until the game is built.
void setProbedScene(const game::MenuScene* scene);

// The time one frame of the loop took, in milliseconds (kept for the "frames" query).
void recordFrameTime(double milliseconds);

}  // namespace gridora_app
