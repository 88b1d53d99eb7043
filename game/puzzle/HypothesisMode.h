// Hypothesis mode on the board: the toggle (BtHypothese), the snapshot taken when the mode
// starts, and its two endings, accept (keep the moves) and cancel (back to the snapshot).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
namespace render {
struct Sprite;
}
namespace ui {
class Image;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

class Board;
class BtMagic;

class BtHypothese : public engine::Component {
 public:
  std::string spriteName;
  std::shared_ptr<engine::render::Sprite> spriteOn, spriteOff;
  engine::ui::Image* image = nullptr;
  engine::ui::Toggle* toggle = nullptr;

  // Sets the toggle without calling its change handler (the callers end or start the mode
  // themselves), then shows the sprite of its state.
  void SetToggle(bool pValue);
  bool isOn() const;
  void changeActiveColor();

 protected:
  void awake() override;
};

// Sits on the board's object; the popup's OK and No call acceptHypothese and cancelHypothese.
class BoardHypothesis : public engine::Component {
 public:
  inline static BoardHypothesis* instance = nullptr;

  Board* board = nullptr;
  BtHypothese* buttonHypothese = nullptr;
  BtMagic* buttonMagic = nullptr;

  // The snapshot: every cell's colour index (row-major, -1 empty), and per line and column the
  // error mark's state and each clue's tick.
  std::vector<std::int32_t> slotColorSaved;
  std::vector<bool> errorLinesSave;
  std::vector<std::vector<bool>> lineArrayListNumbersSave;
  std::vector<bool> errorColumnSave;
  std::vector<std::vector<bool>> columnArrayListNumbersSave;

  bool hasSnapshot() const { return hasSnapshot_; }
  void saveBoard(bool pHypotheseMode);
  void dropSnapshot();
  void acceptHypothese();
  void cancelHypothese();
  // Restores every cell from a list of colour indices, silently (nothing recorded).
  void loadBoard(const std::vector<std::int32_t>& pSlotsColors);
  // Every cell back to full size, the marked cell's marker removed; with true every line and
  // column is checked again.
  void reinitAllSlotsSize(bool pCheckSlot);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void endCommon();
  bool hasSnapshot_ = false;
  int savedLines_ = 0;
  int savedColumns_ = 0;
};

}  // namespace game
