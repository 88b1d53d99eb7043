// What the board needs of the screen manager: the painting group being played and the size of
// the user interface canvas the board is laid out in. Set by the screen manager when created.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace game {

class IScreensManager {
 public:
  virtual ~IScreensManager() = default;
  // PAINTING_GROUP of the catalogue the current level belongs to.
  virtual std::int32_t currentPaintingGroup() const = 0;
  // Width and height of the interface canvas in canvas units.
  virtual engine::Vec2 canvasSize() const = 0;

  inline static IScreensManager* instance = nullptr;
};

}  // namespace game
