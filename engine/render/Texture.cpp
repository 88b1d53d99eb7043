// Texture storage: published pixels (decoded on first read for pictures), a working copy made
// at the first edit.
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cstring>

namespace engine::render {
namespace {
// Keeps two pixel buffers per texture and moves rows between them. Edits go to the working buffer,
// which starts as a copy of the published one, and widen a single pending row range; apply()
// copies that range back and raises the version. pixels() reads published data, while getPixel()
// prefers the working copy once it exists. Encoded pictures fill the published buffer on demand,
// and after the first edit that buffer can no longer be released.
std::atomic<std::uint32_t> nextTextureId{1};

void fillBytes(std::vector<std::uint8_t>& bytes, Color c) {
  const std::uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) std::memcpy(&bytes[i], px, 4);
}
}  // namespace

Texture::Texture(int width, int height, Unfilled)
    : width_(std::clamp(width, 1, MAX_SIDE)), height_(std::clamp(height, 1, MAX_SIDE)), id_(nextTextureId++) {}

Texture::Texture(int width, int height, Color fillColor) : Texture(width, height, Unfilled{}) {
  // Sizes from the clamped members, not the parameters: a 0 x 0 request becomes one pixel of 4
  // bytes.
  published_.resize(static_cast<size_t>(width_) * height_ * 4);
  fillBytes(published_, fillColor);
}

std::shared_ptr<Texture> Texture::create(int width, int height, Color fillColor) {
  return std::make_shared<Texture>(width, height, fillColor);
}

std::shared_ptr<Texture> Texture::fromRgba(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE ||
      rgba.size() != static_cast<size_t>(width) * height * 4) {
    logError("Texture: pixel data does not match the size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  // Unfilled leaves published_ empty, which avoids filling a buffer that the move below would
  // replace.
  auto t = std::make_shared<Texture>(width, height, Unfilled{});
  t->published_ = std::move(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::fromEncoded(int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> encoded,
                                              std::string name, Decoder decoder) {
  if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE || encoded == nullptr || decoder == nullptr) {
    logError("Texture: picture " + name + " has no usable size or data");
    return nullptr;
  }
  auto t = std::make_shared<Texture>(width, height, Unfilled{});
  t->encoded_ = std::move(encoded);
  t->name_ = std::move(name);
  t->decoder_ = decoder;
  return t;
}

void Texture::ensurePublished() const {
  if (!published_.empty()) return;
  const size_t bytes = static_cast<size_t>(width_) * height_ * 4;
  if (encoded_ != nullptr && decoder_(encoded_->data(), encoded_->size(), width_, height_, published_) &&
      published_.size() == bytes)
    return;
  if (encoded_ != nullptr && !damagedLogged_) {
    logError("Picture " + name_ + ": damaged, drawn transparent");
    damagedLogged_ = true;
  }
  // Overwrites whatever a failed decode left behind. The buffer is then non-empty, so later reads
  // return early instead of decoding the damaged bytes again, until the pixels are released.
  published_.assign(bytes, 0);
}

void Texture::ensureWorking() {
  if (!working_.empty()) return;
  ensurePublished();
  working_ = published_;
}

const std::uint8_t* Texture::pixels() const {
  ensurePublished();
  return published_.data();
}

void Texture::releasePixels() const {
  // Without encoded bytes the pixels could not be rebuilt, and once a working copy exists a fresh
  // decode would lose the applied edits.
  if (encoded_ == nullptr || !working_.empty()) return;
  // Swapping with an empty vector gives the memory back, which clear() need not do. Pointers
  // obtained earlier from pixels() become invalid here.
  std::vector<std::uint8_t>().swap(published_);
}

std::uint8_t* Texture::workingPixels() {
  ensureWorking();
  return working_.data();
}

void Texture::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ensureWorking();
  // Storage runs from the top row down while y counts from the bottom: with height 4, y = 0 lands
  // in row 3.
  int row = height_ - 1 - y;
  std::uint8_t* p = &working_[(static_cast<size_t>(row) * width_ + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
  markDirtyRows(row, row);
}

// Out-of-range coordinates read the nearest edge pixel. Edits not yet applied are visible here,
// rounded to bytes: 0.5 is stored as 128 and reads back as about 0.502.
Color Texture::getPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  if (working_.empty()) ensurePublished();
  const std::vector<std::uint8_t>& from = working_.empty() ? published_ : working_;
  const std::uint8_t* p = &from[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::fill(Color c) {
  ensureWorking();
  fillBytes(working_, c);
  markDirtyRows(0, height_ - 1);
}

void Texture::markDirtyRows(int top, int bottom) {
  ensureWorking();
  top = std::clamp(top, 0, height_ - 1);
  bottom = std::clamp(bottom, 0, height_ - 1);
  // A negative dirtyTop_ means nothing is pending. Otherwise the range grows to span both edits:
  // rows 2 and 10 become 2..10, and apply() copies nine rows.
  if (dirtyTop_ < 0) {
    dirtyTop_ = top;
    dirtyBottom_ = bottom;
  } else {
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
  }
}

void Texture::apply() {
  if (dirtyTop_ < 0) {
    // Top 0 with bottom -1 is the empty range, so a partial upload has no rows to send although
    // the version still grows.
    appliedTop_ = 0;
    appliedBottom_ = -1;
    ++version_;
    return;
  }
  ensurePublished();
  size_t rowBytes = static_cast<size_t>(width_) * 4;
  std::memcpy(&published_[dirtyTop_ * rowBytes], &working_[dirtyTop_ * rowBytes],
              (dirtyBottom_ - dirtyTop_ + 1) * rowBytes);
  appliedTop_ = dirtyTop_;
  appliedBottom_ = dirtyBottom_;
  dirtyTop_ = dirtyBottom_ = -1;
  ++version_;
}

}  // namespace engine::render
