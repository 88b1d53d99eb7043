// One clue on screen: the count of one colour in one line or column, with a frame when the cells
// form one run, ticked off (shrunk away) while the line satisfies it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/puzzle/Color.h"

namespace engine {
class GameObject;
}

namespace game {

class Number : public engine::Component {
 public:
  bool check = false;
  engine::GameObject* numberImage = nullptr;  // the digit, tinted with the clue's colour
  engine::GameObject* groupImage = nullptr;   // the frame of a grouped clue
  engine::GameObject* inkBacking = nullptr;   // dark tile shown under a pale ink
  bool isGrouped = false;
  std::int16_t number = 0;
  engine::Vec2 initScale{1.0f, 1.0f};

  void Init(engine::Vec2 pInitScale) { initScale = pInitScale; }
  void setText(int pText);
  void checkIsAGroup();
  bool isAGroup() const { return isGrouped; }
  int getNumber() const { return number; }
  int getDisplayValue() const;
  bool isChecked() const { return check; }
  // Shows or hides the digit, with the dark tile under a pale ink.
  void showInk(bool pShown);
  void setColor(const Color& pColor);
  Color getColor() const { return color_; }
  void setCheck(bool pIsChecked);
  void setCheckDirect(bool pIsChecked);
  void hide();

  // Index of the digit sprite shown (the display value), or -1 when the value has none.
  int digitSpriteIndex() const { return digitSprite_; }

 protected:
  void onEnable() override { check = false; }

 private:
  Color color_ = Color::white();
  int digitSprite_ = -1;
};

}  // namespace game
