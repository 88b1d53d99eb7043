// The magic brush: its toggle (BtMagic, with the brush count and the locked look) and the stroke
// that paints the touched cell's whole column and line with their correct colours.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace render {
struct Sprite;
}
namespace ui {
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

class Board;
class Slot;

class BtMagic : public engine::Component {
 public:
  engine::GameObject* plusSprite = nullptr;
  engine::ui::Text* label = nullptr;
  std::shared_ptr<engine::render::Sprite> spriteON, spriteOFF, spriteUnactiv;
  engine::ui::Image* image = nullptr;
  engine::ui::Toggle* toggle = nullptr;

  // Refreshes the look, then sets the toggle (without calling its change handler) when it differs.
  void SetToggle(bool pValue);
  bool isToggle() const;
  void setInteractibility(bool isInteractable);
  void changeActiveColor();
  void updatePlusDisplay();

 protected:
  void awake() override;
  void onEnable() override;
};

struct MagicBrush {
  // Seconds per cell of distance before a cell that was empty pops in.
  static constexpr float POP_DELAY_PER_CELL = 0.1f;
  static constexpr float POP_SECONDS = 0.3f;

  // Colours the touched cell's column (line 0 to the last), then the rest of its line (column 0
  // to the last), each with its correct colour, recorded, and checks each one.
  static void useMagicPencil(Board& pBoard, Slot* pSlot, bool pIsInHypotheseMode);
  // The whole stroke: the cells above, one brush used, the toggle off (kept on by the debug
  // switch) and the brush's sound.
  static void stroke(Board& pBoard, Slot* pSlot, bool pIsInHypotheseMode, BtMagic* pToggle);
};

}  // namespace game
