// Pictures that arrived with downloaded item kits, kept for the run under names of their own
// ("katkit<N>/<entry>"), so that item records can name them like pictures of the build.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace game {

class KatKitSprites {
 public:
  // Names of kit pictures start with this; no asset of the build does.
  static constexpr std::string_view PREFIX = "katkit";

  // The name a picture entry of kit pNumber is known by.
  static std::string nameOf(int pNumber, std::string_view pEntry);
  static void add(const std::string& pName, engine::render::SpritePtr pSprite);
  // Null when no kit brought a picture of that name.
  static engine::render::SpritePtr find(std::string_view pName);
  // Forgets every kit picture (tests).
  static void clear();
};

}  // namespace game
