// Level documents: the XML text of one level as packed with the game and served in web packs.
// The reader turns a document into a LevelStructClass; the writer produces documents it reads back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/puzzle/LevelStructClass.h"

namespace game {

// Documents larger than this are refused before parsing (a 15 x 10 level is about 3 KB).
inline constexpr std::size_t MAX_LEVEL_DOCUMENT_BYTES = 256 * 1024;
// Grids beyond this many lines or columns are refused; the board shows at most 15 x 10.
inline constexpr int MAX_LEVEL_DOCUMENT_SIDE = 64;

struct LevelDocumentResult {
  bool ok = false;
  LevelStructClass level;
  std::string error;  // why the document was refused; empty when ok
};

// Reads one level document. pSkipBom drops the first character (a whole UTF-8 sequence, so a
// byte order mark goes at once). A document that is empty
// or contains "Error" is the server's failure answer and yields an empty level (no palette, no
// cells, white background, 0 columns) with ok set. Malformed XML, a palette of more than nine
// colours, a cell index outside the grid or a piece that is not a number refuse the document
// (ok false, level left empty).
LevelDocumentResult readLevelDocument(std::string_view pData, std::int32_t pId, bool pSkipBom = false);

// Writes a level as a document beginning with the declaration "<?xml version="1.0"?>". Each line
// and column element carries its clue values as text (comma-separated, palette order) for
// readers that want them; the reader only counts those elements.
std::string writeLevelDocument(const LevelStructClass& pLevel);

// Colour attribute text: a decimal fraction with a point, whatever the locale.
std::string formatColorComponent(float pValue);

}  // namespace game
