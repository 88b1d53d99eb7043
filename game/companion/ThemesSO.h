// The colour themes of the interface: colours, header, frame and label pictures per theme, and
// which theme colour a themed picture or text takes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace game {

enum class THEME_COLOR : std::int32_t {
  LIGHT_COLOR = 0,
  DARK_COLOR = 1,
  BUTTON_COLOR = 2,
  CATAVATAR_BACKGROUND_COLOR = 3,
  COMPLETION_COLOR = 4,
};

struct ThemeStruct {
  std::string name;
  std::int32_t id = 0;
  engine::Color lightColor = engine::Color::fromHex(0xFFF6E8);
  engine::Color darkColor = engine::Color::fromHex(0x4B3A3A);
  engine::Color buttonColor = engine::Color::fromHex(0xFF7A6B);
  std::string headerSprite;
  std::string frameSprite;
  std::int32_t price = 0;
  engine::Color catavatarBackgroundColor = engine::Color::fromHex(0xFFE3BF);
  engine::Color completionColor = engine::Color::fromHex(0x7FD6B0);
  std::string labelSprite;

  engine::Color colorOf(THEME_COLOR pWhich) const;
};

class ThemesSO {
 public:
  std::vector<ThemeStruct> listOfThemes;

  // Reads the authored table (an array of theme objects). A theme with a colour that is not
  // "#RRGGBB" or "#RRGGBBAA" keeps the default for that colour; a non-array is refused whole.
  bool loadFromJson(const nlohmann::json& pTable);

  // The first theme of that name; else the first theme; else a built-in default theme.
  const ThemeStruct& getThemeStruct(std::string_view pName) const;
  void add(ThemeStruct pTheme) { listOfThemes.push_back(std::move(pTheme)); }
};

// "#RRGGBB" or "#RRGGBBAA"; false (and pOut untouched) for anything else.
bool parseHexColor(std::string_view pText, engine::Color& pOut);

}  // namespace game
