// Text layout: UTF-8, the colour tag, wrapping of Latin and Chinese text, alignment, best fit.
#include "engine/io/Resources.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Color;
using namespace engine::render;

// Follows text along the path it takes through the engine. UTF-8 bytes become code points,
// parseRichText turns them into characters that each carry a colour, and layoutText places those
// as glyphs on lines. The fixture loads the default font again for each test and hands out
// settings at 20 units and one pixel per unit. Expected widths are not written down as numbers:
// widthOf measures a string with wrapping off and the test builds its box around the result, so
// the wrapping tests do not depend on exact glyph widths.
TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
  struct Case {
    std::string in;
    std::u32string out;
  };
  // One replacement character covers a whole malformed run: the two overlong bytes give one, and
  // so do the three surrogate bytes. A byte that cannot continue a sequence is not swallowed with
  // it, so "\xE7z\xAB" keeps its z between two replacements.
  const Case cases[] = {
      {"abc", U"abc"},
      {"\xE7\x8C\xAB", U"猫"},
      {"\xC3\xA9t\xC3\xA9", U"été"},
      {"\xF0\x9F\x90\xB1", U"\U0001F431"},
      {"\xC0\xAF", U"\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD"},        // surrogate
      {"a\xE7\x8C", U"a\uFFFD"},          // cut short
      {"\x80z", U"\uFFFDz"},              // stray continuation
      {"\xE7z\xAB", U"\uFFFDz\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeUtf8(c.in), c.out) << c.in;
  }
  EXPECT_EQ(encodeUtf8(U"猫 été"), "猫 été");
}

namespace {
std::u32string plain(const std::vector<RichChar>& chars) {
  std::u32string s;
  for (const RichChar& c : chars) s.push_back(c.codepoint);
  return s;
}
}  // namespace

TEST(RichTextTest, ColourTagsColourTheirCharacters) {
  const Color base = Color::fromHex(0x101010);
  // Tags nest: closing the inner one brings back the outer colour, so d is red again, and only e,
  // after the second closing tag, returns to the base colour.
  auto chars = parseRichText("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e", base, true);
  ASSERT_EQ(plain(chars), U"abcde");
  EXPECT_EQ(chars[0].color, base);
  EXPECT_EQ(chars[1].color, Color(1, 0, 0, 1));
  // The last two digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_EQ(chars[2].color, Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(chars[3].color, Color(1, 0, 0, 1));
  EXPECT_EQ(chars[4].color, base);
}

TEST(RichTextTest, TagsThatAreNotUnderstoodStayText) {
  struct Case {
    std::string in;
    std::u32string shown;
  };
  // A colour tag with a readable value disappears even when nothing closes it. Bad digits, a
  // missing '>', a closing tag with nothing open and other tag names stay visible as typed.
  const Case cases[] = {
      {"<b>x</b>", U"<b>x</b>"},
      {"<color=#GG0000>x", U"<color=#GG0000>x"},
      {"<color=#FF00>x", U"x"},  // #RGBA
      {"</color>x", U"</color>x"},
      {"<color=red>x</color>", U"x"},
      {"<color=#FF0000>no end", U"no end"},
      {"a < b", U"a < b"},
      {"<color=#FF0000", U"<color=#FF0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(plain(parseRichText(c.in, Color::white(), true)), c.shown) << c.in;
  // With the last argument false no tag is interpreted, so even a well-formed one is shown.
  EXPECT_EQ(plain(parseRichText("<color=red>x</color>", Color::white(), false)), U"<color=red>x</color>");
}

TEST(RichTextTest, TextAlphaFadesTaggedColoursToo) {
  // The tag gives no alpha of its own, so the 0.5 can only come from the text colour.
  auto chars = parseRichText("<color=#00FF00>g</color>", Color(1, 1, 1, 0.5f), true);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_FLOAT_EQ(chars[0].color.a, 0.5f);
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources res(engine::Resources::locate());
    ASSERT_TRUE(res.valid()) << "GRIDORA_ASSETS not set";
    font_ = Font::load(res, Font::DEFAULT_FONT_PATH);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use font_
    // without checking it.
    ASSERT_NE(font_, nullptr);
  }
  // The default height of 1000 leaves plenty of room for a few lines of size 20, so only the width
  // matters unless a test passes a height. The settings hold a raw pointer to the font, which
  // font_ keeps alive for the length of the test.
  TextSettings settings(float width, float height = 1000) {
    TextSettings s;
    s.font = font_.get();
    s.fontSize = 20;
    s.pixelsPerUnit = 1;
    s.extents = {width, height};
    return s;
  }
  float widthOf(const std::string& text) {
    TextSettings s = settings(1e6f);
    s.wrap = false;
    return measureText(parseRichText(text, Color::white(), false), s).x;
  }
  std::vector<std::u32string> lines(const std::string& text, TextSettings s) {
    return layoutText(parseRichText(text, Color::white(), true), s).lines;
  }
  FontPtr font_;
};

TEST_F(TextLayoutTest, LatinWrapsAtSpaces) {
  // One unit of slack keeps rounding from pushing "every" down, and is too little to let "cell"
  // in. The space at the break appears on neither line.
  float w = widthOf("colour every");
  auto l = lines("colour every cell", settings(w + 1));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], U"colour every");
  EXPECT_EQ(l[1], U"cell");
  EXPECT_EQ(lines("colour every cell", settings(1e5f)).size(), 1u);
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineBreaksBetweenLetters) {
  float w = widthOf("abcd");
  auto l = lines("abcdefgh", settings(w + 0.5f));
  // Only a lower bound: letters differ in width, so "efgh" may need more room than "abcd" and
  // spill onto a third line.
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], U"abcd");
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
  // Four characters fit. There are no spaces in the text, so the break has to come from the
  // characters themselves.
  float w = widthOf("每一行每");
  auto l = lines("每一行每一列", settings(w + 0.5f));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], U"每一行每");
  EXPECT_EQ(l[1], U"一列");

  // The comma would start the second line: it stays with the character before it instead.
  auto p = lines("每一行每，列", settings(w + 0.5f));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0], U"每一行");
  EXPECT_EQ(p[1], U"每，列");
}

TEST_F(TextLayoutTest, NewlinesAlwaysBreakAndWrapOffKeepsOneLine) {
  // Ten units is far narrower than the sentence, so a single first line shows that the width was
  // ignored.
  TextSettings s = settings(10);
  s.wrap = false;
  auto l = lines("one two three\nfour", s);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], U"one two three");
  EXPECT_EQ(l[1], U"four");
}

TEST_F(TextLayoutTest, ColourTagsSurviveWrapping) {
  float w = widthOf("blue");
  // The box is just wide enough for "blue", which puts each of the three words on its own line.
  // Lines count from 0: 0 and 1 lie inside the tag, 2 after it.
  TextSettings s = settings(w + 1);
  TextLayoutResult r = layoutText(parseRichText("<color=#FF0000>red blue</color> x", Color::black(), true), s);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[1], U"blue");
  for (const PlacedGlyph& g : r.glyphs) {
    if (g.line <= 1) {
      EXPECT_EQ(g.color, Color(1, 0, 0, 1));
    } else {
      EXPECT_EQ(g.color, Color::black());
    }
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  struct Case {
    TextAnchor anchor;
    float expectLeft;  // fraction of the free width
    float expectTop;   // fraction of the free height
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::MiddleCenter, 0.5f, 0.5f},
      {TextAnchor::LowerRight, 1, 1},    {TextAnchor::UpperRight, 1, 0},
      {TextAnchor::LowerLeft, 0, 1},
  };
  TextSettings base = settings(400, 200);
  base.alignment = TextAnchor::UpperLeft;
  TextLayoutResult ref = layoutText(parseRichText("HH", Color::white(), false), base);
  ASSERT_EQ(ref.glyphs.size(), 2u);
  // An anchor shifts the text by a fraction of the space left over. If the text were 30 wide, 370
  // would be free and a centred line would start 185 further right than the upper-left one.
  float freeW = 400 - ref.size.x, freeH = 200 - ref.size.y;
  for (const Case& c : cases) {
    TextSettings s = base;
    s.alignment = c.anchor;
    TextLayoutResult r = layoutText(parseRichText("HH", Color::white(), false), s);
    // Glyphs snap to whole pixels, here one unit each, so a position may be off by up to a unit
    // from the exact fraction.
    EXPECT_NEAR(r.glyphs[0].box.x - ref.glyphs[0].box.x, freeW * c.expectLeft, 1.01f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(r.glyphs[0].box.y - ref.glyphs[0].box.y, freeH * c.expectTop, 1.01f) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextLayoutTest, GlyphsSitOnWholePixelsAtTheScreenScale) {
  TextSettings s = settings(300, 100);
  s.pixelsPerUnit = 1.5f;  // 20 units at 1.5 px per unit: rasterised at 30 px
  s.alignment = TextAnchor::MiddleCenter;
  TextLayoutResult r = layoutText(parseRichText("Grid 格子", Color::white(), false), s);
  EXPECT_FLOAT_EQ(r.pixelSize, 30.0f);
  for (const PlacedGlyph& g : r.glyphs) {
    // Boxes are in layout units, so they are scaled back to screen pixels before looking for a
    // fraction.
    float px = g.box.x * 1.5f, py = g.box.y * 1.5f;
    EXPECT_NEAR(px, std::round(px), 1e-3);
    EXPECT_NEAR(py, std::round(py), 1e-3);
  }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
  TextSettings s = settings(200, 30);
  s.wrap = false;
  s.bestFit = true;
  s.bestFitMin = 6;
  s.bestFitMax = 60;
  auto chars = parseRichText("a rather long caption", Color::white(), false);
  TextLayoutResult r = layoutText(chars, s);
  EXPECT_LE(r.size.x, 200.01f);
  EXPECT_LE(r.size.y, 30.01f);
  TextSettings bigger = s;
  bigger.bestFit = false;
  // One size larger, with fitting off, must overflow at least one side. This needs a caption that
  // does not fit at bestFitMax, as otherwise the next size up might fit too.
  bigger.fontSize = r.usedFontSize + 1;
  TextLayoutResult over = layoutText(chars, bigger);
  EXPECT_TRUE(over.size.x > 200 || over.size.y > 30) << "size " << r.usedFontSize << " was not the largest";

  s.extents = {1, 1};
  EXPECT_FLOAT_EQ(layoutText(chars, s).usedFontSize, 6) << "nothing fits: the minimum";
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheBox) {
  // A height of 30 has room for one line of size 20 but not for two.
  TextSettings s = settings(1000, 30);
  s.truncate = true;
  auto l = lines("a\nb\nc", s);
  EXPECT_EQ(l.size(), 1u);
  s.truncate = false;
  EXPECT_EQ(lines("a\nb\nc", s).size(), 3u);
}
