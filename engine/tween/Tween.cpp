// The tween timeline, sequences, the manager's frame pass and the handle operations.
#include "engine/tween/TweenCore.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace detail {

// ---- TweenCore -----------------------------------------------------------------------------

void TweenCore::goTo(double t) {
  // The manager's pass, the handle's goTo and complete, and a parent sequence all move a tween
  // through here. The time is turned into a loop index and a position in that loop, the value is
  // applied, and the callbacks follow in the order start, update, step, complete.
  if (killed) return;
  if (targetGone()) {
    // The target was deleted: end without touching it.
    killNow(false);
    return;
  }
  const double total = fullDuration();
  t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, total);
  elapsed = t;
  // During the delay only elapsed moves on. A tween that has already started may be sent back into
  // its delay; it then shows its start position, which a sequence relies on to rewind.
  if (t < delay && !started) return;
  if (!started) {
    // Set before startup and onStart, so a callback that moves the tween cannot start it twice,
    // and settings given from there are refused.
    started = true;
    startup();
    if (onStart) onStart();
    // Any callback may kill the tween. The test is repeated after each stage so that nothing more
    // is written or called afterwards.
    if (killed) return;
  }
  const double d = ownDuration();
  const double local = std::max(0.0, t - delay);
  int loopIndex = 0;
  double position = 0.0;
  bool finished = false;
  // Zero length is handled apart, since the loop index below divides by d.
  if (d <= 0.0) {
    if (loops < 0) loops = 1;  // an endless loop of nothing would never end
    finished = true;
    loopIndex = loops - 1;
    position = 0.0;
  } else if (loops >= 0 && local >= d * loops) {
    // The final instant belongs to the last loop. With d = 2 and 3 loops, local = 6 gives loop 2
    // at position 2; the division below would give loop 3 at position 0.
    finished = true;
    loopIndex = loops - 1;
    position = d;
  } else {
    // For d = 2, local = 5 is loop 2 at position 1.
    loopIndex = static_cast<int>(std::floor(local / d));
    position = local - loopIndex * d;
  }
  // Odd loops are mirrored: with d = 2, local = 3.5 is 1.5 into loop 1 and is shown at 0.5.
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) position = d - position;
  applyPosition(position, loopIndex);
  if (killed) return;
  if (onUpdate) onUpdate();
  const int nowLoops = finished ? loops : loopIndex;
  // Counts up one by one, so a long step across three loop ends calls onStepComplete three times.
  // A move backwards skips this loop, and the assignment after it lowers the count.
  while (completedLoops < nowLoops && !killed) {
    ++completedLoops;
    if (onStepComplete) onStepComplete();
  }
  if (killed) return;
  completedLoops = nowLoops;
  if (!finished) {
    // Moving back from the end clears the flag, so onComplete runs again the next time the end is
    // reached.
    complete = false;
  } else if (!complete) {
    complete = true;
    if (onComplete) onComplete();
  }
}

void TweenCore::completeNow() {
  if (killed || complete) return;
  // An endless tween ends with the loop it is in.
  if (loops < 0) loops = completedLoops + 1;
  // An endless tween with 4 loops done now has 5, which makes this time finite. A tween still in
  // its delay starts here too, so onStart comes before onComplete.
  goTo(fullDuration());
}

void TweenCore::killNow(bool completeFirst) {
  if (killed) return;
  if (completeFirst && !targetGone()) completeNow();
  // Completing runs callbacks, and one of them may have killed the tween already; this keeps
  // onKill to a single call.
  if (killed) return;
  // Set before onKill, so a kill made from inside that callback returns at once.
  killed = true;
  if (manager != nullptr) manager->retire(*this);
  if (onKill) onKill();
}

// ---- SequenceCore --------------------------------------------------------------------------

bool SequenceCore::add(double start, const std::shared_ptr<TweenCore>& tween, bool join) {
  // Start times and length are fixed once the timeline runs.
  if (started) {
    logError("Sequence: items cannot be added once it has started");
    return false;
  }
  if (!tween || tween.get() == this || tween->sequenced || tween->started || tween->killed) {
    logError("Sequence: only a fresh tween that is in no other sequence can be added");
    return false;
  }
  // From here the sequence drives the tween: the manager's passes skip it and the next compact
  // drops it from the list, while items_ keeps it alive.
  tween->sequenced = true;
  // An endless child would leave the sequence without an end.
  if (tween->loops < 0) tween->loops = 1;
  if (tween->manager != nullptr) tween->manager->retire(*tween);
  // Appending tweens of 2 and 1 seconds and then joining one of 3 gives starts 0, 2 and 2, and a
  // length of 5.
  start = std::max(0.0, join ? lastStart_ : start);
  items_.push_back({start, tween, {}, false});
  lastStart_ = start;
  // The child's delay and loops are measured at this moment, so set them before adding it.
  length_ = std::max(length_, start + tween->fullDuration());
  return true;
}

void SequenceCore::addCallback(double start, std::function<void()> callback) {
  if (started) {
    logError("Sequence: items cannot be added once it has started");
    return;
  }
  start = std::max(0.0, start);
  // Leaves lastStart_ alone: a callback does not become the item that join lines up with.
  items_.push_back({start, nullptr, std::move(callback), false});
  length_ = std::max(length_, start);
}

void SequenceCore::render(double position) {
  // An unchanged position counts as forward, so callbacks at time 0 fire on the first render
  // there.
  const bool forward = position >= lastPosition_;
  auto step = [&](Item& item) {
    if (item.callback) {
      // The fired flag makes a callback run once when the time passes it forwards and once more
      // when it passes back.
      if (forward && !item.fired && item.start <= position) {
        item.fired = true;
        item.callback();
      } else if (!forward && item.fired && item.start >= position) {
        item.fired = false;
        item.callback();
      }
      return;
    }
    TweenCore& t = *item.tween;
    if (t.killed) return;
    const double local = position - item.start;
    const double total = t.fullDuration();
    if (forward) {
      // A child is left alone before its start and once it has completed. One that a long step
      // jumps over is still sent to its end: start 2, total 3 and position 6 give local 4, cut to
      // 3.
      if (local < 0.0 || (t.complete && local >= total)) return;
      t.goTo(std::min(local, total));
    } else {
      // Backwards, leave children that never started, that still lie wholly before this position,
      // or that are already back at 0.
      if (!t.started || local >= total || t.elapsed <= 0.0) return;
      t.goTo(std::max(local, 0.0));
    }
  };
  if (forward) {
    // Items run in the order they were added, not by start time, and in reverse on the way back,
    // so that where several drive one value the earliest gets the last word. A callback may kill
    // the sequence, hence the test on each turn.
    for (size_t i = 0; i < items_.size() && !killed; ++i) step(items_[i]);
  } else {
    for (size_t i = items_.size(); i-- > 0 && !killed;) step(items_[i]);
  }
  lastPosition_ = position;
}

void SequenceCore::rewind() {
  // Goes in reverse for the same reason as a backward render, but clears the callbacks' flags
  // without calling them.
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    item.fired = false;
    if (item.tween && item.tween->started && !item.tween->killed) item.tween->goTo(0.0);
  }
  // The next render then counts as forward.
  lastPosition_ = 0.0;
}

void SequenceCore::applyPosition(double position, int loopIndex) {
  const double d = length_;
  // The ease bends the time of the whole timeline on top of the children's own easing. The length
  // test avoids a division by zero.
  if (d > 0.0 && ease != Ease::Linear) position = evaluateEase(ease, position / d, overshoot, period) * d;
  if (lastLoop_ >= 0 && loopIndex != lastLoop_) {
    if (loopType == LoopType::Yoyo) {
      // Reach the turning point of the loop that ended, then run the other way.
      render(lastLoop_ % 2 == 0 ? d : 0.0);
    } else {
      // Finishes the loop that ended first, so that its last callbacks and end values are not lost
      // when a step crosses the boundary.
      render(d);
      if (killed) return;
      rewind();
    }
  }
  lastLoop_ = loopIndex;
  if (!killed) render(position);
}

}  // namespace detail

// ---- TweenManager --------------------------------------------------------------------------

TweenManager::TweenManager() : random_(0x9E3779B97F4A7C15ull) {}

TweenManager::~TweenManager() {
  // Handles can outlive the manager; without this a later kill would call into a destroyed object.
  for (auto& t : tweens_) t->manager = nullptr;
}

void TweenManager::add(const std::shared_ptr<detail::TweenCore>& tween) {
  tween->manager = this;
  const Clock* c = engine() != nullptr ? &engine()->clock() : nullptr;
  // Made during a frame: it runs from the next one, so it moves exactly its duration of clock
  // time after the moment it was made. Made by a callback of a tween that just ended: it takes
  // over the time that tween did not need in this pass, so chains land exactly.
  if (c != nullptr) tween->createdFrame = c->inFrame ? c->frameCount : c->frameCount - 1;
  // A value below zero means no head start. creationHeadStart_ holds time only while a finishing
  // tween is being stepped.
  tween->headStart = depth_ > 0 ? creationHeadStart_ : -1.0;
  tweens_.push_back(tween);
}

// Only marks the list. Erasing here would shift the elements under the loops that are walking it.
void TweenManager::retire(detail::TweenCore&) { needsCompact_ = true; }

void TweenManager::onLateUpdate() {
  const Clock& c = engine() != nullptr ? engine()->clock() : Engine::current().clock();
  advance(c.deltaTime, c.unscaledDeltaTime);
}

void TweenManager::advance(double scaledSeconds, double unscaledSeconds) {
  const Clock* c = engine() != nullptr ? &engine()->clock() : nullptr;
  // Must follow the same rule as the stamp in add, or new tweens would also be moved by the frame
  // they were made in.
  const std::int64_t frame = c != nullptr ? (c->inFrame ? c->frameCount : c->frameCount - 1) : -1;
  // Above zero, compact holds off and the indices below stay valid even when callbacks call kill.
  ++depth_;
  // Tweens added during the pass sit at or beyond this index. The loop reads the size again each
  // turn, so those with a head start still run now and the rest are skipped.
  const size_t before = tweens_.size();
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<detail::TweenCore> keep = tweens_[i];  // callbacks may drop every other handle
    detail::TweenCore& t = *keep;
    if (t.killed || t.sequenced) continue;
    double dt = 0.0;
    if (t.headStart >= 0.0) {
      dt = t.headStart;
      // Used up once; from the next pass on the tween follows the clock.
      t.headStart = -1.0;
    } else if (i >= before || t.createdFrame == frame) {
      continue;
    } else if (t.paused) {
      continue;
    } else {
      dt = (t.unscaled ? unscaledSeconds : scaledSeconds) * timeScale_ * t.timeScale;
    }
    const double target = t.elapsed + dt;
    const double total = t.fullDuration();
    // With elapsed 0.95, a step of 0.1 and a total of 1, the 0.05 left over goes to tweens made by
    // this one's callbacks.
    creationHeadStart_ = target >= total ? target - total : -1.0;
    t.goTo(target);
    // Cleared before the kill below, so tweens made in onKill or by later tweens do not inherit
    // the time.
    creationHeadStart_ = -1.0;
    if (t.complete && !t.killed) t.killNow(false);
  }
  --depth_;
  compact();
}

void TweenManager::compact() {
  if (depth_ > 0 || !needsCompact_) return;
  std::erase_if(tweens_, [](const auto& t) { return t->killed || t->sequenced; });
  needsCompact_ = false;
}

int TweenManager::kill(std::uint64_t targetId, bool complete) {
  // Id 0 stands for no target and would otherwise match every tween without one.
  if (targetId == 0) return 0;
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // A counted copy, since callbacks may add tweens and so move the vector's storage.
    std::shared_ptr<detail::TweenCore> t = tweens_[i];
    if (!t->killed && !t->sequenced && t->targetId == targetId) {
      t->killNow(complete);
      ++n;
    }
  }
  compact();
  return n;
}

int TweenManager::kill(const Object* target, bool complete) {
  return target != nullptr ? kill(target->instanceId(), complete) : 0;
}

int TweenManager::killAll(bool complete) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<detail::TweenCore> t = tweens_[i];
    // A sequence counts as one; its children end with it and are not counted.
    if (!t->killed && !t->sequenced) {
      t->killNow(complete);
      ++n;
    }
  }
  compact();
  return n;
}

int TweenManager::pause(std::uint64_t targetId) {
  int n = 0;
  for (auto& t : tweens_) {
    // Only tweens whose state changes are counted, so a second pause returns 0.
    if (!t->killed && !t->sequenced && targetId != 0 && t->targetId == targetId && !t->paused) {
      t->paused = true;
      ++n;
    }
  }
  return n;
}

int TweenManager::play(std::uint64_t targetId) {
  int n = 0;
  for (auto& t : tweens_) {
    if (!t->killed && !t->sequenced && targetId != 0 && t->targetId == targetId && t->paused) {
      t->paused = false;
      ++n;
    }
  }
  return n;
}

bool TweenManager::isTweening(std::uint64_t targetId) const {
  if (targetId == 0) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [targetId](const auto& t) {
    // A tween whose target was deleted no longer counts, even before the next step ends it.
    return !t->killed && !t->sequenced && t->targetId == targetId && !t->targetGone();
  });
}

int TweenManager::activeCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->sequenced; }));
}

// A negative scale freezes the tweens at 0; a non-finite one falls back to normal speed.
void TweenManager::setTimeScale(double scale) { timeScale_ = std::isfinite(scale) ? std::max(0.0, scale) : 1.0; }

// A zero state would make the generator give zero for ever, so seed 0 takes the default start
// value.
void TweenManager::setRandomSeed(std::uint64_t seed) { random_ = seed != 0 ? seed : 0x9E3779B97F4A7C15ull; }

double TweenManager::random01() {
  // xorshift64*: small, and the same on every platform (unlike the standard distributions).
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  std::uint64_t r = random_ * 0x2545F4914F6CDD1Dull;
  // The top 53 bits fill a double exactly, which gives values from 0 up to but not including 1.
  return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
}

TweenManager& tweens() { return Engine::current().service<TweenManager>(); }

// ---- Handles -------------------------------------------------------------------------------

namespace {
// An empty handle is passed over silently; a late setting is refused with a warning.
bool settable(const std::shared_ptr<detail::TweenCore>& c, const char* what) {
  if (!c) return false;
  if (c->started) {
    logWarning(std::string("Tween: ") + what + " is ignored once the tween has started");
    return false;
  }
  return true;
}
}  // namespace

Tween& Tween::setDelay(double seconds) {
  if (settable(core_, "setDelay")) core_->delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  return *this;
}

Tween& Tween::setEase(Ease ease, double overshoot, double period) {
  // Unlike delay and loops, the ease may be changed while the tween runs, as it does not alter the
  // length.
  if (core_) {
    core_->ease = ease;
    core_->overshoot = overshoot;
    core_->period = period;
  }
  return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
  if (settable(core_, "setLoops")) {
    // Zero loops count as one, and any negative number is stored as -1.
    core_->loops = loops < 0 ? (core_->sequenced ? 1 : -1) : std::max(1, loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  if (settable(core_, "setRelative")) core_->relative = relative;
  return *this;
}

Tween& Tween::from() {
  if (settable(core_, "from") && !core_->makeFrom()) logWarning("Tween: this tween cannot run from its end value");
  return *this;
}

Tween& Tween::setTarget(const Object* target) {
  if (!core_) return *this;
  // The weak reference to the object's lifetime reveals its deletion without keeping it alive.
  // Null clears the link, while setId changes only the id.
  core_->hasTarget = target != nullptr;
  core_->targetId = target != nullptr ? target->instanceId() : 0;
  core_->targetLife = target != nullptr ? target->lifetime() : std::weak_ptr<void>{};
  return *this;
}

Tween& Tween::setId(std::uint64_t targetId) {
  if (core_) core_->targetId = targetId;
  return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

Tween& Tween::setTimeScale(double scale) {
  if (core_) core_->timeScale = std::isfinite(scale) ? std::max(0.0, scale) : 1.0;
  return *this;
}

Tween& Tween::onStart(std::function<void()> callback) {
  if (core_) core_->onStart = std::move(callback);
  return *this;
}
Tween& Tween::onUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::onStepComplete(std::function<void()> callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::onComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::onKill(std::function<void()> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

void Tween::kill(bool complete) {
  if (!core_) return;
  if (core_->sequenced) {
    logWarning("Tween: a tween inside a sequence ends with its sequence");
    return;
  }
  // A callback may drop the last other handle, this one included, so the core is held until the
  // call returns.
  std::shared_ptr<detail::TweenCore> keep = core_;
  keep->killNow(complete);
}

void Tween::complete() {
  if (!core_ || core_->sequenced) return;
  std::shared_ptr<detail::TweenCore> keep = core_;
  keep->completeNow();
  // Retires it right away instead of leaving it to the next pass.
  if (keep->complete) keep->killNow(false);
}

void Tween::pause() {
  // The flag is read by the manager's pass alone, so goTo and complete still move a paused tween.
  if (core_) core_->paused = true;
}
void Tween::play() {
  if (core_) core_->paused = false;
}
void Tween::togglePause() {
  if (core_) core_->paused = !core_->paused;
}

void Tween::goTo(double seconds) {
  if (!core_ || core_->sequenced) return;
  std::shared_ptr<detail::TweenCore> keep = core_;
  keep->goTo(seconds);
  if (keep->complete) keep->killNow(false);
}

// Waiting in the delay or being paused still counts as active.
bool Tween::isActive() const { return core_ && !core_->killed && !core_->complete; }
bool Tween::isPlaying() const { return isActive() && !core_->paused; }
bool Tween::isComplete() const { return core_ && core_->complete; }
double Tween::fullDuration() const { return core_ ? core_->fullDuration() : 0.0; }
double Tween::elapsed() const { return core_ ? core_->elapsed : 0.0; }
int Tween::completedLoops() const { return core_ ? core_->completedLoops : 0; }

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The cast holds because the constructor accepts only a sequence core; an empty handle stays null.
detail::SequenceCore* Sequence::sequence() const { return static_cast<detail::SequenceCore*>(core_.get()); }

Sequence& Sequence::append(Tween tween) {
  if (auto* s = sequence()) s->add(s->length(), tween.core(), false);
  return *this;
}
Sequence& Sequence::join(Tween tween) {
  // The time given is ignored when joining.
  if (auto* s = sequence()) s->add(0.0, tween.core(), true);
  return *this;
}
Sequence& Sequence::insert(double time, Tween tween) {
  if (auto* s = sequence()) s->add(time, tween.core(), false);
  return *this;
}
Sequence& Sequence::appendInterval(double seconds) {
  if (auto* s = sequence()) s->addInterval(seconds);
  return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> callback) {
  if (auto* s = sequence()) s->addCallback(s->length(), std::move(callback));
  return *this;
}
Sequence& Sequence::insertCallback(double time, std::function<void()> callback) {
  if (auto* s = sequence()) s->addCallback(time, std::move(callback));
  return *this;
}

}  // namespace engine
