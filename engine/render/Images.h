// Pictures in and out: PNG decoding (stb_image) into textures, PNG encoding of RGBA buffers,
// and sprites loaded from the assets folder with a cache.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace engine::render {

// Largest encoded picture read (bytes).
constexpr size_t MAX_PICTURE_BYTES = 32u << 20;

// Decodes PNG (or another format stb_image knows) into a texture; null with a log line on
// damaged data or a picture larger than Texture::MAX_SIDE.
std::shared_ptr<Texture> decodePicture(const std::uint8_t* data, size_t size, std::string_view nameForLog);

// Encodes RGBA8 rows (top-down) as PNG; empty on failure.
std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, int width, int height);
bool writePng(const std::filesystem::path& path, const std::uint8_t* rgba, int width, int height);

// Textures and sprites from the assets folder, read once and shared; each picture is decoded
// when it is first drawn.
class PictureLibrary {
 public:
  explicit PictureLibrary(const Resources& resources) : resources_(resources) {}

  // "sprites/cat.png"; null (logged once) when missing or damaged.
  std::shared_ptr<Texture> texture(std::string_view relativePath, FilterMode filter = FilterMode::Bilinear);
  SpritePtr sprite(std::string_view relativePath, SpriteBorder border = {});

 private:
  const Resources& resources_;
  struct Entry {
    std::string path;
    std::shared_ptr<Texture> texture;
  };
  std::vector<Entry> cache_;
};

}  // namespace engine::render
