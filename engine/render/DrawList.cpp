// The frame's draw list.
#include "engine/render/DrawList.h"

namespace engine::render {

// Collects the quads of a frame in the order they are added and finds the box around one quad's
// corners. reset starts a frame: it takes the new size and background and drops the old quads.
// addRect works out four corners and four texture coordinates and passes them to addQuad, which
// appends the command.
Rect DrawCommand::bounds() const {
  float x0 = pos[0].x, x1 = pos[0].x, y0 = pos[0].y, y1 = pos[0].y;
  for (const Vec2& p : pos) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void DrawList::reset(int width, int height, Color background) {
  width_ = width;
  height_ = height;
  background_ = background;
  commands_.clear();
}

void DrawList::addQuad(const std::array<Vec2, 4>& pos, const std::array<Vec2, 4>& uv, Color color,
                       const Texture* texture, const Rect* clip) {
  DrawCommand& c = commands_.emplace_back();
  c.pos = pos;
  c.uv = uv;
  c.color = color;
  c.texture = texture;
  // The rectangle is copied, so the caller's clip may go away after this call; the texture is held
  // as a bare pointer and must outlive the list's use.
  if (clip != nullptr) {
    c.clip = *clip;
    c.clipped = true;
  }
}

void DrawList::addRect(const Rect& r, Color color, const Texture* texture, Vec2 uv0, Vec2 uv1, const Rect* clip) {
  addQuad({Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x, r.y + r.height}},
          {uv0, Vec2{uv1.x, uv0.y}, uv1, Vec2{uv0.x, uv1.y}}, color, texture, clip);
}

}  // namespace engine::render
