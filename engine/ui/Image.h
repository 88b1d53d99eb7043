// An image: a sprite (or plain colour) drawn whole, 9-sliced, or filled to an amount
// (horizontally, vertically or radially), optionally keeping the sprite's aspect.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  // 2 top, 3 left (where the sweep starts).
  int fillOrigin = 0;

  render::SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  // Sliced images: draw the middle part (off leaves a frame).
  bool fillCenter = true;
  bool preserveAspect = false;
  // Scales the sprite's borders for slicing (larger makes the borders thinner).
  float pixelsPerUnitMultiplier = 1.0f;

  // Sizes the rectangle to the sprite's pixels.
  void setNativeSize();
  Vec2 preferredSize() const override;
  void populate(GraphicContext& ctx) override;

  // Fill geometry in normalised coordinates (0..1 of the rectangle, y up): quads of four
  // corners each, counter-clockwise from any corner. Exposed for tests.
  static std::vector<std::array<Vec2, 4>> fillQuads(FillMethod method, int origin, float amount, bool clockwise);

 private:
  Rect drawRect(const Rect& rect) const;
};

}  // namespace engine::ui
