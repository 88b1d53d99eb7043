// The little the language components need of a text or an image on their object, so that they
// work with whichever interface component carries the text (an adapter implements these).
#pragma once

#include <string>

#include "game/puzzle/Color.h"

namespace game {

class ITextTarget {
 public:
  virtual ~ITextTarget() = default;
  virtual std::string getText() const = 0;
  virtual void setText(const std::string& pText) = 0;
  virtual void setTextColor(const Color& pColor) = 0;
};

class IImageTarget {
 public:
  virtual ~IImageTarget() = default;
  // The sprite by asset name.
  virtual void setSprite(const std::string& pSprite) = 0;
};

}  // namespace game
