// One pencil of the pencil row (or the eraser): its colour, its colour-blind pattern, and the
// toggle handler that selects its colour for painting.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/puzzle/Color.h"

namespace engine {
class GameObject;
namespace ui {
class Toggle;
}
}  // namespace engine

namespace game {

class Board;

class pencilToggleManager : public engine::Component {
 public:
  engine::GameObject* brush = nullptr;
  engine::GameObject* checkmark = nullptr;
  bool isEraser = false;
  Color color = Color::white();
  int index = -1;
  engine::GameObject* background = nullptr;
  engine::GameObject* colorBlindImage = nullptr;
  // The board that owns the pencil row (for colour-blind patterns).
  Board* board = nullptr;

  void Init(int pIndex, const Color& pColor);
  void setColor(const Color& pColor);
  void SetColorBlind(bool pValue);
  // The toggle's change handler.
  void switchPencil(bool isActiv);
  void ChangeBackgroundColor(const Color& pColor);
  void InitAnimation();

  // Switches the pencil's toggle on (through its change handler when it was off).
  void setOn(bool pOn);
  bool isOn() const;
  engine::ui::Toggle* toggle() const;

 protected:
  void awake() override;

 private:
  engine::RoutineHandle entrance_{};
};

}  // namespace game
