// Font loading, glyph rasterisation and atlas packing (shelf packing on 1024 × 1024 pages).
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <mutex>

namespace engine::render {

// Turns characters of a font file into bitmaps packed on shared texture pages, and measures them
// for layout. fromBytes keeps the file's bytes and prepares stb's reader over them. glyph looks in
// its cache by character and rounded size; on a miss it asks place for a spot, writes the coverage
// there and marks the page dirty, and applyAtlas later publishes the dirty pages. When no spot is
// left a flag is set, and trimAtlasIfFull empties cache and pages. A registry of live fonts, under
// its own mutex, lets trimAllAtlases reach them.
struct Font::Impl {
  stbtt_fontinfo info{};
  float unitsPerEm = 1000;
  float ascent = 0, descent = 0, lineAdvance = 0;  // font units
};

std::shared_ptr<Font> Font::fromBytes(std::vector<std::uint8_t> bytes, std::string name) {
  if (bytes.empty() || bytes.size() > MAX_FONT_BYTES) {
    logError("Font " + name + ": empty or too large");
    return nullptr;
  }
  std::shared_ptr<Font> f(new Font());
  // Registered before the data is parsed: if an early return below drops the font, its destructor
  // takes it out of the registry again.
  registerFont(f.get());
  f->name_ = std::move(name);
  // stb's font info keeps a pointer into these bytes, so they must be in their final place before
  // stbtt_InitFont and stay unchanged while the font lives.
  f->data_ = std::move(bytes);
  f->impl_ = std::make_unique<Impl>();
  int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&f->impl_->info, f->data_.data(), offset)) {
    logError("Font " + f->name_ + ": not a readable TrueType/OpenType font");
    return nullptr;
  }
  Impl& im = *f->impl_;
  float emScale = stbtt_ScaleForMappingEmToPixels(&im.info, 1.0f);
  // The scale for an em of one pixel is the reciprocal of the units per em: 0.001 gives 1000.
  // Every later size conversion divides by this value, so it must not be zero.
  im.unitsPerEm = emScale > 0 ? 1.0f / emScale : 1000.0f;
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&im.info, &asc, &desc, &gap);
  // stb reports the descent as a negative number below the baseline, so subtracting it adds: 900,
  // -200 and a gap of 50 give 1150 units.
  im.lineAdvance = static_cast<float>(asc - desc + gap);
  // The typographic box (when present) centres CJK and Latin capitals well inside a line; the
  // wider hhea box only sets the distance between lines.
  int tAsc = 0, tDesc = 0, tGap = 0;
  if (stbtt_GetFontVMetricsOS2(&im.info, &tAsc, &tDesc, &tGap) && tAsc > 0) {
    im.ascent = static_cast<float>(tAsc);
    im.descent = static_cast<float>(-tDesc);
  } else {
    im.ascent = static_cast<float>(asc);
    im.descent = static_cast<float>(-desc);
  }
  return f;
}

std::shared_ptr<Font> Font::load(const Resources& resources, std::string_view relativePath) {
  auto bytes = resources.readBytes(relativePath);
  if (!bytes) {
    logError("Font not found: " + std::string(relativePath));
    return nullptr;
  }
  return fromBytes(std::move(*bytes), std::string(relativePath));
}

namespace {
std::mutex defaultsMutex;
std::filesystem::path defaultsFolder;
// Loads a default font at most once. tried is set before the attempt, so a failure is also final
// and later calls return the null slot without reading again; a folder set after that has no
// effect on this font. The lock covers the whole load, so a second thread waits for the result.
FontPtr loadDefault(const char* path, FontPtr& slot, bool& tried) {
  std::lock_guard lock(defaultsMutex);
  if (!tried) {
    tried = true;
    Resources res(defaultsFolder.empty() ? Resources::locate() : defaultsFolder);
    if (!res.valid()) {
      logError("Font: no assets folder found for " + std::string(path));
    } else {
      slot = Font::load(res, path);
    }
  }
  return slot;
}
}  // namespace

void Font::setDefaultAssetsFolder(std::filesystem::path folder) {
  std::lock_guard lock(defaultsMutex);
  defaultsFolder = std::move(folder);
}

FontPtr Font::defaultFont() {
  static FontPtr font;
  static bool tried = false;
  return loadDefault(DEFAULT_FONT_PATH, font, tried);
}

FontPtr Font::defaultBoldFont() {
  static FontPtr font;
  static bool tried = false;
  // loadDefault has released its lock by the time it returns; the fallback call below takes the
  // same non-recursive mutex.
  FontPtr f = loadDefault(DEFAULT_BOLD_FONT_PATH, font, tried);
  return f ? f : defaultFont();
}

bool Font::hasCharacter(char32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0; }

// Font units become pixels by one factor: at 1000 units per em and 20 pixels it is 0.02, so an
// ascent of 880 units is 17.6 pixels.
FontMetrics Font::metrics(float pixelSize) const {
  float s = pixelSize / impl_->unitsPerEm;
  return {impl_->ascent * s, impl_->descent * s, impl_->lineAdvance * s};
}

std::uint64_t Font::key(char32_t cp, float pixelSize) {
  // Sizes are kept to an eighth of a pixel, so a text at one place reuses its glyphs.
  auto q = static_cast<std::uint64_t>(std::lround(std::clamp(pixelSize, 1.0f, MAX_PIXEL_SIZE) * 8.0f));
  return (q << 32) | static_cast<std::uint64_t>(cp);
}

// Finds room for a w by h bitmap on the last page, filling shelves from left to right and top to
// bottom. A shelf is as tall as its tallest glyph plus padding. Earlier pages are not searched
// again, and false means the bitmap is too large for a page or the page limit is reached.
bool Font::place(int w, int h, int& page, int& x, int& y) {
  constexpr int PAD = 2;  // keeps bilinear sampling from reaching a neighbour
  if (w + PAD > ATLAS_SIZE || h + PAD > ATLAS_SIZE) return false;
  // The first pass tries the current last page; if that has no room a new page is added and the
  // second pass places the bitmap there.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!pages_.empty()) {
      Page& p = pages_.back();
      if (p.cursorX + w + PAD > ATLAS_SIZE) {  // next shelf
        p.shelfY += p.shelfHeight;
        p.shelfHeight = 0;
        p.cursorX = PAD;
      }
      if (p.shelfY + h + PAD <= ATLAS_SIZE) {
        page = static_cast<int>(pages_.size()) - 1;
        x = p.cursorX;
        y = p.shelfY + PAD;
        p.cursorX += w + PAD;
        p.shelfHeight = std::max(p.shelfHeight, h + PAD);
        return true;
      }
    }
    if (static_cast<int>(pages_.size()) >= MAX_ATLAS_PAGES) return false;
    Page np;
    // White with zero alpha: glyphs later change just the alpha, so the colour that multiplies the
    // texel comes through unchanged.
    np.texture = Texture::create(ATLAS_SIZE, ATLAS_SIZE, Color(1, 1, 1, 0));
    np.texture->filterMode = FilterMode::Bilinear;
    np.cursorX = PAD;
    pages_.push_back(std::move(np));
  }
  return false;
}

const Glyph& Font::glyph(char32_t cp, float pixelSize) {
  std::uint64_t k = key(cp, pixelSize);
  auto it = glyphs_.find(k);
  if (it != glyphs_.end()) return it->second;

  // The size is taken back from the key, not from the argument, so a cached bitmap is the same
  // whichever of the sizes sharing that key asked first.
  float px = static_cast<float>(k >> 32) / 8.0f;
  float scale = px / impl_->unitsPerEm;
  Glyph g;
  int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
  g.missing = index == 0 && cp != U' ' && cp != U'\n';
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &lsb);
  g.advance = advance * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!stbtt_IsGlyphEmpty(&impl_->info, index)) {
    stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
  }
  int w = x1 - x0, h = y1 - y0;
  int page = 0, ax = 0, ay = 0;
  if (w > 0 && h > 0) {
    if (place(w, h, page, ax, ay)) {
      Page& p = pages_[static_cast<size_t>(page)];
      std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
      stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), w, h, w, scale, scale, index);
      std::uint8_t* dst = p.texture->workingPixels();
      for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
          // Four bytes a pixel, and offset 3 is alpha; the page's red, green and blue stay white.
          dst[((static_cast<size_t>(ay + row) * ATLAS_SIZE) + ax + col) * 4 + 3] = coverage[row * w + col];
        }
      }
      p.texture->markDirtyRows(ay, ay + h - 1);
      p.dirty = true;
      g.x0 = x0;
      g.y0 = y0;
      g.width = w;
      g.height = h;
      g.atlas = p.texture.get();
      float inv = 1.0f / ATLAS_SIZE;
      g.uv = {ax * inv, ay * inv, (ax + w) * inv, (ay + h) * inv};
    } else {
      // Not drawn this frame; the atlas is emptied before the next one.
      if (!atlasFull_) logInfo("Font " + name_ + ": glyph atlas full, emptied before the next frame");
      atlasFull_ = true;
      // Kept out of glyphs_, so the same character is tried again on its next request and gets a
      // bitmap once there is room.
      missingGlyph_ = g;  // the right advance, no bitmap
      return missingGlyph_;
    }
  }
  // References to unordered_map elements survive a rehash, so glyphs handed out earlier stay valid
  // as others are added.
  return glyphs_.emplace(k, g).first->second;
}

// The cache holds font units under the ordered pair (left in the upper half), so one entry serves
// all sizes, and it stays valid when the atlas is emptied.
float Font::kerning(char32_t left, char32_t right, float pixelSize) {
  std::uint64_t k = (static_cast<std::uint64_t>(left) << 32) | right;
  auto it = kerning_.find(k);
  float units;
  if (it != kerning_.end()) {
    units = it->second;
  } else {
    units = static_cast<float>(
        stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)));
    kerning_.emplace(k, units);
  }
  return units * pixelSize / impl_->unitsPerEm;
}

namespace {
// The mutex is left alive for the same reason as the list below: ~Font locks it, possibly during
// exit.
std::mutex& registryMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}
std::vector<Font*>& registry() {
  // Never destroyed: fonts held by other statics unregister during exit, after this would be gone.
  static auto* fonts = new std::vector<Font*>();
  return *fonts;
}
}  // namespace

void Font::registerFont(Font* f) {
  std::lock_guard lock(registryMutex());
  registry().push_back(f);
}

Font::~Font() {
  std::lock_guard lock(registryMutex());
  std::erase(registry(), this);
}

// Cached glyphs go together with the pixels they point at. Pages after the first are released, so
// pointers from atlasPage or from an earlier Glyph may dangle afterwards.
bool Font::trimAtlasIfFull() {
  if (!atlasFull_) return false;
  atlasFull_ = false;
  glyphs_.clear();
  for (Page& p : pages_) {
    p.texture->fill(Color(1, 1, 1, 0));
    p.texture->apply();
    p.shelfY = p.shelfHeight = 0;
    p.cursorX = 0;
    p.dirty = false;
  }
  // Refill from the first page again.
  if (!pages_.empty()) pages_.resize(1);
  if (!pages_.empty()) pages_[0].cursorX = 2;
  // Tells holders of a finished layout that its texture coordinates and atlas pointers are out of
  // date.
  ++generation_;
  return true;
}

void Font::trimAllAtlases() {
  std::lock_guard lock(registryMutex());
  for (Font* f : registry()) f->trimAtlasIfFull();
}

void Font::applyAtlas() {
  for (Page& p : pages_) {
    if (p.dirty) {
      p.texture->apply();
      p.dirty = false;
    }
  }
}

}  // namespace engine::render
