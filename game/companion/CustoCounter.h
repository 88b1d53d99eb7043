// The quick customisation panel's collection counter: owned items of a type over the size of its
// list, written at the end of the frame (after the panel has laid out its tiles).
#pragma once

#include "engine/core/Component.h"
#include "game/catalogue/ItemRecords.h"

namespace engine::ui {
class Text;
}

namespace game {

class CustoCounter final : public engine::Component {
 public:
  engine::ui::Text* custoCounterText = nullptr;

  // Owned items of the type (those unlocked at the player's level) over the list's size.
  void updateCustoCounterText(ITEM_TYPE pType);
  void updateCountingtext(int pCount, int pTotal);

  // The text waiting for the end of the frame, or written last.
  static std::string counting(int pCount, int pTotal);

 protected:
  void lateUpdate() override;

 private:
  bool pending_ = false;
  int count_ = 0;
  int total_ = 0;
};

}  // namespace game
