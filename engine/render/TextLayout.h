// Text layout: UTF-8 decoding, the rich-text colour tag, line wrapping (at spaces for Latin
// scripts, between characters for Chinese), alignment and best fit. Pure computation over a
// font's metrics, so tests can check lines and colours without drawing.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct RichChar {
  char32_t codepoint;
  Color color;
};

// Decodes UTF-8; malformed sequences become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// Splits text into characters with their colours. With rich text on, "<color=#RRGGBB>",
// "<color=#RRGGBBAA>" or a colour name ("red") opens a colour and "</color>" closes the latest
// one; a tag that is not understood stays as literal text. The alpha of baseColor multiplies
// every colour.
std::vector<RichChar> parseRichText(std::string_view text, Color baseColor, bool richText);

struct TextSettings {
  Font* font = nullptr;
  float fontSize = 14;      // interface units
  float pixelsPerUnit = 1;  // screen pixels per interface unit (the canvas scale)
  Vec2 extents{100, 30};    // size of the text's rectangle in interface units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;            // break lines to the rectangle's width
  bool truncate = false;       // drop lines that do not fit the rectangle's height
  float lineSpacing = 1.0f;    // multiplies the font's line advance
  bool bestFit = false;        // shrink the size (not below bestFitMin) until the text fits
  float bestFitMin = 10;
  float bestFitMax = 40;
};

struct PlacedGlyph {
  // Quad in interface units relative to the rectangle's top-left corner, x right, y down.
  Rect box;
  const Texture* atlas = nullptr;
  UvRect uv;
  Color color;
  int line = 0;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // visible glyphs only (spaces have none)
  std::vector<std::u32string> lines;  // the characters of each line, trailing spaces removed
  float usedFontSize = 0;            // after best fit
  Vec2 size;                         // width of the longest line, height of all lines (units)
  float pixelSize = 0;               // size the glyphs were rasterised at
};

// Lays out already parsed characters.
TextLayoutResult layoutText(const std::vector<RichChar>& chars, const TextSettings& settings);

// Preferred size of unwrapped text (or wrapped to settings.extents.x when wrap is set).
Vec2 measureText(const std::vector<RichChar>& chars, const TextSettings& settings);

}  // namespace engine::render
