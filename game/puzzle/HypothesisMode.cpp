// The hypothesis toggle's look, the board snapshot and the accept and cancel endings.
#include "game/puzzle/HypothesisMode.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/MagicBrush.h"
#include "game/puzzle/MagicCoin.h"
#include "game/puzzle/Number.h"
#include "game/puzzle/Slot.h"
#include "game/puzzle/SlotString.h"
#include "game/screens/PlayPopupsHooks.h"

namespace game {

namespace {

// The mark's state is that of the marker's first child, not of the marker object itself. A null or
// childless marker reads as not shown.
bool markShown(const engine::GameObject* pMarker) {
  return pMarker != nullptr && pMarker->childCount() > 0 && pMarker->child(0)->activeSelf();
}

void setMark(engine::GameObject* pMarker, bool pShown) {
  if (pMarker != nullptr && pMarker->childCount() > 0) pMarker->child(0)->setActive(pShown);
}

// A null clue still takes a place, as unticked, so positions match those in pClues.
std::vector<bool> ticks(const std::vector<Number*>& pClues) {
  std::vector<bool> v;
  v.reserve(pClues.size());
  for (const Number* n : pClues) v.push_back(n != nullptr && n->isChecked());
  return v;
}

}  // namespace

void BtHypothese::awake() {
  // Looks the component up only when none was assigned beforehand.
  if (image == nullptr) image = gameObject().getComponent<engine::ui::Image>();
  if (toggle == nullptr) toggle = gameObject().getComponent<engine::ui::Toggle>();
}

bool BtHypothese::isOn() const { return toggle != nullptr && toggle->isOn(); }

void BtHypothese::SetToggle(bool pValue) {
  if (toggle != nullptr) toggle->setIsOnWithoutNotify(pValue);
  // The change handler does not run for a silent set, so the sprite has to be refreshed here.
  changeActiveColor();
}

void BtHypothese::changeActiveColor() {
  if (image == nullptr) return;
  const auto& sprite = isOn() ? spriteOn : spriteOff;
  // Without a sprite for the current state the image keeps the one it has.
  if (sprite) image->sprite = sprite;
}

void BoardHypothesis::awake() {
  instance = this;
  if (board == nullptr) board = gameObject().getComponent<Board>();
}

void BoardHypothesis::onDestroy() {
  // Cleared only if it still points here, so destroying an older object does not unregister a
  // newer one.
  if (instance == this) instance = nullptr;
}

void BoardHypothesis::saveBoard(bool pHypotheseMode) {
  // A call with false leaves an earlier snapshot as it was.
  if (!pHypotheseMode || board == nullptr) return;
  savedLines_ = board->getNumberOfLines();
  savedColumns_ = board->getNumberOfColumns();
  slotColorSaved.clear();
  for (int y = 0; y < savedLines_; ++y)
    for (int x = 0; x < savedColumns_; ++x) {
      const Slot* s = board->getSlot(y, x);
      slotColorSaved.push_back(s != nullptr ? s->getColorIndex() : COLOR_EMPTY);
    }
  errorLinesSave.clear();
  lineArrayListNumbersSave.clear();
  for (int y = 0; y < savedLines_; ++y) {
    // A line without a marker is saved as false. The list thus has one entry per line, which lets
    // cancelHypothese index it by y without a size check of its own.
    errorLinesSave.push_back(y < static_cast<int>(board->errorSpritesLines.size()) &&
                             markShown(board->errorSpritesLines[static_cast<std::size_t>(y)]));
    lineArrayListNumbersSave.push_back(y < static_cast<int>(board->lineArrayListNumbers.size())
                                           ? ticks(board->lineArrayListNumbers[static_cast<std::size_t>(y)])
                                           : std::vector<bool>{});
  }
  errorColumnSave.clear();
  columnArrayListNumbersSave.clear();
  for (int x = 0; x < savedColumns_; ++x) {
    errorColumnSave.push_back(x < static_cast<int>(board->errorSpritesColumn.size()) &&
                              markShown(board->errorSpritesColumn[static_cast<std::size_t>(x)]));
    columnArrayListNumbersSave.push_back(x < static_cast<int>(board->columnArrayListNumbers.size())
                                             ? ticks(board->columnArrayListNumbers[static_cast<std::size_t>(x)])
                                             : std::vector<bool>{});
  }
  hasSnapshot_ = true;
}

void BoardHypothesis::dropSnapshot() {
  // The saved dimensions keep their old values; they count only while this flag is set.
  hasSnapshot_ = false;
  slotColorSaved.clear();
  errorLinesSave.clear();
  lineArrayListNumbersSave.clear();
  errorColumnSave.clear();
  columnArrayListNumbersSave.clear();
}

// The part both endings share. The toggle is switched off silently, so its change handler is not
// called from here.
void BoardHypothesis::endCommon() {
  IPlayPopups::get().closePopup();
  if (buttonMagic != nullptr) buttonMagic->setInteractibility(true);
  if (buttonHypothese != nullptr) buttonHypothese->SetToggle(false);
}

void BoardHypothesis::acceptHypothese() {
  endCommon();
  // The cells keep their present colours, so passing true has their lines and columns checked
  // against the clues again.
  reinitAllSlotsSize(true);
  dropSnapshot();
}

// The order matters: the cells are restored first, then sizes, then marks and checks, so that the
// checks see the restored colours. The snapshot is dropped last because loadBoard and both loops
// read from it.
void BoardHypothesis::cancelHypothese() {
  endCommon();
  if (board == nullptr) return;
  // A snapshot of another grid (a level built since) would paint the wrong cells.
  const bool fits = hasSnapshot_ && savedLines_ == board->getNumberOfLines() &&
                    savedColumns_ == board->getNumberOfColumns();
  // When the snapshot does not fit, the colours and marks are left alone, but sizes are still
  // reset and the checks still run.
  if (fits) loadBoard(slotColorSaved);
  // Passes false because the two loops below do the checking, after the marks are back.
  reinitAllSlotsSize(false);
  for (int y = 0; y < board->getNumberOfLines(); ++y) {
    if (fits && y < static_cast<int>(board->errorSpritesLines.size()))
      setMark(board->errorSpritesLines[static_cast<std::size_t>(y)], errorLinesSave[static_cast<std::size_t>(y)]);
    board->checkThisSlot(board->getSlot(y, 0));
  }
  for (int x = 0; x < board->getNumberOfColumns(); ++x) {
    if (fits && x < static_cast<int>(board->errorSpritesColumn.size()))
      setMark(board->errorSpritesColumn[static_cast<std::size_t>(x)], errorColumnSave[static_cast<std::size_t>(x)]);
    board->checkThisSlot(board->getSlot(0, x));
  }
  dropSnapshot();
}

void BoardHypothesis::loadBoard(const std::vector<std::int32_t>& pSlotsColors) {
  if (board == nullptr) return;
  const int count = board->getNumberOfLines() * board->getNumberOfColumns();
  // Bounded by both the grid and the list; cells beyond a shorter list keep their colour.
  for (int i = 0; i < count && i < static_cast<int>(pSlotsColors.size()); ++i) {
    Slot* slot = board->getSlotFromIndex(i);
    if (slot == nullptr) continue;
    const int v = pSlotsColors[static_cast<std::size_t>(i)];
    // Empty comes in two forms: a negative index, as saveBoard stores it, and the digit used in
    // saved grids.
    if (v < 0 || v == COLOR_EMPTY_INTEGER_FOR_SAVE) {
      slot->Delete(true);
    } else {
      // The watch is opened before the colour changes and finished right after, so it brackets
      // this single toggle.
      MagicCoins::Watch watch(MagicCoins::instance, slot);
      slot->toggle(board->paletteColor(v), v, false, true, false);
      watch.finish();
    }
  }
}

void BoardHypothesis::reinitAllSlotsSize(bool pCheckSlot) {
  if (board == nullptr) return;
  for (int y = 0; y < board->getNumberOfLines(); ++y) {
    if (pCheckSlot) board->checkThisSlot(board->getSlot(y, 0));
    for (int x = 0; x < board->getNumberOfColumns(); ++x) {
      // Columns are checked during one line's pass only, not for every cell: a 10 x 10 board makes
      // 10 line checks and 10 column checks instead of 100.
      if (pCheckSlot && y == 1) board->checkThisSlot(board->getSlot(1, x));
      if (Slot* s = board->getSlot(y, x)) s->reinitToDefaultSize();
    }
  }
}

}  // namespace game
