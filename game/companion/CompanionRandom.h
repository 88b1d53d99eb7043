// The one random source of the cat, the shops and the chests. Tests seed it so that draws
// (chest rarities, shuffles, granted amounts, the shop's offer) repeat exactly.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace game {

class CompanionRandom {
 public:
  // A whole number in [pLo, pHi], both ends included; pLo when the range is empty.
  static int range(int pLo, int pHi);
  // A whole number in [0, pCount); 0 when pCount <= 0.
  static int below(int pCount);
  // A float in [pLo, pHi).
  static float rangeFloat(float pLo, float pHi);
  static void seed(std::uint32_t pSeed);

  // Fisher-Yates from the last position down: for n = size .. 2, swap n-1 with k in [0, n).
  template <typename T>
  static void shuffle(std::vector<T>& pList) {
    for (int n = static_cast<int>(pList.size()); n >= 2; --n) {
      const int k = below(n);
      std::swap(pList[static_cast<std::size_t>(k)], pList[static_cast<std::size_t>(n - 1)]);
    }
  }

 private:
  static std::mt19937& engine();
};

}  // namespace game
