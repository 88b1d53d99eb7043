// One cell of the board: its place, its correct and current colour, its look, and the shared undo
// queue that records every change the player makes to any cell.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/puzzle/Color.h"

namespace engine {
class GameObject;
namespace render {
struct Sprite;
}
}  // namespace engine

namespace game {

class Board;

class Slot : public engine::Component {
 public:
  enum class States : std::int32_t { Empty = 0, Full = 1, Crossed = 2, Colored = 3 };

  // One recorded change: what the cell was before it.
  struct actionQueueElement {
    States state = States::Empty;
    Color color;
    engine::Ref<Slot> slot;
    int colorIndex = -1;
    bool isHypothese = false;
  };

  // What the cell shows (its backing, the square and the pattern). The cell's own rectangle
  // takes the touches; the face shrinks and grows, so a cell shown small (a hypothesis) keeps
  // its whole target. The cell itself when not set.
  engine::GameObject* face = nullptr;
  engine::GameObject& faceObject() { return face != nullptr ? *face : gameObject(); }
  const engine::GameObject& faceObject() const { return face != nullptr ? *face : gameObject(); }
  // The square drawn in the cell (hidden while empty) and the colour-blind pattern over it.
  engine::GameObject* sprite = nullptr;
  engine::GameObject* blindSprite = nullptr;
  // The board the cell belongs to (its counts, coins, colour-blind patterns).
  Board* board = nullptr;

  int currentColorIndex = -1;
  int correctColorIndex = -1;
  States currentState = States::Empty;
  engine::GameObject* magicTimer = nullptr;
  std::int16_t line = 0;
  std::int16_t column = 0;
  bool isFirstHypothese = false;
  bool isReversing = false;
  bool isHypotheseSlot = false;
  std::shared_ptr<engine::render::Sprite> squareColorSprite;
  std::shared_ptr<engine::render::Sprite> tagSprite;
  bool hasAMagicCoin = false;
  bool hasAMagicTimer = false;
  engine::GameObject* coinHintGFX = nullptr;

  // The undo queue shared by every cell, oldest record first, at most nbMaxOfSlotInSlotQueue long.
  static inline std::deque<actionQueueElement> slotQueue;
  static inline int nbMaxOfSlotInSlotQueue = 350;

  void init(int pLine, int pColumn, int pCorrectColor);

  // Colours the cell, recorded in the undo queue.
  void toggle(const Color& pColor, int pColorIndex, bool pIsHypothese, bool pCanGenerateMagicCoin);
  // With doNoAddToSlotQueue the change is neither recorded nor counted (restoring saved grids).
  void toggle(const Color& pColor, int pColorIndex, bool pIsHypothese, bool doNoAddToSlotQueue,
              bool pCanGenerateMagicCoin);
  void changeToColored(const Color& pNewColor, int pColorIndex, bool pHypothese, bool pCanGenerateMagicCoin);
  // Erases the cell, recorded ("delete" in the game's vocabulary, a reserved word here).
  void Delete();
  // With true: erases silently (no record, no count); with false: leaves the cell as it is.
  void Delete(bool doNotAddToSlotQueue);
  // Puts back the state an action record holds, unrecorded.
  void reverse(const Color& rColor, States rState, int rColorIndex, bool wasHypothese, bool ishypothese);

  void Touch();
  void TouchForced() {}
  void SetBlindMode(bool pValue);

  int getColorIndex() const { return currentColorIndex; }
  int getCorrectColorIndex() const { return correctColorIndex; }
  States getState() const { return currentState; }
  bool isFull() const { return currentState == States::Full || currentState == States::Colored; }
  int getLine() const { return line; }
  int getColumn() const { return column; }
  Color getColor() const { return squareColor_; }
  float getSpriteWidth() const;

  // Hypothesis marks.
  void setFirstHypothese();
  bool getFirstHypothese() const { return isFirstHypothese; }
  void reverseFirstHypothese(const Color& rColor, States rState, int rColorIndex);
  void reinitToDefaultSize();
  void reinitFirstHypothese();
  void ResetHypothese();

  // Coin and bonus timer flags.
  void AddAMagicCoin();
  void AddABonusTimer(engine::GameObject* pTimer);
  void DeleteBonusTimer(bool success);
  engine::GameObject* GetMagicTimer() const { return magicTimer; }
  void DisplayAddingCoinFX();

  // Look, for tests and the layout: whether the square and the pattern show, and their depth.
  bool isSquareShown() const;
  bool isBlindShown() const;
  float squareDepth() const { return squareDepth_; }
  bool showsTag() const { return showsTag_; }

 private:
  void record();
  void showSquare(bool pShown);
  void showBlind(bool pShown);

  Color squareColor_ = Color::white();
  float squareDepth_ = 0.0f;
  bool showsTag_ = false;
};

}  // namespace game
