// The reader of the spreadsheet service's answer: a JSON array of row objects whose values are
// all strings, the refusal body, or anything else (refused as a whole).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

inline constexpr std::string_view SHEET_REFUSAL_BODY = "\"Incorrect Password.\"";
inline constexpr std::size_t MAX_SHEET_BYTES = 8u << 20;
inline constexpr std::size_t MAX_SHEET_ROWS = 20000;
inline constexpr std::size_t MAX_SHEET_COLUMNS = 256;

enum class SheetAnswer { Rows, Refused, NotRows };

struct SheetRowsResult {
  SheetAnswer answer = SheetAnswer::NotRows;
  std::vector<nlohmann::json> rows;
  std::string why;  // for NotRows
};

// Rows are only returned when the whole body is well formed: an array (nested no deeper than
// row objects of string values), at most MAX_SHEET_ROWS rows of at most MAX_SHEET_COLUMNS
// columns, within MAX_SHEET_BYTES.
SheetRowsResult readSheetRows(std::string_view pBody);

}  // namespace game
