// The level play controller as the puzzle core sees it: touched cells go to it, it decides about
// victory, anger and the selected pencil, and it holds the clue digit sprites. The controller
// sets the instance when it is created.
#pragma once

#include <memory>
#include <vector>

namespace engine::render {
struct Sprite;
}

namespace game {

class Slot;

class IGameController {
 public:
  virtual ~IGameController() = default;
  virtual void SelectSlot(Slot* pSlot, bool isForced) = 0;
  // Starts the victory routine; the victory shows after pDelay seconds.
  virtual void waitForVictory(float pDelay) = 0;
  // The cat's anger at an error (the controller skips it in hypothesis mode).
  virtual void displayAngryCat() = 0;
  virtual void resetOldMousePosition() = 0;
  virtual void changeColor(int pColorIndex, bool pChangeTopColor) = 0;
  virtual void setTimeFromStart(float pSeconds) = 0;
  virtual bool IsInHypotheseMode() const = 0;
  // True while the magic brush toggle is on (its strokes paint without the per-cell sound).
  virtual bool isMagicBrushOn() const = 0;
  // Digit sprites of the clues, index = display value.
  virtual const std::vector<std::shared_ptr<engine::render::Sprite>>& numberSprites() const = 0;

  inline static IGameController* instance = nullptr;
};

}  // namespace game
