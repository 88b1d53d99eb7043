// Choosing a difficulty's galleries from its themes: which candidates each theme gives, the order
// of the galleries, the bar the difficulty before sets, one-round levels and heavily repaired ones.
#include <gtest/gtest.h>

#include "tools/levels/GalleryChoice.h"

namespace levels {
namespace {

// Candidates with the given scores, index = position.
std::vector<ThemeCandidate> theme(std::vector<double> pScores) {
  std::vector<ThemeCandidate> out;
  for (std::size_t i = 0; i < pScores.size(); ++i) out.push_back({i, pScores[i], false, 0, false});
  return out;
}

TEST(GalleryChoice, GalleriesFollowTheirMeanAndLevelsTheirScore) {
  const DifficultyPick pick = chooseGalleries({theme({9, 7, 8}), theme({3, 1, 2})}, 2, -1);
  ASSERT_TRUE(pick.problems.empty());
  ASSERT_EQ(pick.galleries.size(), 2u);
  EXPECT_EQ(pick.galleries[0].theme, 1u);  // the easier theme opens
  EXPECT_EQ(pick.galleries[0].chosen, (std::vector<std::size_t>{1, 2}));  // its two easiest, easiest first
  EXPECT_DOUBLE_EQ(pick.galleries[0].mean, 1.5);
  EXPECT_EQ(pick.galleries[1].chosen, (std::vector<std::size_t>{1, 2}));
}

TEST(GalleryChoice, EachThemeTakesTheEasiestRunThatReachesTheMedianBefore) {
  struct Case {
    const char* what;
    std::vector<double> scores;
    double median;
    std::vector<std::size_t> chosen;
    bool warning;
  };
  const Case cases[] = {
      {"already above", {5, 6, 7, 8}, 4.0, {0, 1}, false},
      {"drops its easiest", {1, 6, 7, 8}, 6.0, {1, 2}, false},
      {"exactly at the median", {2, 4, 6, 8}, 5.0, {1, 2}, false},
      {"cannot reach it: its hardest, and a warning", {1, 2, 3, 4}, 9.0, {2, 3}, true},
  };
  for (const Case& c : cases) {
    const DifficultyPick pick = chooseGalleries({theme(c.scores)}, 2, c.median);
    ASSERT_EQ(pick.galleries.size(), 1u) << c.what;
    EXPECT_EQ(pick.galleries[0].chosen, c.chosen) << c.what;
    EXPECT_TRUE(pick.problems.empty()) << c.what;
    EXPECT_EQ(!pick.warnings.empty(), c.warning) << c.what;
  }
}

TEST(GalleryChoice, OneRoundLevelsOnlyOpenTheGame) {
  std::vector<ThemeCandidate> a = theme({1, 1, 4, 5}), b = theme({1, 3, 6, 7});
  a[0].firstRound = a[1].firstRound = true;
  b[0].firstRound = true;
  // The first difficulty: the opening theme keeps its one-round levels, the other loses them.
  const DifficultyPick first = chooseGalleries({a, b}, 2, -1);
  ASSERT_EQ(first.galleries.size(), 2u);
  EXPECT_EQ(first.galleries[0].theme, 0u);
  EXPECT_EQ(first.galleries[0].chosen, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(first.galleries[1].chosen, (std::vector<std::size_t>{1, 2}));
  // Any later difficulty keeps none.
  const DifficultyPick later = chooseGalleries({a}, 2, 0.5);
  EXPECT_EQ(later.galleries[0].chosen, (std::vector<std::size_t>{2, 3}));
}

TEST(GalleryChoice, HeavilyRepairedPicturesOnlyFillAThemeFewestEditsFirst) {
  std::vector<ThemeCandidate> t = theme({1, 2, 3, 4});
  t[0].heavy = t[1].heavy = t[2].heavy = true;
  t[0].edits = 9;
  t[1].edits = 5;
  t[2].edits = 7;
  const DifficultyPick pick = chooseGalleries({t}, 2, -1);
  EXPECT_TRUE(pick.problems.empty());
  EXPECT_EQ(pick.galleries[0].chosen, (std::vector<std::size_t>{1, 3}));
  // Too few pictures even with them: a problem.
  EXPECT_FALSE(chooseGalleries({theme({1})}, 2, -1).problems.empty());
}

}  // namespace
}  // namespace levels
