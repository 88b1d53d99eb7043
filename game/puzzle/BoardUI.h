// The board's layout: cells in 5 x 5 blocks, the clue boxes beside and above them, the cat's
// corner, and the shapes' sizes fitted to the interface canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"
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

class BoardUI : public engine::Component {
 public:
  engine::GameObject* catBaground = nullptr;
  BoxGroupNumberUI* columnBox1 = nullptr;
  BoxGroupNumberUI* columnBox2 = nullptr;
  BoxGroupNumberUI* lineBox1 = nullptr;
  BoxGroupNumberUI* lineBox2 = nullptr;
  BoxGroupNumberUI* lineBox3 = nullptr;
  std::vector<SlotBoxUI*> slotBoxes;
  engine::ui::GridLayoutGroup* gridLayout = nullptr;
  std::vector<engine::GameObject*> verticalDaltonienObjects;
  std::vector<engine::GameObject*> horizontalDaltonienObjects;
  bool hasFirstInit = false;

  void DisplayGrid(LEVEL_SIZE pLevelSize, const std::vector<std::vector<Number*>>& pListOfLines,
                   const std::vector<std::vector<Number*>>& pListOfColumns,
                   const std::vector<std::vector<Slot*>>& pSlots, int pNumberOfColor,
                   const std::vector<engine::GameObject*>& pErrorSpriteLines,
                   const std::vector<engine::GameObject*>& pErrorSpriteColumns);
  void ChangeBackgroundColor(const Color& pColor);

  // The block size of the last layout, and the table it came from.
  float blockSize() const { return blockSize_; }
  struct ShapeLayout {
    int gridColumns;
    float heightDivisor;
    float margin;
  };
  static ShapeLayout shapeLayout(LEVEL_SIZE pLevelSize);
  static float blockSizeFor(LEVEL_SIZE pLevelSize, engine::Vec2 pCanvas);
  // Which of the six blocks a shape shows.
  static bool showsBlock(LEVEL_SIZE pLevelSize, int pBlock);

 private:
  void fillBox(BoxGroupNumberUI* pBox, int pFirst, const std::vector<std::vector<Number*>>& pLists,
               const std::vector<engine::GameObject*>& pErrors, int pNumberOfColor);
  void placeLegends(int pNumberOfColor);

  float blockSize_ = 0.0f;
  Color catColor_ = Color::white();
};

}  // namespace game
