// Plain colour record of the level model: four floats from 0 to 1, with no engine dependency,
// so the level tool and the game share the same level data.
#pragma once

namespace game {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
};

}  // namespace game
