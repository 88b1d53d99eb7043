// Small value types shared by the whole engine: vectors, colours, rectangles and 2D affine transforms.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Nothing guards against s being zero; the components then come out as infinity or NaN, so
  // callers keep the divisor non-zero.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact float comparison without a tolerance, so values reached by different arithmetic may
  // differ in the last bit and compare unequal.
  constexpr bool operator==(const Vec2&) const = default;

  // Component-wise product, as used for anchors and scales.
  constexpr Vec2 scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
  float length() const { return std::sqrt(x * x + y * y); }
  static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vec2 one() { return {1.0f, 1.0f}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// t is not clamped: from 0 to 10, t = 0.5 gives 5 and t = 1.5 overshoots to 15.
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Colour as four floats from 0 to 1.
struct Color {
  // The default is opaque white, which is the neutral value of the product below: multiplying by
  // it leaves the other colour unchanged.
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}
  constexpr bool operator==(const Color&) const = default;

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color withAlpha(float pa) const { return {r, g, b, pa}; }

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB or 0xRRGGBBAA (set hasAlpha) to a colour.
  static constexpr Color fromHex(std::uint32_t hex, bool hasAlpha = false) {
    if (hasAlpha) {
      // Bytes are read from the top down: 0xFF800040 gives r = 1, g = 128/255 (about 0.5), b = 0
      // and a = 64/255 (about 0.25).
      return {((hex >> 24) & 0xFF) / 255.0f, ((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f,
              (hex & 0xFF) / 255.0f};
    }
    // Without hasAlpha the top byte is ignored and the colour is opaque, so passing an eight-digit
    // value here would shift each channel by one byte.
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f};
  }
};

inline Color lerp(const Color& a, const Color& b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Axis-aligned rectangle: position of the minimum corner and size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr bool operator==(const Rect&) const = default;
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on the border shared by two adjacent rectangles is
  // in both.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  // Overlap of two rectangles; empty (zero size) when they do not meet.
  Rect intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Touching edges count as no overlap, and a miss on one axis zeroes both sizes. {0,0,10,10}
    // with {5,5,10,10} gives {5,5,5,5}; with {10,0,5,5} both x0 and x1 are 10, so the result is
    // {10,0,0,0}.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.0f, 0.0f};
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

// Distances in from each edge of a rectangle (the screen's safe area: camera cut-outs, rounded
// corners, status and gesture bars).
struct EdgeInsets {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;

  constexpr bool operator==(const EdgeInsets&) const = default;
  constexpr bool any() const { return top > 0.0f || right > 0.0f || bottom > 0.0f || left > 0.0f; }
  constexpr EdgeInsets scaled(float s) const { return {top * s, right * s, bottom * s, left * s}; }
  // Edge by edge, the larger of two.
  static constexpr EdgeInsets largest(const EdgeInsets& a, const EdgeInsets& b) {
    return {std::max(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom), std::max(a.left, b.left)};
  }
};

// 2D affine transform: | a c tx |
//                      | b d ty |
struct Affine2 {
  // The order is column by column, and the brace initialisers below depend on it. The defaults
  // form the identity.
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  constexpr bool operator==(const Affine2&) const = default;

  static constexpr Affine2 identity() { return {}; }
  static constexpr Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Positive angles turn the x axis towards the y axis: at 90 degrees (1,0) maps to about (0,1),
  // which is counter-clockwise where y points up.
  static Affine2 rotationDegrees(float degrees) {
    float r = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Translation * rotation * scale, the usual order of a scene node.
  static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
    Affine2 m = degrees == 0.0f ? Affine2{} : rotationDegrees(degrees);
    // Scaling the columns equals multiplying by a scale matrix on the right, so points are scaled
    // first, then rotated, then moved. With t = (10,0), 90 degrees and s = (2,1), the point (1,0)
    // becomes (2,0), then (0,2), then (10,2).
    m.a *= s.x; m.b *= s.x;
    m.c *= s.y; m.d *= s.y;
    m.tx = t.x; m.ty = t.y;
    return m;
  }

  // The right operand acts first: (m * o).apply(p) matches m.apply(o.apply(p)) apart from
  // rounding. A parent's matrix therefore goes on the left of its child's.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as suits directions and offsets between points.
  constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr float determinant() const { return a * d - b * c; }
  Affine2 inverse() const {
    float det = determinant();
    // A transform that flattens an axis, such as a scale of 0, has no inverse and yields the
    // identity. Callers that must tell this case apart check determinant() themselves.
    if (det == 0.0f) return {};
    float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The inverse offset is the old one passed through the inverted linear part, so r.a to r.d
    // must be set first. For scale 2 and tx = 10, r.a is 0.5 and r.tx is -5; the point 2 maps to
    // 14 and back to 14 * 0.5 - 5 = 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

}  // namespace engine
