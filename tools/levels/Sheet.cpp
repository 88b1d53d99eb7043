// Drawing of painting solutions into one PNG.
#include "tools/levels/Sheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/catalogue/LevelDocument.h"
#include "tools/levels/Catalogue.h"
#include "tools/levels/Packs.h"
#include "tools/levels/Picture.h"

namespace levels {
namespace fs = std::filesystem;

namespace {

// Draws solved paintings side by side on one sheet and saves it as a PNG. The catalogue index is
// narrowed to one group, painting ids are laid out in rows, and the level files of each painting
// are loaded as tiles of one picture. A first pass loads the rows and adds up their sizes, so that
// the image can be allocated once; a second pass walks the same rows and paints them. Both passes
// must use the same gap and size arithmetic, or paintings would land outside the space measured
// for them.
struct Drawn {
  int width = 0, height = 0;  // in cells
  std::vector<game::LevelStructClass> levels;
  int numberOfColumn = 1;
};

// Appends the levels in the order of p.files, which is the tile order draw relies on. After a
// failure out may be partly filled, so the caller drops it.
bool load(const std::string& dir, const IndexedPainting& p, Drawn& out) {
  // At least one column, because the count is a divisor below and in draw.
  out.numberOfColumn = std::max(1, p.numberOfColumn);
  for (const std::string& file : p.files) {
    std::ifstream in(fs::path(dir) / file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const game::LevelDocumentResult r = game::readLevelDocument(ss.str(), 1);
    if (!r.ok) return false;
    out.levels.push_back(r.level);
  }
  if (out.levels.empty()) return false;
  // Rounds up so that a partly filled last row counts: 5 levels in 2 columns give (5 + 2 - 1) / 2
  // = 3 rows.
  const int rows = (static_cast<int>(out.levels.size()) + out.numberOfColumn - 1) / out.numberOfColumn;
  out.width = out.levels[0].getNumberOfColumns() * out.numberOfColumn;
  out.height = out.levels[0].getNumberOfLines() * rows;
  return true;
}

// Tiles go left to right, then down: with 3 columns, level 5 lands in tile column 2, row 1. The
// first level's size sets the tile pitch for all of them.
void draw(Image& img, const Drawn& d, int ox, int oy, int scale) {
  const int tw = d.levels[0].getNumberOfColumns(), th = d.levels[0].getNumberOfLines();
  for (std::size_t i = 0; i < d.levels.size(); ++i) {
    const game::LevelStructClass& level = d.levels[i];
    const int tx = static_cast<int>(i) % d.numberOfColumn, ty = static_cast<int>(i) / d.numberOfColumn;
    for (int y = 0; y < level.getNumberOfLines(); ++y)
      for (int x = 0; x < level.getNumberOfColumns(); ++x) {
        const int k = level.getSlot(y, x);
        // A slot without a palette colour leaves the background showing.
        if (k < 0 || k >= static_cast<int>(level.colors.size())) continue;
        const game::Color& c = level.colors[static_cast<std::size_t>(k)];
        for (int py = 0; py < scale; ++py)
          for (int px = 0; px < scale; ++px) {
            const int X = ox + (tx * tw + x) * scale + px, Y = oy + (ty * th + y) * scale + py;
            if (X < 0 || Y < 0 || X >= img.width || Y >= img.height) continue;
            std::uint8_t* p = img.pixel(X, Y);
            // Adding 0.5 rounds to nearest instead of cutting off: 0.5 becomes 128.
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = 255;
          }
      }
  }
}

}  // namespace

bool writeContactSheet(const SheetOptions& pOptions, std::string* pError) {
  std::vector<IndexedPainting> index;
  if (!readCatalogueIndex(pOptions.levelsDir, index, pError)) return false;
  // The map points into index, which must stay unchanged while byId is in use.
  std::map<int, const IndexedPainting*> byId;
  for (const IndexedPainting& p : index)
    if (p.group == pOptions.group) byId[p.id] = &p;
  // Rows of paintings: one row per difficulty for the basic galleries, rows of ten otherwise.
  std::vector<std::vector<int>> rows;
  if (pOptions.group == "basic") {
    for (int d = 0; d < 7; ++d) {
      std::vector<int> row;
      // Ids run through the five galleries of one difficulty before the next begins: d = 1 and
      // gallery 2 start at 6 * PAINTINGS_PER_GALLERY + 1.
      const int first = d * 5 * PAINTINGS_PER_GALLERY + (pOptions.gallery - 1) * PAINTINGS_PER_GALLERY + 1;
      for (int id = first; id < first + PAINTINGS_PER_GALLERY; ++id) row.push_back(id);
      rows.push_back(row);
    }
  } else {
    std::vector<int> row;
    for (int id = pOptions.first; id < pOptions.first + pOptions.count; ++id) {
      row.push_back(id);
      if (row.size() == 10) {
        rows.push_back(row);
        row.clear();
      }
    }
    if (!row.empty()) rows.push_back(row);
  }
  std::vector<std::vector<Drawn>> drawn;
  const int gap = 2 * pOptions.scale;
  int width = 0, height = gap;
  for (const auto& row : rows) {
    std::vector<Drawn> line;
    int w = gap, h = 0;
    for (int id : row) {
      Drawn d;
      const auto it = byId.find(id);
      // A painting that is absent or fails to load is skipped without an error, and the following
      // ones close up to the left.
      if (it == byId.end() || !load(pOptions.levelsDir, *it->second, d)) continue;
      w += d.width * pOptions.scale + gap;
      h = std::max(h, d.height * pOptions.scale);
      line.push_back(std::move(d));
    }
    width = std::max(width, w);
    height += h + gap;
    drawn.push_back(std::move(line));
  }
  // A row with nothing in it measures exactly one gap, so a wider sheet means something was
  // loaded.
  if (width <= gap) {
    if (pError) *pError = "no painting to draw";
    return false;
  }
  Image img;
  img.width = width;
  img.height = height;
  img.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 70;
  int y = gap;
  for (const auto& line : drawn) {
    int x = gap, h = 0;
    for (const Drawn& d : line) {
      draw(img, d, x, y, pOptions.scale);
      x += d.width * pOptions.scale + gap;
      h = std::max(h, d.height * pOptions.scale);
    }
    y += h + gap;
  }
  if (!savePng(pOptions.outPath, img)) {
    if (pError) *pError = "cannot write " + pOptions.outPath;
    return false;
  }
  return true;
}

}  // namespace levels
