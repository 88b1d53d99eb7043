// Pictures of the companion screens, loaded from the assets folder once it is known. Without an
// assets folder (unit tests) every lookup answers null and the layers keep only their names.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {
class Resources;
}

namespace game {

class CompanionArt {
 public:
  static void setResources(const engine::Resources* pResources);
  static bool hasResources();
  // Null when the picture is missing or there is no assets folder.
  static engine::render::SpritePtr sprite(std::string_view pPath);
  // A sliced widget picture: equal borders in PNG pixels, drawn at pPixelsPerUnit.
  static engine::render::SpritePtr sliced(std::string_view pPath, float pBorder, float pPixelsPerUnit = 100.0f);
  static engine::render::SpritePtr bordered(std::string_view pPath, engine::render::SpriteBorder pBorder,
                                            float pPixelsPerUnit = 100.0f);
};

}  // namespace game
