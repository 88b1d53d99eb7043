// The brush toggle's look and the magic stroke.
#include "game/puzzle/MagicBrush.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/CatalogueConstants.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/MagicCoin.h"
#include "game/puzzle/Slot.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

// Keeps the brush button in step with its toggle and the brush count, and paints a cross of
// correct colours through a touched cell. A stroke paints first, then spends one brush, and only
// then refreshes the button, so the label shows the count after the spending. The label's text
// also decides whether the plus sign appears, so it is written before updatePlusDisplay runs.
void BtMagic::awake() {
  if (plusSprite != nullptr) plusSprite->setActive(false);
  if (image == nullptr) image = gameObject().getComponent<engine::ui::Image>();
  if (toggle == nullptr) toggle = gameObject().getComponent<engine::ui::Toggle>();
}

void BtMagic::onEnable() {
  if (label != nullptr) label->text = std::to_string(IMagicRewards::get().magicBrushCount());
  updatePlusDisplay();
}

bool BtMagic::isToggle() const { return toggle != nullptr && toggle->isOn(); }

void BtMagic::SetToggle(bool pValue) {
  changeActiveColor();
  if (toggle != nullptr && toggle->isOn() != pValue) toggle->setIsOnWithoutNotify(pValue);
  // The refresh at the top still saw the old state, and the silent set runs no change handler.
  // Without this second call a brush just switched off would keep spriteON.
  changeActiveColor();
}

void BtMagic::setInteractibility(bool isInteractable) {
  if (toggle != nullptr) toggle->interactable = isInteractable;
  if (!isInteractable) {
    if (image != nullptr && spriteUnactiv) image->sprite = spriteUnactiv;
  } else {
    // The locked sprite replaced the on or off one, so the right one is chosen again from the
    // toggle.
    changeActiveColor();
  }
}

void BtMagic::changeActiveColor() {
  if (label != nullptr) label->text = std::to_string(IMagicRewards::get().magicBrushCount());
  if (image != nullptr) {
    const auto& sprite = isToggle() ? spriteON : spriteOFF;
    if (sprite) image->sprite = sprite;
  }
  updatePlusDisplay();
}

void BtMagic::updatePlusDisplay() {
  // Tests the text, not the count. With no label this is false, so the plus sign stays hidden.
  const bool none = label != nullptr && label->text == "0";
  if (plusSprite != nullptr) plusSprite->setActive(none);
  if (label != nullptr) label->gameObject().setActive(!none);
}

void MagicBrush::useMagicPencil(Board& pBoard, Slot* pSlot, bool pIsInHypotheseMode) {
  if (pSlot == nullptr) return;
  const int line = pSlot->getLine();
  const int column = pSlot->getColumn();
  auto paint = [&](Slot* cell, int distance) {
    if (cell == nullptr) return;
    if (!cell->isFull()) {
      engine::GameObject& object = cell->gameObject();
      // Read before the scale is zeroed, because it is the size the tween grows back to. The delay
      // follows the distance: a cell 3 away starts after 0.3 seconds, so the colour spreads
      // outward.
      const engine::Vec2 size = object.transform().localScale;
      object.transform().localScale = {0.0f, 0.0f};
      engine::tween::scale(&object, size, POP_SECONDS)
          .setEase(engine::Ease::OutExpo)
          .setDelay(POP_DELAY_PER_CELL * static_cast<float>(distance));
    }
    const int correct = cell->getCorrectColorIndex();
    // Must be taken before toggle(), which may clear the coin and timer flags that finish()
    // compares with.
    MagicCoins::Watch watch(MagicCoins::instance, cell);
    cell->toggle(pBoard.paletteColor(correct), correct, pIsInHypotheseMode, false);
    watch.finish();
    pBoard.checkThisSlot(cell);
  };
  for (int y = 0; y < pBoard.getNumberOfLines(); ++y) paint(pBoard.getSlot(y, column), std::abs(y - line));
  // The column pass already painted the touched cell, so it is skipped here. A 10 x 10 board gets
  // 10 + 9 = 19 cells.
  for (int x = 0; x < pBoard.getNumberOfColumns(); ++x)
    if (x != column) paint(pBoard.getSlot(line, x), std::abs(x - column));
}

void MagicBrush::stroke(Board& pBoard, Slot* pSlot, bool pIsInHypotheseMode, BtMagic* pToggle) {
  useMagicPencil(pBoard, pSlot, pIsInHypotheseMode);
  IMagicRewards::get().useOneMagicBrush();
  if (pToggle != nullptr) {
    if (!CatalogueConstants::DEBUG_MAGIC_BRUSH) pToggle->SetToggle(false);
    else pToggle->changeActiveColor();
  }
  playSound(SOUND_ID::MAGIC_PAINT);
}

}  // namespace game
