// The statistics screen: achievements completed, stars, play time, items owned and their value,
// coins and bonuses collected, the previous week and the weekly rank, with an item detail panel.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/catalogue/ItemRecords.h"
#include "game/screens/ScreenHooks.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace game {

class PlayerInfo;

// Owned and total counts of one item kind.
struct ItemKindFigures {
  int owned = 0;
  int inGame = 0;
  int epicOwned = 0;
  int epicInGame = 0;
  bool operator==(const ItemKindFigures&) const = default;
};

// Every figure the screen shows, computed from a profile and the item lists.
struct StatFigures {
  int achievementsCompleted = 0;
  int stars = 0;
  int playTime = 0;
  // Cats, hats, collars, boxes, themes.
  std::array<ItemKindFigures, 5> kinds{};
  int itemsOwned = 0;
  int itemsInGame = 0;
  int collectionValue = 0;
  int coinsEarned = 0;
  int coinsCollected = 0;
  int magicTiles = 0;
  int fishEaten = 0;
  int previousWeek = 0;
};

class DetailedStatPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> epic;
  engine::Ref<engine::ui::Text> total;
  engine::Ref<engine::ui::Text> title;
  std::string sectionName;

  void init(int myEpic, int totalEpic, int mytotal, int totaltotal);
};

class StatScreen : public engine::Component, public IStatisticsScreen {
 public:
  static StatScreen* instance;
  // The five item kinds in their screen order.
  static constexpr std::array<ITEM_TYPE, 5> KINDS = {ITEM_TYPE::Cats, ITEM_TYPE::Hats, ITEM_TYPE::Collars, ITEM_TYPE::Boxes,
                                                     ITEM_TYPE::Themes};
  // The customisation catalogue's list of a kind (the live item catalogue's by default).
  using ItemSource = std::function<std::vector<CommonItemClass>(ITEM_TYPE)>;
  static ItemSource& itemSource();

  engine::Ref<engine::ui::Text> nbAchievementCompleted, myScore, starsCollected, totalItemsOwned, playTime, coinsCollected,
      FishsCollected, tileCoins, magicTiles, collectionValue, week_number;
  std::int32_t achievementsCompleted = 0;
  engine::Ref<engine::ui::Image> AchievementSlider;
  std::int32_t catsInGame = 0, hatsInGame = 0, collarsInGame = 0, boxesInGame = 0, themesInGame = 0;
  std::int32_t myCats = 0, myHats = 0, myCollars = 0, myBoxes = 0, myThemes = 0;
  engine::Ref<engine::GameObject> header, footer, details;
  // Shown with the rank (the rank's card).
  engine::Ref<engine::GameObject> rankFigure;
  std::array<engine::Ref<DetailedStatPanel>, 5> itemDetails;

  void Init() override;
  void returnToBaseStats() { Init(); }
  void detailOfItemOwned();

  static StatFigures computeFigures(const PlayerInfo& pPlayer, const ItemSource& pItems);
  // The week shown: the current week - 1, or for week 1 (or an unknown week) the recorded previous
  // week, 52 if none.
  static int previousWeekNumber(int pCurrentWeek, int pRecordedPreviousWeek);
  // Unlocks the reward items of achievements whose gift was opened but whose item is missing.
  static void repairAchievementRewards(PlayerInfo& pPlayer);

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace game
