// A text: font, size, colour, alignment, wrapping, optional best fit and the rich-text colour
// tag. Glyphs are rasterised for the size the text has on screen, so they stay sharp at any
// window size; the layout is cached until an input changes.
#pragma once

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

using render::TextAnchor;

class Text : public Graphic {
 public:
  std::string text;
  // Null uses the interface's default font.
  render::FontPtr font;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // off: lines run past the rectangle's width
  bool truncate = false;  // on: lines that do not fit the height are dropped
  float lineSpacing = 1.0f;
  bool richText = true;
  bool bestFit = false;
  float bestFitMinSize = 10;
  float bestFitMaxSize = 60;

  Text() { raycastTarget = false; }

  void populate(GraphicContext& ctx) override;
  // Size of the text on one line (or wrapped to the current width when wrap is on).
  Vec2 preferredSize() const override;
  // Size of the text wrapped to pWidth at its own font size (what a rectangle of that width
  // needs to show it whole).
  Vec2 wrappedSize(float pWidth) const;

  // The layout of the last drawing (or of a fresh layout at the given scale); for tests and
  // for code that needs line counts.
  const render::TextLayoutResult& layout(float pixelsPerUnit = 0);

 private:
  render::Font* resolvedFont() const;
  render::TextSettings settingsFor(Vec2 extents, float pixelsPerUnit) const;
  struct CacheKey {
    std::string text;
    render::Font* font = nullptr;
    std::uint32_t atlasGeneration = 0;
    float fontSize = 0, pixelsPerUnit = 0, lineSpacing = 0, bestFitMin = 0, bestFitMax = 0;
    Vec2 extents;
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false, truncate = false, richText = false, bestFit = false;
    bool operator==(const CacheKey&) const = default;
  };
  CacheKey keyFor(Vec2 extents, float pixelsPerUnit) const;
  CacheKey cacheKey_;
  bool cached_ = false;
  render::TextLayoutResult cache_;
};

}  // namespace engine::ui
