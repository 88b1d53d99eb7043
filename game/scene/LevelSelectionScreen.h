// Builders of the painting-group choice, the gallery screen and the level-selection screen: each
// creates its screen's objects under the interface canvas and returns the screen's root, inactive
// until the screen manager shows it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Images.h"
#include "engine/render/Sprite.h"

namespace game {

// The pictures the selection screens are drawn with, from the assets folder (null: plain shapes).
class SelectionArt {
 public:
  explicit SelectionArt(engine::render::PictureLibrary* pPictures) : pictures_(pPictures) {}
  // A picture with its nine-slice border (in picture pixels) shown at a pixels-per-unit.
  engine::render::SpritePtr sprite(const std::string& pPath, float pBorder = 0, float pPixelsPerUnit = 100) const;
  engine::render::PictureLibrary* pictures() const { return pictures_; }

 private:
  engine::render::PictureLibrary* pictures_;
};

engine::GameObject* buildLevelSelectionScreen(engine::GameObject& pCanvas, const SelectionArt& pArt);
engine::GameObject* buildGallerySelectionScreen(engine::GameObject& pCanvas, const SelectionArt& pArt);
// The four group buttons (basic galleries, years, frescos, weekly) with their progress bars.
engine::GameObject* buildCatalogueChoiceScreen(engine::GameObject& pCanvas, const SelectionArt& pArt);

}  // namespace game
