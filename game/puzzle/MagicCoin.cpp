// Coin rolls and placement, hints, catches and misses, and the bonus timers' catches.
#include "game/puzzle/MagicCoin.h"

#include <algorithm>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/core/Timers.h"
#include "engine/fx/ParticleEmitter.h"
#include "game/companion/ICatReactions.h"
#include "game/puzzle/BonusTimer.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

namespace {

// Decides when a coin or a bonus timer appears on a cell, and pays out or ends it once that cell
// is coloured. A Watch opened before a colouring compares the cell's flags afterwards, resolves
// what was taken, and rolls for a new one if the board's completion mark rose. Two counters, for
// rolls and for resolutions, let it notice work already done in between. The board's
// canGenerateCoins flag links both halves: a placement draw lowers it and a resolution raises it.
int defaultRandomRange(int pLo, int pHi) {
  static std::mt19937 engine{std::random_device{}()};
  if (pHi <= pLo) return pLo;
  return std::uniform_int_distribution<int>(pLo, pHi)(engine);
}

IMagicRewards& rewards() { return IMagicRewards::get(); }

// Effects stay on screen this long before going back to their pool.
constexpr double EFFECT_SECONDS = 2.0;
constexpr double COIN_DROP_INTERVAL = 0.2;

}  // namespace

std::function<int(int, int)> MagicCoins::randomRange = defaultRandomRange;

void MagicCoins::awake() {
  instance = this;
  if (board == nullptr) board = gameObject().getComponent<Board>();
}

void MagicCoins::onDestroy() {
  // Another component may have become the instance since, and its pointer must survive this one's
  // end.
  if (instance == this) instance = nullptr;
}

void MagicCoins::RandomMagicCoin() {
  // Counted before any early return, so a Watch knows a roll happened even when nothing was
  // placed.
  ++rolls_;
  if (board == nullptr) return;
  // This branch consults neither the odds nor canGenerateCoins, so several timers can be waiting
  // at once near the end of a timed run.
  if (rewards().isRandomPro() && rewards().clock() < RANDOM_PRO_RUSH_SECONDS) {
    generateMagicCoin();
    return;
  }
  // The chance is one in magicSardinePercent: at 20 the draw covers 0 to 19 and only 0 wins. The
  // max keeps the upper bound from going negative.
  const int draw = randomRange(0, std::max(0, board->magicSardinePercent - 1));
  if (draw == 0 && board->canGenerateCoins) {
    generateMagicCoin();
    board->magicSardinePercent = Board::magicSardinePercentDefault;
  } else if (board->magicSardinePercent > MIN_ODDS) {
    // Each roll that fails improves the next one by a step, down to one in 5. A winning draw held
    // back by canGenerateCoins also ends up here.
    --board->magicSardinePercent;
  }
}

void MagicCoins::generateMagicCoin() {
  if (board == nullptr || board->numberOfColumns <= 0 || board->numberOfLines <= 0) return;
  const int column = randomRange(0, board->numberOfColumns - 1);
  const int line = randomRange(0, board->numberOfLines - 1);
  Slot* slot = board->getSlot(line, column);
  if (slot == nullptr || slot->isFull()) return;
  const bool timed = rewards().isRandomPro();
  if (!timed && !slot->hasAMagicCoin) {
    // Holds back further ordinary rolls until resolveCoin or resolveTimer raises the flag again.
    board->canGenerateCoins = false;
    addCoin(slot);
  } else if (timed && !slot->hasAMagicTimer) {
    board->canGenerateCoins = false;
    addTimer(slot);
  }
}

bool MagicCoins::CanGenerateNumberOfMagicCoins() const {
  return board == nullptr || board->CanGenerateNumberOfMagicCoins();
}

void MagicCoins::addCoin(Slot* pSlot) {
  if (pSlot == nullptr) return;
  pSlot->AddAMagicCoin();  // the flag and the appearance sound
  // Only the effect depends on the option and on hypothesis mode; the coin itself is already on
  // the cell. HideAllCoins(false) can add the missing hint later, and the null test prevents a
  // second effect on top of the first.
  if (!rewards().hideCoinHint() && !rewards().inHypothesis() && pSlot->coinHintGFX == nullptr)
    pSlot->coinHintGFX = DisplayCoinHint(pSlot);
}

MagicTimer* MagicCoins::addTimer(Slot* pSlot) {
  if (pSlot == nullptr || board == nullptr) return nullptr;
  engine::ObjectPool& pool = engine::Engine::current().service<engine::Pools>().pool("Board.BonusTimer", bonusTimerTemplate);
  engine::GameObject* object = board->spawn(pool, &pSlot->gameObject());
  if (object == nullptr) return nullptr;
  // A pooled object can still carry the position and scale of its last use.
  object->transform().anchoredPosition = {0.0f, 0.0f};
  object->transform().localScale = {1.0f, 1.0f};
  MagicTimer* timer = object->getComponent<MagicTimer>();
  if (timer == nullptr) timer = object->addComponent<MagicTimer>();
  pSlot->AddABonusTimer(object);
  // Pruning comes before the new entry is added, since that timer gets its Init only afterwards
  // and could be dropped as not initiated.
  std::erase_if(timers_, [](const engine::Ref<MagicTimer>& t) { return t.get() == nullptr || !t->isinitiated; });
  timers_.emplace_back(timer);
  timer->Init(pSlot);
  return timer;
}

// A pooled timer can outlive its use, so a live reference is not enough: it must also be initiated
// and belong to this cell.
MagicTimer* MagicCoins::timerOf(const Slot* pSlot) const {
  for (const auto& ref : timers_) {
    MagicTimer* t = ref.get();
    if (t != nullptr && t->isinitiated && t->ownerSlot == pSlot) return t;
  }
  return nullptr;
}

int MagicCoins::runningTimers() const {
  int n = 0;
  for (const auto& ref : timers_)
    if (ref.get() != nullptr && ref->isinitiated && ref->gameObject().activeSelf()) ++n;
  return n;
}

engine::GameObject* MagicCoins::spawnEffect(const char* pPool, const engine::Prefab& pPrefab, Slot* pSlot) {
  if (board == nullptr || !pPrefab) return nullptr;
  engine::ObjectPool& pool = engine::Engine::current().service<engine::Pools>().pool(pPool, pPrefab);
  engine::GameObject* parent = pSlot != nullptr ? &pSlot->gameObject() : (effectsParent ? effectsParent : &board->gameObject());
  engine::GameObject* fx = board->spawn(pool, parent);
  if (fx == nullptr) return nullptr;
  fx->transform().anchoredPosition = {0.0f, 0.0f};
  fx->transform().localScale = {1.0f, 1.0f};
  return fx;
}

engine::GameObject* MagicCoins::DisplayCoinHint(Slot* pSlot) { return spawnEffect("Board.CoinHint", goldCoinHint, pSlot); }

void MagicCoins::HideAllCoins(bool pValue) {
  if (board == nullptr) return;
  for (auto& row : board->slotBoard) {
    for (Slot* s : row) {
      if (s == nullptr || !s->hasAMagicCoin) continue;
      if (pValue) {
        if (s->coinHintGFX != nullptr) board->despawn(s->coinHintGFX);
        // The pool may hand the effect to another cell, so the pointer must not outlast the
        // despawn.
        s->coinHintGFX = nullptr;
      } else if (s->coinHintGFX == nullptr) {
        s->coinHintGFX = DisplayCoinHint(s);
      }
    }
  }
}

void MagicCoins::resolveCoin(Slot* pSlot, bool pGood) {
  // Tells a Watch open on this colouring that the coin has been dealt with, so finish() does not
  // pay for it a second time.
  ++resolves_;
  if (board != nullptr) board->canGenerateCoins = true;
  DisplayCoinCatch(pSlot, pGood);
}

void MagicCoins::resolveTimer(Slot* pSlot, bool pGood) {
  ++resolves_;
  if (pSlot != nullptr) pSlot->DeleteBonusTimer(pGood);
  if (board != nullptr) board->canGenerateCoins = true;
  DisplayCoinCatch(pSlot, pGood);
}

// Ends the hint, then takes one of three paths: a miss, a caught coin, or a caught timer in the
// timed run. The hint goes first on every path, so it never stays over a settled cell.
void MagicCoins::DisplayCoinCatch(Slot* pSlot, bool pIsGoodCatch) {
  if (pSlot == nullptr || board == nullptr) return;
  if (pSlot->coinHintGFX != nullptr) {
    board->despawn(pSlot->coinHintGFX);
    pSlot->coinHintGFX = nullptr;
  }
  const bool timed = rewards().isRandomPro();
  engine::GameObject* effect = nullptr;
  if (!pIsGoodCatch) {
    if (timed) {
      if (MagicTimer* t = timerOf(pSlot)) t->TerminateBonustimer();
    }
    playSound(SOUND_ID::GOLDEN_DISAPPEAR);
    effect = spawnEffect("Board.CoinMissed", goldCoinMissed, pSlot);
    if (ICatReactions::instance != nullptr) ICatReactions::instance->beAngry();
  } else if (!timed) {
    effect = spawnEffect("Board.CoinOK", goldCoinOK, pSlot);
    if (effect != nullptr)
      if (auto* e = effect->getComponent<engine::ParticleEmitter>()) e->clear();
    // One draw drives the whole reward. With 3, the profile gets 3 coins, the burst is capped at 3
    // particles, the drop sounds play at 0, 0.2 and 0.4 seconds, and the board's total for this
    // game rises by 3.
    const int coins = randomRange(2, 4);
    rewards().addCoins(coins);
    if (engine::GameObject* burst = spawnEffect("Board.CoinGFX", coinGFX, pSlot)) {
      double seconds = EFFECT_SECONDS;
      if (auto* e = burst->getComponent<engine::ParticleEmitter>()) {
        e->settings.maxParticles = coins;
        e->play();
        // The burst stays for its emitter's own duration; EFFECT_SECONDS applies only when it has
        // no emitter.
        seconds = e->settings.duration;
      }
      board->despawnAfter(burst, seconds);
    }
    for (int i = 0; i < coins; ++i) {
      if (i == 0) playSound(SOUND_ID::COIN_DROP);
      else engine::invokeAfter(board, COIN_DROP_INTERVAL * i, [] { playSound(SOUND_ID::COIN_DROP); });
    }
    if (ICatReactions::instance != nullptr) ICatReactions::instance->BeHappyOnce();
    board->setCoinsCatchedInOneGame(board->CoinsCatchedInOneGame() + coins);
    rewards().addGoldenTileHit();
  } else {
    playSound(SOUND_ID::GOLDEN_DISAPPEAR);
    effect = spawnEffect("Board.CoinOK", goldCoinOK, pSlot);
    if (ICatReactions::instance != nullptr) ICatReactions::instance->BeHappyOnce();
    randomBonus(pSlot);
  }
  if (effect != nullptr) {
    if (auto* e = effect->getComponent<engine::ParticleEmitter>()) e->play();
    board->despawnAfter(effect, EFFECT_SECONDS);
  }
}

void MagicCoins::randomBonus(Slot* pSlot) {
  MagicTimer* timer = timerOf(pSlot);
  if (timer == nullptr) return;
  // The remaining value is read before the timer is terminated. A cell without an initiated timer
  // returned above and earns nothing.
  rewards().addBonusTime(timer->getTime());
  timer->TerminateBonustimer();
}

// Without a coin component or a cell nothing is recorded, and finish() then does nothing either.
MagicCoins::Watch::Watch(MagicCoins* pCoins, Slot* pSlot) : coins_(pCoins), slot_(pSlot) {
  if (pSlot == nullptr || pCoins == nullptr) return;
  hadCoin_ = pSlot->hasAMagicCoin;
  hadTimer_ = pSlot->hasAMagicTimer;
  if (pSlot->board != nullptr) maxBefore_ = pSlot->board->maxOfCompletion;
  rolls_ = pCoins->rolls_;
  resolves_ = pCoins->resolves_;
}

void MagicCoins::Watch::finish() {
  // Held as a reference that can turn null, in case the cell goes away during the colouring.
  Slot* slot = slot_.get();
  if (coins_ == nullptr || slot == nullptr) return;
  const bool good = slot->getColorIndex() == slot->getCorrectColorIndex();
  // Only a colouring takes a coin; the board may already have reported it.
  const bool resolvedHere = coins_->resolves_ != resolves_;
  if (hadCoin_ && !slot->hasAMagicCoin && !resolvedHere) coins_->resolveCoin(slot, good);
  if (hadTimer_ && !slot->hasAMagicTimer && !resolvedHere) coins_->resolveTimer(slot, good);
  // Rolls only if the mark rose and nobody rolled since the snapshot: 12 before and 13 after, with
  // rolls_ unchanged, gives one roll. Recolouring a cell without passing the old mark gives none.
  // Coming after the resolutions, which raise canGenerateCoins, the same colouring can catch one
  // coin and place the next.
  if (slot->board != nullptr && slot->board->maxOfCompletion > maxBefore_ && coins_->rolls_ == rolls_)
    coins_->RandomMagicCoin();
}

}  // namespace game
