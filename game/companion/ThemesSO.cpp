// Theme table reading and lookups.
#include "game/companion/ThemesSO.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

// A value outside the five enumerators, such as one cast from a stored 7, leaves the switch
// unmatched and gets lightColor.
engine::Color ThemeStruct::colorOf(THEME_COLOR pWhich) const {
  switch (pWhich) {
    case THEME_COLOR::LIGHT_COLOR: return lightColor;
    case THEME_COLOR::DARK_COLOR: return darkColor;
    case THEME_COLOR::BUTTON_COLOR: return buttonColor;
    case THEME_COLOR::CATAVATAR_BACKGROUND_COLOR: return catavatarBackgroundColor;
    case THEME_COLOR::COMPLETION_COLOR: return completionColor;
  }
  return lightColor;
}

bool parseHexColor(std::string_view pText, engine::Color& pOut) {
  // The length test comes first because front() on an empty view is undefined. It also caps the
  // text at eight digits, which just fit the 32-bit value.
  if (pText.size() != 7 && pText.size() != 9) return false;
  if (pText.front() != '#') return false;
  std::uint32_t value = 0;
  for (char c : pText.substr(1)) {
    // The cast matters: isdigit is undefined for a negative char, which bytes above 127 can be.
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  // pOut is written only after every digit has passed, so a failure halfway leaves the caller's
  // colour alone. "#FF7A6B" arrives here as 0xFF7A6B with false, and a nine-character text passes
  // true for its alpha digits.
  pOut = engine::Color::fromHex(value, pText.size() == 9);
  return true;
}

namespace {

std::string textOf(const nlohmann::json& pObject, const char* pKey) {
  auto it = pObject.find(pKey);
  return it != pObject.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int32_t intOf(const nlohmann::json& pObject, const char* pKey) {
  auto it = pObject.find(pKey);
  if (it == pObject.end() || !it->is_number_integer()) return 0;
  const auto v = it->get<long long>();
  // The number is read wide and then range-checked, so a price of 3000000000 becomes 0 instead of
  // wrapping to a negative one.
  return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<std::int32_t>(v);
}

// A missing key keeps the default silently. A key holding a non-string reads as empty text, fails
// the length test and is logged.
void colourOf(const nlohmann::json& pObject, const char* pKey, const std::string& pTheme, engine::Color& pOut) {
  if (!pObject.contains(pKey)) return;
  const std::string text = textOf(pObject, pKey);
  if (!parseHexColor(text, pOut))
    engine::logWarning("theme " + pTheme + ": colour " + pKey + " unreadable, default kept");
}

}  // namespace

bool ThemesSO::loadFromJson(const nlohmann::json& pTable) {
  if (!pTable.is_array()) {
    engine::logError("theme table is not a list");
    return false;
  }
  // Themes gather in a local list that replaces listOfThemes only at the end, so a refused table
  // leaves the earlier themes in place.
  std::vector<ThemeStruct> themes;
  for (const auto& entry : pTable) {
    if (!entry.is_object()) continue;
    ThemeStruct t;
    t.name = textOf(entry, "name");
    if (t.name.empty()) {
      engine::logWarning("theme without a name skipped");
      continue;
    }
    t.id = intOf(entry, "id");
    colourOf(entry, "lightColor", t.name, t.lightColor);
    colourOf(entry, "darkColor", t.name, t.darkColor);
    colourOf(entry, "buttonColor", t.name, t.buttonColor);
    t.headerSprite = textOf(entry, "headerSprite");
    t.frameSprite = textOf(entry, "frameSprite");
    t.price = intOf(entry, "price");
    colourOf(entry, "catavatarBackgroundColor", t.name, t.catavatarBackgroundColor);
    colourOf(entry, "completionColor", t.name, t.completionColor);
    t.labelSprite = textOf(entry, "labelSprite");
    themes.push_back(std::move(t));
  }
  listOfThemes = std::move(themes);
  return true;
}

// The reference usually points into listOfThemes, so a later add or loadFromJson can invalidate
// it. Don't keep it across those calls.
const ThemeStruct& ThemesSO::getThemeStruct(std::string_view pName) const {
  for (const ThemeStruct& t : listOfThemes)
    if (t.name == pName) return t;
  if (!listOfThemes.empty()) return listOfThemes.front();
  static const ThemeStruct builtIn = [] {
    ThemeStruct t;
    t.name = "default";
    return t;
  }();
  return builtIn;
}

}  // namespace game
