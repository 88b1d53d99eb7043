// The bonus timer's countdown on the fixed step, its expiry and its stop.
#include "game/puzzle/BonusTimer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/puzzle/MagicCoin.h"
#include "game/puzzle/Slot.h"

namespace game {

void MagicTimer::Init(Slot* pslot) {
  if (timerText != nullptr) timerText->gameObject().setActive(true);
  if (rotationIndicator != nullptr) {
    rotationIndicator->setActive(true);
    rotationIndicator->transform().localRotation = 0.0f;
  }
  ownerSlot = pslot;
  rotationController = 0;
  BonusTime = MagicCoins::randomRange(MIN_SECONDS, MAX_SECONDS);
  showTime();
  isinitiated = true;
  const int column = pslot != nullptr ? pslot->getColumn() : -1;
  const int line = pslot != nullptr ? pslot->getLine() : -1;
  engine::logInfo("init" + std::string(isinitiated ? "True" : "False") + std::to_string(column) + " " +
                  std::to_string(line));
}

void MagicTimer::showTime() {
  if (timerText != nullptr) timerText->text = std::to_string(BonusTime);
}

void MagicTimer::fixedUpdate() {
  if (!isinitiated) return;
  if (rotationIndicator != nullptr) rotationIndicator->transform().localRotation -= static_cast<float>(tic);
  rotationController += tic;
  // One count per full turn: the first after 360 / tic steps, later ones a step later each
  // time, since the counter restarts one tick below zero.
  if (rotationController == 360) {
    rotationController = -tic;
    --BonusTime;
    showTime();
    if (timerText != nullptr) {
      engine::tween::kill(&timerText->gameObject());
      timerText->gameObject().transform().localScale = {1.0f, 1.0f};
      engine::tween::punchScale(&timerText->gameObject(), {1.15f, 1.15f}, 0.4, 3, 0.25f);
    }
  }
  if (BonusTime <= 0) {
    isinitiated = false;
    Slot* slot = ownerSlot;
    if (slot != nullptr && slot->hasAMagicTimer) {
      if (MagicCoins* coins = MagicCoins::instance) coins->resolveTimer(slot, false);
      else slot->DeleteBonusTimer(false);
    }
    giveBack();
  }
}

void MagicTimer::TerminateBonustimer() {
  Slot* slot = ownerSlot;
  // A cell still flagged counts as a catch: the catch pays this timer's seconds and stops it
  // again, by which time the flag is clear.
  if (isinitiated && slot != nullptr && slot->hasAMagicTimer) {
    if (MagicCoins* coins = MagicCoins::instance) coins->resolveTimer(slot, true);
    else slot->DeleteBonusTimer(true);
  }
  isinitiated = false;
  giveBack();
}

void MagicTimer::giveBack() {
  ownerSlot = nullptr;
  engine::despawn(&gameObject());
}

}  // namespace game
