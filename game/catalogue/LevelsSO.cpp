// Level documents and web packs to levels.
#include "game/catalogue/LevelsSO.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "game/catalogue/WebPack.h"

namespace game {

// Builds levels from documents with two ways of treating a bad one. FillData logs the refusal and
// still returns a level, empty but for its id, whereas parsePack gives up the whole pack and
// reports the reason to its caller. Both leave the reading to readLevelDocument; getColor applies
// the same colour rules to a single node.
LevelStructClass LevelsSO::FillData(std::string_view pData, std::int32_t pId, bool pSkipBom) {
  LevelDocumentResult result = readLevelDocument(pData, pId, pSkipBom);
  if (!result.ok) engine::logWarning("level " + std::to_string(pId) + " refused: " + result.error);
  return std::move(result.level);
}

Color LevelsSO::getColor(const pugi::xml_node& pNode) {
  if (!pNode) return Color::white();
  auto component = [&pNode](const char* name) {
    const pugi::xml_attribute attr = pNode.attribute(name);
    if (!attr) return 1.0f;
    const std::string_view text = attr.value();
    float v = 1.0f;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Text that fails to parse, and "inf" or "nan", which from_chars accepts, count as 1.
    return (ec != std::errc() || !std::isfinite(v)) ? 1.0f : v;
  };
  return {component("r"), component("g"), component("b"), 1.0f};
}

bool LevelsSO::parsePack(std::string_view pBody, std::size_t pNeed, std::size_t pTake, std::int32_t pFirstLevelId,
                         std::vector<LevelStructClass>& pOut, std::string& pWhy) {
  // Old contents go first, so pOut is empty after each failure, including the early ones.
  pOut.clear();
  if (isWebPackError(pBody)) {
    pWhy = "error answer";
    return false;
  }
  if (pBody.size() > MAX_WEB_PACK_BYTES) {
    pWhy = "pack too large";
    return false;
  }
  const std::vector<std::string> documents = splitWebPack(pBody);
  if (documents.size() < pNeed) {
    pWhy = "pack holds " + std::to_string(documents.size()) + " documents, " + std::to_string(pNeed) + " needed";
    return false;
  }
  // pNeed is the minimum and pTake the maximum: with 3 and 5, a pack of 4 documents yields 4
  // levels, and documents past pTake are not even read.
  const std::size_t take = std::min(pTake, documents.size());
  pOut.reserve(take);
  for (std::size_t i = 0; i < take; ++i) {
    // Ids follow the position in the pack: from 100, the third document gets 102.
    const std::int32_t id = pFirstLevelId + static_cast<std::int32_t>(i);
    // A document that is empty or contains "Error" comes back ok with an empty level, so ok alone
    // does not prove a playable one; boardProblem() is asked as well.
    LevelDocumentResult level = readLevelDocument(documents[i], id);
    if (!level.ok) {
      pWhy = "document " + std::to_string(i) + ": " + level.error;
      // Drops the levels already read, so a caller cannot pick up part of a pack.
      pOut.clear();
      return false;
    }
    // A level the board would refuse opens as an empty board with the clock running: one
    // such document drops the pack whole, as a damaged one does.
    if (const std::string problem = level.level.boardProblem(); !problem.empty()) {
      pWhy = "document " + std::to_string(i) + " cannot be played: " + problem;
      pOut.clear();
      return false;
    }
    pOut.push_back(std::move(level.level));
  }
  return true;
}

}  // namespace game
