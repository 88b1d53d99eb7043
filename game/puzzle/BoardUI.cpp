// Board layout: fills the clue boxes and the 5 x 5 blocks for a shape and sizes them to the canvas.
#include "game/puzzle/BoardUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiSystem.h"
#include "game/puzzle/BoardAnim.h"
#include "game/puzzle/Number.h"
#include "game/puzzle/PuzzleView.h"
#include "game/puzzle/Slot.h"
#include "game/screens/IScreensManager.h"

namespace game {

namespace {

using engine::Vec2;

// Room kept around the board inside its rectangle, and between the clue strips and the cells.
constexpr float MARGIN = 16.0f;
constexpr float GAP = 8.0f;
// A cell's worth of finger travel per second while painting at an edge of a scrolling board.
constexpr float AUTO_SCROLL_CELLS_PER_SECOND = 6.0f;
// The cat's square above the clues, at most.
constexpr float CAT_SIDE_MAX = 300.0f;

int ceilDiv(int pA, int pB) { return (pA + pB - 1) / pB; }

// Clue items of a strip laid in one to three ranks along it (a strip is one cell deep and
// pRoom long): the fewest ranks that give items of pWanted, else the largest items there are.
struct StripFit {
  float item = 0.0f;
  int ranks = 1;
};

StripFit stripFit(int pItems, float pCell, float pRoom, float pWanted, int pMaxRanks = 3) {
  StripFit best;
  for (int ranks = 1; ranks <= pMaxRanks; ++ranks) {
    const float item = std::min({pCell / static_cast<float>(ranks), pRoom / static_cast<float>(ceilDiv(pItems, ranks)),
                                 BoardUI::MAX_CLUE});
    if (item >= pWanted) return {item, ranks};
    if (item > best.item + 0.01f) best = {item, ranks};
  }
  return best;
}

// Clue items big enough to read beside cells of a size.
float wantedClue(float pCell) { return std::clamp(0.5f * pCell, BoardUI::MIN_CLUE, BoardUI::MAX_CLUE); }

Vec2 canvasSizeOf(const engine::GameObject& pObject) {
  if (IScreensManager::instance != nullptr) return IScreensManager::instance->canvasSize();
  if (const engine::ui::Canvas* canvas = engine::ui::rootCanvas(pObject)) {
    if (engine::Engine::currentOrNull() != nullptr) return canvas->size();
    return canvas->referenceResolution;
  }
  return {1080.0f, 1920.0f};
}

// The board's room: its viewport's rectangle, or the canvas while that has no size yet.
Vec2 roomOf(const engine::GameObject* pGrid, const engine::GameObject& pFallback) {
  if (pGrid != nullptr) {
    const engine::Rect r = engine::ui::nodeGeometry(*pGrid).rect;
    if (r.width > 1.0f && r.height > 1.0f) return {r.width, r.height};
  }
  return canvasSizeOf(pFallback);
}

void setBoxShown(BoxGroupNumberUI* pBox, bool pShown) {
  if (pBox != nullptr) pBox->gameObject().setActive(pShown);
}

// Puts an object's top-left corner at (x, y) from its parent's top-left corner (y down).
void placeTopLeft(engine::GameObject* pObject, float pX, float pY, Vec2 pSize) {
  if (pObject == nullptr) return;
  engine::RectTransform& t = pObject->transform();
  t.anchorMin = t.anchorMax = {0.0f, 1.0f};
  t.pivot = {0.0f, 1.0f};
  t.localScale = {1.0f, 1.0f};
  t.sizeDelta = pSize;
  t.anchoredPosition = {pX, -pY};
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

BoardFit BoardUI::fitBoard(int pLines, int pColumns, int pColors, int pLineClues, int pColumnClues, Vec2 pArea) {
  BoardFit f;
  if (pLines <= 0 || pColumns <= 0) return f;
  const int colors = std::max(1, pColors);
  const float lines = static_cast<float>(pLines);
  const float columns = static_cast<float>(pColumns);
  const float roomW = pArea.x - 2.0f * MARGIN - GAP;
  const float roomH = pArea.y - 2.0f * MARGIN - GAP;
  auto itemsOf = [&](bool pPacked, int pClues) { return pPacked ? std::clamp(pClues, 1, colors) : colors; };
  // Room under the last line for the colour-blind legends of line clues in their colours' places.
  auto legendRoom = [](bool pPacked, const StripFit& pLine) {
    return pPacked ? 0.0f : static_cast<float>(pLine.ranks) * pLine.item + GAP;
  };

  // The largest cells with readable clues on both sides. Clues keep one place per colour in a
  // single rank if they can (the colour-blind legends name those places), else the absent
  // colours give up their places, and the clues may take up to three ranks.
  struct Way {
    bool packLines, packColumns;
    int ranks;
  };
  const Way ways[] = {{false, false, 1}, {true, false, 1}, {false, true, 1}, {true, true, 1}, {true, true, 2}, {true, true, 3}};
  float cell = 0.0f;
  StripFit line, column;
  for (const Way& way : ways) {
    for (float s = MAX_CELL; s >= MIN_CELL && cell == 0.0f; s -= 1.0f) {
      const float want = wantedClue(s);
      line = stripFit(itemsOf(way.packLines, pLineClues), s, roomW - columns * s, want, way.ranks);
      if (line.item < want) continue;
      column = stripFit(itemsOf(way.packColumns, pColumnClues), s, roomH - lines * s - legendRoom(way.packLines, line), want,
                        way.ranks);
      if (column.item >= want) cell = s;
    }
    if (cell > 0.0f) {
      f.linesPacked = way.packLines;
      f.columnsPacked = way.packColumns;
      break;
    }
  }
  bool scrolls = false;
  if (cell == 0.0f) {
    // Smallest cells a finger still hits, the clues without absent colours; many clues in a
    // line make them smaller, and a board taller than its room scrolls under its column
    // clues, which stay shallow.
    cell = MIN_CELL;
    f.linesPacked = f.columnsPacked = true;
    line = stripFit(itemsOf(true, pLineClues), cell, roomW - columns * cell, wantedClue(cell));
    const float want = std::min(line.item, wantedClue(cell));
    const int columnItems = itemsOf(true, pColumnClues);
    column = stripFit(columnItems, cell, roomH - lines * cell, want);
    if (column.item < want) {
      scrolls = true;
      column.ranks = 1;
      while (column.ranks < 3 && static_cast<float>(ceilDiv(columnItems, column.ranks)) * want > 0.22f * roomH) ++column.ranks;
      column.item = std::min(cell / static_cast<float>(column.ranks), want);
    }
  }

  f.cell = cell;
  f.clue = std::min(line.item, column.item);
  f.lineRows = line.ranks;
  f.columnColumns = column.ranks;
  f.lineStrip = static_cast<float>(ceilDiv(itemsOf(f.linesPacked, pLineClues), f.lineRows)) * f.clue;
  f.columnStrip = static_cast<float>(ceilDiv(itemsOf(f.columnsPacked, pColumnClues), f.columnColumns)) * f.clue;
  const float legends = f.linesPacked ? 0.0f : static_cast<float>(f.lineRows) * f.clue + GAP;
  const float width = f.lineStrip + GAP + columns * cell;
  const float height = f.columnStrip + GAP + lines * cell + legends;
  f.left = std::max(MARGIN, 0.5f * (pArea.x - width));
  f.cellsLeft = f.left + f.lineStrip + GAP;
  f.viewBottom = pArea.y - MARGIN;
  // A board that fits sits low, near the pencils, with the cat in the room above it.
  f.top = scrolls ? MARGIN : std::max(MARGIN, pArea.y - MARGIN - height);
  f.cellsTop = f.top + f.columnStrip + GAP;
  f.maxScroll = scrolls ? std::max(0.0f, f.cellsTop + lines * cell + legends - f.viewBottom) : 0.0f;
  return f;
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

  // Clues rest at their own size: the strips give every item a square of its own.
  for (const auto& list : pListOfLines)
    for (Number* n : list) n->Init({1.0f, 1.0f});
  for (const auto& list : pListOfColumns)
    for (Number* n : list) n->Init({1.0f, 1.0f});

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

  lines_ = static_cast<int>(pSlots.size());
  columns_ = pSlots.empty() ? 0 : static_cast<int>(pSlots.front().size());
  colors_ = pNumberOfColor;
  lineClues_ = pListOfLines;
  columnClues_ = pListOfColumns;
  slots_ = pSlots;

  for (int b = 0; b < static_cast<int>(slotBoxes.size()); ++b) {
    SlotBoxUI* box = slotBoxes[static_cast<std::size_t>(b)];
    if (box == nullptr) continue;
    const bool shown = showsBlock(pLevelSize, b);
    box->gameObject().setActive(shown);
    if (!shown) continue;
    if (box->grid != nullptr) {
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
      }
    }
  }

  scroll_ = 0.0f;
  panning_ = false;
  fitTo(roomOf(grid, gameObject()));
}

void BoardUI::lateUpdate() {
  // A window that changes shape (desktop) gives the board another room: it fits itself again.
  if (lines_ <= 0) return;
  const Vec2 room = roomOf(grid, gameObject());
  if (std::abs(room.x - room_.x) > 0.5f || std::abs(room.y - room_.y) > 0.5f) fitTo(room);
}

void BoardUI::fitTo(Vec2 pRoom) {
  room_ = pRoom;
  auto mostClues = [](const std::vector<std::vector<Number*>>& pLists) {
    int most = 0;
    for (const auto& list : pLists)
      most = std::max(most, static_cast<int>(std::count_if(list.begin(), list.end(), [](const Number* n) { return n->getNumber() != 0; })));
    return most;
  };
  fit_ = fitBoard(lines_, columns_, colors_, mostClues(lineClues_), mostClues(columnClues_), pRoom);
  scroll_ = std::min(scroll_, fit_.maxScroll);
  // Absent colours keep their places in the strips unless the clues had to close up.
  auto pack = [](const std::vector<std::vector<Number*>>& pLists, bool pPacked) {
    for (const auto& list : pLists)
      for (Number* n : list) {
        auto* element = n->gameObject().getComponent<engine::ui::LayoutElement>();
        if (element == nullptr) element = n->gameObject().addComponent<engine::ui::LayoutElement>();
        element->ignoreLayout = pPacked && n->getNumber() == 0;
      }
  };
  pack(lineClues_, fit_.linesPacked);
  pack(columnClues_, fit_.columnsPacked);
  const float cell = fit_.cell;
  const float clue = fit_.clue;
  // Neighbouring clue frames keep a visible gap between them.
  const float clueGap = std::max(3.0f, 0.08f * clue);
  for (BoxGroupNumberUI* box : {lineBox1, lineBox2, lineBox3, columnBox1, columnBox2}) {
    if (box == nullptr) continue;
    const bool lineBox = box == lineBox1 || box == lineBox2 || box == lineBox3;
    int index = (box == lineBox2 || box == columnBox2) ? 5 : box == lineBox3 ? 10 : 0;
    for (GroupNumberUI* strip : box->listOfGroupNumber) {
      strip->transform().sizeDelta = lineBox ? Vec2{fit_.lineStrip, cell} : Vec2{cell, fit_.columnStrip};
      if (auto* band = strip->gameObject().getComponent<engine::ui::Image>())
        band->color = engine::Color{0.0f, 0.0f, 0.0f, index++ % 2 == 1 ? 0.07f : 0.0f};
      engine::GameObject& o = strip->gameObject();
      if (auto* items = o.getComponent<engine::ui::GridLayoutGroup>()) {
        items->cellSize = {clue - clueGap, clue - clueGap};
        items->spacing = {clueGap, clueGap};
        items->constraint = lineBox ? engine::ui::GridLayoutGroup::Constraint::FixedRowCount
                                    : engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
        items->constraintCount = lineBox ? fit_.lineRows : fit_.columnColumns;
        // Closed-up clues fill their grid from the cells' side, so a short last rank lies
        // against the cells.
        const bool packed = lineBox ? fit_.linesPacked : fit_.columnsPacked;
        items->startCorner = !packed ? engine::ui::GridLayoutGroup::Corner::UpperLeft
                             : lineBox ? engine::ui::GridLayoutGroup::Corner::UpperRight
                                       : engine::ui::GridLayoutGroup::Corner::LowerLeft;
      }
      for (int c = 0; c < o.childCount(); ++c) {
        engine::GameObject* item = o.child(c);
        if (item->getComponent<ErrorSprite>() != nullptr) {
          // The error marker takes no item's room: a badge on the strip's end at the cells.
          engine::RectTransform& t = item->transform();
          t.anchorMin = t.anchorMax = lineBox ? Vec2{1.0f, 0.5f} : Vec2{0.5f, 0.0f};
          t.pivot = {0.5f, 0.5f};
          t.sizeDelta = {0.6f * clue, 0.6f * clue};
          t.anchoredPosition = lineBox ? Vec2{0.5f * GAP, 0.0f} : Vec2{0.0f, -0.5f * GAP};
        } else {
          item->transform().sizeDelta = {clue - clueGap, clue - clueGap};
        }
      }
    }
  }
  // The digit pictures carry a margin of their own: they may spill a little past their item.
  for (const auto* lists : {&lineClues_, &columnClues_})
    for (const auto& list : *lists)
      for (Number* n : list)
        if (n->numberImage != nullptr) n->numberImage->transform().sizeDelta = {0.2f * clue, 0.2f * clue};

  for (SlotBoxUI* box : slotBoxes)
    if (box != nullptr && box->grid != nullptr) box->grid->cellSize = {cell, cell};
  for (const auto& row : slots_)
    for (Slot* slot : row)
      if (slot != nullptr) slot->transform().sizeDelta = {cell, cell};

  place();
  placeLegends(colors_);
  if (engine::Engine::currentOrNull() != nullptr && grid != nullptr) engine::ui::uiSystem().layoutNow();
}

void BoardUI::place() {
  const float cell = fit_.cell;
  const float block = 5.0f * cell;
  const float cellsTop = fit_.cellsTop - scroll_;
  for (int b = 0; b < static_cast<int>(slotBoxes.size()); ++b) {
    SlotBoxUI* box = slotBoxes[static_cast<std::size_t>(b)];
    if (box == nullptr || !box->gameObject().activeSelf()) continue;
    placeTopLeft(&box->gameObject(), fit_.cellsLeft + static_cast<float>(b % 2) * block,
                 cellsTop + static_cast<float>(b / 2) * block, {block, block});
  }
  int row = 0;
  for (BoxGroupNumberUI* box : {lineBox1, lineBox2, lineBox3}) {
    if (box != nullptr) placeTopLeft(&box->gameObject(), fit_.left, cellsTop + static_cast<float>(row) * block, {fit_.lineStrip, block});
    ++row;
  }
  int column = 0;
  for (BoxGroupNumberUI* box : {columnBox1, columnBox2}) {
    if (box != nullptr)
      placeTopLeft(&box->gameObject(), fit_.cellsLeft + static_cast<float>(column) * block, fit_.top, {block, fit_.columnStrip});
    ++column;
  }
  const Vec2 room = roomOf(grid, gameObject());
  if (clueBacking != nullptr) {
    clueBacking->setActive(fit_.scrolls());
    placeTopLeft(clueBacking, 0.0f, 0.0f, {room.x, fit_.cellsTop});
  }
  if (scrollBar != nullptr) {
    scrollBar->setActive(fit_.scrolls());
    const float view = fit_.viewBottom - fit_.cellsTop;
    const float content = view + fit_.maxScroll;
    if (fit_.scrolls() && view > 0.0f) {
      const float thumb = view * view / content;
      placeTopLeft(scrollBar, fit_.cellsLeft + static_cast<float>(columns_) * cell + 6.0f,
                   fit_.cellsTop + (view - thumb) * scroll_ / fit_.maxScroll, {8.0f, thumb});
    }
  }
  if (catBaground != nullptr) {
    // The cat sits in the room above the column clues when there is some, else in the corner
    // the clue strips leave free.
    const float above = std::min({fit_.top - MARGIN, CAT_SIDE_MAX, room.x - 2.0f * MARGIN});
    const float corner = std::min(fit_.lineStrip, fit_.columnStrip);
    engine::GameObject* holder = catBaground->parent();
    if (above > corner) placeTopLeft(holder, fit_.left, fit_.top - above, {above, above});
    else placeTopLeft(holder, fit_.left, fit_.top, {fit_.lineStrip, fit_.columnStrip});
    engine::RectTransform& t = catBaground->transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = {0.0f, 0.0f};
    const float side = std::max(above, corner);
    t.sizeDelta = {side, side};
  }
}

void BoardUI::setScroll(float pScroll) {
  const float clamped = std::clamp(pScroll, 0.0f, fit_.maxScroll);
  if (clamped == scroll_) return;
  scroll_ = clamped;
  place();
}

bool BoardUI::toView(Vec2 pScreenPoint, Vec2& pOut) const {
  if (grid == nullptr) return false;
  Vec2 local;
  if (!engine::ui::screenPointToLocal(*grid, pScreenPoint, local)) return false;
  const engine::Rect r = engine::ui::nodeGeometry(*grid).rect;
  pOut = {local.x - r.x, r.y + r.height - local.y};
  return pOut.x >= 0.0f && pOut.y >= 0.0f && pOut.x <= r.width && pOut.y <= r.height;
}

bool BoardUI::showsCellsAt(Vec2 pScreenPoint) const {
  if (!fit_.scrolls()) return true;
  Vec2 p;
  return toView(pScreenPoint, p) && p.y >= fit_.cellsTop && p.y <= fit_.viewBottom;
}

bool BoardUI::beginPan(Vec2 pScreenPoint) {
  panning_ = false;
  Vec2 p;
  if (!fit_.scrolls() || !toView(pScreenPoint, p)) return false;
  const float cellsRight = fit_.cellsLeft + static_cast<float>(columns_) * fit_.cell;
  // The clue strips, the corner and the margins beside the cells: anywhere but the cells.
  const bool onCells = p.x >= fit_.cellsLeft && p.x <= cellsRight && p.y >= fit_.cellsTop;
  if (onCells) return false;
  panning_ = true;
  panStartY_ = p.y;
  panStartScroll_ = scroll_;
  return true;
}

void BoardUI::dragPan(Vec2 pScreenPoint) {
  if (!panning_ || grid == nullptr) return;
  Vec2 local;
  if (!engine::ui::screenPointToLocal(*grid, pScreenPoint, local)) return;
  const engine::Rect r = engine::ui::nodeGeometry(*grid).rect;
  setScroll(panStartScroll_ - ((r.y + r.height - local.y) - panStartY_));
}

void BoardUI::autoScroll(Vec2 pScreenPoint, float pSeconds) {
  if (!fit_.scrolls() || grid == nullptr || pSeconds <= 0.0f) return;
  Vec2 local;
  if (!engine::ui::screenPointToLocal(*grid, pScreenPoint, local)) return;
  const engine::Rect r = engine::ui::nodeGeometry(*grid).rect;
  const float y = r.y + r.height - local.y;
  const float edge = 0.6f * fit_.cell;
  const float step = AUTO_SCROLL_CELLS_PER_SECOND * fit_.cell * pSeconds;
  // From just inside an edge of the cells to a cell beyond it.
  if (y < fit_.cellsTop + edge && y > fit_.cellsTop - 2.0f * fit_.cell) setScroll(scroll_ - step);
  else if (y > fit_.viewBottom - edge && y < fit_.viewBottom + 2.0f * fit_.cell) setScroll(scroll_ + step);
}

void BoardUI::onScroll(engine::ui::PointerEventData& pData) {
  if (!fit_.scrolls()) return;
  setScroll(scroll_ - pData.scrollDelta.y * fit_.cell);
  pData.used = true;
}

void BoardUI::placeLegends(int pNumberOfColor) {
  // One legend per colour where that colour's clues stand in the strips: a small grid shaped
  // like a column strip's items left of the first column strip, and one shaped like a line
  // strip's items under the last line strip.
  const float item = fit_.clue;
  const int items = std::max(1, pNumberOfColor);
  const int lineColumns = ceilDiv(items, std::max(1, fit_.lineRows));
  BoxGroupNumberUI* lastLineBox = lineBox1;
  for (BoxGroupNumberUI* box : {lineBox2, lineBox3})
    if (box != nullptr && box->gameObject().activeSelf()) lastLineBox = box;
  for (int k = 0; k < static_cast<int>(horizontalDaltonienObjects.size()); ++k) {
    engine::GameObject* legend = horizontalDaltonienObjects[static_cast<std::size_t>(k)];
    if (legend == nullptr) continue;
    if (lastLineBox != nullptr && legend->parent() != &lastLineBox->gameObject())
      legend->setParent(&lastLineBox->gameObject());
    const int at = k;
    engine::RectTransform& t = legend->transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = {item, item};
    t.localScale = {1.0f, 1.0f};
    t.anchoredPosition = {(static_cast<float>(at % lineColumns) + 0.5f) * item,
                          -GAP - (static_cast<float>(at / lineColumns) + 0.5f) * item};
  }
  const int columnColumns = std::max(1, fit_.columnColumns);
  for (int k = 0; k < static_cast<int>(verticalDaltonienObjects.size()); ++k) {
    engine::GameObject* legend = verticalDaltonienObjects[static_cast<std::size_t>(k)];
    if (legend == nullptr) continue;
    const int at = k;
    engine::RectTransform& t = legend->transform();
    t.anchorMin = t.anchorMax = {0.0f, 1.0f};
    t.pivot = {0.5f, 0.5f};
    t.sizeDelta = {item, item};
    t.localScale = {1.0f, 1.0f};
    t.anchoredPosition = {-GAP - (static_cast<float>(columnColumns - at % columnColumns) - 0.5f) * item,
                          -(static_cast<float>(at / columnColumns) + 0.5f) * item};
  }
}

void BoardUI::ChangeBackgroundColor(const Color& pColor) {
  // The backing takes the colour at once; the fade that follows ends on the same value.
  catColor_ = pColor;
  view::setTint(catBaground, view::toEngine(pColor));
}

}  // namespace game
