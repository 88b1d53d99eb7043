// Statistics figures from the profile and the item catalogue, and the screen that shows them.
#include "game/screens/Statistics.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/TextUtilsGD.h"
#include "game/companion/ItemCatalogues.h"
#include "game/progress/Achievements.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/Leaderboard.h"
#include "game/screens/LevelSelection.h"

namespace game {

// Works out the statistics figures from a profile and the item lists and writes them into the
// screen's labels. The counting is done in computeFigures, which leaves the profile unchanged,
// while Init and detailOfItemOwned each call it afresh and copy the result into the summary or the
// per-kind panels. The object hides itself on waking and Init shows it again. Opening the summary
// does more than display: it also reports achieved achievements and unlocks reward items missing
// from the profile.
StatScreen* StatScreen::instance = nullptr;

namespace {

std::string ratio(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

void setText(engine::Ref<engine::ui::Text>& pText, const std::string& pValue) {
  if (engine::ui::Text* t = pText.get()) t->text = pValue;
}

}  // namespace

// Returns a reference to one shared function object, so assigning to it changes the lists that
// later Init and detailOfItemOwned calls count.
StatScreen::ItemSource& StatScreen::itemSource() {
  // The live customisation catalogue unless something else was set.
  static ItemSource source = [](ITEM_TYPE pType) {
    const CustomisationSO& so = ItemCatalogues::Instance().customisationSO;
    const CustomisationSO::ItemList* list = nullptr;
    switch (pType) {
      case ITEM_TYPE::Cats: list = &so.listOfCats; break;
      case ITEM_TYPE::Hats: list = &so.listOfHats; break;
      case ITEM_TYPE::Collars: list = &so.listOfCollars; break;
      case ITEM_TYPE::Boxes: list = &so.listOfBoxes; break;
      case ITEM_TYPE::Themes: list = &so.listOfThemes; break;
      default: break;
    }
    std::vector<CommonItemClass> out;
    // Null entries are skipped, so the size of the returned list, which becomes inGame, counts
    // real items only.
    if (list != nullptr)
      for (const auto& item : *list)
        if (item) out.push_back(*item);
    return out;
  };
  return source;
}

void StatScreen::awake() {
  instance = this;
  gameObject().setActive(false);
}

void StatScreen::onDestroy() {
  if (instance == this) instance = nullptr;
}

// Week 14 gives 13. Week 1 gives the recorded previous week, say 53 after a long year, and 52 when
// that record is 0.
int StatScreen::previousWeekNumber(int pCurrentWeek, int pRecordedPreviousWeek) {
  // A week not known yet (0) is read like week 1, so no week 0 or -1 is ever shown.
  if (pCurrentWeek > 1) return pCurrentWeek - 1;
  return pRecordedPreviousWeek != 0 ? pRecordedPreviousWeek : 52;
}

StatFigures StatScreen::computeFigures(const PlayerInfo& pPlayer, const ItemSource& pItems) {
  StatFigures f;
  for (const Achievements& a : pPlayer.achievementsArray)
    if (a.id >= 0 && a.id < CatalogueConstants::ACHIEVEMENTS_NUMBER && a.isAchieved()) ++f.achievementsCompleted;
  f.stars = pPlayer.getStars();
  f.playTime = pPlayer.playTime;
  for (std::size_t k = 0; k < KINDS.size(); ++k) {
    const std::vector<CommonItemClass> items = pItems ? pItems(KINDS[k]) : std::vector<CommonItemClass>{};
    ItemKindFigures& kind = f.kinds[k];
    kind.inGame = static_cast<int>(items.size());
    for (const CommonItemClass& item : items) {
      const bool unlocked = pPlayer.IsTheItemUnlocked(&item);
      // Owning needs the player level as well as the unlock, but the value further down needs the
      // unlock alone. For an unlocked item priced 500 with levelUnlocked 10, a level 4 player gets
      // 500 added to collectionValue and nothing added to owned.
      const bool owned = unlocked && pPlayer.level >= item.levelUnlocked;
      const bool epic = item.rarity == RARITY::EPIC;
      if (owned) ++kind.owned;
      if (epic) ++kind.epicInGame;
      if (epic && owned) ++kind.epicOwned;
      if (unlocked) f.collectionValue += item.price;
    }
    f.itemsOwned += kind.owned;
    f.itemsInGame += kind.inGame;
  }
  f.coinsEarned = pPlayer.coinsEarnedSinceBegining;
  f.coinsCollected = pPlayer.coinsCollected;
  f.magicTiles = pPlayer.goldenTilesHit;
  f.fishEaten = pPlayer.eatenFish;
  f.previousWeek = previousWeekNumber(pPlayer.getCurrentWeek(), pPlayer.getPreviousWeek());
  return f;
}

// The position in achievementRewards is the achievement id. An item is granted only when the
// reward has a name, the matching record says its gift was opened, the catalogue finds the item
// and the profile lacks it, so running this on each Init skips items already unlocked.
void StatScreen::repairAchievementRewards(PlayerInfo& pPlayer) {
  CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  if (manager == nullptr || manager->customisationSO == nullptr) return;
  const auto& rewards = manager->constantsDataSO.achievementRewards;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    if (rewards[i].rewardName.empty()) continue;
    const Achievements* record = nullptr;
    for (const Achievements& a : pPlayer.achievementsArray)
      if (a.id == static_cast<int>(i)) record = &a;
    if (record == nullptr || !record->giftWasOpened) continue;
    const CommonItemClass* item = manager->customisationSO->getItem(rewards[i].rewardName);
    if (item != nullptr && !pPlayer.IsTheItemUnlocked(item)) pPlayer.Unlock(*item);
  }
}

// The panels are switched before the profile check, so without a profile the screen still opens,
// with its labels left as they were. returnToBaseStats comes through here too, which is why the
// details panel is hidden and the header and footer are brought back.
void StatScreen::Init() {
  gameObject().setActive(true);
  if (details) details->setActive(false);
  if (header) header->setActive(true);
  if (footer) footer->setActive(true);
  PlayerInfo* player = LevelSelection::profile();
  if (player == nullptr) return;
  const StatFigures f = computeFigures(*player, itemSource());
  for (const Achievements& a : player->achievementsArray)
    if (a.id >= 0 && a.id < CatalogueConstants::ACHIEVEMENTS_NUMBER && a.isAchieved())
      AchievementManager::Instance().reportAchievement(a.id, 100.0);
  achievementsCompleted = f.achievementsCompleted;
  if (engine::ui::Image* slider = AchievementSlider.get())
    slider->fillAmount = static_cast<float>(f.achievementsCompleted) / CatalogueConstants::ACHIEVEMENTS_NUMBER;
  setText(nbAchievementCompleted, ratio(f.achievementsCompleted, CatalogueConstants::ACHIEVEMENTS_NUMBER));
  setText(starsCollected, std::to_string(f.stars));
  setText(playTime, f.playTime > 0 ? TextUtilsGD::getStringTimerWithHoursAndDays(f.playTime) : "0");
  // These indexes follow the order of KINDS, so reordering that array means changing both blocks.
  catsInGame = f.kinds[0].inGame;
  hatsInGame = f.kinds[1].inGame;
  collarsInGame = f.kinds[2].inGame;
  boxesInGame = f.kinds[3].inGame;
  themesInGame = f.kinds[4].inGame;
  myCats = f.kinds[0].owned;
  myHats = f.kinds[1].owned;
  myCollars = f.kinds[2].owned;
  myBoxes = f.kinds[3].owned;
  myThemes = f.kinds[4].owned;
  setText(totalItemsOwned, ratio(f.itemsOwned, f.itemsInGame));
  // The names cross here: the coinsCollected label takes coinsEarned, and the tileCoins label
  // takes the figure called coinsCollected.
  setText(coinsCollected, std::to_string(f.coinsEarned));
  setText(tileCoins, std::to_string(f.coinsCollected));
  setText(magicTiles, std::to_string(f.magicTiles));
  setText(FishsCollected, std::to_string(f.fishEaten));
  setText(collectionValue, std::to_string(f.collectionValue));
  setText(week_number, LanguageManager::Instance().getString("week") + " " + std::to_string(f.previousWeek));
  ILeaderboardService& board = ILeaderboardService::get();
  if (rankFigure) rankFigure->setActive(board.isConnected());
  if (engine::ui::Text* score = myScore.get()) {
    score->gameObject().setActive(board.isConnected());
    if (board.isConnected()) {
      // The rank may arrive after this call returns, so the callback holds a Ref and looks the
      // label up again, dropping the reply if it is gone.
      engine::Ref<engine::ui::Text> ref(score);
      board.requestPlayerRank(GalleryScore::LEADERBOARD_ID, [ref](const std::string& pRank) {
        if (engine::ui::Text* t = ref.get()) t->text = pRank;
      });
    }
  }
  repairAchievementRewards(*player);
}

void StatScreen::detailOfItemOwned() {
  if (header) header->setActive(false);
  if (footer) footer->setActive(false);
  if (details) details->setActive(true);
  PlayerInfo* player = LevelSelection::profile();
  if (player == nullptr) return;
  const StatFigures f = computeFigures(*player, itemSource());
  // Panel k must be the one for KINDS[k], since the two are matched by position alone.
  for (std::size_t k = 0; k < itemDetails.size(); ++k)
    if (DetailedStatPanel* panel = itemDetails[k].get())
      panel->init(f.kinds[k].epicOwned, f.kinds[k].epicInGame, f.kinds[k].owned, f.kinds[k].inGame);
}

void DetailedStatPanel::init(int myEpic, int totalEpic, int mytotal, int totaltotal) {
  if (engine::ui::Text* t = epic.get()) t->text = ratio(myEpic, totalEpic);
  if (engine::ui::Text* t = total.get()) t->text = ratio(mytotal, totaltotal);
}

}  // namespace game
