// A painting drawn as a small pixel picture, one texture pixel per grid cell with the levels side
// by side as in the mosaic, plus one invisible touch cell per level over it. Done levels show
// their solution, the others a light checkerboard, and the suspended level its partial grid.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "game/catalogue/PaintingsSO.h"

namespace engine::ui {
class Image;
}

namespace game {

// What a mosaic drawing reads: the painting, the catalogue that knows which levels are done (none
// when null), the suspended level if this painting holds it, and the frame colour of that level.
struct MosaicSource {
  const PaintingStructClass* painting = nullptr;
  const PaintingsSO* catalogue = nullptr;
  bool isContinueLevel = false;
  int continueLevelId = -1;
  std::string_view continueSlots;
  engine::Color completionColor = engine::Color::white();
};

class PaintThumbnail : public engine::Component {
 public:
  // Pixel size of the last mosaic drawn.
  int numberOfLines = 0;
  int numberOfColumns = 0;
  engine::Ref<engine::ui::Image> paintedImage;
  std::shared_ptr<engine::render::Texture> texture2D;
  // Holds the touch cells (a grid layout of one column per mosaic column).
  engine::Ref<engine::GameObject> gridLayoutGroup;
  std::vector<engine::Ref<engine::GameObject>> listToRemove;
  std::vector<engine::Sequence> listOfSequence;
  // Laid over playable levels while the painting is highlighted.
  engine::render::SpritePtr cliquablePanelSprite;
  // A press on touch cell k (the owning painting entry forwards it to the level selection).
  std::function<void(int)> onCellPressed;
  // Whether the cells take touches one by one; while they do not (a mosaic shown small, whose
  // tiles are too small for a finger), the holder's own button takes them as a press on cell 0.
  void setCellsTakeTouches(bool pTake);
  bool cellsTakeTouches() const { return cellsTakeTouches_; }

  // A list entry: the suspended painting with its saved grid when the suspended level belongs
  // to the current catalogue and this painting, otherwise the painting from the current catalogue.
  void drawTexture(const PaintingStructClass& pPaintingStruct, int pLevelIdToReveal);
  void drawTexture(const PaintingStructClass& pPaintingStruct, const PaintingsSO* pPaintingsSO, bool pIsContinueLevel,
                   int pContinueLevelId, bool pGenerateButtons, const std::string& pContineSlotsLevel,
                   int pLevelIndexToReveal);
  // One level's solution (the victory panel).
  void drawTexture(const LevelStructClass& pLevelStruct);

  // The blink over the levels still to play, and its removal.
  void DisplaySelectedPainting(const PaintingsSO* pPaintingsSO, const PaintingStructClass& pPaintingStruct);
  void HideSelectedPainting(const PaintingsSO* pPaintingsSO, const PaintingStructClass& pPaintingStruct);

  void Display(bool pValue);
  int getLineNumber() const { return numberOfLines; }
  int getHeight() const { return numberOfLines; }
  int getColumnNumber() const { return numberOfColumns; }
  int getWidth() const { return numberOfColumns; }
  void RemoveCellObjects();
  static void colorThisPixel(int pLine, int pColumn, engine::Color pColor, engine::render::Texture& pTexture);

  // The drawings themselves, without touch cells. A texture of the right size is reused.
  static std::shared_ptr<engine::render::Texture> buildMosaic(const MosaicSource& pSource,
                                                              std::shared_ptr<engine::render::Texture> pReuse = nullptr);
  static std::shared_ptr<engine::render::Texture> buildLevel(const LevelStructClass& pLevel,
                                                             std::shared_ptr<engine::render::Texture> pReuse = nullptr);

  // Touch cells of the last drawing, in level order.
  std::vector<engine::GameObject*> cells() const;

 protected:
  void onDisable() override { RemoveCellObjects(); }

 private:
  void show(std::shared_ptr<engine::render::Texture> pTexture);
  void createCell(int pIndex, bool pBlack, bool pReveal);
  void stopSequences();

  bool cellsTakeTouches_ = true;
};

}  // namespace game
