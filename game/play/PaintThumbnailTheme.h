// The colours and frame picture of the current colour theme that thumbnails and painting entries
// use. The theme owner overwrites current() when the player changes theme; until then it holds
// the default theme's look.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace game {

struct PaintThumbnailTheme {
  engine::Color lightColor = engine::Color::fromHex(0xFFF6E8);
  engine::Color darkColor = engine::Color::fromHex(0x4B3A3A);
  engine::Color buttonColor = engine::Color::fromHex(0xFF7A6B);
  engine::Color completionColor = engine::Color::fromHex(0x7FD6B0);
  // Picture path inside the assets folder.
  std::string frameSprite = "sprites/themes/default/frame.png";

  static PaintThumbnailTheme& current() {
    static PaintThumbnailTheme theme;
    return theme;
  }
};

}  // namespace game
