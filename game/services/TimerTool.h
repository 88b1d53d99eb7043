// The splash bookkeeping of the run and the clock it is measured with (real time; tests set
// their own clock).
#pragma once

#include <functional>
#include <optional>

namespace game {

struct TimerTool {
  inline static bool IsHaveShowSplash = false;
  // Seconds on the tool's clock; unset until the first splash.
  inline static std::optional<double> LastDateTime;

  // Seconds on a monotonic clock.
  static double now();
  // Whole seconds since the last splash; a large number when there was none.
  static long long GetSpawn();
  // An empty clock restores the real one.
  static void setClock(std::function<double()> pClock);
  static void reset() {
    IsHaveShowSplash = false;
    LastDateTime.reset();
  }
};

}  // namespace game
