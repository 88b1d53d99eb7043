// Sampling, k-means clustering in OKLab and cell voting.
#include "tools/levels/Import.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levels {
namespace {

// Reduces a picture to a small grid of palette indices and offers the operations that keep such a
// grid consistent. importPicture finds the visible box, lays the grid over it, takes S by S
// samples per cell, clusters the visible ones with kmeans, merges close centres, settles a
// background colour and lets the samples vote for each cell's colour. The per-cell shares of those
// votes are kept beside the cells and must be reordered whenever the palette is, which
// compactPalette does for both importPicture and cutTile. Sample holds one probe of the picture;
// its lab value counts only when visible is set.
struct Sample {
  Lab lab;
  bool visible;
};

game::Color labToColor(const Lab& pLab) {
  game::Color c;
  oklabToSrgb(pLab, c.r, c.g, c.b);
  // Round to what a document keeps, so colours survive a write and read unchanged.
  auto round4 = [](float v) { return std::round(v * 10000.0f) / 10000.0f; };
  c.r = round4(c.r);
  c.g = round4(c.g);
  c.b = round4(c.b);
  c.a = 1.0f;
  return c;
}

// Deterministic k-means: farthest-point seeding from the mean, then Lloyd iterations.
std::vector<Lab> kmeans(const std::vector<Lab>& pPoints, int pK) {
  std::vector<Lab> centres;
  if (pPoints.empty() || pK <= 0) return centres;
  Lab mean;
  for (const Lab& p : pPoints) {
    mean.L += p.L;
    mean.a += p.a;
    mean.b += p.b;
  }
  const float n = static_cast<float>(pPoints.size());
  mean = {mean.L / n, mean.a / n, mean.b / n};
  // First centre: the point nearest the densest region, approximated by the point with the most
  // neighbours within a small radius among a stride of points.
  std::size_t stride = std::max<std::size_t>(1, pPoints.size() / 512);
  // Each sampled point counts itself as a neighbour, and the strict comparison below keeps the
  // earliest point on a tie, so the same picture gives the same first centre.
  std::size_t bestIndex = 0;
  int bestCount = -1;
  for (std::size_t i = 0; i < pPoints.size(); i += stride) {
    int count = 0;
    for (std::size_t j = 0; j < pPoints.size(); j += stride)
      if (labDistance(pPoints[i], pPoints[j]) < 0.05f) ++count;
    if (count > bestCount) {
      bestCount = count;
      bestIndex = i;
    }
  }
  centres.push_back(pPoints[bestIndex]);
  // Distance from each point to its closest centre so far. Since the minimum is carried over, each
  // round has to measure against the newest centre alone.
  std::vector<float> nearest(pPoints.size(), std::numeric_limits<float>::max());
  while (static_cast<int>(centres.size()) < pK) {
    float far = -1;
    std::size_t farIndex = 0;
    for (std::size_t i = 0; i < pPoints.size(); ++i) {
      nearest[i] = std::min(nearest[i], labDistance(pPoints[i], centres.back()));
      if (nearest[i] > far) {
        far = nearest[i];
        farIndex = i;
      }
    }
    // The result can therefore hold fewer than pK centres: a picture in one flat colour gives just
    // one.
    if (far < 0.02f) break;  // no distinct colour left
    centres.push_back(pPoints[farIndex]);
  }
  std::vector<int> assign(pPoints.size(), 0);
  for (int iter = 0; iter < 25; ++iter) {
    bool changed = false;
    for (std::size_t i = 0; i < pPoints.size(); ++i) {
      int best = 0;
      float bestD = std::numeric_limits<float>::max();
      for (std::size_t c = 0; c < centres.size(); ++c) {
        const float d = labDistance(pPoints[i], centres[c]);
        if (d < bestD) {
          bestD = d;
          best = static_cast<int>(c);
        }
      }
      if (assign[i] != best) changed = true;
      assign[i] = best;
    }
    std::vector<Lab> sum(centres.size());
    std::vector<int> count(centres.size(), 0);
    for (std::size_t i = 0; i < pPoints.size(); ++i) {
      Lab& s = sum[static_cast<std::size_t>(assign[i])];
      s.L += pPoints[i].L;
      s.a += pPoints[i].a;
      s.b += pPoints[i].b;
      ++count[static_cast<std::size_t>(assign[i])];
    }
    // A centre that won no points stays where it was, which also avoids dividing by zero.
    for (std::size_t c = 0; c < centres.size(); ++c)
      if (count[c]) centres[c] = {sum[c].L / count[c], sum[c].a / count[c], sum[c].b / count[c]};
    // assign starts out all zero, so an unchanged first round may just mean that the points went
    // to centre 0; a second round confirms it against the moved centre.
    if (!changed && iter > 0) break;
  }
  return centres;
}

}  // namespace

// Picks the candidate whose nearest palette colour is farthest away: one with distances 0.30 and
// 0.05 scores 0.05 and loses to one with 0.12 and 0.15. With an empty palette the candidates tie
// and the first wins.
game::Color boardBackgroundFor(const std::vector<game::Color>& pPalette) {
  static const game::Color candidates[] = {
      {0.96f, 0.95f, 0.92f, 1}, {0.90f, 0.94f, 0.98f, 1}, {0.94f, 0.98f, 0.92f, 1}, {0.98f, 0.92f, 0.94f, 1}};
  game::Color best = candidates[0];
  float bestD = -1;
  for (const game::Color& c : candidates) {
    float d = std::numeric_limits<float>::max();
    for (const game::Color& p : pPalette) d = std::min(d, labDistance(colorToOklab(c), colorToOklab(p)));
    if (d > bestD) {
      bestD = d;
      best = c;
    }
  }
  return best;
}

// pOut is assigned at the very end, so a failed import leaves the caller's grid as it was. The
// reason goes to pError when that is not null.
bool importPicture(const Image& pImage, const ImportOptions& pOptions, QuantisedGrid& pOut, std::string* pError) {
  auto fail = [&](const std::string& pWhy) {
    if (pError) *pError = pWhy;
    return false;
  };
  if (pOptions.lines <= 0 || pOptions.columns <= 0 || pOptions.lines > 256 || pOptions.columns > 256)
    return fail("grid size out of range");
  // Each share row has MAX_COLORS entries and is indexed by palette colour, so a larger count
  // would write past its end.
  if (pOptions.maxColors < 1 || pOptions.maxColors > MAX_COLORS) return fail("colour count must be 1 to 9");
  if (pImage.width <= 0 || pImage.height <= 0) return fail("empty picture");

  // Visible part of the picture.
  int x0 = pImage.width, y0 = pImage.height, x1 = -1, y1 = -1;
  // The box starts inside out, so the first visible pixel sets all four sides, and x1 still at -1
  // afterwards means there was none. Alpha 128 is the lowest value that counts as visible, here
  // and in the sampling below.
  for (int y = 0; y < pImage.height; ++y)
    for (int x = 0; x < pImage.width; ++x)
      if (pImage.pixel(x, y)[3] >= 128) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return fail("picture has no visible pixel");
  const float bw = static_cast<float>(x1 - x0 + 1), bh = static_cast<float>(y1 - y0 + 1);
  const float W = static_cast<float>(pOptions.columns), H = static_cast<float>(pOptions.lines);
  // Source pixels per cell, the same along both axes so the picture keeps its proportions.
  const float fitScale = std::max(bw / W, bh / H), coverScale = std::min(bw / W, bh / H);
  const float t = std::clamp(pOptions.zoom, 0.0f, 1.0f);
  // The two scales are mixed by ratio, not by difference. A visible box of 200 by 100 pixels on a
  // 10 by 10 grid has fit scale 20 and cover scale 10; zoom 0.5 gives about 14.1 pixels per cell.
  const float scale = std::pow(fitScale, 1.0f - t) * std::pow(coverScale, t);
  // Puts the centre of the grid on the centre of the visible box. In that example at zoom 0 the
  // grid is 200 pixels high, so oy lies 50 pixels above the box and the rows there sample nothing
  // visible.
  const float ox = x0 + bw / 2 - scale * W / 2, oy = y0 + bh / 2 - scale * H / 2;

  const int S = std::max(1, pOptions.samplesPerCell);
  const int cellCount = pOptions.lines * pOptions.columns;
  std::vector<Sample> samples(static_cast<std::size_t>(cellCount) * S * S);
  std::vector<Lab> visible;
  std::vector<int> hiddenPerCell(static_cast<std::size_t>(cellCount), 0);
  for (int cy = 0; cy < pOptions.lines; ++cy)
    for (int cx = 0; cx < pOptions.columns; ++cx)
      for (int sy = 0; sy < S; ++sy)
        for (int sx = 0; sx < S; ++sx) {
          // Samples sit in the middle of their sub-squares: with S = 8 the first lies 0.0625 of a
          // cell from the edge.
          const float px = ox + (cx + (sx + 0.5f) / S) * scale, py = oy + (cy + (sy + 0.5f) / S) * scale;
          // floor matters left of and above the picture: a plain cast would turn -0.5 into 0 and
          // read the border pixel as if the sample were inside.
          const int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
          // Samples of one cell lie next to each other, S rows of S, cells in row-major order. The
          // voting loop below relies on this layout when it reads cell * S * S + s.
          Sample& s = samples[(static_cast<std::size_t>(cy * pOptions.columns + cx) * S + sy) * S + sx];
          s.visible = false;
          if (ix >= 0 && iy >= 0 && ix < pImage.width && iy < pImage.height) {
            const std::uint8_t* p = pImage.pixel(ix, iy);
            if (p[3] >= 128) {
              s.visible = true;
              s.lab = srgbToOklab(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
              visible.push_back(s.lab);
            }
          }
          // Samples that fall outside the picture count as hidden, just like transparent ones, so
          // letterboxing alone can call for a background colour.
          if (!s.visible) ++hiddenPerCell[static_cast<std::size_t>(cy * pOptions.columns + cx)];
        }
  if (visible.empty()) return fail("picture has no visible pixel inside the grid");

  // A background colour is only worth a palette place when several cells are mostly
  // transparent; a few ragged corners (a waving flag) take the colours around them instead.
  int hiddenCells = 0;
  for (int h : hiddenPerCell)
    if (h * 2 > S * S) ++hiddenCells;
  // More than 4 percent of the cells must be mostly hidden: on a 10 by 10 grid 4 such cells are
  // not enough and 5 are.
  const bool needBackground = hiddenCells * 25 > cellCount;
  // The background takes one of the allowed colours, so maxColors = 1 together with a needed
  // background fails on the next line.
  const int clusterCount = needBackground ? pOptions.maxColors - 1 : pOptions.maxColors;
  if (clusterCount < 1) return fail("no colour left for the picture beside the background");
  std::vector<Lab> centres = kmeans(visible, clusterCount);
  // Colours a player could not tell apart become one: the closest pair of shown colours (after
  // the trip through sRGB, which clips) is merged until every pair stands plainly apart.
  for (;;) {
    std::size_t first = 0, second = 0;
    float closest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < centres.size(); ++i)
      for (std::size_t j = i + 1; j < centres.size(); ++j) {
        const float d = labDistance(colorToOklab(labToColor(centres[i])), colorToOklab(labToColor(centres[j])));
        if (d < closest) {
          closest = d;
          first = i;
          second = j;
        }
      }
    // With a single centre no pair is measured, closest keeps its huge start value and the loop
    // ends. Each merge removes one centre, so it cannot run forever.
    if (closest >= MIN_DISTINCT_OKLAB) break;
    centres[first] = {(centres[first].L + centres[second].L) / 2, (centres[first].a + centres[second].a) / 2,
                      (centres[first].b + centres[second].b) / 2};
    // second is always greater than first, so erasing it does not move the merged centre.
    centres.erase(centres.begin() + static_cast<std::ptrdiff_t>(second));
  }

  QuantisedGrid grid;
  grid.lines = pOptions.lines;
  grid.columns = pOptions.columns;
  // From here until compactPalette, palette index k and centre index k mean the same colour. The
  // voting below stores centre indices directly, so the order must not change in between.
  for (const Lab& c : centres) grid.palette.push_back(labToColor(c));
  if (needBackground) {
    // Points one past the picture colours, the place the background colour gets if it is pushed
    // below. Otherwise the index is redirected to an existing colour.
    grid.backgroundIndex = static_cast<int>(grid.palette.size());
    // The transparent area takes a light colour away from the picture's colours.
    static const game::Color candidates[] = {{1, 1, 1, 1},         {0.85f, 0.93f, 1, 1}, {1, 0.96f, 0.8f, 1},
                                             {0.86f, 0.96f, 0.84f, 1}, {1, 0.88f, 0.92f, 1}, {0.55f, 0.6f, 0.68f, 1}};
    // The first candidate clearly apart from every picture colour wins, so most pictures stand
    // on white; the farthest one serves when none is.
    game::Color best = candidates[0];
    float bestD = -1;
    for (const game::Color& c : candidates) {
      float d = std::numeric_limits<float>::max();
      for (const Lab& centre : centres) d = std::min(d, labDistance(colorToOklab(c), centre));
      if (d >= 0.1f) {
        best = c;
        break;
      }
      if (d > bestD) {
        bestD = d;
        best = c;
      }
    }
    // A picture with every light colour in it: the transparent area joins the nearest picture
    // colour rather than standing beside it in a shade nobody can tell from it.
    int nearest = 0;
    float nearestD = std::numeric_limits<float>::max();
    for (std::size_t c = 0; c < static_cast<std::size_t>(grid.backgroundIndex); ++c) {
      const float d = labDistance(colorToOklab(best), colorToOklab(grid.palette[c]));
      if (d < nearestD) {
        nearestD = d;
        nearest = static_cast<int>(c);
      }
    }
    // When the index is redirected, hidden samples vote for that picture colour and add to the
    // share it already has in the cell.
    if (nearestD < MIN_DISTINCT_OKLAB) grid.backgroundIndex = nearest;
    else grid.palette.push_back(best);
  }

  grid.cells.assign(static_cast<std::size_t>(cellCount), 0);
  grid.share.assign(static_cast<std::size_t>(cellCount), {});
  double errorSum = 0;
  std::size_t errorCount = 0;
  for (int cell = 0; cell < cellCount; ++cell) {
    auto& share = grid.share[static_cast<std::size_t>(cell)];
    for (int s = 0; s < S * S; ++s) {
      const Sample& sample = samples[static_cast<std::size_t>(cell) * S * S + s];
      int k = -1;
      if (sample.visible) {
        float bestD = std::numeric_limits<float>::max();
        for (std::size_t c = 0; c < centres.size(); ++c) {
          const float d = labDistance(sample.lab, centres[c]);
          if (d < bestD) {
            bestD = d;
            k = static_cast<int>(c);
          }
        }
        // Hidden samples stay out of the error, so a large transparent area does not make the
        // colours look better matched than they are.
        errorSum += bestD;
        ++errorCount;
      } else {
        k = grid.backgroundIndex;  // without a background colour hidden samples do not vote
      }
      // Each sample weighs 1/(S*S), 1/64 for S = 8. A row adds up to 1 when all its samples vote,
      // and to less when hidden ones have no background colour to vote for.
      if (k >= 0) share[static_cast<std::size_t>(k)] += 1.0f / static_cast<float>(S * S);
    }
    // On equal shares the lower palette index wins, because a later colour must be strictly
    // larger.
    int best = -1;
    for (int k = 0; k < static_cast<int>(grid.palette.size()); ++k)
      if (share[static_cast<std::size_t>(k)] > 0 &&
          (best < 0 || share[static_cast<std::size_t>(k)] > share[static_cast<std::size_t>(best)]))
        best = k;
    grid.cells[static_cast<std::size_t>(cell)] = best;  // -1: no visible sample, filled below
  }
  // Cells without any visible sample and no background colour take the colour of a neighbour
  // found by sweeping, or colour 0.
  for (int pass = 0; pass < 2; ++pass)
    for (int cell = 0; cell < cellCount; ++cell) {
      // Being a reference, a filled cell is already visible to the next one, so a colour spreads
      // along a whole run in one sweep. A top row of -1, -1, 2, -1 becomes -1, -1, 2, 2 in the
      // first pass; the second pass gives the leading cells colour 0.
      int& c = grid.cells[static_cast<std::size_t>(cell)];
      if (c >= 0) continue;
      const int x = cell % pOptions.columns;
      if (x > 0 && grid.cells[static_cast<std::size_t>(cell - 1)] >= 0) c = grid.cells[static_cast<std::size_t>(cell - 1)];
      else if (cell >= pOptions.columns && grid.cells[static_cast<std::size_t>(cell - pOptions.columns)] >= 0)
        c = grid.cells[static_cast<std::size_t>(cell - pOptions.columns)];
      else if (pass == 1) c = 0;
    }
  for (int cell = cellCount - 1; cell >= 0; --cell)
    if (grid.cells[static_cast<std::size_t>(cell)] < 0) grid.cells[static_cast<std::size_t>(cell)] = 0;
  grid.quantisationError = errorCount ? static_cast<float>(errorSum / errorCount) : 0.0f;
  // Has to follow the filling above, since compactPalette uses each cell value as an index and
  // cannot take -1.
  compactPalette(grid);
  pOut = std::move(grid);
  return true;
}

void compactPalette(QuantisedGrid& pGrid) {
  // remap leads from old index to new, order from new to old. Cells 2, 0, 2, 3 give order 2, 0, 3
  // and become 0, 1, 0, 2; old colour 1 keeps -1 and is dropped.
  std::vector<int> remap(pGrid.palette.size(), -1);
  std::vector<int> order;
  for (int c : pGrid.cells)
    if (remap[static_cast<std::size_t>(c)] < 0) {
      remap[static_cast<std::size_t>(c)] = static_cast<int>(order.size());
      order.push_back(c);
    }
  std::vector<game::Color> palette;
  for (int old : order) palette.push_back(pGrid.palette[static_cast<std::size_t>(old)]);
  for (int& c : pGrid.cells) c = remap[static_cast<std::size_t>(c)];
  // Shares move with their colours. The part held by a dropped colour disappears, so a row may add
  // up to less afterwards, while the cost of each remaining colour stays the same.
  for (auto& share : pGrid.share) {
    std::array<float, MAX_COLORS> next{};
    for (std::size_t old = 0; old < order.size(); ++old) next[old] = share[static_cast<std::size_t>(order[old])];
    share = next;
  }
  // A background colour that no cell shows has no new index, so this becomes -1.
  pGrid.backgroundIndex = pGrid.backgroundIndex >= 0 ? remap[static_cast<std::size_t>(pGrid.backgroundIndex)] : -1;
  pGrid.palette = std::move(palette);
}

// The rectangle must lie inside the grid, as the indices are used without a check.
QuantisedGrid cutTile(const QuantisedGrid& pGrid, int pLine, int pColumn, int pLines, int pColumns) {
  QuantisedGrid tile;
  tile.lines = pLines;
  tile.columns = pColumns;
  tile.palette = pGrid.palette;
  tile.backgroundIndex = pGrid.backgroundIndex;
  // This is the error of the whole grid, carried over and not measured again for the tile.
  tile.quantisationError = pGrid.quantisationError;
  for (int y = 0; y < pLines; ++y)
    for (int x = 0; x < pColumns; ++x) {
      const std::size_t from = static_cast<std::size_t>((pLine + y) * pGrid.columns + pColumn + x);
      tile.cells.push_back(pGrid.cells[from]);
      tile.share.push_back(pGrid.share[from]);
    }
  compactPalette(tile);
  return tile;
}

}  // namespace levels
