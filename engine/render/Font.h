// Fonts read with stb_truetype (TrueType or CFF-based OpenType) and rasterised on demand into
// shared glyph atlas pages, at the exact pixel size a text is shown at on screen.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Resources;
}

namespace engine::render {

struct Glyph {
  float advance = 0;  // pen advance in pixels
  // Bitmap box relative to the pen on the baseline, in pixels, y down; empty for spaces.
  int x0 = 0, y0 = 0, width = 0, height = 0;
  const Texture* atlas = nullptr;
  UvRect uv;
  bool missing = false;  // the font has no outline for this character (drawn as its .notdef)
};

// Vertical metrics in pixels at one size.
struct FontMetrics {
  float ascent = 0;       // above the baseline
  float descent = 0;      // below the baseline (positive)
  float lineAdvance = 0;  // baseline to baseline
};

class Font {
 public:
  // Font files larger than this are refused.
  static constexpr size_t MAX_FONT_BYTES = 32u << 20;
  static constexpr int ATLAS_SIZE = 1024;
  static constexpr int MAX_ATLAS_PAGES = 8;
  static constexpr float MAX_PIXEL_SIZE = 320.0f;

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null with a log line when the data is not a font stb_truetype can read.
  static std::shared_ptr<Font> fromBytes(std::vector<std::uint8_t> bytes, std::string name);
  static std::shared_ptr<Font> load(const Resources& resources, std::string_view relativePath);

  // The interface's fonts, loaded from the assets folder on first use ("fonts/...").
  static std::shared_ptr<Font> defaultFont();
  static std::shared_ptr<Font> defaultBoldFont();
  // Assets folder the default fonts come from (before their first use); else the one
  // Resources::locate() finds.
  static void setDefaultAssetsFolder(std::filesystem::path folder);
  static constexpr const char* DEFAULT_FONT_PATH = "fonts/NotoSansSC-Regular.otf";
  static constexpr const char* DEFAULT_BOLD_FONT_PATH = "fonts/NotoSansSC-Bold.otf";

  const std::string& name() const { return name_; }
  bool hasCharacter(char32_t codepoint) const;
  FontMetrics metrics(float pixelSize) const;
  // The glyph at a pixel size (rasterised and packed on first use). The reference stays valid
  // until the atlas is trimmed; while the atlas is full, glyphs without a place come back
  // without a bitmap (and the reference only until the next call).
  const Glyph& glyph(char32_t codepoint, float pixelSize);
  float kerning(char32_t left, char32_t right, float pixelSize);

  // Publishes glyphs rasterised since the last call to the atlas textures.
  void applyAtlas();
  // Grows whenever the atlas is emptied; layouts made before hold stale glyph places.
  std::uint32_t atlasGeneration() const { return generation_; }
  // When the atlas ran full (sizes change, e.g. while a window is resized), empties it so the
  // glyphs in use are rasterised again. Call between frames only: the draw list of a frame
  // points into the atlas. Returns whether it was emptied.
  bool trimAtlasIfFull();
  // trimAtlasIfFull for every font alive.
  static void trimAllAtlases();
  int atlasPageCount() const { return static_cast<int>(pages_.size()); }
  const Texture* atlasPage(int index) const { return pages_.at(static_cast<size_t>(index)).texture.get(); }

 private:
  Font() = default;
  struct Impl;
  struct Page {
    std::shared_ptr<Texture> texture;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
    bool dirty = false;
  };
  static std::uint64_t key(char32_t codepoint, float pixelSize);
  static void registerFont(Font* font);
  bool place(int w, int h, int& page, int& x, int& y);

  std::string name_;
  std::vector<std::uint8_t> data_;
  std::unique_ptr<Impl> impl_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, float> kerning_;
  std::vector<Page> pages_;
  bool atlasFull_ = false;
  Glyph missingGlyph_;
  std::uint32_t generation_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine::render
