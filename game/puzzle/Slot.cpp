// Cell rules: colouring, erasing, undo records and the correct-cell count.
#include "game/puzzle/Slot.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/play/IGameController.h"
#include "game/progress/IPlayerInfo.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardAnim.h"
#include "game/puzzle/PuzzleView.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

namespace {

// Changes a cell's colour, keeps its look in step and feeds the shared undo queue and the board's
// counters. Painting ends in changeToColored and erasing in Delete(), which save the old state
// through record() before altering it. isReversing is a one-shot flag: the callers that raise it
// make the next change go unrecorded, and that change lowers it again. The hypothesis methods swap
// the square's sprite for a tag and back, with isFirstHypothese keeping a tagged empty cell
// visible.
bool magicBrushOn() { return IGameController::instance != nullptr && IGameController::instance->isMagicBrushOn(); }

bool profileColorBlind() { return IPlayerInfo::instance != nullptr && IPlayerInfo::instance->getColorBlind(); }

}  // namespace

void Slot::init(int pLine, int pColumn, int pCorrectColor) {
  line = static_cast<std::int16_t>(pLine);
  column = static_cast<std::int16_t>(pColumn);
  squareDepth_ = -static_cast<float>(pLine % 2) - 2.0f * static_cast<float>(pColumn % 2);
  // A pooled cell may come back from an earlier level with marks of its own.
  isFirstHypothese = false;
  isHypotheseSlot = false;
  hasAMagicTimer = false;
  magicTimer = nullptr;
  showsTag_ = false;
  view::setSprite(sprite, squareColorSprite);
  Delete(true);
  showSquare(false);
  showBlind(false);
  correctColorIndex = pCorrectColor;
  hasAMagicCoin = false;
  faceObject().transform().localScale = {1.0f, 1.0f};
}

// Has to run before any field changes, since it copies the current ones. With a limit of 350, the
// 351st record pushes the oldest out.
void Slot::record() {
  actionQueueElement element;
  element.state = currentState;
  element.color = squareColor_;
  element.slot = engine::Ref<Slot>(this);
  element.colorIndex = currentColorIndex;
  element.isHypothese = isHypotheseSlot;
  slotQueue.push_back(std::move(element));
  while (static_cast<int>(slotQueue.size()) > nbMaxOfSlotInSlotQueue) slotQueue.pop_front();
}

void Slot::toggle(const Color& pColor, int pColorIndex, bool pIsHypothese, bool pCanGenerateMagicCoin) {
  changeToColored(pColor, pColorIndex, pIsHypothese, pCanGenerateMagicCoin);
  currentColorIndex = pColorIndex;
}

void Slot::toggle(const Color& pColor, int pColorIndex, bool pIsHypothese, bool doNoAddToSlotQueue,
                  bool pCanGenerateMagicCoin) {
  if (doNoAddToSlotQueue) isReversing = true;
  toggle(pColor, pColorIndex, pIsHypothese, pCanGenerateMagicCoin);
}

void Slot::changeToColored(const Color& pNewColor, int pColorIndex, bool pHypothese, bool pCanGenerateMagicCoin) {
  if (!isReversing) record();
  isHypotheseSlot = pHypothese;
  if (pColorIndex != currentColorIndex && !magicBrushOn()) playSound(SOUND_ID::PLITCH);

  currentState = States::Colored;
  currentColorIndex = pColorIndex;
  if (!showsTag_) view::setSprite(sprite, squareColorSprite);
  squareColor_ = pNewColor;
  view::setTint(sprite, view::toEngine(pNewColor));
  showSquare(true);

  if (sprite != nullptr) {
    anim::kill(sprite);
    sprite->transform().localScale = {1.0f, 1.0f};
    anim::punchScale(sprite, {-0.4f, -0.4f}, 0.3f, 10, 1.0f, anim::Ease::OutBounce);
  }

  const bool correct = pColorIndex == correctColorIndex;
  // A newer size wins over one still running (an undo right after a hypothesis move).
  if (pHypothese || isReversing) anim::kill(&faceObject());
  // Tested before isReversing, so a hypothesis put back by an undo shrinks to 0.6 again instead of
  // growing to full size.
  if (pHypothese) {
    anim::scaleTo(&faceObject(), {0.6f, 0.6f}, 0.5f, anim::Ease::Linear);
    if (correct && board != nullptr) ++board->completion;
  } else if (isReversing) {
    anim::scaleTo(&faceObject(), {1.0f, 1.0f}, 0.1f, anim::Ease::Linear);
  } else if (correct && board != nullptr) {
    ++board->completion;
  }
  isReversing = false;

  // The flag drops before the board is called, so a coin is resolved once, whether the colour is
  // right or wrong.
  if (hasAMagicCoin) {
    hasAMagicCoin = false;
    if (board != nullptr) {
      board->canGenerateCoins = true;
      board->ResolveMagicCoin(this, correct);
    }
  }
  if (hasAMagicTimer) {
    hasAMagicTimer = false;
    if (board != nullptr) board->ResolveBonusTimer(this, correct);
  }

  // maxOfCompletion is a high-water mark that stops repeat coins: going from 11 to 12 correct
  // cells calls RandomMagicCoin, but erasing one and repainting it reaches 12 again, which is not
  // above 12.
  if (pCanGenerateMagicCoin && correct && board != nullptr && board->completion > board->maxOfCompletion) {
    board->maxOfCompletion = board->completion;
    board->RandomMagicCoin();
  }
  // Comes last because SetBlindMode needs the square shown and the new colour index.
  SetBlindMode(profileColorBlind());
}

void Slot::Delete() {
  if (!isReversing) {
    record();
    if (currentColorIndex == correctColorIndex && board != nullptr) --board->completion;
  }
  isReversing = false;
  currentState = States::Empty;
  currentColorIndex = -1;
  if (!isFirstHypothese) showSquare(false);
  showBlind(false);
}

void Slot::Delete(bool doNotAddToSlotQueue) {
  if (!doNotAddToSlotQueue) return;
  isReversing = true;
  Delete();
}

void Slot::reverse(const Color& rColor, States rState, int rColorIndex, bool wasHypothese, bool ishypothese) {
  isReversing = true;
  if (rState == States::Empty) {
    // Delete() skips its own count while isReversing is set, so a correct colour is uncounted
    // here.
    if (currentColorIndex == correctColorIndex && board != nullptr) --board->completion;
    currentColorIndex = -1;
    Delete();
  } else {
    // The hypothesis look returns only when both flags are true, and passing false for the coin
    // argument keeps an undo from generating one.
    changeToColored(rColor, rColorIndex, wasHypothese && ishypothese, false);
  }
}

void Slot::Touch() {
  if (IGameController::instance != nullptr) IGameController::instance->SelectSlot(this, false);
}

void Slot::SetBlindMode(bool pValue) {
  if (!isSquareShown()) return;
  if (pValue) {
    if (board != nullptr) view::setSprite(blindSprite, board->colorBlindSprite(currentColorIndex));
    showBlind(true);
  } else {
    showBlind(false);
  }
}

float Slot::getSpriteWidth() const { return squareColorSprite ? squareColorSprite->rect.width : 0.0f; }

void Slot::setFirstHypothese() {
  isFirstHypothese = true;
  showsTag_ = true;
  view::setSprite(sprite, tagSprite);
  faceObject().transform().localScale = {1.0f, 1.0f};
}

// reverse runs while the tag marks are still set, so it neither hides the square nor replaces the
// tag sprite; the steps after it clear the marks and then do both as needed.
void Slot::reverseFirstHypothese(const Color& rColor, States rState, int rColorIndex) {
  reverse(rColor, rState, rColorIndex, false, false);
  isFirstHypothese = false;
  showsTag_ = false;
  view::setSprite(sprite, squareColorSprite);
  if (currentState == States::Empty) showSquare(false);
  faceObject().transform().localScale = {1.0f, 1.0f};
}

void Slot::reinitToDefaultSize() {
  anim::kill(&faceObject());
  if (!isFirstHypothese) {
    faceObject().transform().localScale = {1.0f, 1.0f};
    return;
  }
  // Cleared before the shrink so that Delete() in reinitFirstHypothese can hide the square. The
  // callback holds a Ref and checks it, as the cell may be gone by then.
  isFirstHypothese = false;
  engine::Ref<Slot> self(this);
  anim::scaleTo(&faceObject(), {0.0f, 0.0f}, 0.7f, anim::Ease::InBack, [self] {
    if (Slot* s = self.get()) s->reinitFirstHypothese();
  });
}

void Slot::reinitFirstHypothese() {
  if (currentState == States::Empty) Delete();
  showsTag_ = false;
  view::setSprite(sprite, squareColorSprite);
  if (currentState == States::Empty) showSquare(false);
  faceObject().transform().localScale = {1.0f, 1.0f};
}

void Slot::ResetHypothese() {
  isHypotheseSlot = false;
  isFirstHypothese = false;
  showsTag_ = false;
  view::setSprite(sprite, squareColorSprite);
  if (currentState == States::Empty) showSquare(false);
}

void Slot::AddAMagicCoin() {
  hasAMagicCoin = true;
  DisplayAddingCoinFX();
}

void Slot::DisplayAddingCoinFX() { playSound(SOUND_ID::GOLDEN_APPEAR); }

// changeToColored later clears only the flag, so GetMagicTimer still returns the object while the
// board resolves it; DeleteBonusTimer clears both.
void Slot::AddABonusTimer(engine::GameObject* pTimer) {
  hasAMagicTimer = true;
  magicTimer = pTimer;
}

void Slot::DeleteBonusTimer(bool) {
  hasAMagicTimer = false;
  magicTimer = nullptr;
}

// Without a sprite object the state stands in, so SetBlindMode still works on a cell with no
// square image.
bool Slot::isSquareShown() const { return sprite == nullptr ? currentState == States::Colored : view::isShown(sprite); }

bool Slot::isBlindShown() const { return view::isShown(blindSprite); }

void Slot::showSquare(bool pShown) { view::setShown(sprite, pShown); }

void Slot::showBlind(bool pShown) { view::setShown(blindSprite, pShown); }

}  // namespace game
