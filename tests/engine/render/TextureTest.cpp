// Textures and pictures: pixel addressing, publishing with apply(), PNG in and out, refusal of
// damaged or oversized pictures.
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Images.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using engine::Color;
using engine::LogCapture;
using namespace engine::render;

namespace {
// Checks how a Texture stores, publishes and reloads its pixels, and how PNG bytes and picture
// files become textures. Memory holds four bytes per pixel with the top row first, while setPixel
// and getPixel count rows from the bottom; rowPixel reads memory directly so the two can be
// compared. In a texture 3 wide, column 2 of row 1 starts at byte (1 * 3 + 2) * 4 = 20. Encoded
// pictures are decoded on first read, and countingDecoder records this in a counter shared by the
// tests, so a test that checks the count must zero it first.
const std::uint8_t* rowPixel(const Texture& t, int x, int rowFromTop) {
  return t.pixels() + (static_cast<size_t>(rowFromTop) * t.width() + x) * 4;
}
}  // namespace

TEST(TextureTest, SetPixelCountsRowsFromTheBottomAndShowsAfterApply) {
  // Unequal sides and two opposite corners make a swapped axis or a missing row flip show up.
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
  // These are rows as stored, counted from the top with both ends included: one write touched each
  // row, so the range is 0 to 1.
  EXPECT_EQ(t->lastAppliedTop(), 0);
  EXPECT_EQ(t->lastAppliedBottom(), 1);
}

TEST(TextureTest, WritesOutsideAreIgnoredAndReadsClamp) {
  auto t = Texture::create(2, 2, Color::white());
  // One write falls left of the first column and the other one row above the top, both just past
  // the edge.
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
  // Two by two pixels at four bytes each need 16 bytes, so 15 is one short.
  EXPECT_EQ(Texture::fromRgba(2, 2, std::vector<std::uint8_t>(15)), nullptr);
  EXPECT_TRUE(log.contains("does not match"));
  EXPECT_NE(Texture::fromRgba(2, 2, std::vector<std::uint8_t>(16)), nullptr);
}

TEST(PictureTest, PngRoundTrip) {
  // The third pixel is blue with alpha 0. Its colour must survive too, so the trip may not
  // multiply colour by alpha or clear transparent pixels.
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
  // Copied before the header is altered below, so being cut short is its only damage. Thirty bytes
  // end inside the checksum of the header chunk: 8 for the signature, 4 for the length, 4 for the
  // type, 13 of data, then one checksum byte.
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 30);
  // IHDR width (bytes 16..19, big-endian) claims 100000 pixels.
  png[16] = 0x00;
  // 0x000186A0 is 65536 + 0x86 * 256 + 0xA0 = 65536 + 34304 + 160 = 100000.
  png[17] = 0x01;
  png[18] = 0x86;
  png[19] = 0xA0;
  log.clear();
  EXPECT_EQ(decodePicture(png.data(), png.size(), "huge.png"), nullptr);
  EXPECT_TRUE(log.contains("huge.png"));

  EXPECT_EQ(decodePicture(truncated.data(), truncated.size(), "cut.png"), nullptr);
  EXPECT_EQ(decodePicture(nullptr, 0, "none"), nullptr);
}

TEST(TextureTest, RawPixelsAreTakenOverWithoutACopy) {
  std::vector<std::uint8_t> rgba(16, 7);
  // Taken before the move: a moved vector hands over its buffer, so finding the same address in
  // the texture proves that nothing was copied.
  const std::uint8_t* bytes = rgba.data();
  auto t = Texture::fromRgba(2, 2, std::move(rgba));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->pixels(), bytes);
}

namespace {
int decodes = 0;
// Fills the whole picture with the first encoded byte, so any pixel byte reveals what was decoded.
// A first byte of 0, or no bytes, plays the part of a damaged picture.
bool countingDecoder(const std::uint8_t* data, size_t size, int w, int h, std::vector<std::uint8_t>& rgba) {
  ++decodes;
  if (size == 0 || data[0] == 0) return false;
  rgba.assign(static_cast<size_t>(w) * h * 4, data[0]);
  return true;
}
std::shared_ptr<const std::vector<std::uint8_t>> encoded(std::uint8_t value) {
  return std::make_shared<const std::vector<std::uint8_t>>(1, value);
}
}  // namespace

TEST(TextureTest, APictureIsDecodedWhenFirstReadAndAgainAfterItsPixelsAreReleased) {
  decodes = 0;
  auto t = Texture::fromEncoded(3, 2, encoded(9), "lazy.png", countingDecoder);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->height(), 2);
  EXPECT_FALSE(t->holdsPixels());
  // The size was given by the caller, so asking for it needs no decoding.
  EXPECT_EQ(decodes, 0);
  EXPECT_EQ(t->pixels()[5], 9);
  EXPECT_EQ(t->getPixel(2, 1).r, 9 / 255.0f);
  // Two reads, one decode: the pixels stay in memory until they are released.
  EXPECT_EQ(decodes, 1);
  t->releasePixels();
  EXPECT_FALSE(t->holdsPixels());
  // The last of 3 * 2 * 4 = 24 bytes, so the second decode filled the picture to its end.
  EXPECT_EQ(t->pixels()[23], 9);
  EXPECT_EQ(decodes, 2);

  // An edited picture keeps its pixels: they can no longer be decoded again.
  t->setPixel(0, 0, Color::black());
  t->apply();
  t->releasePixels();
  EXPECT_TRUE(t->holdsPixels());
  EXPECT_EQ(t->getPixel(0, 0), Color::black());
  // A pixel that was not edited still has its decoded value, so the edit was made on top of the
  // decoded picture.
  EXPECT_EQ(t->getPixel(1, 0).r, 9 / 255.0f);

  // Textures made in memory are never released.
  auto made = Texture::create(1, 1, Color::white());
  made->releasePixels();
  EXPECT_TRUE(made->holdsPixels());
}

TEST(TextureTest, APictureFoundDamagedWhenDrawnReadsTransparentAndIsLoggedOnce) {
  LogCapture log;
  auto t = Texture::fromEncoded(2, 2, encoded(0), "broken.png", countingDecoder);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPixel(0, 0), Color(0, 0, 0, 0));
  EXPECT_TRUE(log.contains("broken.png"));
  log.clear();
  t->releasePixels();
  // Read again after a release, the picture is still transparent (byte 3 is the first pixel's
  // alpha) and the log stays quiet.
  EXPECT_EQ(t->pixels()[3], 0);
  EXPECT_FALSE(log.contains("broken.png"));
  // A zero side or missing data is refused at creation instead of at the first read.
  EXPECT_EQ(Texture::fromEncoded(0, 2, encoded(1), "empty.png", countingDecoder), nullptr);
  EXPECT_EQ(Texture::fromEncoded(2, 2, nullptr, "none.png", countingDecoder), nullptr);
}

TEST(PictureTest, EachPictureIsReadOnceAndDecodedWhenFirstDrawn) {
  LogCapture log;
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gridora-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sprites");
  auto put = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before the library opens it.
    std::ofstream(dir / "sprites" / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<std::streamsize>(bytes.size()));
  };
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
  const std::vector<std::uint8_t> png = encodePng(rgba.data(), 2, 2);
  put("good.png", png);
  // The header is whole, the pixels are not.
  put("cut.png", std::vector<std::uint8_t>(png.begin(), png.begin() + 40));
  put("junk.png", std::vector<std::uint8_t>(64, 0x5A));

  engine::Resources resources(dir);
  PictureLibrary library(resources);
  auto good = library.texture("sprites/good.png");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->width(), 2);
  EXPECT_FALSE(good->holdsPixels());
  // The file is read once: later requests share the texture even with the file gone.
  std::filesystem::remove(dir / "sprites" / "good.png");
  EXPECT_EQ(library.texture("sprites/good.png"), good);
  // So do other libraries over the same folder while one holds the picture.
  PictureLibrary other(resources);
  EXPECT_EQ(other.texture("sprites/good.png"), good);
  // The first decode happens here, after the file was deleted, so the encoded bytes must have been
  // kept in memory.
  EXPECT_EQ(0, std::memcmp(good->pixels(), rgba.data(), rgba.size()));

  // The 40 bytes kept cover the 8-byte signature and the 25-byte header chunk. That is enough to
  // learn the size and create the texture, and the damage shows only when a pixel is read.
  auto cut = library.texture("sprites/cut.png");
  ASSERT_NE(cut, nullptr);
  EXPECT_FALSE(log.contains("cut.png"));
  EXPECT_EQ(cut->getPixel(1, 1), Color(0, 0, 0, 0));
  EXPECT_TRUE(log.contains("cut.png"));
  // Without a readable header there is no size, so this one fails at the request itself.
  EXPECT_EQ(library.texture("sprites/junk.png"), nullptr);
  EXPECT_TRUE(log.contains("junk.png"));
  std::filesystem::remove_all(dir);
}
