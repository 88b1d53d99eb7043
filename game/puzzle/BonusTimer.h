// A bonus timer of the timed random run: sits on an empty cell, counts its seconds down on the
// fixed step (one count per full turn of its indicator) and expires as a miss at zero.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class Slot;

class MagicTimer : public engine::Component {
 public:
  static constexpr int MIN_SECONDS = 15;
  static constexpr int MAX_SECONDS = 44;

  std::int32_t BonusTime = 0;
  engine::GameObject* rotationIndicator = nullptr;
  std::int32_t rotationController = 0;
  engine::ui::Text* timerText = nullptr;
  Slot* ownerSlot = nullptr;
  std::int32_t tic = 5;
  bool isinitiated = false;

  void Init(Slot* pslot);
  int getTime() const { return BonusTime; }
  // Stops the timer; a cell still flagged resolves it as caught.
  void TerminateBonustimer();

 protected:
  void fixedUpdate() override;

 private:
  void showTime();
  void giveBack();
};

}  // namespace game
