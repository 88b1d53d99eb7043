// Feeding rules, percentages, keys, pictures and record completion.
#include "game/progress/AchievementRules.h"

#include <nlohmann/json.hpp>

#include "game/catalogue/CatalogueConstants.h"

namespace game {

// Turns plain facts about a win or a completed painting into achievement feeds, and records into
// percentages, texts and picture paths. Nothing here reads the live profile: callers pass in the
// earlier values and apply the returned feeds themselves, and only supplyMissingRecords changes
// its argument, the list it is given. The percentage functions agree that a threshold of 0 or less
// counts as complete. The smallest large board is 15 lines by 10 columns, since both limits are
// exclusive.
bool isLargeBoard(int pLines, int pColumns) { return pLines > 14 && pColumns > 9; }

// An untimed win with 3 stars on a 15 by 10 board in 60 seconds without an error feeds PERFECT 3,
// SPEED_PAINTING 1 and IMPLACABLE_LOGIC 1; at 61 seconds the middle one drops out. Coins and the
// weekly painting count in the timed series too.
std::vector<AchievementFeed> victoryFeeds(const VictoryFacts& pFacts) {
  std::vector<AchievementFeed> feeds;
  if (pFacts.coinsCaught > pFacts.coinsRecord) feeds.push_back({ACHIEVEMENTS::GOLD_MINER, pFacts.coinsCaught});
  if (!pFacts.timedSeries) feeds.push_back({ACHIEVEMENTS::PERFECT, pFacts.stars});
  if (pFacts.weeklyPaintingCompleted) {
    feeds.push_back({ACHIEVEMENTS::SEE_YOU_DORVEL, 1});
    // The count dates from before this win, so this painting is added here.
    feeds.push_back({ACHIEVEMENTS::ADDICTED, pFacts.weeklyPaintingsBefore + 1});
  }
  if (!pFacts.timedSeries && isLargeBoard(pFacts.lines, pFacts.columns)) {
    if (pFacts.seconds <= 60) feeds.push_back({ACHIEVEMENTS::SPEED_PAINTING, 1});
    if (!pFacts.anyError) feeds.push_back({ACHIEVEMENTS::IMPLACABLE_LOGIC, 1});
  }
  return feeds;
}

std::vector<AchievementFeed> basicCompletionFeeds(const BasicCompletionFacts& pFacts) {
  std::vector<AchievementFeed> feeds{{ACHIEVEMENTS::GREAT_ARTIST, pFacts.levelsDone}, {ACHIEVEMENTS::MASTER, pFacts.stars}};
  // Equal counts feed nothing: with a current value of 5, a count of 5 is skipped and 6 is fed.
  if (pFacts.paintingsInDifficulty > pFacts.confirmedArtistValue)
    feeds.push_back({ACHIEVEMENTS::CONFIRMED_ARTIST, pFacts.paintingsInDifficulty});
  if (pFacts.paintingsInGallery > pFacts.youngTalentValue) feeds.push_back({ACHIEVEMENTS::YOUNG_TALENT, pFacts.paintingsInGallery});
  return feeds;
}

// The result is not limited to 100: 7 of 5 gives 140. The early return also avoids a division by
// zero.
double achievementPercent(const Achievements& pRecord) {
  if (pRecord.thresholdValue <= 0) return 100.0;
  return static_cast<double>(pRecord.currentValue) / pRecord.thresholdValue * 100.0;
}

bool isComplete(const Achievements& pRecord) { return achievementPercent(pRecord) >= 100.0; }

std::string percentText(const Achievements& pRecord) {
  long long hundredths = 10000;
  if (pRecord.thresholdValue > 0) {
    const long long current = pRecord.currentValue < 0 ? 0 : pRecord.currentValue;
    // Multiplying before the whole-number division keeps two decimals: 2 of 3 gives 6666, shown as
    // 66.66%. The 64-bit type leaves room for the factor of 10000 on any 32-bit value.
    hundredths = current * 10000 / pRecord.thresholdValue;
  }
  std::string cents = std::to_string(hundredths % 100);
  // Without the padding, 1 of 99, which is 101 hundredths, would read 1.1% instead of 1.01%.
  if (cents.size() < 2) cents.insert(cents.begin(), '0');
  return std::to_string(hundredths / 100) + "." + cents + "%";
}

std::string titleKey(int pId) { return "Achievements_title_" + std::to_string(pId + 1); }
std::string descriptionKey(int pId) { return "Achievements_description_" + std::to_string(pId + 1); }

std::string defaultIconPath(int pId) {
  return "sprites/achievements/" + std::string(achievementName(static_cast<ACHIEVEMENTS>(pId))) + ".png";
}

std::optional<std::vector<std::string>> achievementIconPaths(std::string_view pTableJson, std::string& pWhy) {
  constexpr std::size_t MAX_TABLE = 64 * 1024;
  if (pTableJson.size() > MAX_TABLE) {
    pWhy = "the achievements table is larger than 64 KiB";
    return std::nullopt;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test turns into a reason for the caller.
  const nlohmann::json table = nlohmann::json::parse(pTableJson, nullptr, false);
  if (table.is_discarded() || !table.is_array()) {
    pWhy = "the achievements table is not a JSON array";
    return std::nullopt;
  }
  std::vector<std::string> paths;
  for (int id = 0; id < CatalogueConstants::ACHIEVEMENTS_NUMBER; ++id) paths.push_back(defaultIconPath(id));
  for (const nlohmann::json& row : table) {
    // Each key is tested for presence before it is indexed and for type before it is read. A bad
    // row is skipped and its id keeps the default path; when two valid rows share an id, the later
    // one wins.
    if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer() || !row.contains("sprite") ||
        !row["sprite"].is_string())
      continue;
    const auto id = row["id"].get<long long>();
    const std::string sprite = row["sprite"].get<std::string>();
    // Only pictures inside the sprites folder; no way out of the assets folder.
    if (id < 0 || id >= CatalogueConstants::ACHIEVEMENTS_NUMBER || sprite.rfind("sprites/", 0) != 0 ||
        sprite.find("..") != std::string::npos)
      continue;
    paths[static_cast<std::size_t>(id)] = sprite;
  }
  return paths;
}

void supplyMissingRecords(std::vector<Achievements>& pList, const std::function<int(ACHIEVEMENTS)>& pThreshold) {
  // A list of 7 records continues at id 7, and a full list is left alone. Without a threshold
  // function the new records get 1.
  for (int id = static_cast<int>(pList.size()); id < CatalogueConstants::ACHIEVEMENTS_NUMBER; ++id)
    pList.emplace_back(id, pThreshold ? pThreshold(static_cast<ACHIEVEMENTS>(id)) : 1, 0, false);
}

}  // namespace game
