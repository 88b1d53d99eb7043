// Spreadsheet answer reader.
#include "game/catalogue/SheetRows.h"

namespace game {
namespace {

// Accepts or refuses a spreadsheet answer as a whole, with the refusal body, size and nesting
// tested on the raw text before it is parsed. Each row is then checked and moved into the result.
// A bad row returns a new result from notRows, so rows already gathered are dropped and the caller
// gets only the reason.
std::string_view trim(std::string_view pText) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!pText.empty() && space(pText.front())) pText.remove_prefix(1);
  while (!pText.empty() && space(pText.back())) pText.remove_suffix(1);
  return pText;
}

// The deepest nesting of arrays and objects outside strings. Rows need two levels; checking this
// before parsing keeps hostile nesting away from the parser.
int nestingDepth(std::string_view pText, int pLimit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : pText) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets after it stay uncounted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // Leaves at the first level past the limit, so the answer is at most pLimit + 1.
      if (deepest > pLimit) return deepest;
    } else if (c == ']' || c == '}') {
      // A stray closer can take the depth below zero; such text is not JSON, and the parse that
      // follows refuses it.
      --depth;
    }
  }
  return deepest;
}

SheetRowsResult notRows(std::string pWhy) {
  SheetRowsResult r;
  r.why = std::move(pWhy);
  return r;
}

}  // namespace

SheetRowsResult readSheetRows(std::string_view pBody) {
  // The constant includes its quotes because the refusal is itself a JSON string. Tested later, it
  // would be reported as "not an array".
  if (trim(pBody) == SHEET_REFUSAL_BODY) {
    SheetRowsResult r;
    r.answer = SheetAnswer::Refused;
    return r;
  }
  if (pBody.size() > MAX_SHEET_BYTES) return notRows("answer too large");
  if (nestingDepth(pBody, 2) > 2) return notRows("nested too deeply for rows");
  // The false argument turns exceptions off; malformed text comes back as a discarded value
  // instead.
  nlohmann::json parsed = nlohmann::json::parse(pBody, nullptr, false);
  if (parsed.is_discarded()) return notRows("not JSON");
  if (!parsed.is_array()) return notRows("not an array");
  if (parsed.size() > MAX_SHEET_ROWS) return notRows("too many rows");
  SheetRowsResult result;
  result.rows.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    nlohmann::json& row = parsed[i];
    if (!row.is_object()) return notRows("row " + std::to_string(i) + " is not an object");
    if (row.size() > MAX_SHEET_COLUMNS) return notRows("row " + std::to_string(i) + " has too many columns");
    for (const auto& cell : row.items())
      if (!cell.value().is_string()) return notRows("row " + std::to_string(i) + " holds a value that is not text");
    // Moving avoids copying the row's cells; parsed[i] is not read again afterwards.
    result.rows.push_back(std::move(row));
  }
  result.answer = SheetAnswer::Rows;
  return result;
}

}  // namespace game
