// Spreadsheet row accessors.
#include "game/catalogue/SheetDataAsset.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace game {
namespace {

// Reads one column of a JSON row as text, integer, float, boolean or integer list. The typed
// accessors go through tryGetText, which finds the cell and turns it into text, and then parse
// that text. They keep no state and answer a missing or unreadable value with a fallback, so
// telling a real 0 from an absent column takes a direct call to tryGetText.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::int32_t parseInt(std::string_view s) {
  s = trim(s);
  // from_chars accepts a minus sign but not a plus, so "+5" needs its sign removed to give 5.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int32_t v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be consumed and fit 32 bits: "12a" and "3000000000" both give 0.
  if (ec != std::errc() || ptr != s.data() + s.size()) return 0;
  return v;
}

}  // namespace

bool SheetDataAsset::tryGetText(std::string_view pKey, const nlohmann::json& pRow, std::string& pOut) {
  if (!pRow.is_object()) return false;
  auto it = pRow.find(pKey);
  // A null cell counts as missing, and pOut is left untouched whenever the answer is false.
  if (it == pRow.end() || it->is_null()) return false;
  // Numbers and booleans take their JSON spelling, so a JSON true becomes "true", which
  // getBoolValue accepts.
  if (it->is_string()) pOut = it->get<std::string>();
  else if (it->is_number() || it->is_boolean()) pOut = it->dump();
  else return false;
  return true;
}

std::string SheetDataAsset::getStringValue(std::string_view pKey, const nlohmann::json& pRow) {
  std::string text;
  if (tryGetText(pKey, pRow, text)) return text;
  if (pKey == "Name") return "Clé inconnu : " + std::string(pKey);
  return "Pas de trad : " + std::string(pKey);
}

std::int32_t SheetDataAsset::getIntValue(std::string_view pKey, const nlohmann::json& pRow) {
  std::string text;
  return tryGetText(pKey, pRow, text) ? parseInt(text) : 0;
}

float SheetDataAsset::getFloatValue(std::string_view pKey, const nlohmann::json& pRow) {
  std::string text;
  if (!tryGetText(pKey, pRow, text)) return 0.0f;
  std::string_view s = trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0.0f;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also reads "inf" and "nan"; the isfinite test turns those into 0.
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return 0.0f;
  return v;
}

bool SheetDataAsset::getBoolValue(std::string_view pKey, const nlohmann::json& pRow) {
  std::string text;
  // The length test keeps the four reads below in range. Nothing is trimmed, so " True" is false.
  if (!tryGetText(pKey, pRow, text) || text.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != "true"[i]) return false;
  return true;
}

std::vector<std::int32_t> SheetDataAsset::getArrayOfIntValue(std::string_view pKey, const nlohmann::json& pRow,
                                                             char pSeparator) {
  std::vector<std::int32_t> values;
  std::string text;
  if (!tryGetText(pKey, pRow, text)) return values;
  std::string_view rest = text;
  while (true) {
    const std::size_t cut = rest.find(pSeparator);
    // With no separator left, cut is npos and substr takes the whole remainder, so the last piece
    // is stored before the loop ends. With ';', "1;;3" gives 1, 0, 3, and a present but empty text
    // gives a single 0.
    values.push_back(parseInt(rest.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return values;
}

}  // namespace game
