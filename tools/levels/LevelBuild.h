// Turning repaired grids into levels and checking levels: the pieces the catalogue build, the
// pack writer and the catalogue check share.
#pragma once

#include <string>
#include <vector>

#include "game/puzzle/LevelStructClass.h"
#include "tools/levels/Import.h"
#include "tools/levels/Repair.h"
#include "tools/levels/Solver.h"

namespace levels {

game::LevelStructClass levelFromGrid(const QuantisedGrid& pGrid, int pId);

// What the catalogue check reports for one level.
struct LevelVerdict {
  bool playable = false;
  std::string error;
  int solutions = 0;  // 0, 1 or 2 (two or more)
  bool lineSolvable = false;
  int passes = 0;
  long lineSolves = 0;
  long searchNodes = 0;
  int colors = 0;
  int lines = 0;
  int columns = 0;
};

LevelVerdict checkLevel(const game::LevelStructClass& pLevel);

// Picture import with repair into one level. Fails when the picture cannot be read, has fewer
// than pMinColors colours after quantisation, or cannot be repaired within the edit budget.
struct PictureLevel {
  bool ok = false;
  std::string error;
  QuantisedGrid grid;
  RepairResult repair;
  game::LevelStructClass level;
};

PictureLevel pictureToLevel(const Image& pImage, const ImportOptions& pImport, int pMinColors,
                            const RepairOptions& pRepair, int pId);

// A mosaic of pTilesAcross x pTilesDown tiles of the import's shape, each its own level with its
// own palette subset, each repaired on its own. Level ids run from pFirstId in mosaic order.
struct PictureMosaic {
  bool ok = false;
  std::string error;
  QuantisedGrid whole;
  std::vector<PictureLevel> tiles;
};

PictureMosaic pictureToMosaic(const Image& pImage, const ImportOptions& pTile, int pTilesAcross, int pTilesDown,
                              const RepairOptions& pRepair, int pFirstId);

// The same cut, but each tile quantised on its own from its part of the picture (up to the import's
// colour count each), so a small object keeps its own colours instead of sharing the few a whole
// scene can have. Meant for opaque scenes whose flat areas come out alike in every tile.
PictureMosaic pictureToMosaicByTile(const Image& pImage, const ImportOptions& pTile, int pTilesAcross, int pTilesDown,
                                    const RepairOptions& pRepair, int pFirstId);

}  // namespace levels
