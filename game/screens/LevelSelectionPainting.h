// One entry of the level-selection list: a painting's thumbnail in its frame with the touch cells
// of its levels, its label, stars, name and time, and the quarter turn of a finished fresco.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/play/PaintThumbnail.h"

namespace engine::ui {
class Image;
class Text;
class Button;
}  // namespace engine::ui

namespace game {

class LevelSelection;

// Pictures an entry is drawn with (any may be null: plain shapes are drawn then).
struct PaintingArt {
  engine::render::SpritePtr frameSprite;                 // the theme's frame (nine-sliced)
  engine::render::SpritePtr backgroundEmptyFrameSprite;  // frame of a painting not started
  std::array<engine::render::SpritePtr, 3> starsSprites;  // 1, 2 and 3 stars
  engine::render::SpritePtr namePlate;
  engine::render::SpritePtr unknownLabel;
  engine::render::SpritePtr shadowFloor;
  engine::render::SpritePtr cliquablePanelSprite;
  engine::render::FontPtr boldFont;
  engine::Color ink = engine::Color::fromHex(0x4B3A3A);
  engine::Color labelTextColor = engine::Color::fromHex(0x4B3A3A);
};

class Painting : public engine::Component {
 public:
  std::int16_t numberOfStars = 0;
  engine::Ref<engine::ui::Image> stars;
  engine::Ref<PaintThumbnail> thumbnailImage;
  std::array<engine::render::SpritePtr, 3> starsSprites;
  const PaintingStructClass* paintingStruct = nullptr;
  engine::Ref<engine::ui::Image> frameImage;
  engine::Ref<engine::ui::Image> nameImage;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> timeText;
  engine::Ref<engine::GameObject> unknownGo;
  engine::Ref<engine::ui::Text> unknownText;
  engine::Ref<engine::GameObject> shadow;
  engine::Ref<engine::ui::Image> shadowFloorImage;
  bool isRotated = false;
  // The level selection's shared rotate button while this entry owns it.
  engine::Ref<engine::ui::Button> rotateButton;
  std::int32_t completionTime = 0;
  // The list this entry belongs to (touches go there).
  engine::Ref<LevelSelection> owner;

  // Builds an entry's objects under a parent and returns its component.
  static Painting* create(engine::GameObject& pParent, const PaintingArt& pArt, const std::string& pName);

  void initThumbnailImage(const PaintingStructClass& pPainting, int pLevelIdToReveal);
  void diplayBottomInfo(bool pValue);
  // The theme's frame picture, kept when the frame is filled (a painting not started).
  void changeFrame(const engine::render::SpritePtr& pThemeFrame);
  void display();
  void hide();
  int getLineNumber() const;
  int getColumnNumer() const;
  void ToggleSelection(int pIndex);
  void doTheRotation();
  void cancelRotation();

  // The painting's name as the current catalogue titles it.
  static std::string paintingName(const PaintingsSO& pCatalogue, const PaintingStructClass& pPainting);
  // Year galleries count years from this one (year 1 is 2014).
  static constexpr int FIRST_YEAR = 2013;
  // Painting pWeek of year gallery pYear (the weekly painting of that week).
  static std::string yearPaintingName(int pYear, int pWeek);
  // Stars shown for a count: null below one star.
  engine::render::SpritePtr starsSpriteFor(int pStars) const;

 private:
  void takeRotateButton(bool pShown);
};

}  // namespace game
