// Turning level documents into levels, for the packed level files and the web packs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/LevelDocument.h"
#include "game/puzzle/Color.h"
#include "game/puzzle/LevelStructClass.h"

namespace pugi {
class xml_node;
}

namespace game {

struct LevelsSO {
  // The level of a document; a refused document yields an empty level and a log line.
  static LevelStructClass FillData(std::string_view pData, std::int32_t pId, bool pSkipBom = false);
  // White for no node; a missing attribute counts as 1.
  static Color getColor(const pugi::xml_node& pNode);

  // Cuts a web pack into levels with ids pFirstLevelId, pFirstLevelId + 1, ... Takes the first
  // pTake documents and fails (pack dropped, pWhy set) when the body is an error answer, holds
  // fewer than pNeed documents or any taken document is refused.
  static bool parsePack(std::string_view pBody, std::size_t pNeed, std::size_t pTake, std::int32_t pFirstLevelId,
                        std::vector<LevelStructClass>& pOut, std::string& pWhy);
};

}  // namespace game
