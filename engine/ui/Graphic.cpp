// Quads from local space into the draw list.
#include "engine/ui/Graphic.h"

namespace engine::ui {

void GraphicContext::quad(const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uv, Color color,
                          const render::Texture* texture) {
  // Local corners run bottom-left, bottom-right, top-right, top-left (y up); in device space
  // (y down) the same points read top-left first after the flip, so reorder to keep the draw
  // list's corner convention.
  std::array<Vec2, 4> d{toDevice_.apply(local[3]), toDevice_.apply(local[2]), toDevice_.apply(local[1]),
                        toDevice_.apply(local[0])};
  deviceQuad(d, {uv[3], uv[2], uv[1], uv[0]}, color, texture);
}

void GraphicContext::deviceQuad(const std::array<Vec2, 4>& d, const std::array<Vec2, 4>& uv, Color color,
                                const render::Texture* texture) {
  if (overrideSet_) {
    float a = override_.a * (keepAlpha_ ? color.a : multiply_.a);
    color = override_.withAlpha(a);
  }
  if (color.a <= 0.0f) return;
  float x0 = d[0].x, x1 = d[0].x, y0 = d[0].y, y1 = d[0].y;
  for (const Vec2& p : d) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(list_.width()) || y0 >= static_cast<float>(list_.height()))
    return;
  if (clip_ != nullptr) {
    if (x1 <= clip_->x || y1 <= clip_->y || x0 >= clip_->x + clip_->width || y0 >= clip_->y + clip_->height) return;
    // A quad wholly inside its clip needs no clipping.
    if (x0 >= clip_->x && y0 >= clip_->y && x1 <= clip_->x + clip_->width && y1 <= clip_->y + clip_->height) {
      list_.addQuad(d, uv, color, texture, nullptr);
      return;
    }
  }
  list_.addQuad(d, uv, color, texture, clip_);
}

Color Graphic::drawColor(const GraphicContext& ctx) const {
  Color c = color * stateTint * ctx.multiply();
  c.a *= crossFadeAlpha;
  return c;
}

}  // namespace engine::ui
