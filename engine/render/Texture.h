// Textures made at run time or loaded from pictures: RGBA8 pixels that a backend samples.
// Pixel edits go to a working copy (made at the first edit) and become visible to backends only
// after apply(). A picture from the assets keeps its encoded bytes and is decoded when its
// pixels are first read; a backend that holds its own copy may release the decoded pixels.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  // Largest side accepted for any texture (created or decoded).
  static constexpr int MAX_SIDE = 8192;

  // A texture of the given size filled with a colour; sides are clamped to 1..MAX_SIDE.
  Texture(int width, int height, Color fill = Color::clear());
  static std::shared_ptr<Texture> create(int width, int height, Color fill = Color::clear());
  // Takes RGBA8 rows from the top row down; the size must match width × height × 4.
  static std::shared_ptr<Texture> fromRgba(int width, int height, std::vector<std::uint8_t> rgbaTopDown);
  // Decodes encoded bytes into width × height RGBA8 rows from the top down; false when damaged.
  using Decoder = bool (*)(const std::uint8_t* data, std::size_t size, int width, int height, std::vector<std::uint8_t>& rgba);
  // A picture of a known size decoded from `encoded` when its pixels are first read. A picture
  // that turns out damaged then reads as transparent (logged once under `name`).
  static std::shared_ptr<Texture> fromEncoded(int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> encoded,
                                              std::string name, Decoder decoder);

  int width() const { return width_; }
  int height() const { return height_; }
  // Stable and never reused, so a backend can key its uploaded copies by it.
  std::uint32_t id() const { return id_; }
  // Grows by one at every apply(); backends re-upload when it changes.
  std::uint32_t version() const { return version_; }

  FilterMode filterMode = FilterMode::Bilinear;

  // Pixel at column x and row y, where y = 0 is the bottom row. Out-of-range writes are ignored.
  void setPixel(int x, int y, Color c);
  Color getPixel(int x, int y) const;
  void fill(Color c);
  // Publishes the edits made since the last apply.
  void apply();

  // The published pixels, RGBA8, rows from the top down (what backends read).
  const std::uint8_t* pixels() const;
  // Frees the decoded pixels of an unedited picture (they are decoded again when read); for a
  // backend that has uploaded them. No effect on other textures.
  void releasePixels() const;
  // False while a picture's pixels are not decoded (or released).
  bool holdsPixels() const { return !published_.empty(); }
  // The working copy, rows from the top down; call markDirtyRows for edits made through it.
  std::uint8_t* workingPixels();
  void markDirtyRows(int topRow, int bottomRowInclusive);
  // Rows (top-down) changed by the last apply, for partial uploads; empty when none.
  int lastAppliedTop() const { return appliedTop_; }
  int lastAppliedBottom() const { return appliedBottom_; }

 private:
  struct Unfilled {};

 public:
  Texture(int width, int height, Unfilled);

 private:
  void ensurePublished() const;
  void ensureWorking();

  int width_;
  int height_;
  std::uint32_t id_;
  std::uint32_t version_ = 1;
  // Empty until the first edit.
  std::vector<std::uint8_t> working_;
  // Empty while a picture is not decoded.
  mutable std::vector<std::uint8_t> published_;
  std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
  std::string name_;
  Decoder decoder_ = nullptr;
  mutable bool damagedLogged_ = false;
  int dirtyTop_ = -1;
  int dirtyBottom_ = -1;
  int appliedTop_ = 0;
  int appliedBottom_ = -1;
};

inline std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine::render
