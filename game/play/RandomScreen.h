// The random play modes' launchers: a plain random level of the basic catalogue, and the timed
// run of 10 x 10 levels in four fixed colours against one countdown.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/puzzle/Color.h"
#include "game/puzzle/LevelStructClass.h"

namespace game {

class RandomScreen : public engine::Component {
 public:
  inline static RandomScreen* instance = nullptr;
  // Whole number in [lo, hi]; replaceable so that tests can fix the draws.
  static std::function<int(int, int)> randomRange;

  static constexpr std::int32_t RANDOM_PRO_LEVEL_ID = 999999999;
  static constexpr std::string_view RANDOM_PRO_SLOTS =
      "3333333333222222222033333333332222222222022201111133333333333322200000000003333333333332220000000000";
  // Paintings drawn for a timed launch come from the first 300 of the basic catalogue, with a
  // first level of at most 124 cells.
  static constexpr int RANDOM_PRO_PAINTING_RANGE = 300;
  static constexpr std::size_t RANDOM_PRO_MAX_SLOTS = 124;
  static constexpr float RANDOM_LAUNCH_DELAY = 0.55f;
  static constexpr float RANDOM_PRO_LAUNCH_DELAY = 0.15f;

  // The timed run's palette (its first four colours are used).
  std::vector<Color> randomColors;
  LevelStructClass levelStruct;
  std::vector<int> lineNumbersCopy;
  std::vector<int> tab;

  void launchARandomLevel();
  void launchRandomProLevels();
  // The timed run's level source; it has none, so the built-in picture is played.
  std::string generateRandomLevelString() const { return {}; }
  LevelStructClass buildRandomProLevel() const;

  // Draws a painting index in [pFirst, pLast] of the catalogue until its first level has at
  // most pMaxSlots cells (any size when 0); -1 when the catalogue has none.
  static int drawPainting(const PaintingsSO& pCatalogue, int pFirst, int pLast, std::size_t pMaxSlots);
  // The live catalogue of a group (the device's, else the authored one), or null.
  static PaintingsSO* catalogue(PAINTING_GROUP pGroup);

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace game
