// The packed fonts: readable by stb_truetype, covering Latin and common Chinese, with glyphs
// rasterised per pixel size into atlas pages.
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Font.h"

#include <gtest/gtest.h>

using namespace engine::render;

namespace {
// Loads the packed fonts and checks their coverage, glyph bitmaps, metrics and atlas limits.
// loadFont returns null when the assets folder is not found, so each test asserts on the pointer
// before using it. Glyphs are requested by character and pixel size, and their bitmaps land in
// atlas pages that the later tests read, fill up and empty.
FontPtr loadFont(const char* path) {
  engine::Resources res(engine::Resources::locate());
  if (!res.valid()) return nullptr;
  return Font::load(res, path);
}
}  // namespace

TEST(FontTest, PackedFontsCoverLatinAndChinese) {
  for (const char* path : {Font::DEFAULT_FONT_PATH, Font::DEFAULT_BOLD_FONT_PATH}) {
    FontPtr f = loadFont(path);
    ASSERT_NE(f, nullptr) << path;
    // A UTF-32 string holds one whole code point per element, so each loop step is one character.
    for (char32_t c : std::u32string(U"AZaz09éçàü!?,.；：，。、「」猫画格颜色每一行威尼斯面具时尚领结流行")) {
      EXPECT_TRUE(f->hasCharacter(c)) << path << " lacks U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

TEST(FontTest, GlyphsAreRasterisedPerSizeIntoTheAtlas) {
  FontPtr f = loadFont(Font::DEFAULT_FONT_PATH);
  ASSERT_NE(f, nullptr);
  const Glyph& small = f->glyph(U'猫', 16);
  const Glyph& large = f->glyph(U'猫', 48);
  ASSERT_NE(small.atlas, nullptr);
  ASSERT_NE(large.atlas, nullptr);
  // 48 is three times 16. The advance follows that closely, while bitmap widths are whole pixels,
  // so only more than double is asked.
  EXPECT_GT(large.width, small.width * 2);
  EXPECT_NEAR(large.advance, small.advance * 3, 0.5f);
  EXPECT_EQ(&f->glyph(U'猫', 16), &small) << "cached";
  const Glyph& space = f->glyph(U' ', 16);
  // A space has no ink and so no atlas page, but must still move the pen.
  EXPECT_EQ(space.atlas, nullptr);
  EXPECT_GT(space.advance, 0);

  // Coverage lands in the atlas alpha once applied.
  f->applyAtlas();
  const Texture& page = *large.atlas;
  // The uv values are fractions of the page; times its size they give the glyph's top-left pixel.
  int x0 = static_cast<int>(large.uv.u0 * page.width()), y0 = static_cast<int>(large.uv.v0 * page.height());
  int ink = 0;
  for (int y = 0; y < large.height; ++y) {
    // Four bytes per pixel with alpha at offset 3; pixels more than half covered count as ink.
    for (int x = 0; x < large.width; ++x) ink += page.pixels()[((y0 + y) * page.width() + x0 + x) * 4 + 3] > 128;
  }
  EXPECT_GT(ink, large.width * large.height / 8);
}

TEST(FontTest, MetricsScaleWithSize) {
  FontPtr f = loadFont(Font::DEFAULT_FONT_PATH);
  ASSERT_NE(f, nullptr);
  FontMetrics a = f->metrics(10), b = f->metrics(30);
  EXPECT_NEAR(b.ascent, a.ascent * 3, 1e-3);
  EXPECT_NEAR(b.lineAdvance, a.lineAdvance * 3, 1e-3);
  EXPECT_GT(a.lineAdvance, a.ascent + a.descent - 1e-3);
}

TEST(FontTest, NonFontDataIsRefused) {
  engine::LogCapture log;
  EXPECT_EQ(Font::fromBytes(std::vector<std::uint8_t>(100, 7), "junk"), nullptr);
  EXPECT_EQ(Font::fromBytes({}, "empty"), nullptr);
  EXPECT_TRUE(log.contains("junk"));
}

TEST(FontTest, AFullAtlasIsEmptiedBetweenFramesAndRefilled) {
  FontPtr f = loadFont(Font::DEFAULT_FONT_PATH);
  ASSERT_NE(f, nullptr);
  std::u32string many = U"一二三四五六七八九十百千万亿天地人和日月山水火木金土风云雨雪花草虫鱼鸟兽春夏秋冬东西南北"
                        U"上下左右前后大小多少长短高低远近黑白红黄蓝绿青紫";
  engine::LogCapture log;
  bool full = false;
  // Large glyphs use up the pages quickly. A null atlas means no room was left, and the size loop
  // then ends.
  for (int size = 200; size <= 300 && !full; size += 20) {
    for (char32_t c : many) full |= f->glyph(c, static_cast<float>(size)).atlas == nullptr;
  }
  ASSERT_TRUE(full);
  EXPECT_LE(f->atlasPageCount(), Font::MAX_ATLAS_PAGES);
  EXPECT_GT(f->glyph(U'猫', 300).advance, 0) << "no bitmap but still its advance";
  std::uint32_t generation = f->atlasGeneration();
  EXPECT_TRUE(f->trimAtlasIfFull());
  // One emptying raises the generation by exactly one; the second call finds room and does
  // nothing.
  EXPECT_EQ(f->atlasGeneration(), generation + 1);
  EXPECT_FALSE(f->trimAtlasIfFull()) << "only when full";
  EXPECT_NE(f->glyph(U'猫', 300).atlas, nullptr);
  EXPECT_EQ(f->atlasPageCount(), 1);
}
