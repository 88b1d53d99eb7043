// Which candidates of each theme become a difficulty's galleries, and in which order: each theme
// gives one gallery of a fixed size; galleries follow their mean score, levels inside a gallery
// their own score. A difficulty's first gallery must stand at or above the median of the
// difficulty before, and only the very first gallery of the game may hold levels solved in one
// round.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace levels {

struct ThemeCandidate {
  std::size_t index = 0;    // the candidate's place in its pool
  double score = 0;
  bool firstRound = false;  // solved in the first round of line reasoning
  int edits = 0;            // cells the uniqueness repair changed
  bool heavy = false;       // more edits than a picture should take; used only to fill a theme
};

struct GalleryPick {
  std::size_t theme = 0;             // index into the themes handed in
  std::vector<std::size_t> chosen;   // candidate indices, easiest first
  double mean = 0;
  std::vector<double> scores;        // of the chosen, easiest first
};

struct DifficultyPick {
  std::vector<GalleryPick> galleries;  // easiest gallery first
  std::vector<std::string> problems;   // a theme with too few pictures for its gallery
  std::vector<std::string> warnings;   // the first gallery stays below the median before it
};

// pThemes: the candidates that made good levels, per theme. pPreviousMedian < 0: no difficulty
// before (the first gallery of this one may take first-round levels). Each theme takes the
// easiest run of pPerGallery candidates (in score order) whose mean reaches the median, which
// keeps the bar low for the difficulty after; a theme that cannot reach it takes its hardest.
// Heavily repaired candidates stand in only when a theme lacks pictures, fewest edits first.
DifficultyPick chooseGalleries(const std::vector<std::vector<ThemeCandidate>>& pThemes, int pPerGallery,
                               double pPreviousMedian);

}  // namespace levels
