// The board's objects as a scene file would hold them: templates, boxes, blocks, pencils, banners.
#include "game/puzzle/BoardScene.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Images.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masking.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardUI.h"
#include "game/puzzle/Number.h"
#include "game/puzzle/Slot.h"
#include "game/puzzle/pencilToggleManager.h"
#include "game/sound/SoundElement.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Image;
using SpritePtr = BoardArt::SpritePtr;

constexpr float TOP_BAR_HEIGHT = 96.0f;
constexpr float BANNER_HEIGHT = 150.0f;
// The board's room on the play screen: below the top bar, above the tool bar (its buttons
// stand out of it) and the back button at the lower left.
constexpr float BOARD_TOP_INSET = TOP_BAR_HEIGHT + 12.0f;
constexpr float BOARD_BOTTOM_INSET = 320.0f;
// Room the pencils take in the banner, at their own size.
// Low enough to fit the banner unscaled, wide enough to stay a 44 px target on a 540 px screen
// with nine colours and the eraser.
constexpr float PENCIL_WIDTH = 110.0f;
constexpr float PENCIL_HEIGHT = 138.0f;
constexpr float PENCIL_SPACING = 6.0f;

Image* addImage(GameObject& o, const SpritePtr& sprite, engine::Color color = engine::Color::white(), bool hits = false) {
  auto* image = o.addComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = hits;
  image->preserveAspect = false;
  return image;
}

void stretch(GameObject& o, float inset = 0.0f) {
  o.transform().stretchToParent();
  o.transform().sizeDelta = {-2.0f * inset, -2.0f * inset};
}

GameObject* imageChild(GameObject& parent, const char* name, const SpritePtr& sprite, float inset,
                       engine::Color color = engine::Color::white()) {
  GameObject* o = parent.createChild(name);
  stretch(*o, inset);
  addImage(*o, sprite, color);
  return o;
}

void buildCell(GameObject& o, const BoardArt& art) {
  auto* slot = o.addComponent<Slot>();
  // The cell's rectangle is its touch target; what it shows sits on a face inside it.
  addImage(o, nullptr, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, true);
  o.transform().sizeDelta = {60.0f, 60.0f};
  GameObject* face = imageChild(o, "Face", art.cell, 0.0f);
  slot->face = face;
  slot->sprite = imageChild(*face, "Square", art.square, 2.0f);
  slot->blindSprite = imageChild(*face, "Blind", nullptr, 4.0f);
  slot->squareColorSprite = art.square;
  slot->tagSprite = art.tag != nullptr ? art.tag : art.square;
}

void buildClue(GameObject& o, const BoardArt& art) {
  auto* number = o.addComponent<Number>();
  o.transform().sizeDelta = {40.0f, 40.0f};
  number->groupImage = imageChild(o, "Group", art.groupFrame, 0.0f, engine::Color{0.28f, 0.30f, 0.36f, 1.0f});
  // A dark tile under a pale ink, inside the group frame's ring.
  number->inkBacking = imageChild(o, "InkBacking", art.cell, 5.0f, engine::Color{0.28f, 0.30f, 0.36f, 1.0f});
  number->inkBacking->setActive(false);
  number->numberImage = imageChild(o, "Digit", nullptr, 4.0f);
  if (auto* digit = number->numberImage->getComponent<Image>()) digit->preserveAspect = true;
}

void buildErrorMarker(GameObject& o, const BoardArt& art) {
  o.addComponent<ErrorSprite>();
  // A badge over its strip's end, outside the strip's grid of clues.
  o.addComponent<engine::ui::LayoutElement>()->ignoreLayout = true;
  o.transform().sizeDelta = {40.0f, 40.0f};
  imageChild(o, "Mark", art.errorMark, 2.0f);
}

// The selected pencil stands up out of the row, larger, on a golden tile in a dark ring, so the
// colour in hand is plain to see whatever its colour.
class PencilSelectedLook : public engine::Component {
 public:
  engine::ui::Toggle* toggle = nullptr;
  GameObject* brush = nullptr;
  Image* backing = nullptr;
  Image* paper = nullptr;

 protected:
  void lateUpdate() override {
    if (toggle == nullptr || brush == nullptr) return;
    const bool on = toggle->isOn();
    brush->transform().anchoredPosition.y = on ? 4.0f : -4.0f;
    const float scale = on ? 1.04f : 0.86f;
    brush->transform().localScale = {scale, scale};
    if (backing != nullptr) backing->color = on ? SELECTED_RING : engine::Color::white();
    if (paper != nullptr) paper->color = on ? SELECTED_TILE : engine::Color::white();
  }

 private:
  static constexpr engine::Color SELECTED_RING{0.20f, 0.22f, 0.30f, 1.0f};
  static constexpr engine::Color SELECTED_TILE{1.0f, 0.85f, 0.35f, 1.0f};
};

// The paper inside a pencil's backing: the backing shows round it as the ring of a selected pencil.
Image* addPencilPaper(GameObject& pPencil) {
  GameObject* paper = imageChild(pPencil, "Paper", nullptr, 10.0f);
  paper->setSiblingIndex(0);
  return paper->getComponent<Image>();
}

void buildPencil(GameObject& o, const BoardArt& art) {
  o.transform().sizeDelta = {PENCIL_WIDTH, PENCIL_HEIGHT};
  auto* backing = addImage(o, art.pencilBacking, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, true);
  auto* toggle = o.addComponent<engine::ui::Toggle>();
  toggle->targetGraphic = backing;
  auto* pencil = o.addComponent<pencilToggleManager>();
  pencil->background = &o;
  // Choosing a pencil by touch; the colours a level load selects stay silent.
  addClickSound(o, SOUND_ID::SELECT_COLOR);
  GameObject* check = imageChild(o, "Checkmark", art.checkmark, 0.0f);
  check->transform().anchorMin = {0.0f, 0.0f};
  check->transform().anchorMax = {1.0f, 0.0f};
  check->transform().pivot = {0.5f, 0.0f};
  check->transform().sizeDelta = {-10.0f, 16.0f};
  check->transform().anchoredPosition = {0.0f, 4.0f};
  toggle->graphic = check->getComponent<Image>();
  pencil->checkmark = check;
  pencil->brush = imageChild(o, "Brush", art.pencil, 10.0f);
  if (auto* brush = pencil->brush->getComponent<Image>()) brush->preserveAspect = true;
  Image* paper = addPencilPaper(o);
  auto* look = o.addComponent<PencilSelectedLook>();
  look->paper = paper;
  look->toggle = toggle;
  look->brush = pencil->brush;
  look->backing = backing;
  GameObject* blind = o.createChild("Blind");
  blind->transform().sizeDelta = {46.0f, 46.0f};
  blind->transform().anchoredPosition = {0.0f, -30.0f};
  addImage(*blind, nullptr);
  blind->setActive(false);
  pencil->colorBlindImage = blind;
}

void buildWave(GameObject& o, const BoardArt& art) {
  o.transform().sizeDelta = {220.0f, 220.0f};
  addImage(o, art.wave);
}

// Scales the pencil row down when its pencils (up to nine colours and the eraser) would not fit
// the banner at their own size.
class FitPencilRow : public engine::Component {
 protected:
  void lateUpdate() override {
    engine::GameObject& row = gameObject();
    int shown = 0;
    for (int i = 0; i < row.childCount(); ++i)
      if (row.child(i)->activeSelf()) ++shown;
    if (shown == 0 || row.parent() == nullptr) return;
    // The banner's part inside the safe area (its backing reaches on behind the gesture bar).
    const engine::Rect own = engine::ui::anchorRect(row);
    const Vec2 room{own.width - 20.0f, own.height - 12.0f};
    const float needed = static_cast<float>(shown) * (PENCIL_WIDTH + PENCIL_SPACING);
    const float scale = std::max(0.1f, std::min({1.0f, room.y / PENCIL_HEIGHT, room.x / needed}));
    // The row spans the room at that scale, so its layout still centres the pencils in it.
    row.transform().localScale = {scale, scale};
    row.transform().sizeDelta = {room.x / scale - own.width, room.y / scale - own.height};
  }
};

// The backing behind the column clues of a scrolling board takes the board's background colour.
class FollowBoardBackground : public engine::Component {
 public:
  Board* board = nullptr;

 protected:
  void lateUpdate() override {
    if (board == nullptr) return;
    if (auto* image = gameObject().getComponent<Image>()) {
      const Color c = board->cameraBackgroundColor();
      image->color = engine::Color{c.r, c.g, c.b, 1.0f};
    }
  }
};

// A clue strip: its items in a small grid (the layout sets its ranks), line strips against
// the cells on their right, column strips down to the cells.
engine::Prefab stripPrefab(bool pHorizontal) {
  return [pHorizontal](GameObject& o) {
    auto* strip = o.addComponent<GroupNumberUI>();
    strip->horizontal = pHorizontal;
    auto* items = o.addComponent<engine::ui::GridLayoutGroup>();
    items->childAlignment = pHorizontal ? engine::ui::TextAnchor::MiddleRight : engine::ui::TextAnchor::LowerCenter;
    // A faint band behind every other strip tells which line or column a clue belongs to.
    addImage(o, nullptr, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
  };
}

BoxGroupNumberUI* buildClueBox(GameObject& grid, const std::string& name, bool pLineBox) {
  GameObject* o = grid.createChild(name);
  auto* box = o->addComponent<BoxGroupNumberUI>();
  if (pLineBox) {
    auto* l = o->addComponent<engine::ui::VerticalLayoutGroup>();
    l->childAlignment = engine::ui::TextAnchor::UpperRight;
  } else {
    auto* l = o->addComponent<engine::ui::HorizontalLayoutGroup>();
    l->childAlignment = engine::ui::TextAnchor::LowerLeft;
  }
  box->groupTemplate = stripPrefab(pLineBox);
  box->groupPoolName = pLineBox ? "Board.LineStrip" : "Board.ColumnStrip";
  GameObject* first = o->instantiate(box->groupTemplate, name + "_Group0");
  box->firstGroupNumber = first->getComponent<GroupNumberUI>();
  return box;
}

SlotBoxUI* buildBlock(GameObject& grid, int index) {
  GameObject* o = grid.createChild("Block" + std::to_string(index));
  auto* block = o->addComponent<SlotBoxUI>();
  block->firstLineSlotIndex = 5 * (index / 2);
  block->firstColumnSlotIndex = 5 * (index % 2);
  // A dark frame behind the cells marks the 5 x 5 blocks.
  GameObject* frame = o->createChild("Frame");
  stretch(*frame, -3.0f);
  addImage(*frame, nullptr, engine::Color{0.22f, 0.24f, 0.30f, 1.0f});
  GameObject* cells = o->createChild("Cells");
  stretch(*cells);
  block->grid = cells->addComponent<engine::ui::GridLayoutGroup>();
  return block;
}

GameObject* legend(GameObject& box, const std::string& name) {
  GameObject* o = box.createChild(name);
  o->addComponent<engine::ui::LayoutElement>()->ignoreLayout = true;
  addImage(*o, nullptr);
  o->setActive(false);
  return o;
}

}  // namespace

BoardArt BoardArt::load(engine::render::PictureLibrary& pLibrary) {
  BoardArt art;
  auto get = [&](const std::string& name) { return pLibrary.sprite("sprites/board/" + name + ".png"); };
  art.cell = get("cell");
  art.square = get("cell");
  art.tag = get("hypothesis_tag");
  art.groupFrame = get("clue_frame");
  art.errorMark = get("error_mark");
  art.pencil = get("pencil_brush");
  art.pencilBacking = get("pencil_background");
  art.checkmark = get("pencil_check");
  art.eraser = get("eraser");
  art.wave = get("wave");
  art.catBackground = get("cat_background");
  art.banner = get("banner");
  for (int d = 0; d <= 15; ++d) art.digits.push_back(get("digit_" + std::to_string(d)));
  for (int k = 0; k < 9; ++k) art.colorBlind.push_back(get("blind_" + std::to_string(k)));
  return art;
}

Board* buildBoardScene(GameObject& pCanvas, const BoardArt& pArt) {
  GameObject* screen = pCanvas.createChild("PlayScreen");
  stretch(*screen);
  engine::ui::keepInSafeArea(*screen);

  GameObject* top = screen->createChild("TopBanner");
  top->transform().anchorMin = {0.0f, 1.0f};
  top->transform().anchorMax = {1.0f, 1.0f};
  top->transform().pivot = {0.5f, 1.0f};
  top->transform().sizeDelta = {0.0f, TOP_BAR_HEIGHT};
  addImage(*top, pArt.banner, engine::Color{0.2f, 0.2f, 0.2f, 1.0f});
  // The bars' backings reach behind the status and gesture bars; their controls stay inside.
  engine::ui::bleedPastSafeArea(*top);

  GameObject* boardObject = screen->createChild("Board");
  stretch(*boardObject);
  // Filled in before the board wakes up, so awake sees its layout and background cycle.
  boardObject->setActive(false);
  auto* board = boardObject->addComponent<Board>();
  board->backgroundTop = top;
  board->backgroundColors = {Color{1, 1, 1, 1}, Color{0.94f, 0.93f, 0.89f, 1}, Color{0.80f, 0.86f, 0.92f, 1},
                             Color{0.25f, 0.27f, 0.32f, 1}};
  board->colorBlindSprites = pArt.colorBlind;

  const BoardArt art = pArt;
  board->slotTemplate = [art](GameObject& o) { buildCell(o, art); };
  board->numberTemplate = [art](GameObject& o) { buildClue(o, art); };
  board->errorTemplate = [art](GameObject& o) { buildErrorMarker(o, art); };
  board->pencilTemplate = [art](GameObject& o) { buildPencil(o, art); };
  board->waveTemplate = [art](GameObject& o) { buildWave(o, art); };

  GameObject* layout = boardObject->createChild("BoardUI");
  stretch(*layout);
  layout->transform().sizeDelta = {0.0f, -(BOARD_TOP_INSET + BOARD_BOTTOM_INSET)};
  layout->transform().anchoredPosition = {0.0f, 0.5f * (BOARD_BOTTOM_INSET - BOARD_TOP_INSET)};
  auto* ui = layout->addComponent<BoardUI>();
  board->boardUI = ui;
  // The viewport: the layout places every piece inside it and it clips them, so the cells of a
  // board taller than the room scroll out of sight at its lower edge and under the column
  // clues at its upper one. Drawn in this order: cells, line clues, the backing, column clues.
  GameObject* gridObject = layout->createChild("Grid");
  stretch(*gridObject);
  gridObject->addComponent<engine::ui::RectMask>();
  ui->grid = gridObject;
  ui->slotBoxes.resize(6, nullptr);
  for (int b = 0; b < 6; ++b) ui->slotBoxes[static_cast<std::size_t>(b)] = buildBlock(*gridObject, b);
  ui->lineBox1 = buildClueBox(*gridObject, "LineBox1", true);
  ui->lineBox2 = buildClueBox(*gridObject, "LineBox2", true);
  ui->lineBox3 = buildClueBox(*gridObject, "LineBox3", true);
  GameObject* backing = gridObject->createChild("ClueBacking");
  addImage(*backing, nullptr, engine::Color::white(), true);
  backing->addComponent<FollowBoardBackground>()->board = board;
  backing->setActive(false);
  ui->clueBacking = backing;
  GameObject* bar = gridObject->createChild("ScrollBar");
  addImage(*bar, nullptr, engine::Color{0.18f, 0.18f, 0.22f, 0.6f});
  bar->setActive(false);
  ui->scrollBar = bar;
  ui->columnBox1 = buildClueBox(*gridObject, "ColumnBox1", false);
  ui->columnBox2 = buildClueBox(*gridObject, "ColumnBox2", false);
  // The cat's backing; the layout gives it the free corner or the room above the clues.
  GameObject* corner = gridObject->createChild("CatCorner");
  GameObject* cat = corner->createChild("CatBackground");
  addImage(*cat, pArt.catBackground)->preserveAspect = true;
  ui->catBaground = cat;
  for (int k = 0; k < 4; ++k) {
    ui->horizontalDaltonienObjects.push_back(legend(ui->lineBox1->gameObject(), "Legend" + std::to_string(k)));
    ui->verticalDaltonienObjects.push_back(legend(ui->columnBox1->gameObject(), "Legend" + std::to_string(k)));
  }
  board->horizontalDaltonienObjects = ui->horizontalDaltonienObjects;
  board->verticalDaltonienObjects = ui->verticalDaltonienObjects;

  GameObject* banner = screen->createChild("Banner");
  banner->transform().anchorMin = {0.0f, 0.0f};
  banner->transform().anchorMax = {1.0f, 0.0f};
  banner->transform().pivot = {0.5f, 0.0f};
  banner->transform().sizeDelta = {0.0f, BANNER_HEIGHT};
  addImage(*banner, pArt.banner, engine::Color{0.2f, 0.2f, 0.2f, 1.0f});
  banner->addComponent<engine::ui::RectMask>();
  engine::ui::bleedPastSafeArea(*banner);
  board->backgroundAndroidIOS = banner;
  GameObject* waveHolder = banner->createChild("Wave");
  waveHolder->setActive(false);
  board->waveColor = waveHolder;

  GameObject* row = banner->createChild("Pencils");
  stretch(*row, 10.0f);
  engine::ui::keepInSafeArea(*row);
  auto* rowLayout = row->addComponent<engine::ui::HorizontalLayoutGroup>();
  rowLayout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  rowLayout->spacing = PENCIL_SPACING;
  row->addComponent<FitPencilRow>();
  auto* group = row->addComponent<engine::ui::ToggleGroup>();
  GameObject* first = row->instantiate(board->pencilTemplate, "Pencil");
  board->FirstTogglePencil = first->getComponent<pencilToggleManager>();
  board->FirstTogglePencil->board = board;
  first->getComponent<engine::ui::Toggle>()->setGroup(group);

  GameObject* eraser = row->createChild("Eraser");
  // Kept asleep until its fields are set: the eraser reads them when it wakes.
  eraser->setActive(false);
  eraser->transform().sizeDelta = {PENCIL_WIDTH, PENCIL_HEIGHT};
  auto* eraserBacking = addImage(*eraser, pArt.pencilBacking, engine::Color::white(), true);
  auto* eraserToggle = eraser->addComponent<engine::ui::Toggle>();
  addClickSound(*eraser, SOUND_ID::SELECT_COLOR);
  eraserToggle->targetGraphic = eraserBacking;
  eraserToggle->setGroup(group);
  GameObject* eraserCheck = imageChild(*eraser, "Checkmark", pArt.checkmark, 0.0f);
  eraserCheck->transform().anchorMin = {0.0f, 0.0f};
  eraserCheck->transform().anchorMax = {1.0f, 0.0f};
  eraserCheck->transform().pivot = {0.5f, 0.0f};
  eraserCheck->transform().sizeDelta = {-10.0f, 16.0f};
  eraserCheck->transform().anchoredPosition = {0.0f, 4.0f};
  eraserToggle->graphic = eraserCheck->getComponent<Image>();
  GameObject* eraserPicture = imageChild(*eraser, "Brush", pArt.eraser, 12.0f);
  if (auto* picture = eraserPicture->getComponent<Image>()) picture->preserveAspect = true;
  Image* eraserPaper = addPencilPaper(*eraser);
  auto* eraserLook = eraser->addComponent<PencilSelectedLook>();
  eraserLook->paper = eraserPaper;
  eraserLook->toggle = eraserToggle;
  eraserLook->brush = eraserPicture;
  eraserLook->backing = eraserBacking;
  auto* eraserPencil = eraser->addComponent<pencilToggleManager>();
  eraserPencil->isEraser = true;
  eraserPencil->checkmark = eraserCheck;
  eraserPencil->background = eraser;
  eraserPencil->board = board;
  board->erasertoggle = eraser;
  eraser->setActive(true);

  boardObject->setActive(true);
  return board;
}

}  // namespace game
