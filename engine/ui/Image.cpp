// Image geometry: simple, sliced and filled quads.
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine::ui {

using render::UvRect;

Vec2 Image::preferredSize() const {
  if (!sprite) return {0, 0};
  float k = 100.0f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f);
  return {sprite->rect.width * k, sprite->rect.height * k};
}

void Image::setNativeSize() {
  Vec2 s = preferredSize();
  if (s.x <= 0 || s.y <= 0) return;
  RectTransform& t = transform();
  t.anchorMax = t.anchorMin;
  t.sizeDelta = s;
}

Rect Image::drawRect(const Rect& rect) const {
  if (!preserveAspect || !sprite || sprite->rect.height <= 0 || rect.height <= 0) return rect;
  float spriteAspect = sprite->rect.width / sprite->rect.height;
  float rectAspect = rect.width / rect.height;
  Rect r = rect;
  Vec2 pivot = transform().pivot;
  if (spriteAspect > rectAspect) {
    r.height = rect.width / spriteAspect;
    r.y = rect.y + (rect.height - r.height) * pivot.y;
  } else {
    r.width = rect.height * spriteAspect;
    r.x = rect.x + (rect.width - r.width) * pivot.x;
  }
  return r;
}

namespace {

// Point at normalised (fx, fy) of a rectangle.
Vec2 at(const Rect& r, float fx, float fy) { return {r.x + r.width * fx, r.y + r.height * fy}; }

// Texture coordinate of normalised (fx, fy) inside a uv rectangle (v down, fy up).
Vec2 uvAt(const UvRect& uv, float fx, float fy) { return {lerp(uv.u0, uv.u1, fx), lerp(uv.v1, uv.v0, fy)}; }

void addNormalised(GraphicContext& ctx, const Rect& r, const UvRect& uv, const std::array<Vec2, 4>& q, Color c,
                   const render::Texture* tex) {
  ctx.quad({at(r, q[0].x, q[0].y), at(r, q[1].x, q[1].y), at(r, q[2].x, q[2].y), at(r, q[3].x, q[3].y)},
           {uvAt(uv, q[0].x, q[0].y), uvAt(uv, q[1].x, q[1].y), uvAt(uv, q[2].x, q[2].y), uvAt(uv, q[3].x, q[3].y)},
           c, tex);
}

// Where a ray from the centre (0.5, 0.5) at an angle leaves the unit square.
Vec2 edgePoint(float angle) {
  float dx = std::cos(angle), dy = std::sin(angle);
  float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

std::vector<std::array<Vec2, 4>> Image::fillQuads(FillMethod method, int origin, float amount, bool clockwise) {
  std::vector<std::array<Vec2, 4>> out;
  float f = std::clamp(amount, 0.0f, 1.0f);
  if (f <= 0.0f) return out;
  if (method == FillMethod::Horizontal) {
    float x0 = origin == 1 ? 1.0f - f : 0.0f, x1 = origin == 1 ? 1.0f : f;
    out.push_back({Vec2{x0, 0}, Vec2{x1, 0}, Vec2{x1, 1}, Vec2{x0, 1}});
    return out;
  }
  if (method == FillMethod::Vertical) {
    float y0 = origin == 1 ? 1.0f - f : 0.0f, y1 = origin == 1 ? 1.0f : f;
    out.push_back({Vec2{0, y0}, Vec2{1, y0}, Vec2{1, y1}, Vec2{0, y1}});
    return out;
  }
  // Radial: a wedge from the centre, starting at the origin's side and sweeping by f turns.
  constexpr float PI = 3.14159265358979f;
  static constexpr float START[4] = {-PI / 2, 0.0f, PI / 2, PI};  // bottom, right, top, left
  float start = START[std::clamp(origin, 0, 3)];
  float sweep = 2 * PI * f * (clockwise ? -1.0f : 1.0f);
  float a0 = std::min(start, start + sweep), a1 = std::max(start, start + sweep);
  // Split the wedge at every square corner direction so each piece is centre, edge point,
  // (corner), edge point: at most four points, which is one quad.
  const Vec2 centre{0.5f, 0.5f};
  float corner = PI / 4;
  float k = std::floor((a0 - corner) / (PI / 2));
  float boundary = corner + k * (PI / 2);
  float from = a0;
  while (from < a1 - 1e-6f) {
    while (boundary <= from + 1e-6f) boundary += PI / 2;
    float to = std::min(a1, boundary);
    Vec2 p0 = edgePoint(from), p1 = edgePoint(to);
    // One piece lies along a single edge of the square: a triangle (repeat the last point).
    out.push_back({centre, p0, p1, p1});
    from = to;
  }
  return out;
}

void Image::populate(GraphicContext& ctx) {
  Color c = drawColor(ctx);
  const render::Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
  UvRect uv = tex != nullptr ? sprite->uv() : UvRect{};
  Rect r = drawRect(ctx.rect());
  if (r.width <= 0 || r.height <= 0) return;

  if (type == Type::Filled) {
    for (const auto& q : fillQuads(fillMethod, fillOrigin, fillAmount, fillClockwise)) addNormalised(ctx, r, uv, q, c, tex);
    return;
  }
  if (type == Type::Sliced && tex != nullptr && sprite->border.any()) {
    const render::SpriteBorder& b = sprite->border;
    float ppu = sprite->pixelsPerUnit / ctx.referencePixelsPerUnit() * std::max(0.0001f, pixelsPerUnitMultiplier);
    float bl = b.left / ppu, br = b.right / ppu, bb = b.bottom / ppu, bt = b.top / ppu;
    // Borders that do not fit shrink together.
    if (bl + br > r.width && bl + br > 0) {
      float k = r.width / (bl + br);
      bl *= k;
      br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
      float k = r.height / (bb + bt);
      bb *= k;
      bt *= k;
    }
    float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
    float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
    float sw = sprite->rect.width, sh = sprite->rect.height;
    float fx[4] = {0, b.left / sw, 1 - b.right / sw, 1};
    float fy[4] = {0, b.bottom / sh, 1 - b.top / sh, 1};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !fillCenter) continue;
        if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
        ctx.quad({Vec2{xs[i], ys[j]}, Vec2{xs[i + 1], ys[j]}, Vec2{xs[i + 1], ys[j + 1]}, Vec2{xs[i], ys[j + 1]}},
                 {uvAt(uv, fx[i], fy[j]), uvAt(uv, fx[i + 1], fy[j]), uvAt(uv, fx[i + 1], fy[j + 1]),
                  uvAt(uv, fx[i], fy[j + 1])},
                 c, tex);
      }
    }
    return;
  }
  addNormalised(ctx, r, uv, {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, c, tex);
}

}  // namespace engine::ui
