// Text drawing through the cached layout; glyph quads land on whole device pixels when the
// text is not rotated or scaled, so the rasterised bitmaps map one to one.
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectGeometry.h"

#include <cmath>

namespace engine::ui {

// Lays out rich text and emits one textured quad per glyph. Drawing and the layout query share one
// cached result, stored with a key of its inputs, so unchanged text costs a key comparison and the
// quad loop. The two measuring methods go past that cache and leave it untouched. A text without
// its own font uses one default font, created on first need and shared; methods that draw or
// measure check for a null font first.
render::Font* Text::resolvedFont() const {
  if (font) return font.get();
  static render::FontPtr fallback = render::Font::defaultFont();
  return fallback.get();
}

render::TextSettings Text::settingsFor(Vec2 extents, float ppu) const {
  render::TextSettings s;
  s.font = resolvedFont();
  s.fontSize = fontSize;
  s.pixelsPerUnit = ppu;
  s.extents = extents;
  s.alignment = alignment;
  s.wrap = wrap;
  s.truncate = truncate;
  s.lineSpacing = lineSpacing;
  s.bestFit = bestFit;
  s.bestFitMin = bestFitMinSize;
  s.bestFitMax = bestFitMaxSize;
  return s;
}

// Whatever the layout depends on has to be in this key, or an edit would keep showing the old
// glyphs. The atlas generation belongs here because cached glyphs hold atlas coordinates.
Text::CacheKey Text::keyFor(Vec2 extents, float ppu) const {
  render::Font* f = resolvedFont();
  return {text, f, f != nullptr ? f->atlasGeneration() : 0u, fontSize, ppu, lineSpacing, bestFitMinSize, bestFitMaxSize, extents, color,
          alignment, wrap, truncate, richText, bestFit};
}

const render::TextLayoutResult& Text::layout(float ppu) {
  // Zero or less means the last layout, returned as it is even if the text has changed since. Only
  // with nothing cached does the canvas scale stand in.
  if (ppu <= 0) {
    if (cached_) return cache_;
    Canvas* c = rootCanvas(gameObject());
    ppu = c != nullptr ? c->scale() : 1.0f;
  }
  Vec2 extents = nodeGeometry(gameObject()).rect.size();
  CacheKey k = keyFor(extents, ppu);
  if (!cached_ || !(k == cacheKey_)) {
    cache_ = render::layoutText(render::parseRichText(text, color, richText), settingsFor(extents, ppu));
    cacheKey_ = std::move(k);
    cached_ = true;
  }
  return cache_;
}

Vec2 Text::preferredSize() const {
  render::Font* f = resolvedFont();
  if (f == nullptr) return {0, 0};
  // Extents of 1e9 are in effect unbounded, and a scale of 1 keeps the result in local units.
  render::TextSettings s = settingsFor({1e9f, 1e9f}, 1.0f);
  s.wrap = false;
  return render::measureText(render::parseRichText(text, color, richText), s);
}

Vec2 Text::wrappedSize(float pWidth) const {
  render::Font* f = resolvedFont();
  if (f == nullptr || text.empty()) return {0, 0};
  render::TextSettings s = settingsFor({pWidth, 1e9f}, 1.0f);
  s.wrap = true;
  return render::measureText(render::parseRichText(text, color, richText), s);
}

void Text::populate(GraphicContext& ctx) {
  render::Font* f = resolvedFont();
  if (f == nullptr || text.empty()) return;
  const Rect& r = ctx.rect();
  float ppu = ctx.pixelsPerUnit();
  CacheKey k = keyFor(r.size(), ppu);
  if (!cached_ || !(k == cacheKey_)) {
    cache_ = render::layoutText(render::parseRichText(text, color, richText), settingsFor(r.size(), ppu));
    cacheKey_ = std::move(k);
    cached_ = true;
  }
  f->applyAtlas();

  // The tint of controls and groups applies on top of each character's own colour.
  Color mul = stateTint * ctx.multiply();
  mul.a *= crossFadeAlpha;
  const Affine2& m = ctx.toDevice();
  // Local y grows upward, so the top edge is y plus height.
  Vec2 origin = m.apply({r.x, r.y + r.height});  // top-left corner in device pixels
  // Axis-aligned at exactly the rasterised scale: snap to the pixel grid.
  bool aligned = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && std::fabs(std::fabs(m.a) - ppu) < 1e-3f * ppu &&
                 std::fabs(std::fabs(m.d) - ppu) < 1e-3f * ppu && m.a > 0 && m.d < 0;
  // Position and size are rounded separately, so a glyph keeps its pixel width wherever it lands:
  // at ppu 1.5 a box 8 wide is 12 pixels.
  if (aligned) {
    Vec2 snapped{std::round(origin.x), std::round(origin.y)};
    for (const render::PlacedGlyph& g : cache_.glyphs) {
      float x0 = snapped.x + std::round(g.box.x * ppu), y0 = snapped.y + std::round(g.box.y * ppu);
      float x1 = x0 + std::round(g.box.width * ppu), y1 = y0 + std::round(g.box.height * ppu);
      ctx.deviceQuad({Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}},
                     {Vec2{g.uv.u0, g.uv.v0}, Vec2{g.uv.u1, g.uv.v0}, Vec2{g.uv.u1, g.uv.v1}, Vec2{g.uv.u0, g.uv.v1}},
                     g.color * mul, g.atlas);
    }
    return;
  }
  // Glyph boxes measure y down from the top: with top 100, box y 20 and height 10 the quad spans
  // 70 to 80. The v coordinates swap to match.
  float top = r.y + r.height;
  for (const render::PlacedGlyph& g : cache_.glyphs) {
    float x0 = r.x + g.box.x, x1 = x0 + g.box.width;
    float y1 = top - g.box.y, y0 = y1 - g.box.height;
    ctx.quad({Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}},
             {Vec2{g.uv.u0, g.uv.v1}, Vec2{g.uv.u1, g.uv.v1}, Vec2{g.uv.u1, g.uv.v0}, Vec2{g.uv.u0, g.uv.v0}},
             g.color * mul, g.atlas);
  }
}

}  // namespace engine::ui
