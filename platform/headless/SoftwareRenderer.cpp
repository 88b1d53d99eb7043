// The CPU rasteriser behind the headless backend.
#include "platform/headless/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::headless {

using engine::Color;
using engine::Vec2;
using engine::render::DrawCommand;
using engine::render::FilterMode;
using engine::render::Texture;

// Keeps at least one pixel per side and refills the buffer with zeros, dropping the old image.
// Rows are packed without padding, four bytes per pixel, which all the offset arithmetic below
// relies on.
void SoftwareRenderer::resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

namespace {
// Sets `count` pixels from `dst` on to one colour: one pixel, then doubling copies.
void fillPixels(std::uint8_t* dst, size_t count, const std::uint8_t px[4]) {
  // The first pixel is written unconditionally below, so an empty run has to leave here.
  if (count == 0) return;
  std::memcpy(dst, px, 4);
  size_t done = 1;
  while (done < count) {
    // Copies no more than is already filled, so source and destination never overlap. For 10
    // pixels the copies are 1, 2, 4 and then the remaining 2.
    size_t n = std::min(done, count - done);
    std::memcpy(dst + done * 4, dst, n * 4);
    done += n;
  }
}
}  // namespace

void SoftwareRenderer::clear(Color c) {
  std::uint8_t px[4] = {engine::render::toByte(c.r), engine::render::toByte(c.g), engine::render::toByte(c.b),
                        engine::render::toByte(c.a)};
  fillPixels(pixels_.data(), pixels_.size() / 4, px);
}

Color SoftwareRenderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Takes its size from the list, reallocating only when that changes. Commands are drawn in list
// order, so later ones cover earlier ones.
void SoftwareRenderer::render(const engine::render::DrawList& list) {
  if (list.width() != width_ || list.height() != height_) resize(list.width(), list.height());
  clear(list.background());
  for (const DrawCommand& c : list.commands()) drawCommand(c);
}

namespace {

// A sampled texel in 0..255 per channel, as floats.
struct Texel {
  float r, g, b, a;
};

inline Texel fetch(const std::uint8_t* px, int w, int x, int y) {
  const std::uint8_t* p = px + (static_cast<size_t>(y) * w + x) * 4;
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), static_cast<float>(p[3])};
}

// Coordinates outside the texture repeat its border texels, because every index is clamped. Point
// mode takes the texel containing the coordinate; otherwise the four nearest texels are mixed.
inline Texel sample(const Texture& t, float u, float v, bool point) {
  int w = t.width(), h = t.height();
  const std::uint8_t* px = t.pixels();
  if (point) {
    int x = std::clamp(static_cast<int>(std::floor(u * w)), 0, w - 1);
    int y = std::clamp(static_cast<int>(std::floor(v * h)), 0, h - 1);
    return fetch(px, w, x, y);
  }
  // Texel centres lie at half positions, hence the shift. With w 4 and u 0.5, fx is 1.5, so texels
  // 1 and 2 contribute half each.
  float fx = u * w - 0.5f, fy = v * h - 0.5f;
  // Floor rather than a cast, which would round -0.5 up to 0 and give a negative weight. At u 0
  // both columns clamp to texel 0.
  float flx = std::floor(fx), fly = std::floor(fy);
  float tx = fx - flx, ty = fy - fly;
  int x0 = std::clamp(static_cast<int>(flx), 0, w - 1), x1 = std::clamp(static_cast<int>(flx) + 1, 0, w - 1);
  int y0 = std::clamp(static_cast<int>(fly), 0, h - 1), y1 = std::clamp(static_cast<int>(fly) + 1, 0, h - 1);
  Texel a = fetch(px, w, x0, y0), b = fetch(px, w, x1, y0), c = fetch(px, w, x0, y1), d = fetch(px, w, x1, y1);
  auto mix = [&](float pa, float pb, float pc, float pd) {
    float top = pa + (pb - pa) * tx, bottom = pc + (pd - pc) * tx;
    return top + (bottom - top) * ty;
  };
  return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

// Straight-alpha "over": colour channels in 0..255.
inline void blend(std::uint8_t* dst, float r, float g, float b, float a) {
  if (a <= 0.0f) return;
  // From 254.5 the alpha would round to 255, so the pixel is simply replaced.
  if (a >= 254.5f) {
    dst[0] = static_cast<std::uint8_t>(r + 0.5f);
    dst[1] = static_cast<std::uint8_t>(g + 0.5f);
    dst[2] = static_cast<std::uint8_t>(b + 0.5f);
    dst[3] = 255;
    return;
  }
  float k = a / 255.0f, inv = 1.0f - k;
  // Adding 0.5 makes the truncating cast round to nearest. Red 200 at alpha 127.5 over 100 gives
  // 150.
  dst[0] = static_cast<std::uint8_t>(r * k + dst[0] * inv + 0.5f);
  dst[1] = static_cast<std::uint8_t>(g * k + dst[1] * inv + 0.5f);
  dst[2] = static_cast<std::uint8_t>(b * k + dst[2] * inv + 0.5f);
  dst[3] = static_cast<std::uint8_t>(std::min(255.0f, a + dst[3] * inv + 0.5f));
}

struct Shader {
  const Texture* texture;
  bool point;
  float cr, cg, cb, ca;  // colour 0..1
  inline void shade(std::uint8_t* dst, float u, float v) const {
    if (texture == nullptr) {
      blend(dst, cr * 255.0f, cg * 255.0f, cb * 255.0f, ca * 255.0f);
      return;
    }
    Texel t = sample(*texture, u, v, point);
    // The command colour tints the texel: 0..255 times 0..1 stays within the range blend expects.
    blend(dst, t.r * cr, t.g * cg, t.b * cb, t.a * ca);
  }
};

// Clamping the colour keeps the later conversions to bytes in range. The texture pointer is only
// borrowed, so the texture must outlive the draw.
Shader shaderFor(const DrawCommand& c) {
  Color k = c.color;
  return {c.texture, c.texture != nullptr && c.texture->filterMode == FilterMode::Point,
          std::clamp(k.r, 0.0f, 1.0f), std::clamp(k.g, 0.0f, 1.0f), std::clamp(k.b, 0.0f, 1.0f),
          std::clamp(k.a, 0.0f, 1.0f)};
}

// a × b / 255, rounded, for bytes.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
  // Replaces the division by shifts. For 200 and 128: 25600 + 128 = 25728, plus 100 is 25828, and
  // shifting gives 100. 255 times 255 gives exactly 255, so full values are not dimmed.
  std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Straight-alpha "over" in integers; every channel 0..255.
inline void blend8(std::uint8_t* dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  if (a == 0) return;
  if (a == 255) {
    dst[0] = static_cast<std::uint8_t>(r);
    dst[1] = static_cast<std::uint8_t>(g);
    dst[2] = static_cast<std::uint8_t>(b);
    dst[3] = 255;
    return;
  }
  // The two products are at most a and inv, so the colour sums cannot exceed 255. Value 200 at
  // alpha 128 over 100 gives 100 + 50 = 150.
  std::uint32_t inv = 255 - a;
  dst[0] = static_cast<std::uint8_t>(mul255(r, a) + mul255(dst[0], inv));
  dst[1] = static_cast<std::uint8_t>(mul255(g, a) + mul255(dst[1], inv));
  dst[2] = static_cast<std::uint8_t>(mul255(b, a) + mul255(dst[2], inv));
  dst[3] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, a + mul255(dst[3], inv)));
}

// First pixel index whose centre is at or after a coordinate.
inline int firstCentre(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

}  // namespace

// Intersects the command's bounds, its optional clip and the surface into a half-open pixel box,
// and returns false when nothing is left. Later loops index pixels_ without further checks and
// depend on this box.
bool SoftwareRenderer::clipBox(const DrawCommand& c, ClipBox& box) const {
  engine::Rect b = c.bounds();
  float x0 = b.x, y0 = b.y, x1 = b.x + b.width, y1 = b.y + b.height;
  if (c.clipped) {
    x0 = std::max(x0, c.clip.x);
    y0 = std::max(y0, c.clip.y);
    x1 = std::min(x1, c.clip.x + c.clip.width);
    y1 = std::min(y1, c.clip.y + c.clip.height);
  }
  // A pixel counts when its centre is inside: a span from 2.3 to 5.6 gives 2 up to but not
  // including 6. Using the same rounding for both ends means spans that share an edge share no
  // pixel.
  box.x0 = std::max(0, firstCentre(x0));
  box.y0 = std::max(0, firstCentre(y0));
  box.x1 = std::min(width_, firstCentre(x1));
  box.y1 = std::min(height_, firstCentre(y1));
  return box.x0 < box.x1 && box.y0 < box.y1;
}

void SoftwareRenderer::drawCommand(const DrawCommand& c) {
  if (c.color.a <= 0.0f) return;
  ClipBox box;
  if (!clipBox(c, box)) return;
  // True means the command is finished, including when there was nothing to paint; only false goes
  // on to the triangles.
  if (drawAxisAligned(c, box)) return;
  drawTriangle(c, 0, 1, 2, box);
  // The two triangles share the diagonal from corner 0 to corner 2. The edge rule in drawTriangle
  // gives pixels on it to one side only, so a translucent quad is not blended twice there.
  drawTriangle(c, 0, 2, 3, box);
}

bool SoftwareRenderer::drawAxisAligned(const DrawCommand& c, const ClipBox& box) {
  const auto& p = c.pos;
  const auto& t = c.uv;
  // Corners top-left, top-right, bottom-right, bottom-left of an upright rectangle, with
  // texture coordinates that vary along one screen axis each.
  bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
  // The comparisons are exact on purpose: the paths below compute u from x alone and v from y
  // alone, which holds only for strictly aligned corners.
  bool uvAligned = t[0].y == t[1].y && t[2].y == t[3].y && t[0].x == t[3].x && t[1].x == t[2].x;
  if (!upright || !uvAligned) return false;
  float left = p[0].x, right = p[1].x, top = p[0].y, bottom = p[3].y;
  // A rectangle without area paints nothing, and leaving here avoids dividing by zero below.
  if (right == left || bottom == top) return true;
  float du = (t[1].x - t[0].x) / (right - left);
  float dv = (t[3].y - t[0].y) / (bottom - top);
  // Left may exceed right on a mirrored quad. The pixel range uses the ordered values, while du
  // and dv keep their sign so the image stays mirrored.
  float xmin = std::min(left, right), xmax = std::max(left, right);
  float ymin = std::min(top, bottom), ymax = std::max(top, bottom);
  int x0 = std::max(box.x0, firstCentre(xmin)), x1 = std::min(box.x1, firstCentre(xmax));
  int y0 = std::max(box.y0, firstCentre(ymin)), y1 = std::min(box.y1, firstCentre(ymax));
  if (x0 >= x1 || y0 >= y1) return true;
  Shader sh = shaderFor(c);
  // One texel per pixel on texel centres: bilinear equals point sampling, which is cheaper.
  if (sh.texture != nullptr && !sh.point) {
    // sx and sy are texels per pixel; ox and oy are the first pixel's distance from a texel
    // centre. A 64-texel image drawn 64 wide at x 10 gives sx 1 and ox 0. At x 10.25 ox is -0.25,
    // so filtering stays bilinear.
    float sx = du * sh.texture->width(), sy = dv * sh.texture->height();
    float ox = (t[0].x + du * (x0 + 0.5f - left)) * sh.texture->width() - 0.5f;
    float oy = (t[0].y + dv * (y0 + 0.5f - top)) * sh.texture->height() - 0.5f;
    if (std::fabs(sx - 1.0f) < 1e-4f && std::fabs(sy - 1.0f) < 1e-4f && std::fabs(ox - std::round(ox)) < 1e-3f &&
        std::fabs(oy - std::round(oy)) < 1e-3f) {
      sh.point = true;
    }
  }
  // shaderFor has limited the channels to 0..1, so the result fits a byte; 0.5 becomes 128.
  auto byteOf = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
  std::uint32_t cr = byteOf(sh.cr), cg = byteOf(sh.cg), cb = byteOf(sh.cb), ca = byteOf(sh.ca);
  if (sh.texture == nullptr) {
    if (ca == 255) {
      std::uint8_t px[4] = {static_cast<std::uint8_t>(cr), static_cast<std::uint8_t>(cg), static_cast<std::uint8_t>(cb),
                            255};
      // Opaque colour ignores what lies beneath, so whole rows are filled without blending.
      for (int y = y0; y < y1; ++y) fillPixels(&pixels_[(static_cast<size_t>(y) * width_ + x0) * 4], x1 - x0, px);
      return true;
    }
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* row = &pixels_[(static_cast<size_t>(y) * width_ + x0) * 4];
      for (int x = x0; x < x1; ++x, row += 4) blend8(row, cr, cg, cb, ca);
    }
    return true;
  }
  // Point sampling steps through texels directly when one pixel is one texel.
  const Texture& tex = *sh.texture;
  float sx = du * tex.width(), sy = dv * tex.height();
  // Only a positive step of one qualifies; a mirrored image has a step of -1 and takes the general
  // loop.
  if (sh.point && std::fabs(sx - 1.0f) < 1e-4f && std::fabs(sy - 1.0f) < 1e-4f) {
    int tx0 = static_cast<int>(std::floor((t[0].x + du * (x0 + 0.5f - left)) * tex.width()));
    int ty0 = static_cast<int>(std::floor((t[0].y + dv * (y0 + 0.5f - top)) * tex.height()));
    // The direct copy reads texels without clamping, so the whole block must lie inside the
    // texture. Otherwise the general loop handles it, where sample clamps each index.
    if (tx0 >= 0 && ty0 >= 0 && tx0 + (x1 - x0) <= tex.width() && ty0 + (y1 - y0) <= tex.height()) {
      for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = &pixels_[(static_cast<size_t>(y) * width_ + x0) * 4];
        const std::uint8_t* src = tex.pixels() + (static_cast<size_t>(ty0 + y - y0) * tex.width() + tx0) * 4;
        for (int x = x0; x < x1; ++x, row += 4, src += 4) {
          std::uint32_t a = mul255(src[3], ca);
          // Fully transparent texels are skipped before their colours are multiplied.
          if (a == 0) continue;
          blend8(row, mul255(src[0], cr), mul255(src[1], cg), mul255(src[2], cb), a);
        }
      }
      return true;
    }
  }
  for (int y = y0; y < y1; ++y) {
    float v = t[0].y + dv * (y + 0.5f - top);
    std::uint8_t* row = &pixels_[(static_cast<size_t>(y) * width_ + x0) * 4];
    // u is recomputed at the start of every row, so the rounding error of the repeated additions
    // cannot build up beyond one row.
    float u = t[0].x + du * (x0 + 0.5f - left);
    for (int x = x0; x < x1; ++x, row += 4, u += du) sh.shade(row, u, v);
  }
  return true;
}

// Tests each pixel centre in the box against three edge functions, whose values then also serve as
// the weights for interpolating the texture coordinates.
void SoftwareRenderer::drawTriangle(const DrawCommand& c, int i0, int i1, int i2, const ClipBox& box) {
  Vec2 a = c.pos[static_cast<size_t>(i0)], b = c.pos[static_cast<size_t>(i1)], d = c.pos[static_cast<size_t>(i2)];
  Vec2 ta = c.uv[static_cast<size_t>(i0)], tb = c.uv[static_cast<size_t>(i1)], td = c.uv[static_cast<size_t>(i2)];
  // Twice the signed area; its sign depends on the winding. Nearly flat triangles leave here, as
  // this same magnitude is the divisor for inv below.
  float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
  if (std::fabs(area) < 1e-8f) return;
  float minX = std::min({a.x, b.x, d.x}), maxX = std::max({a.x, b.x, d.x});
  float minY = std::min({a.y, b.y, d.y}), maxY = std::max({a.y, b.y, d.y});
  // The extra pixel at the end admits centres lying exactly on the far boundary; the edge test
  // decides about them.
  int x0 = std::max(box.x0, firstCentre(minX)), x1 = std::min(box.x1, firstCentre(maxX) + 1);
  int y0 = std::max(box.y0, firstCentre(minY)), y1 = std::min(box.y1, firstCentre(maxY) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  // Edge functions, oriented to be positive inside. A pixel centre exactly on an edge belongs to
  // the triangle only for left edges (inside to the right) and top edges (inside below).
  struct Edge {
    float A, B, C;
    bool topLeft;
  };
  // A*x + B*y + C is zero along the line through p and q, and its sign tells the side.
  auto edge = [](Vec2 p, Vec2 q) { return Edge{p.y - q.y, q.x - p.x, p.x * q.y - p.y * q.x, false}; };
  // Each edge lies opposite the corner its value weighs: e0 faces a, e1 faces b and e2 faces d.
  Edge e0 = edge(b, d), e1 = edge(d, a), e2 = edge(a, b);
  // Corner a must be on the positive side of its opposite edge. Flipping all three when it is not
  // lets either winding work, so mirrored quads are drawn too.
  if (e0.A * a.x + e0.B * a.y + e0.C < 0) {
    for (Edge* e : {&e0, &e1, &e2}) *e = {-e->A, -e->B, -e->C, false};
  }
  // Must follow the flip, since the signs of A and B tell on which side the inside lies.
  for (Edge* e : {&e0, &e1, &e2}) e->topLeft = e->A > 0 || (e->A == 0 && e->B > 0);
  // At corner a the value of e0 is the full doubled area, so scaling by this makes the three
  // weights add up to 1.
  float inv = 1.0f / (e0.A * a.x + e0.B * a.y + e0.C);
  Shader sh = shaderFor(c);
  auto inside = [](const Edge& e, float w) { return w > 0 || (w == 0 && e.topLeft); };
  for (int y = y0; y < y1; ++y) {
    float py = y + 0.5f;
    std::uint8_t* row = &pixels_[(static_cast<size_t>(y) * width_) * 4];
    for (int x = x0; x < x1; ++x) {
      float px = x + 0.5f;
      float w0 = e0.A * px + e0.B * py + e0.C;
      float w1 = e1.A * px + e1.B * py + e1.C;
      float w2 = e2.A * px + e2.B * py + e2.C;
      if (!inside(e0, w0) || !inside(e1, w1) || !inside(e2, w2)) continue;
      // With corners (0,0), (4,0) and (0,4), the centre (0.5, 0.5) has edge values 12, 2 and 2 out
      // of 16, so the weights are 0.75, 0.125 and 0.125.
      float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
      float u = ta.x * l0 + tb.x * l1 + td.x * l2;
      float v = ta.y * l0 + tb.y * l1 + td.y * l2;
      sh.shade(row + static_cast<size_t>(x) * 4, u, v);
    }
  }
}

}  // namespace platform::headless
