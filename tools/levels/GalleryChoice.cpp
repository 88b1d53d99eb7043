// Choosing and ordering the galleries of one difficulty.
#include "tools/levels/GalleryChoice.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace levels {
namespace {

// Turns scored candidates, grouped by theme, into one gallery per theme, and reports where a theme
// fell short. chooseGalleries passes each theme through sortedByScore, which filters and orders
// it, then slides a window of fixed size along the result; take cuts the window out and computes
// its mean. A first difficulty needs an extra round over the themes beforehand, because which
// theme keeps its firstRound candidates depends on comparing them. Sorting the galleries by mean
// comes last, so the stored theme index is what links a gallery back to its input.
GalleryPick take(std::size_t pTheme, const std::vector<ThemeCandidate>& pSorted, std::size_t pFrom, int pCount) {
  GalleryPick g;
  g.theme = pTheme;
  for (std::size_t i = pFrom; i < pFrom + static_cast<std::size_t>(pCount) && i < pSorted.size(); ++i) {
    g.chosen.push_back(pSorted[i].index);
    g.scores.push_back(pSorted[i].score);
  }
  g.mean = g.scores.empty() ? 0 : std::accumulate(g.scores.begin(), g.scores.end(), 0.0) / static_cast<double>(g.scores.size());
  return g;
}

std::vector<ThemeCandidate> sortedByScore(std::vector<ThemeCandidate> pCandidates, bool pKeepFirstRound, int pPerGallery) {
  if (!pKeepFirstRound)
    pCandidates.erase(std::remove_if(pCandidates.begin(), pCandidates.end(), [](const ThemeCandidate& c) { return c.firstRound; }),
                      pCandidates.end());
  std::vector<ThemeCandidate> light, heavy;
  for (const ThemeCandidate& c : pCandidates) (c.heavy ? heavy : light).push_back(c);
  std::stable_sort(heavy.begin(), heavy.end(), [](const ThemeCandidate& a, const ThemeCandidate& b) { return a.edits < b.edits; });
  // Heavy candidates top the list up to the gallery size and no further: with 5 places, 3 light
  // and 4 heavy, the two heavy ones with the fewest edits join.
  for (std::size_t i = 0; i < heavy.size() && static_cast<int>(light.size()) < pPerGallery; ++i) light.push_back(heavy[i]);
  pCandidates = std::move(light);
  std::stable_sort(pCandidates.begin(), pCandidates.end(),
                   [](const ThemeCandidate& a, const ThemeCandidate& b) { return a.score < b.score; });
  return pCandidates;
}

}  // namespace

DifficultyPick chooseGalleries(const std::vector<std::vector<ThemeCandidate>>& pThemes, int pPerGallery,
                               double pPreviousMedian) {
  DifficultyPick out;
  const bool firstDifficulty = pPreviousMedian < 0;
  // In the first difficulty the theme whose easiest levels are easiest opens the game and may
  // keep its one-round levels (they teach the rules); every other gallery goes without them.
  std::size_t opening = pThemes.size();
  if (firstDifficulty) {
    double lowest = 0;
    for (std::size_t t = 0; t < pThemes.size(); ++t) {
      const GalleryPick g = take(t, sortedByScore(pThemes[t], true, pPerGallery), 0, pPerGallery);
      if (opening == pThemes.size() || g.mean < lowest) {
        opening = t;
        lowest = g.mean;
      }
    }
  }
  for (std::size_t t = 0; t < pThemes.size(); ++t) {
    // Outside a first difficulty opening still equals the theme count, so no theme matches it and
    // firstRound candidates are dropped everywhere.
    const std::vector<ThemeCandidate> sorted = sortedByScore(pThemes[t], t == opening, pPerGallery);
    if (static_cast<int>(sorted.size()) < pPerGallery) {
      out.problems.push_back("theme " + std::to_string(t + 1) + " has only " + std::to_string(sorted.size()) +
                             " usable pictures for " + std::to_string(pPerGallery) + " places");
      out.galleries.push_back(take(t, sorted, 0, pPerGallery));
      continue;
    }
    // The size check above keeps this unsigned subtraction from wrapping. Scores 1, 2, 3, 4, 5
    // with 3 places and median 2.5 give last = 2; the window mean goes from 2 to 3, so from stops
    // at 1.
    const std::size_t last = sorted.size() - static_cast<std::size_t>(pPerGallery);
    std::size_t from = 0;
    while (from < last && take(t, sorted, from, pPerGallery).mean < pPreviousMedian) ++from;
    out.galleries.push_back(take(t, sorted, from, pPerGallery));
  }
  std::stable_sort(out.galleries.begin(), out.galleries.end(),
                   [](const GalleryPick& a, const GalleryPick& b) { return a.mean < b.mean; });
  // After the sort the front gallery has the lowest mean, so testing it alone is enough.
  if (!firstDifficulty && !out.galleries.empty() && out.galleries.front().mean < pPreviousMedian) {
    char text[160];
    std::snprintf(text, sizeof text, "the easiest gallery (theme %zu, mean %.2f) stays below the median %.2f before it",
                  out.galleries.front().theme + 1, out.galleries.front().mean, pPreviousMedian);
    out.warnings.push_back(text);
  }
  return out;
}

}  // namespace levels
