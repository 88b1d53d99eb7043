// PNG decoding and encoding through stb.
#include "engine/render/Images.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <unordered_map>

namespace engine::render {

namespace {

// The size of an encoded picture from its header; false (logged) when it is no picture or
// out of range.
bool pictureSize(const std::uint8_t* data, size_t size, std::string_view name, int& w, int& h) {
  // The size limit also keeps the narrowing to int in the stb calls in range.
  if (data == nullptr || size == 0 || size > MAX_PICTURE_BYTES) {
    logError("Picture " + std::string(name) + ": empty or too large");
    return false;
  }
  int channels = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
    logError("Picture " + std::string(name) + ": not a picture (" + stbi_failure_reason() + ")");
    return false;
  }
  // Checked on the header's numbers, before any memory for the pixels is asked for.
  if (w < 1 || h < 1 || w > Texture::MAX_SIDE || h > Texture::MAX_SIDE) {
    logError("Picture " + std::string(name) + ": size " + std::to_string(w) + "x" + std::to_string(h) +
             " out of range");
    return false;
  }
  return true;
}

// Texture::Decoder through stb; the decoded size must be the one the header gave.
bool decodeRgba(const std::uint8_t* data, size_t size, int width, int height, std::vector<std::uint8_t>& rgba) {
  int w = 0, h = 0, channels = 0;
  // The last argument makes stb expand whatever the picture holds to four channels, so the copy
  // below can count on four bytes a pixel. channels receives the number in the source and is not
  // used.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (pixels == nullptr) return false;
  const bool fits = w == width && h == height;
  if (fits) rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  // stb owns this buffer, so it is freed whether or not the size matched; rgba has its own copy by
  // now.
  stbi_image_free(pixels);
  return fits;
}

}  // namespace

// Decodes at once, unlike PictureLibrary::texture, which hands the encoded bytes and decodeRgba to
// the texture for later.
std::shared_ptr<Texture> decodePicture(const std::uint8_t* data, size_t size, std::string_view name) {
  int w = 0, h = 0;
  if (!pictureSize(data, size, name, w, h)) return nullptr;
  std::vector<std::uint8_t> rgba;
  if (!decodeRgba(data, size, w, h, rgba)) {
    logError("Picture " + std::string(name) + ": damaged (" + stbi_failure_reason() + ")");
    return nullptr;
  }
  return Texture::fromRgba(w, h, std::move(rgba));
}

namespace {
// Callback for stb's PNG writer; context is the output vector that encodePng passes in.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, int width, int height) {
  std::vector<std::uint8_t> out;
  if (rgba == nullptr || width < 1 || height < 1) return out;
  // Rows must be packed without gaps, as the stride is width * 4 bytes. The clear drops anything
  // appended before a failure, so an empty result is the one sign of failure that writePng has to
  // test.
  if (!stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba, width * 4)) out.clear();
  return out;
}

bool writePng(const std::filesystem::path& path, const std::uint8_t* rgba, int width, int height) {
  std::vector<std::uint8_t> png = encodePng(rgba, width, height);
  if (png.empty()) {
    logError("writePng: could not encode " + path.string());
    return false;
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  f.close();
  // One test covers opening, writing and closing, because a stream keeps its error state. It comes
  // after close so that a failure to flush the last buffered bytes is seen too.
  if (!f) {
    logError("writePng: could not write " + path.string());
    return false;
  }
  return true;
}

namespace {

// Pictures of every library by file, while some library holds them: two libraries over the
// same assets read each picture once.
class SharedPictures {
 public:
  // The table holds weak pointers, so an entry can outlive its texture; lock then gives null,
  // which the caller treats like a picture that was never read.
  std::shared_ptr<Texture> find(const std::string& file) {
    std::lock_guard lock(mutex_);
    auto it = byFile_.find(file);
    return it != byFile_.end() ? it->second.lock() : nullptr;
  }
  void keep(const std::string& file, const std::shared_ptr<Texture>& texture) {
    std::lock_guard lock(mutex_);
    // Forget pictures no library holds any more before the table grows.
    if (byFile_.size() >= 2 * live_ + 64) {
      std::erase_if(byFile_, [](const auto& e) { return e.second.expired(); });
      live_ = byFile_.size();
    }
    byFile_[file] = texture;
    live_ = std::max(live_, byFile_.size());
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, std::weak_ptr<Texture>> byFile_;
  std::size_t live_ = 0;
};

SharedPictures& sharedPictures() {
  static SharedPictures pictures;
  return pictures;
}

}  // namespace

std::shared_ptr<Texture> PictureLibrary::texture(std::string_view relativePath, FilterMode filter) {
  // Matches the path exactly as the caller spelled it. Entries with a null texture count as hits,
  // so a picture that failed once is neither read nor logged again by this library.
  for (const Entry& e : cache_) {
    if (e.path == relativePath) return e.texture;
  }
  // The key joins the root and the path in normal form, so "a/../b.png" and "b.png" share an
  // entry, while equal relative paths under different roots stay apart.
  const std::string file = (resources_.root() / relativePath).lexically_normal().string();
  // A path that isSafeRelative rejects skips the shared table, both here and at keep below, and
  // goes straight to readBytes. A hit is also stored in cache_, whose strong pointer keeps the
  // texture alive for as long as this library.
  if (auto shared = Resources::isSafeRelative(relativePath) ? sharedPictures().find(file) : nullptr) {
    cache_.push_back({std::string(relativePath), shared});
    return shared;
  }
  std::shared_ptr<Texture> tex;
  if (auto bytes = resources_.readBytes(relativePath)) {
    // Only the header is read now: the pixels are decoded when the picture is first drawn.
    int w = 0, h = 0;
    // w and h are read before the bytes are moved into the texture, which needs them later for
    // decoding. decodeRgba then insists on this same size.
    if (pictureSize(bytes->data(), bytes->size(), relativePath, w, h))
      tex = Texture::fromEncoded(w, h, std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)),
                                 std::string(relativePath), decodeRgba);
  } else {
    logError("Picture not found: " + std::string(relativePath));
  }
  if (tex) {
    tex->filterMode = filter;
    if (Resources::isSafeRelative(relativePath)) sharedPictures().keep(file, tex);
  }
  // Stored even when tex is null; this is what makes a failure final for the library.
  cache_.push_back({std::string(relativePath), tex});
  return tex;
}

// Makes a new Sprite on each call around the shared texture, so callers may use different borders
// for the same picture.
SpritePtr PictureLibrary::sprite(std::string_view relativePath, SpriteBorder border) {
  auto tex = texture(relativePath);
  if (!tex) return nullptr;
  auto s = Sprite::whole(tex, border);
  s->name = std::string(relativePath);
  return s;
}

}  // namespace engine::render
