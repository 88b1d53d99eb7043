// Level records from grids, the per-level check, and picture to level or mosaic.
#include "tools/levels/LevelBuild.h"

#include "game/puzzle/SlotString.h"

namespace levels {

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
  whole.lines = pTile.lines * pTilesDown;
  whole.columns = pTile.columns * pTilesAcross;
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
        tile.level.backgroundColor = boardBackgroundFor(out.whole.palette);  // one board colour per painting
        tile.ok = true;
      } else {
        tile.error = "tile not repaired within " + std::to_string(pRepair.maxEdits) + " edits";
        out.ok = false;
        if (out.error.empty()) out.error = tile.error;
      }
      out.tiles.push_back(std::move(tile));
      ++id;
    }
  return out;
}

}  // namespace levels
