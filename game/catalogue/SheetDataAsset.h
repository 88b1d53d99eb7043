// Base of the data assets filled from spreadsheet rows (JSON objects of string values keyed by
// column name). Every accessor answers something: a placeholder text, 0, false or an empty list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

class SheetDataAsset {
 public:
  virtual ~SheetDataAsset() = default;

  // The value as text; a missing key gives "Clé inconnu : <key>" for "Name" and
  // "Pas de trad : <key>" for any other column.
  static std::string getStringValue(std::string_view pKey, const nlohmann::json& pRow);
  // Decimal integer; 0 when missing or not a number.
  static std::int32_t getIntValue(std::string_view pKey, const nlohmann::json& pRow);
  // Number with a decimal point; 0 when missing or not a number.
  static float getFloatValue(std::string_view pKey, const nlohmann::json& pRow);
  // True only for "True" in any case.
  static bool getBoolValue(std::string_view pKey, const nlohmann::json& pRow);
  // The value cut at the separator, each piece an integer (0 for a piece that is not one);
  // empty when missing.
  static std::vector<std::int32_t> getArrayOfIntValue(std::string_view pKey, const nlohmann::json& pRow, char pSeparator);

  // The raw text of a column, or false when the row lacks it.
  static bool tryGetText(std::string_view pKey, const nlohmann::json& pRow, std::string& pOut);
};

}  // namespace game
