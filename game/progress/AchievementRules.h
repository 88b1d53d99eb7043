// The achievement rules as plain functions: which achievements a victory or a completed basic
// painting feeds and with what, the percentage a record shows, its text keys and pictures, and
// the completion of a record list saved before every achievement existed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue/AchievementIds.h"
#include "game/progress/Achievements.h"

namespace game {

struct AchievementFeed {
  ACHIEVEMENTS id;
  int value;
  bool light = false;
  bool operator==(const AchievementFeed&) const = default;
};

// One won level, as the level play controller knows it after the victory.
struct VictoryFacts {
  bool timedSeries = false;    // the timed random series
  int stars = 0;               // the painting's stars after this win
  int lines = 0, columns = 0;  // board shape
  int seconds = 0;             // play time, whole seconds
  bool anyError = false;       // an error mark was shown during the level
  int coinsCaught = 0;
  int coinsRecord = 0;  // the profile's best before this win
  // The win left the weekly painting with every level done (never in a random level).
  bool weeklyPaintingCompleted = false;
  int weeklyPaintingsBefore = 0;  // the profile's count before this win
};

// A basic painting completed the first time.
struct BasicCompletionFacts {
  int levelsDone = 0;             // in the basic catalogue
  int stars = 0;                  // of the basic catalogue
  int paintingsInDifficulty = 0;  // done once, in the painting's difficulty
  int paintingsInGallery = 0;     // done once, in the painting's gallery
  int confirmedArtistValue = 0;   // current values of the two achievements fed only upward
  int youngTalentValue = 0;
};

// Boards this big (more than 14 lines and more than 9 columns) count for the two skill awards.
bool isLargeBoard(int pLines, int pColumns);
std::vector<AchievementFeed> victoryFeeds(const VictoryFacts& pFacts);
std::vector<AchievementFeed> basicCompletionFeeds(const BasicCompletionFacts& pFacts);

// current / threshold × 100 (100 for a threshold of 0 or less).
double achievementPercent(const Achievements& pRecord);
bool isComplete(const Achievements& pRecord);
// The percentage with two decimals and "%", cut (not rounded) so that an unfinished record never
// reads "100.00%": 9999 of 10000 is "99.99%".
std::string percentText(const Achievements& pRecord);

std::string titleKey(int pId);        // "Achievements_title_" + (id + 1)
std::string descriptionKey(int pId);  // "Achievements_description_" + (id + 1)

// Picture of each id, from the achievements table (assets/data/achievements.json: rows of
// name, id, sprite); ids the table misses get "sprites/achievements/<NAME>.png". Nothing when the
// text is not such a table.
std::optional<std::vector<std::string>> achievementIconPaths(std::string_view pTableJson, std::string& pWhy);
std::string defaultIconPath(int pId);

// Appends fresh records (current 0, gift closed) for the ids past the end of a list saved before
// every achievement existed, so that the index of each appended record is its id.
void supplyMissingRecords(std::vector<Achievements>& pList, const std::function<int(ACHIEVEMENTS)>& pThreshold);

}  // namespace game
