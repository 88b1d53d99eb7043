// Level records from grids, the per-level check, and picture to level or mosaic.
#include "tools/levels/LevelBuild.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle/SlotString.h"

namespace levels {

// Turns grids into level records, checks such records with the solver, and carries a picture
// through to one level or a mosaic of them. pictureToLevel chains import, repair, palette
// compaction and levelFromGrid. pictureToMosaic quantises the whole picture once and cuts tiles
// from that grid, so they draw on one palette; pictureToMosaicByTile sends each tile's pixels
// through pictureToLevel separately and evens out the shades afterwards. In both mosaics a failed
// tile keeps its place in the list and uses up its id.
game::LevelStructClass levelFromGrid(const QuantisedGrid& pGrid, int pId) {
  game::LevelStructClass level;
  level.id = pId;
  level.colors = pGrid.palette;
  level.backgroundColor = boardBackgroundFor(pGrid.palette);
  level.numberOfColumns = static_cast<std::int16_t>(pGrid.columns);
  level.slots = game::formatSlotString(pGrid.cells);
  return level;
}

LevelVerdict checkLevel(const game::LevelStructClass& pLevel) {
  LevelVerdict v;
  Puzzle puzzle;
  // On failure the verdict goes back with the error text and its other fields at their defaults.
  // playable says no more than that the record could be read as a puzzle; whether the solution is
  // unique has to be read from solutions.
  if (!puzzleFromLevel(pLevel, puzzle, &v.error)) return v;
  v.playable = true;
  v.lines = puzzle.lines;
  v.columns = puzzle.columns;
  v.colors = puzzle.colors;
  const SolveResult r = solvePuzzle(puzzle);
  v.solutions = r.solutionCount;
  v.lineSolvable = r.lineSolvable;
  v.passes = r.linePasses;
  v.lineSolves = r.lineSolves;
  v.searchNodes = r.searchNodes;
  return v;
}

PictureLevel pictureToLevel(const Image& pImage, const ImportOptions& pImport, int pMinColors,
                            const RepairOptions& pRepair, int pId) {
  PictureLevel out;
  if (!importPicture(pImage, pImport, out.grid, &out.error)) return out;
  if (static_cast<int>(out.grid.palette.size()) < pMinColors) {
    out.error = "only " + std::to_string(out.grid.palette.size()) + " colours after quantisation";
    return out;
  }
  out.repair = repairGrid(out.grid, pRepair);
  if (!out.repair.ok) {
    out.error = "not repaired within " + std::to_string(pRepair.maxEdits) + " edits";
    return out;
  }
  // An edit can leave a colour unused; the level keeps only the colours it shows.
  compactPalette(out.grid);
  out.level = levelFromGrid(out.grid, pId);
  out.ok = true;
  return out;
}

PictureMosaic pictureToMosaic(const Image& pImage, const ImportOptions& pTile, int pTilesAcross, int pTilesDown,
                              const RepairOptions& pRepair, int pFirstId) {
  PictureMosaic out;
  ImportOptions whole = pTile;
  // The size limit in importPicture applies to this combined grid: tiles of 20 columns fit 12
  // across (240), but 13 (260) are refused.
  whole.lines = pTile.lines * pTilesDown;
  whole.columns = pTile.columns * pTilesAcross;
  // Half the samples per side is a quarter of the work per cell: 8 becomes 4, so 16 samples
  // instead of 64. The floor of 2 keeps a vote of several samples.
  whole.samplesPerCell = std::max(2, pTile.samplesPerCell / 2);
  if (!importPicture(pImage, whole, out.whole, &out.error)) return out;
  out.ok = true;
  int id = pFirstId;
  for (int ty = 0; ty < pTilesDown; ++ty)
    for (int tx = 0; tx < pTilesAcross; ++tx) {
      PictureLevel tile;
      tile.grid = cutTile(out.whole, ty * pTile.lines, tx * pTile.columns, pTile.lines, pTile.columns);
      tile.repair = repairGrid(tile.grid, pRepair);
      if (tile.repair.ok) {
        compactPalette(tile.grid);
        tile.level = levelFromGrid(tile.grid, id);
        // Must follow levelFromGrid, which has just chosen a board colour from this tile's own
        // palette.
        tile.level.backgroundColor = boardBackgroundFor(out.whole.palette);  // one board colour per painting
        tile.ok = true;
      } else {
        tile.error = "tile not repaired within " + std::to_string(pRepair.maxEdits) + " edits";
        out.ok = false;
        // The first failure is the one reported for the mosaic; later ones stay in their tiles.
        if (out.error.empty()) out.error = tile.error;
      }
      out.tiles.push_back(std::move(tile));
      ++id;
    }
  return out;
}

namespace {

// Tiles quantised apart find the same flat area (the sky) in slightly different shades, which
// shows as seams once the painting is whole. Colours of different tiles closer than this become
// the one most cells show; a tile keeps its own when sharing would bring two of its colours too
// close. The clues do not depend on the colours, so every level stays as unique as it was.
constexpr float SHARED_COLOUR_OKLAB = 0.04f;

void shareTileColours(std::vector<PictureLevel>& pTiles) {
  struct Shade {
    game::Color color;
    int cells = 0;
  };
  std::vector<Shade> shades;
  for (const PictureLevel& t : pTiles)
    if (t.ok)
      for (std::size_t k = 0; k < t.level.colors.size(); ++k) {
        // Index k means the same colour in the grid and in the level, because levelFromGrid copied
        // the palette unchanged. That holds only while both are updated together, as at the end of
        // this function.
        const int cells = static_cast<int>(std::count(t.grid.cells.begin(), t.grid.cells.end(), static_cast<int>(k)));
        auto same = std::find_if(shades.begin(), shades.end(), [&](const Shade& s) { return s.color == t.level.colors[k]; });
        if (same == shades.end()) shades.push_back({t.level.colors[k], cells});
        else same->cells += cells;
      }
  std::stable_sort(shades.begin(), shades.end(), [](const Shade& a, const Shade& b) { return a.cells > b.cells; });
  std::vector<game::Color> shared;  // most used first
  // Going from most to least used, a shade is kept only if no kept one is near. With A most used,
  // B 0.03 from A, and C 0.03 from B but 0.06 from A, B gives way to A while C stays.
  for (const Shade& s : shades) {
    const bool near = std::any_of(shared.begin(), shared.end(), [&](const game::Color& c) {
      return labDistance(colorToOklab(c), colorToOklab(s.color)) < SHARED_COLOUR_OKLAB;
    });
    if (!near) shared.push_back(s.color);
  }
  for (PictureLevel& t : pTiles) {
    if (!t.ok) continue;
    std::vector<game::Color> colors = t.level.colors;
    // Works on a copy so that the tile can still refuse the result. The first match is the most
    // used near shade, and a shared shade matches itself, since shared shades are at least
    // SHARED_COLOUR_OKLAB apart.
    for (game::Color& c : colors)
      for (const game::Color& s : shared)
        if (labDistance(colorToOklab(c), colorToOklab(s)) < SHARED_COLOUR_OKLAB) {
          c = s;
          break;
        }
    bool distinct = true;
    // Two colours of one tile may each move by almost 0.04, even onto the same shared shade, so
    // the minimum distance has to be tested again. If one pair fails, the tile keeps its whole old
    // palette.
    for (std::size_t i = 0; i < colors.size(); ++i)
      for (std::size_t j = i + 1; j < colors.size(); ++j)
        distinct &= labDistance(colorToOklab(colors[i]), colorToOklab(colors[j])) >= MIN_DISTINCT_OKLAB;
    if (!distinct) continue;
    t.level.colors = colors;
    t.grid.palette = colors;
  }
}

}  // namespace

PictureMosaic pictureToMosaicByTile(const Image& pImage, const ImportOptions& pTile, int pTilesAcross, int pTilesDown,
                                    const RepairOptions& pRepair, int pFirstId) {
  PictureMosaic out;
  if (pImage.width <= 0 || pImage.height <= 0 || pTilesAcross <= 0 || pTilesDown <= 0) {
    out.error = "empty picture";
    return out;
  }
  // The whole grid covers the picture (centred, cropping what sticks out); each tile takes its
  // own rectangle of pixels.
  const float columns = static_cast<float>(pTile.columns * pTilesAcross), lines = static_cast<float>(pTile.lines * pTilesDown);
  // The smaller ratio makes the grid cover the picture: 300 by 200 pixels under 20 by 20 cells
  // give scale 10, and ox = 50 crops 50 pixels on each side.
  const float scale = std::min(static_cast<float>(pImage.width) / columns, static_cast<float>(pImage.height) / lines);
  const float ox = (static_cast<float>(pImage.width) - scale * columns) / 2, oy = (static_cast<float>(pImage.height) - scale * lines) / 2;
  out.ok = true;
  std::vector<game::Color> everyColour;
  int id = pFirstId;
  for (int ty = 0; ty < pTilesDown; ++ty)
    for (int tx = 0; tx < pTilesAcross; ++tx) {
      // A tile's right edge comes from the same formula as its neighbour's left edge, so rounding
      // leaves neither gap nor overlap. Three tiles over 100 pixels get edges 0, 33, 67 and 100.
      const int x0 = static_cast<int>(std::lround(ox + static_cast<float>(tx * pTile.columns) * scale));
      const int x1 = static_cast<int>(std::lround(ox + static_cast<float>((tx + 1) * pTile.columns) * scale));
      const int y0 = static_cast<int>(std::lround(oy + static_cast<float>(ty * pTile.lines) * scale));
      const int y1 = static_cast<int>(std::lround(oy + static_cast<float>((ty + 1) * pTile.lines) * scale));
      Image part;
      part.width = std::max(1, x1 - x0);
      part.height = std::max(1, y1 - y0);
      part.rgba.assign(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height) * 4, 0);
      for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
          // A tile narrower than one pixel is still given one, so the clamp is needed to keep the
          // source position inside the picture.
          const int sx = std::clamp(x0 + x, 0, pImage.width - 1), sy = std::clamp(y0 + y, 0, pImage.height - 1);
          std::copy_n(pImage.pixel(sx, sy), 4, part.pixel(x, y));
        }
      ImportOptions one = pTile;
      // Replaces the caller's zoom, so that a tile is not letterboxed inside its own grid.
      one.zoom = 1.0f;
      PictureLevel tile = pictureToLevel(part, one, 1, pRepair, id);
      if (tile.ok) {
        everyColour.insert(everyColour.end(), tile.grid.palette.begin(), tile.grid.palette.end());
      } else {
        out.ok = false;
        if (out.error.empty()) out.error = "tile " + std::to_string(id - pFirstId + 1) + ": " + tile.error;
      }
      out.tiles.push_back(std::move(tile));
      ++id;
    }
  // Needs the complete list, because how often a shade is used is counted over all finished tiles.
  shareTileColours(out.tiles);
  // One board colour for the whole painting.
  const game::Color board = boardBackgroundFor(everyColour);
  // Overrides the board colour that pictureToLevel chose for each tile on its own.
  for (PictureLevel& t : out.tiles)
    if (t.ok) t.level.backgroundColor = board;
  // Of whole, just the palette is filled here; it lists the colours tile by tile and may hold
  // repeats.
  out.whole.palette = everyColour;
  return out;
}

}  // namespace levels
