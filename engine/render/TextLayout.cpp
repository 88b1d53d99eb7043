// Rich-text parsing, line breaking and glyph placement.
#include "engine/render/TextLayout.h"

#include <cctype>
#include <cmath>

namespace engine::render {

// Turns UTF-8 text into coloured characters, breaks them into lines and places their glyphs in a
// box. parseRichText decodes the text and resolves colour tags; layoutText takes its result, picks
// a font size and calls layoutAt, which has breakLines measure and wrap the characters and then
// aligns the lines. Measuring goes through Font::glyph, so a layout also rasterises the glyphs it
// meets. Work is done in device pixels, and results are divided by pixelsPerUnit on the way out.
std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    int len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
      cp = c & 0x07;
    } else {
      // A stray continuation byte or an impossible lead byte costs one replacement character, and
      // decoding resumes at the next byte.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The lead byte promises more bytes than are left. Stopping here keeps s[i + k] below inside
    // the text.
    if (i + len > s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E4 B8 AD starts as 4, becomes 0x138 and ends as
      // 0x4E2D.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips just the lead byte, since the byte that broke the sequence may itself start a valid
      // character.
      ++i;
      continue;
    }
    // Overlong forms, surrogates and values past Unicode are malformed.
    static constexpr char32_t MIN_FOR_LEN[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The length picks the smallest value allowed: C0 80 decodes to 0 in two bytes, below 0x80,
    // and is replaced as one unit.
    if (cp < MIN_FOR_LEN[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

// The reverse of decodeUtf8: the lead byte carries the length and top bits, and six bits go into
// each byte after it, so 0x4E2D becomes E4 B8 AD. It expects valid code points, as decodeUtf8
// yields them, and replaces nothing.
std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

namespace {

int hexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// Reads the part of a colour tag after the equals sign: optional double quotes, then # with 3, 4,
// 6 or 8 hex digits, or one of the names below in lower case. On false, out is untouched and the
// caller leaves the tag in the text.
bool parseColorValue(std::u32string_view v, Color& out) {
  if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8 && v.size() != 3 && v.size() != 4) return false;
    std::uint32_t value = 0;
    for (char32_t c : v) {
      int d = hexDigit(c);
      if (d < 0) return false;
      value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    if (v.size() <= 4) {  // #RGB / #RGBA: each digit doubled
      std::uint32_t expanded = 0;
      for (size_t i = 0; i < v.size(); ++i) {
        std::uint32_t d = (value >> (4 * (v.size() - 1 - i))) & 0xF;
        // Multiplying a digit by 17 repeats it, since 0xF * 17 is 0xFF; "#F80" becomes 0xFF8800.
        expanded = (expanded << 8) | (d * 17);
      }
      value = expanded;
    }
    // Four and eight digits are the forms that carry alpha; the others pass false.
    out = Color::fromHex(value, v.size() == 8 || v.size() == 4);
    return true;
  }
  struct Named {
    const char32_t* name;
    std::uint32_t hex;
  };
  static constexpr Named NAMES[] = {
      {U"black", 0x000000}, {U"white", 0xFFFFFF}, {U"red", 0xFF0000},    {U"green", 0x008000},
      {U"blue", 0x0000FF},  {U"yellow", 0xFFFF00}, {U"orange", 0xFFA500}, {U"grey", 0x808080},
      {U"gray", 0x808080},  {U"cyan", 0x00FFFF},   {U"magenta", 0xFF00FF}, {U"purple", 0x800080},
  };
  for (const Named& n : NAMES) {
    if (v == n.name) {
      out = Color::fromHex(n.hex);
      return true;
    }
  }
  return false;
}

// at must not be past the end of s, or compare throws. A prefix longer than what is left simply
// does not match.
bool startsWith(const std::u32string& s, size_t at, std::u32string_view prefix) {
  return s.compare(at, prefix.size(), prefix) == 0;
}

}  // namespace

std::vector<RichChar> parseRichText(std::string_view text, Color base, bool richText) {
  std::u32string s = decodeUtf8(text);
  std::vector<RichChar> out;
  out.reserve(s.size());
  // The base colour sits at the bottom and is never popped, so back() is always valid, even with
  // surplus closing tags.
  std::vector<Color> stack{base};
  for (size_t i = 0; i < s.size(); ++i) {
    if (richText && s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::u32string::npos) {
        if (startsWith(s, i, U"<color=")) {
          Color c;
          if (parseColorValue(std::u32string_view(s).substr(i + 7, close - i - 7), c)) {
            // The tag's alpha is scaled by the base alpha so that fading the whole text fades
            // tagged parts too: 0.5 over 0.5 gives 0.25. An enclosing tag's alpha plays no part.
            c.a *= base.a;
            stack.push_back(c);
            // Moves to the '>', and the loop's increment steps past it. A tag that is not
            // understood never gets here and is kept as ordinary characters.
            i = close;
            continue;
          }
        } else if (startsWith(s, i, U"</color>") && stack.size() > 1) {
          stack.pop_back();
          i = close;
          continue;
        }
      }
    }
    // Dropped so that "\r\n" counts as one line break.
    if (s[i] == '\r') continue;
    out.push_back({s[i], stack.back()});
  }
  return out;
}

namespace {

// breakLines may break on either side of a character in these ranges. They include CJK punctuation
// such as 0x3001, which is why the two sets below are needed to hold some breaks back.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters that must not start a line (closing punctuation).
bool noBreakBefore(char32_t c) {
  static constexpr std::u32string_view SET =
      U"，。、；：？！）》」』】〉〕”’…·—～,.;:?!)]}%、ー";
  return SET.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line (opening punctuation).
bool noBreakAfter(char32_t c) {
  static constexpr std::u32string_view SET = U"（《「『【〈〔“‘([{";
  return SET.find(c) != std::u32string_view::npos;
}

// The no-break space 0xA0 is not listed, so it gives no chance to break and is not trimmed at a
// line's end.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

struct Line {
  size_t begin = 0, end = 0;  // [begin, end) into chars, trailing spaces excluded
  float width = 0;            // pixels
};

struct Measured {
  std::vector<Line> lines;
  std::vector<float> penX;  // pen position of each character inside its line (pixels)
  float maxWidth = 0;
};

// A tab is as wide as four spaces wherever it stands; there are no tab stops.
float advanceOf(Font& font, char32_t c, float px) {
  if (c == '\t') return font.glyph(' ', px).advance * 4;
  return font.glyph(c, px).advance;
}

// Walks the characters once, keeping the pen position x within the current line and the last place
// where it may end. It always closes a last line, so empty text gives one empty line and "a\n\nb"
// gives three.
Measured breakLines(Font& font, const std::vector<RichChar>& chars, float px, float wrapWidth, bool wrap) {
  Measured m;
  m.penX.assign(chars.size(), 0.0f);
  size_t lineBegin = 0;
  float x = 0;
  // Last place a line may end: the index just past the break and the width before it.
  size_t breakAt = 0;
  bool haveBreak = false;

  auto finishLine = [&](size_t end, size_t nextBegin) {
    size_t e = end;
    while (e > lineBegin && isSpace(chars[e - 1].codepoint)) --e;
    float w = 0;
    if (e > lineBegin) {
      const Glyph& g = font.glyph(chars[e - 1].codepoint, px);
      // Uses whichever reaches further, the pen advance or the right edge of the bitmap, so a last
      // glyph that overhangs its advance still fits in the measured width.
      w = m.penX[e - 1] + std::max(g.advance, static_cast<float>(g.x0 + g.width));
    }
    m.lines.push_back({lineBegin, e, w});
    m.maxWidth = std::max(m.maxWidth, w);
    lineBegin = nextBegin;
    // The remembered break belongs to the line just closed; using it again would end the next line
    // before it began.
    haveBreak = false;
  };


  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i].codepoint;
    if (c == '\n') {
      // The newline itself lies between the two lines and belongs to neither.
      finishLine(i, i + 1);
      x = 0;
      continue;
    }
    if (i > lineBegin) x += font.kerning(chars[i - 1].codepoint, c, px);
    float adv = advanceOf(font, c, px);
    // A break is allowed before this character?
    if (i > lineBegin) {
      char32_t prev = chars[i - 1].codepoint;
      // Three places qualify: after a run of spaces, next to a CJK character unless punctuation
      // forbids it, and after a hyphen. None lies before a space, so spaces stay at the end of the
      // earlier line, where finishLine trims them.
      bool allowed = (isSpace(prev) && !isSpace(c)) ||
                     ((isCjk(c) || isCjk(prev)) && !noBreakBefore(c) && !noBreakAfter(prev) && !isSpace(c)) ||
                     (prev == '-' && !isSpace(c));
      if (allowed) {
        breakAt = i;
        haveBreak = true;
      }
    }
    // Spaces may hang over the edge, and the first character of a line is accepted however narrow
    // the box, so each line holds something and the loop moves on. The small margin absorbs float
    // rounding.
    if (wrap && !isSpace(c) && i > lineBegin && x + adv > wrapWidth + 0.01f) {
      // Without a break point the word is split before this character. With characters 10 wide and
      // a width of 45, "ab cd" overflows at d (40 + 10): the line ends at index 3, is trimmed to
      // "ab", and c and d land at 0 and 10.
      size_t next = haveBreak ? breakAt : i;
      finishLine(next, next);
      // Re-place the characters carried over to the new line.
      x = 0;
      for (size_t k = next; k < i; ++k) {
        if (k > next) x += font.kerning(chars[k - 1].codepoint, chars[k].codepoint, px);
        m.penX[k] = x;
        x += advanceOf(font, chars[k].codepoint, px);
      }
      if (i > next) x += font.kerning(chars[i - 1].codepoint, c, px);
      // Leading spaces of a wrapped line take no room.
      while (lineBegin < i && isSpace(chars[lineBegin].codepoint)) {
        ++lineBegin;
        x = 0;
        for (size_t k = lineBegin; k < i; ++k) {
          m.penX[k] = x;
          x += advanceOf(font, chars[k].codepoint, px);
        }
      }
    }
    m.penX[i] = x;
    x += adv;
  }
  finishLine(chars.size(), chars.size());
  return m;
}

// Lays the text out at one given size, ignoring bestFit. Without a font the result holds just the
// size asked for.
TextLayoutResult layoutAt(const std::vector<RichChar>& chars, const TextSettings& st, float fontSize) {
  TextLayoutResult r;
  r.usedFontSize = fontSize;
  if (st.font == nullptr) return r;
  Font& font = *st.font;
  float ppu = st.pixelsPerUnit > 0 ? st.pixelsPerUnit : 1.0f;
  // Glyphs are made at their size on screen: 14 units at 2 pixels per unit give 28 pixels. The
  // clamp matches the range Font accepts, while usedFontSize keeps the unclamped request.
  float px = std::clamp(fontSize * ppu, 1.0f, Font::MAX_PIXEL_SIZE);
  r.pixelSize = px;
  float toUnits = 1.0f / ppu;
  float boxW = st.extents.x * ppu, boxH = st.extents.y * ppu;

  Measured m = breakLines(font, chars, px, boxW, st.wrap);
  FontMetrics fm = font.metrics(px);
  float advance = fm.lineAdvance * st.lineSpacing;
  size_t lineCount = m.lines.size();
  if (st.truncate) {
    while (lineCount > 1 && fm.ascent + fm.descent + (lineCount - 1) * advance > boxH + 0.5f) --lineCount;
  }
  // The first line takes ascent plus descent and each further one a line advance: 18, 4 and 25
  // with three lines make 72. Truncating to a box of 60 leaves two lines, 47 high; one line is
  // kept even if it does not fit.
  float totalH = lineCount == 0 ? 0 : fm.ascent + fm.descent + (lineCount - 1) * advance;
  // The alignment value counts through a 3 by 3 grid row by row from the top left, so 5 is column
  // 2, row 1: right, middle. Changing the order of the enum would change this arithmetic.
  int col = static_cast<int>(st.alignment) % 3;
  int row = static_cast<int>(st.alignment) / 3;
  float top = row == 0 ? 0 : row == 1 ? (boxH - totalH) * 0.5f : boxH - totalH;
  // Whole pixels keep the glyph bitmaps on the pixel grid.
  top = std::round(top);

  r.size = {m.maxWidth * toUnits, totalH * toUnits};
  for (size_t li = 0; li < lineCount; ++li) {
    const Line& line = m.lines[li];
    float left = col == 0 ? 0 : col == 1 ? (boxW - line.width) * 0.5f : boxW - line.width;
    left = std::round(left);
    // Rounded from the exact position each time, so errors do not add up: an ascent of 18 and an
    // advance of 25.4 give baselines 18, 43 and 69.
    float baseline = std::round(top + fm.ascent + li * advance);
    std::u32string text;
    for (size_t i = line.begin; i < line.end; ++i) {
      char32_t c = chars[i].codepoint;
      text.push_back(c);
      const Glyph& g = font.glyph(c, px);
      // Spaces, and glyphs that found no room in a full atlas, have no bitmap; they still count in
      // the line's text and keep their advance.
      if (g.atlas == nullptr) continue;
      // The pen is rounded before the whole-pixel bitmap offset is added, so the quad starts on a
      // pixel edge.
      float gx = std::round(left + m.penX[i]) + g.x0;
      float gy = baseline + g.y0;
      r.glyphs.push_back({Rect{gx * toUnits, gy * toUnits, g.width * toUnits, g.height * toUnits}, g.atlas, g.uv,
                          chars[i].color, static_cast<int>(li)});
    }
    r.lines.push_back(std::move(text));
  }
  return r;
}

// Needs a layout made without truncation; a shortened one could pass on height although lines were
// dropped.
bool fits(const TextLayoutResult& r, const TextSettings& st) {
  return r.size.y <= st.extents.y + 0.01f && r.size.x <= st.extents.x + 0.01f;
}

}  // namespace

TextLayoutResult layoutText(const std::vector<RichChar>& chars, const TextSettings& st) {
  if (!st.bestFit) return layoutAt(chars, st, st.fontSize);
  // Largest whole size in [min, max] that fits; the minimum when none does.
  int lo = static_cast<int>(std::ceil(std::max(1.0f, st.bestFitMin)));
  // hi is never below lo, so at least one size is probed even when the maximum is under the
  // minimum.
  int hi = static_cast<int>(std::floor(std::max(static_cast<float>(lo), st.bestFitMax)));
  TextSettings probe = st;
  probe.truncate = false;
  int best = lo;
  // Binary search, which relies on larger sizes needing more room. From 10 to 40 with 28 as the
  // largest fit, it tries 25, 33, 29, 27 and 28. Each probe is a complete layout and may add
  // glyphs of that size to the atlas.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (fits(layoutAt(chars, probe, static_cast<float>(mid)), st)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // Laid out again with the caller's own settings, so truncation applies if even the minimum is
  // too tall.
  return layoutAt(chars, st, static_cast<float>(best));
}

// Size of the whole text at fontSize, with no lines dropped and no fitting. When wrapping is on,
// extents.x still sets the width at which lines break.
Vec2 measureText(const std::vector<RichChar>& chars, const TextSettings& st) {
  TextSettings s = st;
  s.truncate = false;
  s.bestFit = false;
  if (!s.wrap) s.extents.x = 1e9f;
  return layoutAt(chars, s, s.fontSize).size;
}

}  // namespace engine::render
