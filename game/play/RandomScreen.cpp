// Launching a plain random level and the timed run's levels.
#include "game/play/RandomScreen.h"

#include <algorithm>
#include <random>

#include "engine/core/Log.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/play/Constants.h"
#include "game/play/Game.h"
#include "game/play/ProfileBridges.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/puzzle/Board.h"
#include "game/screens/PlayScreensHooks.h"

namespace game {

namespace {

// Starts randomly chosen levels, either a plain one from the basic catalogue or a 10-column level
// for the timed run. Both launchers look up the live catalogue, make it the current one, draw a
// painting through the shared randomRange, keep the level in levelStruct and pass it to
// LaunchLevel with a delay. The plain launch stops with a warning when it has no catalogue or no
// level, while the timed one goes on with painting id 0. The timed launch also prepares the
// board's colours, the player's run state and the clock before it hands over.
int defaultRandomRange(int pLo, int pHi) {
  static std::mt19937 engine{std::random_device{}()};
  if (pHi <= pLo) return pLo;
  return std::uniform_int_distribution<int>(pLo, pHi)(engine);
}

// Redraws before giving up on the random draw and taking the first painting that fits.
constexpr int MAX_DRAWS = 1000;

// Only the first level is measured: with a limit of 124, a first level of 100 cells fits and one
// of 150 does not. A painting without levels never fits, even with no limit, and
// launchARandomLevel relies on that.
bool fits(const PaintingStructClass& pPainting, std::size_t pMaxSlots) {
  if (pPainting.levelsStruct.empty()) return false;
  return pMaxSlots == 0 || pPainting.levelsStruct.front().slots.size() <= pMaxSlots;
}

}  // namespace

std::function<int(int, int)> RandomScreen::randomRange = defaultRandomRange;

void RandomScreen::awake() { instance = this; }

// The check keeps a screen that is destroyed late from clearing the pointer of another one that
// has since woken.
void RandomScreen::onDestroy() {
  if (instance == this) instance = nullptr;
}

PaintingsSO* RandomScreen::catalogue(PAINTING_GROUP pGroup) {
  if (LocalInfo* local = liveLocalInfo())
    if (auto& c = local->catalogue(pGroup)) return c.get();
  // Reached when there is no local info, and also when its entry for this group is empty.
  if (CatalogueManager* manager = CatalogueManager::InstanceOrNull())
    if (auto c = manager->defaultCatalogue(pGroup)) return c.get();
  return nullptr;
}

int RandomScreen::drawPainting(const PaintingsSO& pCatalogue, int pFirst, int pLast, std::size_t pMaxSlots) {
  // A catalogue shorter than the range (or a range with no fitting painting) must not make
  // the draw loop for ever.
  const int last = std::min(pLast, pCatalogue.GetNumberOfPainting() - 1);
  // A range of 0 to 299 on 40 paintings becomes 0 to 39. An empty catalogue gives a last index of
  // -1, so the next test returns before anything is drawn or indexed.
  const int first = std::max(0, pFirst);
  if (last < first) return -1;
  for (int i = 0; i < MAX_DRAWS; ++i) {
    const int index = randomRange(first, last);
    if (fits(pCatalogue.listOfPainting[static_cast<std::size_t>(index)], pMaxSlots)) return index;
  }
  // Unlucky draws prove nothing, so the range is scanned in order. Only after this scan does -1
  // mean that no painting fits.
  for (int index = first; index <= last; ++index)
    if (fits(pCatalogue.listOfPainting[static_cast<std::size_t>(index)], pMaxSlots)) return index;
  return -1;
}

void RandomScreen::launchARandomLevel() {
  PaintingsSO* basic = catalogue(PAINTING_GROUP::BASIC_PAINTING);
  if (basic == nullptr) {
    engine::logWarning("launchARandomLevel: no basic catalogue");
    return;
  }
  IPlayScreens::get().setCurrentCatalogue(basic);
  const int index = drawPainting(*basic, 0, basic->GetNumberOfPainting() - 1, 0);
  if (index < 0) {
    engine::logWarning("launchARandomLevel: the basic catalogue has no level");
    return;
  }
  const PaintingStructClass& painting = basic->listOfPainting[static_cast<std::size_t>(index)];
  // The drawn painting has at least one level, so the upper bound is never below 0; five levels
  // give 0 to 4.
  const int level = randomRange(0, static_cast<int>(painting.levelsStruct.size()) - 1);
  levelStruct = painting.levelsStruct[static_cast<std::size_t>(level)];
  IPlayScreens::get().LaunchLevel(painting, level, RANDOM_LAUNCH_DELAY, true);
}

LevelStructClass RandomScreen::buildRandomProLevel() const {
  LevelStructClass level;
  level.id = RANDOM_PRO_LEVEL_ID;
  level.numberOfColumns = 10;
  // The smaller of 4 and the palette size keeps the end iterator inside a palette with fewer than
  // four colours.
  level.colors.assign(randomColors.begin(), randomColors.begin() + std::min<std::size_t>(4, randomColors.size()));
  level.backgroundColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
  const std::string generated = generateRandomLevelString();
  // Ten columns need exactly 100 characters to make ten full lines; a string of any other length
  // is replaced by the built-in picture.
  level.slots = generated.size() == 100 ? generated : std::string(RANDOM_PRO_SLOTS);
  return level;
}

void RandomScreen::launchRandomProLevels() {
  if (Board* board = Board::instance) {
    board->randomColors.clear();
    for (std::size_t i = 0; i < randomColors.size() && i < 4; ++i) board->randomColors.push_back(randomColors[i]);
  }
  PaintingsSO* basic = catalogue(PAINTING_GROUP::BASIC_PAINTING);
  PlayerInfo* p = livePlayerInfo();
  if (p != nullptr) p->randomTurn = 0;
  int paintingId = 0;
  if (basic != nullptr) {
    IPlayScreens::get().setCurrentCatalogue(basic);
    const int index = drawPainting(*basic, 0, RANDOM_PRO_PAINTING_RANGE - 1, RANDOM_PRO_MAX_SLOTS);
    if (index >= 0) paintingId = basic->listOfPainting[static_cast<std::size_t>(index)].id;
  }
  levelStruct = buildRandomProLevel();
  if (p != nullptr) {
    p->isRandomPro = true;
    // Zero points mark a run that has not started. A later launch with points left skips this
    // block, so the countdown and the score carry on from level to level.
    if (p->randomProPoints == 0) {
      if (Game::instance != nullptr) Game::instance->timeFromStart = Constants::RANDOM_PRO_START_TIME;
      p->randomProPoints = Constants::RANDOM_PRO_START_POINTS;
    }
  }
  IPlayScreens::get().LaunchLevel(paintingId, levelStruct, RANDOM_PRO_LAUNCH_DELAY, true);
}

}  // namespace game
