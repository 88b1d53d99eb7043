// Textures and pictures: pixel addressing, publishing with apply(), PNG in and out, refusal of
// damaged or oversized pictures.
#include "engine/core/Log.h"
#include "engine/render/Images.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstring>

using engine::Color;
using engine::LogCapture;
using namespace engine::render;

namespace {
const std::uint8_t* rowPixel(const Texture& t, int x, int rowFromTop) {
  return t.pixels() + (static_cast<size_t>(rowFromTop) * t.width() + x) * 4;
}
}  // namespace

TEST(TextureTest, SetPixelCountsRowsFromTheBottomAndShowsAfterApply) {
  auto t = Texture::create(3, 2, Color::black());
  t->setPixel(2, 0, Color(1, 0, 0, 1));  // bottom-right
  t->setPixel(0, 1, Color(0, 0, 1, 1));  // top-left
  EXPECT_EQ(rowPixel(*t, 2, 1)[0], 0) << "not published before apply";
  std::uint32_t before = t->version();
  t->apply();
  EXPECT_GT(t->version(), before);
  EXPECT_EQ(rowPixel(*t, 2, 1)[0], 255);  // bottom row is the last row in memory
  EXPECT_EQ(rowPixel(*t, 0, 0)[2], 255);
  EXPECT_EQ(t->getPixel(2, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(t->lastAppliedTop(), 0);
  EXPECT_EQ(t->lastAppliedBottom(), 1);
}

TEST(TextureTest, WritesOutsideAreIgnoredAndReadsClamp) {
  auto t = Texture::create(2, 2, Color::white());
  t->setPixel(-1, 0, Color::black());
  t->setPixel(0, 2, Color::black());
  t->apply();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t->pixels()[i * 4], 255);
  EXPECT_EQ(t->getPixel(5, -3), Color::white());
}

TEST(TextureTest, IdsAreUnique) {
  auto a = Texture::create(1, 1), b = Texture::create(1, 1);
  EXPECT_NE(a->id(), b->id());
}

TEST(TextureTest, RawPixelsMustMatchTheSize) {
  LogCapture log;
  EXPECT_EQ(Texture::fromRgba(2, 2, std::vector<std::uint8_t>(15)), nullptr);
  EXPECT_TRUE(log.contains("does not match"));
  EXPECT_NE(Texture::fromRgba(2, 2, std::vector<std::uint8_t>(16)), nullptr);
}

TEST(PictureTest, PngRoundTrip) {
  std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
  std::vector<std::uint8_t> png = encodePng(rgba.data(), 2, 2);
  ASSERT_FALSE(png.empty());
  auto t = decodePicture(png.data(), png.size(), "round trip");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->height(), 2);
  EXPECT_EQ(0, std::memcmp(t->pixels(), rgba.data(), rgba.size()));
}

TEST(PictureTest, DamagedAndOversizedPicturesAreRefused) {
  LogCapture log;
  std::vector<std::uint8_t> junk(64, 0x5A);
  EXPECT_EQ(decodePicture(junk.data(), junk.size(), "junk.png"), nullptr);
  EXPECT_TRUE(log.contains("junk.png"));

  std::vector<std::uint8_t> rgba(4, 255);
  std::vector<std::uint8_t> png = encodePng(rgba.data(), 1, 1);
  ASSERT_GT(png.size(), 30u);
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 30);
  // IHDR width (bytes 16..19, big-endian) claims 100000 pixels.
  png[16] = 0x00;
  png[17] = 0x01;
  png[18] = 0x86;
  png[19] = 0xA0;
  log.clear();
  EXPECT_EQ(decodePicture(png.data(), png.size(), "huge.png"), nullptr);
  EXPECT_TRUE(log.contains("huge.png"));

  EXPECT_EQ(decodePicture(truncated.data(), truncated.size(), "cut.png"), nullptr);
  EXPECT_EQ(decodePicture(nullptr, 0, "none"), nullptr);
}
