// Drop shadows and outlines for images and texts: the object's graphics are drawn again in one
// colour, offset, underneath the original.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  // Offset in the object's units (x right, y up).
  Vec2 effectDistance{2, -2};
  // The graphic's own alpha (and its texture's) fades the shadow too.
  bool useGraphicAlpha = true;
  // Copies drawn: one for a shadow, four for an outline.
  virtual int copies() const { return 1; }
  virtual Vec2 offset(int /*index*/) const { return effectDistance; }
};

// Four shadows around the graphic at ±distance; with `round`, four more straight left, right,
// up and down, for an even rim around a text's strokes.
class Outline : public Shadow {
 public:
  bool round = false;
  int copies() const override { return round ? 8 : 4; }
  Vec2 offset(int index) const override {
    if (index >= 4) {
      const Vec2 sides[4] = {{effectDistance.x, 0}, {-effectDistance.x, 0}, {0, effectDistance.y}, {0, -effectDistance.y}};
      return sides[index - 4];
    }
    return {index % 2 == 0 ? effectDistance.x : -effectDistance.x, index < 2 ? effectDistance.y : -effectDistance.y};
  }
};

}  // namespace engine::ui
