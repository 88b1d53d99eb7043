// The board's layout: cells in 5 x 5 blocks, the clue boxes beside and above them, the cat's
// corner, and the shapes' sizes fitted to the interface canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"
#include "engine/ui/EventHandlers.h"
#include "game/puzzle/Color.h"
#include "game/puzzle/LevelSize.h"

namespace engine {
class GameObject;
namespace ui {
class GridLayoutGroup;
}
}  // namespace engine

namespace game {

class Number;
class Slot;

// One 5 x 5 block of cells.
class SlotBoxUI : public engine::Component {
 public:
  engine::ui::GridLayoutGroup* grid = nullptr;
  int firstLineSlotIndex = 0;
  int firstColumnSlotIndex = 0;
};

// The error marker's template carries this to be found as one.
class ErrorSprite : public engine::Component {};

// One strip of a clue box: a line's or a column's error marker followed by its clues.
class GroupNumberUI : public engine::SpawnerBase {
 public:
  // True for the strips of line boxes (clues side by side), false for column strips.
  bool horizontal = true;
  void Init(const std::vector<Number*>& pListOfNumbers, int pNumberOfColor, engine::GameObject* pErrorGo);
};

// A clue box of five strips (lines 0-4, 5-9 or 10-14; columns 0-4 or 5-9).
class BoxGroupNumberUI : public engine::SpawnerBase {
 public:
  GroupNumberUI* firstGroupNumber = nullptr;
  std::vector<GroupNumberUI*> listOfGroupNumber;
  int numberOfGroups = 5;
  // Builds the copies of the first strip once; the strips come from this prefab and pool.
  engine::Prefab groupTemplate;
  std::string groupPoolName = "Board.Strip";
  void buildGroups();
};

// How a board of some shape fits a rectangle: the cell side, the clue items and their strips,
// and whether the cells scroll under the column clues. All sizes in the rectangle's units.
struct BoardFit {
  float cell = 0.0f;         // side of one cell
  float clue = 0.0f;         // side of one clue item (a clue or the error marker)
  int lineRows = 1;          // rows of items in a line's strip
  int columnColumns = 1;     // columns of items in a column's strip
  float lineStrip = 0.0f;    // width of the line strips (left of the cells)
  float columnStrip = 0.0f;  // height of the column strips (above the cells)
  float left = 0.0f;         // left edge of the line strips
  float top = 0.0f;          // top edge of the column strips
  float cellsLeft = 0.0f;    // left edge of the cells
  float cellsTop = 0.0f;     // top edge of the cells when not scrolled
  float viewBottom = 0.0f;   // the cells show down to here
  float maxScroll = 0.0f;    // how far the cells can scroll up (0: the board fits)
  // The clues of absent colours give up their places (else every colour keeps one).
  bool linesPacked = false;
  bool columnsPacked = false;
  bool scrolls() const { return maxScroll > 0.0f; }
};

class BoardUI : public engine::Component, public engine::ui::ScrollHandler {
 public:
  // Smallest cell a finger hits reliably (44 px at a 540 px wide reference on the 1080-unit
  // canvas, and a little more), the largest one worth having, and the smallest clue item.
  static constexpr float MIN_CELL = 90.0f;
  static constexpr float MAX_CELL = 200.0f;
  static constexpr float MIN_CLUE = 44.0f;
  static constexpr float MAX_CLUE = 76.0f;

  engine::GameObject* catBaground = nullptr;
  BoxGroupNumberUI* columnBox1 = nullptr;
  BoxGroupNumberUI* columnBox2 = nullptr;
  BoxGroupNumberUI* lineBox1 = nullptr;
  BoxGroupNumberUI* lineBox2 = nullptr;
  BoxGroupNumberUI* lineBox3 = nullptr;
  std::vector<SlotBoxUI*> slotBoxes;
  // The board's viewport: every piece below is placed inside it; it clips them.
  engine::GameObject* grid = nullptr;
  // Opaque strip behind the column clues while the cells scroll under them.
  engine::GameObject* clueBacking = nullptr;
  // A thin bar beside the cells of a scrolling board: how much of it shows, and where.
  engine::GameObject* scrollBar = nullptr;
  std::vector<engine::GameObject*> verticalDaltonienObjects;
  std::vector<engine::GameObject*> horizontalDaltonienObjects;
  bool hasFirstInit = false;

  void DisplayGrid(LEVEL_SIZE pLevelSize, const std::vector<std::vector<Number*>>& pListOfLines,
                   const std::vector<std::vector<Number*>>& pListOfColumns,
                   const std::vector<std::vector<Slot*>>& pSlots, int pNumberOfColor,
                   const std::vector<engine::GameObject*>& pErrorSpriteLines,
                   const std::vector<engine::GameObject*>& pErrorSpriteColumns);
  void ChangeBackgroundColor(const Color& pColor);

  // The block size (five cells) of the last layout, and the whole fit.
  float blockSize() const { return 5.0f * fit_.cell; }
  const BoardFit& fit() const { return fit_; }
  // Fits pLines x pColumns cells into a rectangle of pArea, with a palette of pColors and at
  // most pLineClues clues of colours present in a line (pColumnClues in a column).
  static BoardFit fitBoard(int pLines, int pColumns, int pColors, int pLineClues, int pColumnClues, engine::Vec2 pArea);
  // Which of the six blocks a shape shows.
  static bool showsBlock(LEVEL_SIZE pLevelSize, int pBlock);

  // Scrolling a board taller than its room: the cells and their line clues move, the column
  // clues stay. 0 shows the first line at the top.
  float scroll() const { return scroll_; }
  void setScroll(float pScroll);
  // True when a screen point lies where cells show (not under the column clues, not clipped).
  bool showsCellsAt(engine::Vec2 pScreenPoint) const;
  // Panning by a finger on the clues: starts when the press is on a clue strip of a board
  // that scrolls; follows the finger while it stays down.
  bool beginPan(engine::Vec2 pScreenPoint);
  void dragPan(engine::Vec2 pScreenPoint);
  void endPan() { panning_ = false; }
  bool isPanning() const { return panning_; }
  // While painting, a finger held near the top or bottom edge of the cells scrolls them on.
  void autoScroll(engine::Vec2 pScreenPoint, float pSeconds);
  // A mouse wheel over the board scrolls it a cell a step.
  void onScroll(engine::ui::PointerEventData& pData) override;

 protected:
  void lateUpdate() override;

 private:
  void fillBox(BoxGroupNumberUI* pBox, int pFirst, const std::vector<std::vector<Number*>>& pLists,
               const std::vector<engine::GameObject*>& pErrors, int pNumberOfColor);
  void place();
  void placeLegends(int pNumberOfColor);
  // Sizes and places everything for a room (the last level's pieces).
  void fitTo(engine::Vec2 pRoom);
  // A screen point in the viewport's units, from its top-left corner, y down.
  bool toView(engine::Vec2 pScreenPoint, engine::Vec2& pOut) const;

  BoardFit fit_;
  engine::Vec2 room_{0.0f, 0.0f};
  int lines_ = 0;
  int columns_ = 0;
  int colors_ = 0;
  std::vector<std::vector<Number*>> lineClues_;
  std::vector<std::vector<Number*>> columnClues_;
  std::vector<std::vector<Slot*>> slots_;
  float scroll_ = 0.0f;
  bool panning_ = false;
  float panStartY_ = 0.0f;
  float panStartScroll_ = 0.0f;
  Color catColor_ = Color::white();
};

}  // namespace game
