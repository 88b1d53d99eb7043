// A sprite: a rectangle of a texture with a pivot and optional 9-slice borders.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine::render {

// Border widths in texture pixels, for 9-slicing.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
  constexpr bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// Normalised texture coordinates for the draw list: u to the right, v down from the top row.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // (u0, v0) at the top-left corner
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  // Area of the texture in pixels, measured from the bottom-left corner (y up).
  Rect rect;
  // Pivot relative to the rect, (0, 0) bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  // Texture pixels per interface unit at reference scale; 100 maps one pixel to one unit.
  float pixelsPerUnit = 100.0f;
  std::string name;

  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        SpriteBorder border = {}, float pixelsPerUnit = 100.0f) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }
  // The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, SpriteBorder border = {}) {
    if (!texture) return nullptr;
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return create(std::move(texture), r, {0.5f, 0.5f}, border);
  }

  // Texture coordinates of a sub-rectangle given in fractions of the sprite rect (0..1, y up).
  UvRect uvOf(float fx0, float fy0, float fx1, float fy1) const {
    if (!texture) return {};
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float x0 = rect.x + rect.width * fx0, x1 = rect.x + rect.width * fx1;
    float y0 = rect.y + rect.height * fy0, y1 = rect.y + rect.height * fy1;
    return {x0 / tw, 1.0f - y1 / th, x1 / tw, 1.0f - y0 / th};
  }
  UvRect uv() const { return uvOf(0, 0, 1, 1); }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine::render
