// The tool's clock: steady time unless a test sets another.
#include "game/services/TimerTool.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace game {
namespace {
std::function<double()> gClock;
}

double TimerTool::now() {
  if (gClock) return gClock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

long long TimerTool::GetSpawn() {
  if (!LastDateTime) return std::numeric_limits<long long>::max();
  return static_cast<long long>(std::floor(now() - *LastDateTime));
}

void TimerTool::setClock(std::function<double()> pClock) { gClock = std::move(pClock); }

}  // namespace game
