// Board layout: fills the clue boxes and the 5 x 5 blocks for a shape and sizes them to the canvas.
#include "game/puzzle/BoardUI.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectGeometry.h"
#include "game/puzzle/BoardAnim.h"
#include "game/puzzle/Number.h"
#include "game/puzzle/PuzzleView.h"
#include "game/puzzle/Slot.h"
#include "game/screens/IScreensManager.h"

namespace game {

namespace {

constexpr float SQUEEZE = 0.7f;
constexpr engine::Vec2 LINE_CLUE_SCALE{1.4f, 1.0f};
constexpr engine::Vec2 COLUMN_CLUE_SCALE{1.0f, 1.4f};
constexpr float COLUMN_CLUE_WIDTH = 0.82f;

// Side of one clue (or error marker) inside a strip of a block of size S.
float itemSize(float pBlock, int pNumberOfColor) {
  return std::min(pBlock / 5.0f, pBlock / static_cast<float>(pNumberOfColor + 1));
}

engine::Vec2 canvasSizeOf(const engine::GameObject& pObject) {
  if (IScreensManager::instance != nullptr) return IScreensManager::instance->canvasSize();
  if (const engine::ui::Canvas* canvas = engine::ui::rootCanvas(pObject)) {
    if (engine::Engine::currentOrNull() != nullptr) return canvas->size();
    return canvas->referenceResolution;
  }
  return {1080.0f, 1920.0f};
}

void setBoxShown(BoxGroupNumberUI* pBox, bool pShown) {
  if (pBox != nullptr) pBox->gameObject().setActive(pShown);
}

}  // namespace

void GroupNumberUI::Init(const std::vector<Number*>& pListOfNumbers, int, engine::GameObject* pErrorGo) {
  if (pErrorGo != nullptr) {
    pErrorGo->setParent(&gameObject());
    pErrorGo->transform().localScale = pListOfNumbers.empty() ? engine::Vec2{1.0f, 1.0f} : pListOfNumbers.front()->initScale;
  }
  for (Number* n : pListOfNumbers) {
    n->gameObject().setParent(&gameObject());
    n->transform().localScale = n->initScale;
  }
}

void BoxGroupNumberUI::buildGroups() {
  listOfGroupNumber.clear();
  if (firstGroupNumber != nullptr) listOfGroupNumber.push_back(firstGroupNumber);
  if (!groupTemplate) return;
  engine::ObjectPool& pool = engine::Engine::current().service<engine::Pools>().pool(groupPoolName, groupTemplate);
  while (static_cast<int>(listOfGroupNumber.size()) < numberOfGroups) {
    GroupNumberUI* g = spawn<GroupNumberUI>(pool, &gameObject());
    if (g == nullptr) break;
    g->transform().localScale = {1.0f, 1.0f};
    if (firstGroupNumber != nullptr) g->horizontal = firstGroupNumber->horizontal;
    listOfGroupNumber.push_back(g);
  }
}

BoardUI::ShapeLayout BoardUI::shapeLayout(LEVEL_SIZE pLevelSize) {
  switch (pLevelSize) {
    case LEVEL_SIZE::SIZE_5X5: return {2, 1.7f, 80.0f};
    case LEVEL_SIZE::SIZE_5X10: return {2, 2.7f, 120.0f};
    case LEVEL_SIZE::SIZE_10X10: return {3, 2.7f, 80.0f};
    case LEVEL_SIZE::SIZE_15X10: return {3, 3.7f, 80.0f};
  }
  return {3, 3.7f, 80.0f};
}

float BoardUI::blockSizeFor(LEVEL_SIZE pLevelSize, engine::Vec2 pCanvas) {
  const ShapeLayout s = shapeLayout(pLevelSize);
  return std::min(pCanvas.y / s.heightDivisor - s.margin,
                  pCanvas.x / (static_cast<float>(s.gridColumns) - 1.0f + SQUEEZE) - 15.0f);
}

bool BoardUI::showsBlock(LEVEL_SIZE pLevelSize, int pBlock) {
  switch (pBlock) {
    case 0: return true;
    case 1:
    case 3: return pLevelSize == LEVEL_SIZE::SIZE_10X10 || pLevelSize == LEVEL_SIZE::SIZE_15X10;
    case 2: return pLevelSize != LEVEL_SIZE::SIZE_5X5;
    case 4:
    case 5: return pLevelSize == LEVEL_SIZE::SIZE_15X10;
    default: return false;
  }
}

void BoardUI::fillBox(BoxGroupNumberUI* pBox, int pFirst, const std::vector<std::vector<Number*>>& pLists,
                      const std::vector<engine::GameObject*>& pErrors, int pNumberOfColor) {
  if (pBox == nullptr) return;
  for (int k = 0; k < static_cast<int>(pBox->listOfGroupNumber.size()); ++k) {
    const int index = pFirst + k;
    if (index >= static_cast<int>(pLists.size())) break;
    engine::GameObject* error = index < static_cast<int>(pErrors.size()) ? pErrors[static_cast<std::size_t>(index)] : nullptr;
    pBox->listOfGroupNumber[static_cast<std::size_t>(k)]->Init(pLists[static_cast<std::size_t>(index)], pNumberOfColor, error);
  }
}

void BoardUI::DisplayGrid(LEVEL_SIZE pLevelSize, const std::vector<std::vector<Number*>>& pListOfLines,
                          const std::vector<std::vector<Number*>>& pListOfColumns,
                          const std::vector<std::vector<Slot*>>& pSlots, int pNumberOfColor,
                          const std::vector<engine::GameObject*>& pErrorSpriteLines,
                          const std::vector<engine::GameObject*>& pErrorSpriteColumns) {
  if (!hasFirstInit) {
    for (BoxGroupNumberUI* box : {columnBox1, columnBox2, lineBox1, lineBox2, lineBox3})
      if (box != nullptr) box->buildGroups();
    hasFirstInit = true;
  }

  setBoxShown(columnBox2, false);
  setBoxShown(lineBox2, false);
  setBoxShown(lineBox3, false);
  for (BoxGroupNumberUI* box : {lineBox1, lineBox2, lineBox3})
    if (box != nullptr) box->transform().localScale = {SQUEEZE, 1.0f};
  for (BoxGroupNumberUI* box : {columnBox1, columnBox2})
    if (box != nullptr) box->transform().localScale = {1.0f, SQUEEZE};

  for (const auto& list : pListOfLines)
    for (Number* n : list) n->Init(LINE_CLUE_SCALE);
  for (const auto& list : pListOfColumns)
    for (Number* n : list) n->Init(COLUMN_CLUE_SCALE);

  fillBox(lineBox1, 0, pListOfLines, pErrorSpriteLines, pNumberOfColor);
  fillBox(columnBox1, 0, pListOfColumns, pErrorSpriteColumns, pNumberOfColor);
  if (pLevelSize != LEVEL_SIZE::SIZE_5X5) {
    setBoxShown(lineBox2, true);
    fillBox(lineBox2, 5, pListOfLines, pErrorSpriteLines, pNumberOfColor);
  }
  if (pLevelSize == LEVEL_SIZE::SIZE_10X10 || pLevelSize == LEVEL_SIZE::SIZE_15X10) {
    setBoxShown(columnBox2, true);
    fillBox(columnBox2, 5, pListOfColumns, pErrorSpriteColumns, pNumberOfColor);
  }
  if (pLevelSize == LEVEL_SIZE::SIZE_15X10) {
    setBoxShown(lineBox3, true);
    fillBox(lineBox3, 10, pListOfLines, pErrorSpriteLines, pNumberOfColor);
  }

  const ShapeLayout shape = shapeLayout(pLevelSize);
  const float block = blockSizeFor(pLevelSize, canvasSizeOf(gameObject()));
  blockSize_ = block;
  const float item = itemSize(block, pNumberOfColor);

  // Strips and their items take sizes from the block: strips of a fifth of a block, items
  // square (before the squeeze and the clues' own stretch).
  for (BoxGroupNumberUI* box : {lineBox1, lineBox2, lineBox3, columnBox1, columnBox2}) {
    if (box == nullptr) continue;
    const bool lineBox = box == lineBox1 || box == lineBox2 || box == lineBox3;
    for (GroupNumberUI* strip : box->listOfGroupNumber) {
      strip->transform().sizeDelta = lineBox ? engine::Vec2{block, block / 5.0f} : engine::Vec2{block / 5.0f, block};
      engine::GameObject& o = strip->gameObject();
      // Column clues stand side by side across the columns: a little narrower than a cell,
      // so neighbouring frames keep a gap between them.
      const engine::Vec2 clue = lineBox ? engine::Vec2{item, item} : engine::Vec2{COLUMN_CLUE_WIDTH * item, item};
      for (int c = 0; c < o.childCount(); ++c) o.child(c)->transform().sizeDelta = clue;
    }
  }

  for (int b = 0; b < static_cast<int>(slotBoxes.size()); ++b) {
    SlotBoxUI* box = slotBoxes[static_cast<std::size_t>(b)];
    if (box == nullptr) continue;
    const bool shown = showsBlock(pLevelSize, b);
    box->gameObject().setActive(shown);
    if (!shown) continue;
    if (box->grid != nullptr) {
      box->grid->cellSize = {block / 5.0f, block / 5.0f};
      box->grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
      box->grid->constraintCount = 5;
    }
    engine::GameObject* cellsParent = box->grid != nullptr ? &box->grid->gameObject() : &box->gameObject();
    int sibling = 0;
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        const int line = box->firstLineSlotIndex + r;
        const int column = box->firstColumnSlotIndex + c;
        if (line >= static_cast<int>(pSlots.size()) || column >= static_cast<int>(pSlots[static_cast<std::size_t>(line)].size()))
          continue;
        Slot* slot = pSlots[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
        if (slot == nullptr) continue;
        slot->gameObject().setParent(cellsParent);
        slot->gameObject().setSiblingIndex(sibling++);
        slot->transform().localScale = {1.0f, 1.0f};
        slot->transform().sizeDelta = {block / 5.0f, block / 5.0f};
      }
    }
  }

  placeLegends(pNumberOfColor);
  // The cat's backing fills the corner left between the squeezed clue boxes, where the cat sits.
  if (catBaground != nullptr) catBaground->transform().sizeDelta = {SQUEEZE * block, SQUEEZE * block};

  if (gridLayout != nullptr) {
    gridLayout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    gridLayout->constraintCount = shape.gridColumns;
    gridLayout->cellSize = {block, block};
    engine::GameObject& g = gridLayout->gameObject();
    g.transform().sizeDelta = {block * static_cast<float>(shape.gridColumns),
                               block * static_cast<float>(pLevelSize == LEVEL_SIZE::SIZE_15X10 ? 4
                                                          : pLevelSize == LEVEL_SIZE::SIZE_5X5 ? 2 : 3)};
    if (engine::Engine::currentOrNull() != nullptr) gridLayout->rebuildNow();
    g.transform().anchoredPosition.x = -0.15f * block;
  }
}

void BoardUI::placeLegends(int pNumberOfColor) {
  // One legend per colour in line with that colour's clues: a column of them beside the column
  // clues, and a row under the line clues of the last line box, clear of the first column.
  const float item = itemSize(blockSize_, pNumberOfColor);
  BoxGroupNumberUI* lastLineBox = lineBox1;
  for (BoxGroupNumberUI* box : {lineBox2, lineBox3})
    if (box != nullptr && box->gameObject().activeSelf()) lastLineBox = box;
  for (int k = 0; k < static_cast<int>(horizontalDaltonienObjects.size()); ++k) {
    engine::GameObject* legend = horizontalDaltonienObjects[static_cast<std::size_t>(k)];
    if (legend == nullptr) continue;
    if (lastLineBox != nullptr && legend->parent() != &lastLineBox->gameObject())
      legend->setParent(&lastLineBox->gameObject());
    engine::RectTransform& t = legend->transform();
    t.anchorMin = t.anchorMax = {1.0f, 0.0f};
    t.pivot = {0.5f, 1.0f};
    t.sizeDelta = {item, item};
    t.localScale = LINE_CLUE_SCALE;
    t.anchoredPosition = {-(static_cast<float>(pNumberOfColor - 1 - k) + 0.5f) * item, 0.0f};
  }
  for (int k = 0; k < static_cast<int>(verticalDaltonienObjects.size()); ++k) {
    engine::GameObject* legend = verticalDaltonienObjects[static_cast<std::size_t>(k)];
    if (legend == nullptr) continue;
    engine::RectTransform& t = legend->transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.pivot = {1.0f, 0.5f};
    t.sizeDelta = {item, item};
    t.localScale = COLUMN_CLUE_SCALE;
    t.anchoredPosition = {0.0f, (static_cast<float>(pNumberOfColor - 1 - k) + 0.5f) * item};
  }
}

void BoardUI::ChangeBackgroundColor(const Color& pColor) {
  // The backing takes the colour at once; the fade that follows ends on the same value.
  catColor_ = pColor;
  view::setTint(catBaground, view::toEngine(pColor));
}

}  // namespace game
