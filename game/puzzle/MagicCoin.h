// Magic coins (golden sardines) and, in the timed random run, bonus timers on the board's cells:
// the roll after a correct colouring, the placement draw, the hint effect, and what catching or
// missing one does. The component sits on the board's object.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class Board;
class Slot;
class MagicTimer;

// What the coin, timer and brush rules need from the level play controller and the profile.
// The controller registers its own; the default is a run with no profile.
class IMagicRewards {
 public:
  virtual ~IMagicRewards() = default;
  virtual bool isRandomPro() const { return false; }
  // The level clock (remaining time in the timed run).
  virtual float clock() const { return 0.0f; }
  virtual bool inHypothesis() const { return false; }
  // The device option that hides the coins' hint effect.
  virtual bool hideCoinHint() const { return false; }
  // Coins of a caught golden sardine (light header refresh).
  virtual void addCoins(int /*pCoins*/) {}
  // One more golden tile hit on the profile, reported to its achievement without saving.
  virtual void addGoldenTileHit() {}
  // A caught bonus timer: its seconds go to the clock and to the run's points.
  virtual void addBonusTime(int /*pSeconds*/) {}
  virtual int magicBrushCount() const { return 0; }
  virtual void useOneMagicBrush() {}

  static IMagicRewards& get() { return *slot(); }
  // Null restores the default.
  static void set(IMagicRewards* pRewards) { slot() = pRewards != nullptr ? pRewards : &fallback(); }

 private:
  static IMagicRewards& fallback() {
    static IMagicRewards none;
    return none;
  }
  static IMagicRewards*& slot() {
    static IMagicRewards* current = &fallback();
    return current;
  }
};

class MagicCoins : public engine::Component {
 public:
  inline static MagicCoins* instance = nullptr;
  // Whole number in [lo, hi]; replaceable so that tests can fix the draws.
  static std::function<int(int, int)> randomRange;
  // Odds of a new coin in the last seconds of the timed run: every roll places one.
  static constexpr float RANDOM_PRO_RUSH_SECONDS = 30.0f;
  static constexpr int MIN_ODDS = 5;

  Board* board = nullptr;
  // Effect templates: the hint over a waiting coin, the catch, the miss and the coin burst.
  engine::Prefab goldCoinHint;
  engine::Prefab goldCoinOK;
  engine::Prefab goldCoinMissed;
  engine::Prefab coinGFX;
  engine::Prefab bonusTimerTemplate;
  // Parent of spawned effects when a cell has no place of its own (the board's object by default).
  engine::GameObject* effectsParent = nullptr;

  // The roll after a coin-rolling colouring made a cell correct and raised the high-water mark.
  void RandomMagicCoin();
  // One placement draw: a column, then a line; a coloured cell gets nothing.
  void generateMagicCoin();
  bool CanGenerateNumberOfMagicCoins() const;
  engine::GameObject* DisplayCoinHint(Slot* pSlot);
  void DisplayCoinCatch(Slot* pSlot, bool pIsGoodCatch);
  void randomBonus(Slot* pSlot);
  // The options' coin-hint switch: true hides every hint, false shows the missing ones.
  void HideAllCoins(bool pValue);

  // A colouring took a coin or a timer off a cell (the cell has already cleared its flag).
  void resolveCoin(Slot* pSlot, bool pGood);
  void resolveTimer(Slot* pSlot, bool pGood);
  // Puts a coin on the cell (flag, hint effect, sound).
  void addCoin(Slot* pSlot);
  MagicTimer* addTimer(Slot* pSlot);
  MagicTimer* timerOf(const Slot* pSlot) const;
  int runningTimers() const;

  // Wraps one colouring of a cell so that the coin rules see it whether or not the board
  // forwards its own notifications: what the cell held before, and the roll counters.
  class Watch {
   public:
    Watch(MagicCoins* pCoins, Slot* pSlot);
    // Resolves a coin or timer the colouring took, and rolls when the colouring raised the mark.
    void finish();

   private:
    MagicCoins* coins_;
    engine::Ref<Slot> slot_;
    bool hadCoin_ = false, hadTimer_ = false;
    int maxBefore_ = 0;
    std::uint64_t rolls_ = 0, resolves_ = 0;
  };
  Watch watch(Slot* pSlot) { return Watch(this, pSlot); }

  std::uint64_t rollCount() const { return rolls_; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::GameObject* spawnEffect(const char* pPool, const engine::Prefab& pPrefab, Slot* pSlot);
  std::vector<engine::Ref<MagicTimer>> timers_;
  std::uint64_t rolls_ = 0;
  std::uint64_t resolves_ = 0;
};

}  // namespace game
