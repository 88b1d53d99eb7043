// Header counters, the sardines just won and the two header layouts; the bottom bar's growth.
#include "game/screens/TopHeader.h"

#include <cstdlib>
#include <numeric>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/progress/SaveManager.h"

namespace game {

namespace {

// Shows the profile's numbers in the header and animates the header, the just-won counter and the
// bottom bar. A refresh looks the profile up afresh, gives up when there is none, and hands the
// numbers to IncrementalText counters, which either jump to them or count there on later fixed
// steps. Winning sardines changes the profile at once, while the total, level, gauge and chests on
// screen follow half a second later from a timer. Enabling the header refreshes it only once
// start() has run.
PlayerInfo* profile() {
  SaveManager* manager = SaveManager::Instance();
  return manager != nullptr ? manager->playerInfo.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- IncrementalText

void IncrementalText::awake() {
  if (valueText == nullptr) valueText = gameObject().getComponent<engine::ui::Text>();
  show();
}

// Setting the target and the shown value together leaves step() no gap to close, so the number
// jumps without counting or sound.
void IncrementalText::setTextDirect(std::int32_t pValue) {
  valueToReach = pValue;
  currentValue = pValue;
  show();
}

// A tenth of the gap in whole numbers, but at least 1, so counting cannot stall near the target: a
// gap of 57 gives 5, a gap of 11 or less gives 1. The step is never larger than a non-zero gap, so
// the counter cannot overshoot.
std::int32_t IncrementalText::stepFor(std::int32_t pDifference) {
  const std::int32_t gap = std::abs(pDifference);
  return gap > 10 ? gap / 10 : 1;
}

void IncrementalText::step(float pDeltaTime) {
  // The call that uses up the delay ends here too, and the number moves on the next one. With a
  // delay of 0.01 and fixed steps of 0.02, it changes on every second call.
  if (timer > 0.0f) {
    timer -= pDeltaTime;
    return;
  }
  // Needed before stepFor(), which returns 1 even for a gap of 0 and would make a settled counter
  // drift.
  if (currentValue == valueToReach) return;
  const std::int32_t difference = valueToReach - currentValue;
  const std::int32_t amount = stepFor(difference);
  // Only counting up plays the sound; counting down is silent.
  if (difference > 0) {
    currentValue += amount;
    playSound(sound);
  } else {
    currentValue -= amount;
  }
  show();
  timer = delay;
}

void IncrementalText::fixedUpdate() { step(static_cast<float>(engine::Time::deltaTime())); }

void IncrementalText::show() {
  if (valueText == nullptr) return;
  valueText->text = (displayPlus ? "+ " : "") + std::to_string(currentValue);
}

// ---------------------------------------------------------------- TopHeader

void TopHeader::onEnable() {
  // Before start() has run there is nothing to refresh; later enablings set the counters directly,
  // so that they do not count up from old values.
  if (started_) updateTexts(true);
}

void TopHeader::start() {
  started_ = true;
  if (sardinesAdded != nullptr) {
    sardinesAdded->gameObject().setActive(false);
    sardinesAdded->displayPlus = true;
  }
  updateTexts(true);
}

void TopHeader::update() {
  // The "added" counter is visible exactly while it holds something.
  if (sardinesAdded != nullptr) {
    // This tests the number on display, not its target, so after setText(0) the counter stays
    // visible until it has counted down to 0.
    const bool shown = sardinesAdded->isSuperiorToZero();
    if (sardinesAdded->gameObject().activeSelf() != shown) sardinesAdded->gameObject().setActive(shown);
  }
}

void TopHeader::updateTexts(bool pDirect) {
  PlayerInfo* player = profile();
  if (player == nullptr) return;
  player->UpdateScoreAndStars();
  auto set = [pDirect](IncrementalText* pText, int pValue) {
    if (pText == nullptr) return;
    if (pDirect) pText->setTextDirect(pValue);
    else pText->setText(pValue);
  };
  set(coins, player->coins);
  set(magicBrush, player->getMagicPaintBrushNumber());
  set(xpText, player->getSardines());
  // The chest total jumps here whatever pDirect says; addSardine() passes false and lets it count.
  UpdateChests(true);
  // Must come before the label and the gauge, which both read player->level and have to agree on
  // it.
  player->NewUpdateLevel();
  if (levelText != nullptr) levelText->text = std::to_string(shownLevel(player->level));
  UpdateXpGauge(static_cast<float>(player->getMinXpForLevel(player->level)),
                static_cast<float>(player->getMaxXpForLevel(player->level)), static_cast<float>(player->getSardines()));
  if (stars != nullptr) stars->gameObject().setActive(false);
  if (painting != nullptr) painting->gameObject().setActive(false);
}

// Sets new targets for three counters only, which then count toward them. Level, gauge and chests
// keep what they show, and the profile recalculates nothing.
void TopHeader::updateTextsLight() {
  PlayerInfo* player = profile();
  if (player == nullptr) return;
  if (coins != nullptr) coins->setText(player->coins);
  if (magicBrush != nullptr) magicBrush->setText(player->getMagicPaintBrushNumber());
  if (xpText != nullptr) xpText->setText(player->getSardines());
}

void TopHeader::UpdateConsumableItems() { updateTextsLight(); }

void TopHeader::UpdateChests(bool pDirect) {
  PlayerInfo* player = profile();
  if (player == nullptr || chest1Text == nullptr) return;
  // Adds up the owned counts of the chest kinds; an empty list gives 0.
  const int total = std::accumulate(player->chestOwned.begin(), player->chestOwned.end(), 0);
  if (pDirect) chest1Text->setTextDirect(total);
  else chest1Text->setText(total);
}

void TopHeader::UpdateXpGauge(float pMin, float pMax, float pValue) {
  if (sliderXPBig == nullptr) return;
  sliderXPBig->minValue = pMin;
  // Keeps the slider's range from being empty or reversed: bounds of 500 and 500 become 500 to
  // 501.
  sliderXPBig->maxValue = pMax > pMin ? pMax : pMin + 1.0f;
  sliderXPBig->setValueWithoutNotify(pValue);
}

void TopHeader::addSardine(int pAmount) {
  PlayerInfo* player = profile();
  if (player == nullptr) return;
  // The profile gets the sardines before any animation, so the win counts even if the header is
  // gone when the timer fires.
  player->addSardines(pAmount);
  if (sardinesAdded != nullptr) {
    sardinesAdded->setTextDirect(pAmount);
    engine::GameObject* added = &sardinesAdded->gameObject();
    added->setActive(pAmount > 0);
    // Back to full size first, in case an earlier punch left the counter part-way.
    added->transform().localScale = {1.0f, 1.0f};
    engine::tween::punchScale(added, {-1.0f, -1.0f}, 0.5, 10, 1.0f);
  }
  // The timer can outlive the header, so it holds a Ref and tests it instead of using this. The
  // profile is looked up again for the same reason.
  engine::Ref<TopHeader> self(this);
  engine::invokeAfter(this, 0.5, [self] {
    TopHeader* header = self.get();
    PlayerInfo* p = profile();
    if (header == nullptr || p == nullptr) return;
    if (header->xpText != nullptr) header->xpText->setText(p->getSardines());
    // The won amount drains while the total above climbs: 50 goes to 45, 41, 37 and so on, and
    // update() hides the counter at 0.
    if (header->sardinesAdded != nullptr) header->sardinesAdded->setText(0);
    p->NewUpdateLevel();
    if (header->levelText != nullptr) header->levelText->text = std::to_string(shownLevel(p->level));
    header->UpdateXpGauge(static_cast<float>(p->getMinXpForLevel(p->level)),
                          static_cast<float>(p->getMaxXpForLevel(p->level)), static_cast<float>(p->getSardines()));
    header->UpdateChests(false);
  });
}

void TopHeader::DisplayMenuUI() {
  if (gameUI != nullptr) gameUI->setActive(false);
  if (menuUI != nullptr) menuUI->setActive(true);
  if (background != nullptr) background->gameObject().setActive(true);
}

void TopHeader::DisplayGameUI() {
  if (gameUI != nullptr) {
    gameUI->setActive(true);
    const float y = gameUI->transform().anchoredPosition.y;
    gameUI->transform().anchoredPosition.y = 250.0f;
    engine::tween::kill(gameUI);
    engine::tween::moveY(gameUI, y, 0.3).setDelay(0.1);
  }
  if (menuUI != nullptr) menuUI->setActive(false);
  if (background != nullptr) background->gameObject().setActive(false);
}

void TopHeader::hide() { gameObject().setActive(false); }

void TopHeader::display() {
  updateTexts(false);
  // Hidden at once, but update() shows it again if it still holds more than 0.
  if (sardinesAdded != nullptr) sardinesAdded->gameObject().setActive(false);
  gameObject().setActive(true);
}

// ---------------------------------------------------------------- BottomMenuUI

void BottomMenuUI::awake() { initHeight = transform().sizeDelta.y; }

void BottomMenuUI::ToggleBottomMenu(bool pExpand) {
  if (pExpand) Expand();
  else Contract();
}

// Only the height grows, over one second; the width stays as it is. Without a parent there is no
// height to grow to, and nothing happens.
void BottomMenuUI::Expand() {
  engine::GameObject* parent = gameObject().parent();
  if (parent == nullptr) return;
  // The bar sits at one anchor; growing to the parent is a size change to the parent's rectangle.
  const engine::Vec2 parentSize = parent->transform().sizeDelta;
  engine::tween::size(&gameObject(), {transform().sizeDelta.x, parentSize.y}, 1.0).setEase(engine::Ease::OutExpo);
}

// Returns to the height that awake() recorded, so awake() must have run first; until then
// initHeight is 0 and the bar would shrink to nothing.
void BottomMenuUI::Contract() {
  engine::tween::size(&gameObject(), {transform().sizeDelta.x, initHeight}, 1.0).setEase(engine::Ease::OutExpo);
}

}  // namespace game
