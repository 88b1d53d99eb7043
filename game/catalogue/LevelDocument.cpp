// Level document reading with pugixml and writing as plain text.
#include "game/catalogue/LevelDocument.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <vector>

#include "game/puzzle/Clues.h"
#include "game/puzzle/SlotString.h"

namespace game {
namespace {

// A missing attribute counts as 1; a value that does not parse also falls back to 1 so that one
// bad attribute cannot make a colour unreadable.
float colorComponent(const pugi::xml_node& pNode, const char* pName) {
  const pugi::xml_attribute attr = pNode.attribute(pName);
  if (!attr) return 1.0f;
  const char* text = attr.value();
  const char* end = text + std::char_traits<char>::length(text);
  float value = 1.0f;
  const auto [ptr, ec] = std::from_chars(text, end, value);
  // from_chars accepts "inf" and "nan", hence the finite test. The end pointer is not compared, so
  // "0.5x" reads as 0.5, while a leading space or plus sign fails and gives 1.
  if (ec != std::errc() || !std::isfinite(value)) return 1.0f;
  (void)ptr;
  return value;
}

Color colorOf(const pugi::xml_node& pNode) {
  if (!pNode) return Color::white();
  // Alpha is fixed at 1: documents carry no such attribute, and the writer leaves it out.
  return {colorComponent(pNode, "r"), colorComponent(pNode, "g"), colorComponent(pNode, "b"), 1.0f};
}

// Elements are looked up anywhere in the document, in document order. pugixml's walker is
// iterative, so deeply nested input cannot exhaust the stack.
struct ElementCollector : pugi::xml_tree_walker {
  // The order within colors matters: an element's position there becomes the palette index stored
  // in the cells.
  std::vector<pugi::xml_node> lines, columns, colors, backgrounds;
  bool for_each(pugi::xml_node& pNode) override {
    if (pNode.type() != pugi::node_element) return true;
    const std::string_view name = pNode.name();
    if (name == "line") lines.push_back(pNode);
    else if (name == "column") columns.push_back(pNode);
    else if (name == "colors") colors.push_back(pNode);
    else if (name == "backgroundColor") backgrounds.push_back(pNode);
    return true;
  }
};

// All text below an element, in order, like the inner text of the node.
struct InnerText : pugi::xml_tree_walker {
  std::string text;
  bool for_each(pugi::xml_node& pNode) override {
    if (pNode.type() == pugi::node_pcdata || pNode.type() == pugi::node_cdata) text += pNode.value();
    return text.size() <= MAX_LEVEL_DOCUMENT_BYTES;
  }
};

std::string innerText(pugi::xml_node pNode) {
  InnerText walker;
  // The walk visits the descendants, so indices inside a nested slots element, as the writer
  // produces them, are found as well as text directly below pNode.
  pNode.traverse(walker);
  return walker.text;
}

std::string trim(std::string_view pText) {
  std::size_t a = 0, b = pText.size();
  while (a < b && (pText[a] == ' ' || pText[a] == '\t' || pText[a] == '\n' || pText[a] == '\r')) ++a;
  while (b > a && (pText[b - 1] == ' ' || pText[b - 1] == '\t' || pText[b - 1] == '\n' || pText[b - 1] == '\r')) --b;
  return std::string(pText.substr(a, b - a));
}

// Starts from a fresh result, so a refusal late in reading cannot leak a half-filled level; only
// the id is kept, and ok stays false.
LevelDocumentResult refuse(std::int32_t pId, std::string pWhy) {
  LevelDocumentResult r;
  r.level.id = pId;
  r.error = std::move(pWhy);
  return r;
}

}  // namespace

// Works in stages: filter out failure answers, check the size, parse, collect the elements, then
// build the cells. The numbers of line and column elements fix the grid before any index is read,
// because each index is checked against that grid.
LevelDocumentResult readLevelDocument(std::string_view pData, std::int32_t pId, bool pSkipBom) {
  if (pSkipBom && !pData.empty()) {
    // One character, which in UTF-8 is a lead byte and its continuation bytes (a byte order
    // mark is three bytes).
    std::size_t n = 1;
    while (n < pData.size() && (static_cast<unsigned char>(pData[n]) & 0xC0) == 0x80) ++n;
    pData.remove_prefix(n);
  }
  LevelDocumentResult result;
  result.level.id = pId;
  // This test has to precede the parser, which would report a plain error text as malformed XML.
  // It also precedes the size limit, so a failure answer of any length is accepted.
  if (pData.empty() || pData.find("Error") != std::string_view::npos) {
    result.ok = true;
    return result;
  }
  if (pData.size() > MAX_LEVEL_DOCUMENT_BYTES) return refuse(pId, "level document too large");

  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(pData.data(), pData.size());
  if (!parsed) return refuse(pId, std::string("malformed level document: ") + parsed.description());

  ElementCollector found;
  doc.traverse(found);
  const auto& lines = found.lines;
  const auto& columns = found.columns;
  const auto& colors = found.colors;
  const auto& backgrounds = found.backgrounds;

  const int lineCount = static_cast<int>(lines.size());
  const int columnCount = static_cast<int>(columns.size());
  // With both sides held to 64 the grid has at most 4096 cells, which bounds the allocation below
  // and lets the column count fit the 16-bit field.
  if (lineCount > MAX_LEVEL_DOCUMENT_SIDE || columnCount > MAX_LEVEL_DOCUMENT_SIDE)
    return refuse(pId, "level grid too large");
  // The slot string gives each cell one character, and the writer matches it as '0' plus the
  // palette index, so an index must stay a single digit.
  if (colors.size() > static_cast<std::size_t>(MAX_PALETTE_SIZE))
    return refuse(pId, "level palette holds more than nine colours");

  LevelStructClass& level = result.level;
  // Only the first backgroundColor counts; without one, the null node makes colorOf return white.
  level.backgroundColor = colorOf(backgrounds.empty() ? pugi::xml_node() : backgrounds.front());
  const std::size_t cellCount = static_cast<std::size_t>(lineCount) * static_cast<std::size_t>(columnCount);
  // A cell that no palette entry lists keeps 0, the same value as a cell of the first entry.
  std::vector<int> cells(cellCount, 0);
  for (std::size_t k = 0; k < colors.size(); ++k) {
    level.colors.push_back(colorOf(colors[k]));
    const std::string text = innerText(colors[k]);
    std::string_view rest = text;
    // Each turn cuts one piece off the front. "0,5," gives "0", then "5", then nothing is left and
    // the loop ends. "0,,5" gives an empty piece while "5" still remains, which refuses the
    // document.
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string piece = trim(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (piece.empty()) {
        // Only a trailing comma may leave an empty piece.
        if (rest.empty()) break;
        return refuse(pId, "empty cell index in level document");
      }
      long index = -1;
      const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
      // The whole piece must be consumed: "12a" and "1 2" would otherwise pass as 12 and 1.
      if (ec != std::errc() || ptr != piece.data() + piece.size())
        return refuse(pId, "cell index is not a number: " + piece);
      // The sign is tested first because the cast would turn a negative index into a huge one. A
      // 15 x 10 grid accepts 0 to 149; a grid without lines or columns accepts no index at all.
      if (index < 0 || static_cast<std::size_t>(index) >= cellCount)
        return refuse(pId, "cell index outside the grid: " + piece);
      // When two palette entries list the same cell, the later one wins.
      cells[static_cast<std::size_t>(index)] = static_cast<int>(k);
    }
  }
  level.numberOfColumns = static_cast<std::int16_t>(columnCount);
  level.slots = formatSlotString(cells);
  result.ok = true;
  return result;
}

std::string formatColorComponent(float pValue) {
  char buffer[32];
  // Four decimals round the value, so 0.33333 is written as 0.3333 and a colour may come back
  // slightly changed.
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, pValue, std::chars_format::fixed, 4);
  // A value with too many digits for the buffer ends here; "1" is also what the reader assumes for
  // a missing component.
  if (ec != std::errc()) return "1";
  std::string text(buffer, ptr);
  // Drop trailing zeros to keep documents short ("0.5000" -> "0.5", "1.0000" -> "1").
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The point stops the loop above, so zeros of the whole part survive: "100.0000" shrinks to
  // "100." and then to "100".
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text.empty() ? "0" : text;
}

// The clues supply one line or column element per row and column, which is how the reader recovers
// the grid size. The cells themselves travel as index lists, one per palette entry.
std::string writeLevelDocument(const LevelStructClass& pLevel) {
  const LevelClues clues = computeLevelClues(pLevel);
  auto joinValues = [](const std::vector<std::int32_t>& pValues) {
    std::string s;
    for (std::size_t i = 0; i < pValues.size(); ++i) {
      if (i) s += ',';
      s += std::to_string(pValues[i]);
    }
    return s;
  };
  auto colorAttributes = [](const Color& pColor) {
    return " r=\"" + formatColorComponent(pColor.r) + "\" g=\"" + formatColorComponent(pColor.g) + "\" b=\"" +
           formatColorComponent(pColor.b) + "\"";
  };
  std::string out = "<?xml version=\"1.0\"?>\n<Level>\n";
  for (const auto& line : clues.lines) out += "  <line>" + joinValues(line) + "</line>\n";
  for (const auto& column : clues.columns) out += "  <column>" + joinValues(column) + "</column>\n";
  const int cellCount = pLevel.getCellCount();
  for (std::size_t k = 0; k < pLevel.colors.size(); ++k) {
    out += "  <colors" + colorAttributes(pLevel.colors[k]) + "><slots>";
    for (int i = 0; i < cellCount; ++i) {
      // Compares characters, not numbers: for palette entry 2 this selects the cells holding '2'.
      if (pLevel.slots[static_cast<std::size_t>(i)] == static_cast<char>('0' + k)) {
        out += std::to_string(i);
        // Every index gets a comma, the last one too, as in "3,7,"; the reader accepts that
        // trailing comma.
        out += ',';
      }
    }
    out += "</slots></colors>\n";
  }
  out += "  <backgroundColor" + colorAttributes(pLevel.backgroundColor) + "/>\n</Level>\n";
  return out;
}

}  // namespace game
