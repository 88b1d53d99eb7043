// The shared generator, seeded from the clock until a test seeds it.
#include "game/companion/CompanionRandom.h"

#include <chrono>

namespace game {

// Built and seeded at the first draw or seed() call, then kept for the whole run.
std::mt19937& CompanionRandom::engine() {
  static std::mt19937 generator(static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFFFFu));
  return generator;
}

void CompanionRandom::seed(std::uint32_t pSeed) { engine().seed(pSeed); }

int CompanionRandom::range(int pLo, int pHi) {
  // An empty or single-value range returns without using up a draw, so it does not shift a seeded
  // sequence.
  if (pHi <= pLo) return pLo;
  return std::uniform_int_distribution<int>(pLo, pHi)(engine());
}

int CompanionRandom::below(int pCount) { return pCount <= 1 ? 0 : range(0, pCount - 1); }

float CompanionRandom::rangeFloat(float pLo, float pHi) {
  // Written as a negation so that a NaN bound also gives pLo.
  if (!(pHi > pLo)) return pLo;
  return std::uniform_real_distribution<float>(pLo, pHi)(engine());
}

}  // namespace game
