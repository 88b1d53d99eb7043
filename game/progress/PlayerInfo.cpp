// Profile rules: level-ups and their chests, coins and refunds, unlock tests, painting progress,
// the weekly week change, tutorial steps and the import of an older version's settings.
#include "game/progress/PlayerInfo.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <random>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/StoredSettings.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LanguageManager.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/ProgressHooks.h"
#include "game/progress/SaveManager.h"
#include "game/services/ServiceHooks.h"

namespace game {
namespace {

// The level times an import gives to finished levels of the year and weekly galleries: just
// under the three-star time of each level's own board, so three old stars stay three. A level the
// catalogue does not hold yet gets a time under every board's three-star time.
class ThreeStarTimes {
 public:
  // Builds the lookup once per import. With a null catalogue the map stays empty and at() answers
  // with the fallback time for any index.
  explicit ThreeStarTimes(const PaintingsSO* pCatalogue) {
    if (pCatalogue == nullptr) return;
    for (const PaintingStructClass& painting : pCatalogue->listOfPainting)
      for (const LevelStructClass& level : painting.levelsStruct) {
        // Skips boards without columns, since the next line divides by the column count.
        if (level.numberOfColumns <= 0) continue;
        const int lines = static_cast<int>(level.slots.size()) / level.numberOfColumns;
        // Catalogue ids start at 1 while the save data counts from 0, hence the shifted key. If
        // two levels share an id, emplace keeps the first.
        byIndex_.emplace(level.id - 1, CatalogueConstants::getTimeForStar3(lines, level.numberOfColumns) - 1);
      }
  }
  int at(int pLevelIndex) const {
    const auto found = byIndex_.find(pLevelIndex);
    return found != byIndex_.end() ? found->second : ANY_BOARD;
  }

 private:
  static constexpr int ANY_BOARD = CatalogueConstants::TIME_FOR_5X5_3 - 1;
  std::unordered_map<int, int> byIndex_;
};

// Both ends are included, so a call with 0 and 99 has 100 possible results. The engine is seeded
// once, on the first call.
int defaultRandomRange(int lo, int hi) {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(lo, hi)(engine);
}

// Null when there is no save manager or it holds no local info, so callers test the result before
// use. The save manager keeps ownership.
LocalInfo* liveLocalInfo() {
  SaveManager* manager = SaveManager::Instance();
  return manager == nullptr ? nullptr : manager->localInfo.get();
}

// Caps of levels 1..999 for one value of xpLevel5 (the only constant the table depends on).
const std::vector<int>& capTable(int pXpLevel5) {
  static std::mutex mutex;
  static int cachedFor = 0;
  static std::vector<int> table;
  std::lock_guard<std::mutex> lock(mutex);
  // Rebuilds only when the level 5 cap differs from the one the table was made for, for instance
  // after other constants have been loaded.
  if (table.empty() || cachedFor != pXpLevel5) {
    // The index is the level itself. Slots 0 to 5 stay 0 and are not read, because
    // getXPcapForLevel answers those levels before it reaches the table.
    table.assign(1000, 0);
    int x = pXpLevel5;
    // Level L (6..999) adds the terms b = 7 .. L + 1, each step in single precision and
    // truncated, exactly as the curve was tuned.
    for (int b = 7; b <= 1000; ++b) {
      // The truncated result feeds the next step, so the order and the float type both shape the
      // curve. With a level 5 cap of 1000, b = 7 adds about 2371.6 and level 6 gets 3371; b = 8
      // adds about 2639.0 and level 7 gets 6010.
      const float value = 500.0f * std::pow(static_cast<float>(b), 0.8f) + static_cast<float>(x);
      x = static_cast<int>(value);
      table[static_cast<std::size_t>(b - 1)] = x;
    }
    cachedFor = pXpLevel5;
  }
  return table;
}

// Succeeds only if the whole text is one number: "12" passes, while "12a", " 12" and "+12" fail. A
// minus sign is accepted, so callers check the range themselves. On failure pOut may already hold
// the leading digits and must be ignored.
bool parseDecimal(std::string_view pText, int& pOut) {
  if (pText.empty()) return false;
  const auto [ptr, ec] = std::from_chars(pText.data(), pText.data() + pText.size(), pOut);
  return ec == std::errc() && ptr == pText.data() + pText.size();
}

}  // namespace

// Replaceable source of chance, used for the chest draw in checkIfIGetChest. It must hold a
// callable, because calling an empty std::function throws.
std::function<int(int, int)> PlayerInfo::randomRange = defaultRandomRange;

PlayerInfo::PlayerInfo()
    : catCustoOwned(OWNED_ARRAY_SIZE, false),
      hatCustoOwned(OWNED_ARRAY_SIZE, false),
      glassesCustoOwned(OWNED_ARRAY_SIZE, false),
      collarCustoOwned(OWNED_ARRAY_SIZE, false),
      themeOwned(OWNED_ARRAY_SIZE, false),
      katkitOwned(OWNED_ARRAY_SIZE, false),
      foodOwned(FOOD_ARRAY_SIZE, 0),
      chestOwned(CHEST_ARRAY_SIZE, 0),
      versionNumber(engine::Application::version()),
      boxCustoOwned(OWNED_ARRAY_SIZE, false) {
  // The push order fixes the positions: basic 0, years 1, fresco 2, weekly 3. InitOldSave
  // addresses the entries by these numbers. Without a catalogue manager the list stays empty here.
  if (const CatalogueManager* manager = CatalogueManager::InstanceOrNull()) {
    paintingsData.push_back(generatePaintingSaveData(*manager->defaultBasicPaintingSO));
    paintingsData.push_back(generatePaintingSaveData(*manager->defaultYearsPaintingSO));
    paintingsData.push_back(generatePaintingSaveData(*manager->defaultFrescoPaintingSO));
    paintingsData.push_back(generatePaintingSaveData(*manager->defaultDorvelPaintingSO));
  }
  // Entries are added in id order, so the position in the array equals the achievement id.
  // updateNumberOfDorvelLevelCompleted relies on that.
  const AchievementManager& achievements = AchievementManager::Instance();
  for (int i = 0; i < CatalogueConstants::ACHIEVEMENTS_NUMBER; ++i)
    achievementsArray.emplace_back(i, achievements.getThreshHoldValue(static_cast<ACHIEVEMENTS>(i)), 0, false);
}

PaintingSaveData PlayerInfo::generatePaintingSaveData(const PaintingsSO& pCatalogue) {
  PaintingSaveData data;
  data.Init(pCatalogue.GetNumberOfLevel(), pCatalogue.GetNumberOfPainting());
  return data;
}

void PlayerInfo::feed(ACHIEVEMENTS pId, int pValue, bool pLight) {
  AchievementManager::Instance().checkAndReplaceAchievement(pId, pValue, pLight);
}

void PlayerInfo::saveNow() {
  if (SaveManager* manager = SaveManager::Instance()) manager->Save();
}

// ---------------------------------------------------------------- currencies

bool PlayerInfo::Buy(int pPrice) {
  // The subtraction is done in 64 bits so that it cannot overflow. A price equal to the balance is
  // accepted and leaves 0; a refusal leaves the balance untouched.
  if (static_cast<long long>(coins) - pPrice < 0) return false;
  coins -= pPrice;
  return true;
}

// Takes a tenth off for players who removed the ads. The integer division rounds the discount
// down: 95 becomes 86, and a price below 10 is not reduced.
int PlayerInfo::getPriceWIthRefund(int pPrice) const { return haveBoughtRemoveAds ? pPrice - pPrice / 10 : pPrice; }

void PlayerInfo::AddCoins(int pAmount, bool pLightVersion) {
  coins += pAmount;
  if (coins > 0) {
    coinsEarnedSinceBegining += pAmount;
    feed(ACHIEVEMENTS::BANKER, coinsEarnedSinceBegining);
  }
  ProgressHooks::get().refreshHeader(pLightVersion);
}

// The total must grow before checkIfIGetChest runs, since the level is worked out from it. The
// achievement and the social score both receive the new total, not the amount added.
void PlayerInfo::addSardines(int pAmount) {
  sardines += pAmount;
  checkIfIGetChest();
  feed(ACHIEVEMENTS::SARDINOVORE, sardines);
  ISocialService& social = GameServices::social();
  if (social.isAuthenticated()) social.reportSardineScore(sardines);
}

int PlayerInfo::getMagicPaintBrushNumber() const {
  return CatalogueConstants::DEBUG_MAGIC_BRUSH ? 99 : magicPaintBrushNumber;
}

void PlayerInfo::AddFood(int pId, int pQty) {
  if (pId < 0 || pId >= static_cast<int>(foodOwned.size())) {
    engine::logError("food id outside the profile: " + std::to_string(pId));
    return;
  }
  foodOwned[static_cast<std::size_t>(pId)] += pQty;
  // A negative quantity means food was eaten: -3 takes three from the stock and adds three to
  // eatenFish, which drives the achievement.
  if (pQty < 0) {
    eatenFish += -pQty;
    feed(ACHIEVEMENTS::YUMMY, eatenFish);
  }
}

// Unlike AddFood, an id outside the array is not logged here and simply counts as none in stock.
int PlayerInfo::getFoodQty(int pId) const {
  if (CatalogueConstants::DEBUG_FOOD) return 99;
  if (pId < 0 || pId >= static_cast<int>(foodOwned.size())) return 0;
  return foodOwned[static_cast<std::size_t>(pId)];
}

void PlayerInfo::AddChest(int pKind, int pQty) {
  // The kind is used as an array index, so a bad one is logged and dropped before anything
  // changes.
  if (pKind < 0 || pKind >= static_cast<int>(chestOwned.size())) {
    engine::logError("chest kind outside the profile: " + std::to_string(pKind));
    return;
  }
  chestOwned[static_cast<std::size_t>(pKind)] += pQty;
  ProgressHooks::get().refreshHeaderChests();
}

// Credits the chest first and announces it afterwards, so the profile already holds it when the
// hook runs.
void PlayerInfo::AddChest(int pKind, int pQty, const std::string& pTitle) {
  AddChest(pKind, pQty);
  ProgressHooks::get().showWonChest(pKind, pTitle);
}

// ---------------------------------------------------------------- level

int PlayerInfo::getXPcapForLevel(int pLevel) const {
  // A cap of 0 lets a profile at level 0 rise as soon as it has one sardine.
  if (pLevel <= 0) return 0;
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  // Without a catalogue manager the default-built constants stand in, so the function still
  // returns a value.
  static const ConstantsDataSO none;
  const ConstantsDataSO& c = manager == nullptr ? none : manager->constantsDataSO;
  switch (pLevel) {
    case 1: return c.xpLevel1;
    case 2: return c.xpLevel2;
    case 3: return c.xpLevel3;
    case 4: return c.xpLevel4;
    case 5: return c.xpLevel5;
    default: break;
  }
  const std::vector<int>& table = capTable(c.xpLevel5);
  if (pLevel <= 999) return table[static_cast<std::size_t>(pLevel)];
  // Beyond the table the cap grows by a fixed step: level 1001 is the cap of 999 plus two steps.
  // The sum is made in 64 bits and then clamped, which gives the loop in NewUpdateLevel its end.
  const long long cap = static_cast<long long>(table[999]) + static_cast<long long>(XP_PER_LEVEL_PAST_999) * (pLevel - 999);
  return cap > INT32_MAX ? INT32_MAX : static_cast<int>(cap);
}

// Raises the level as many times as the sardine total allows and tells whether it moved. The
// comparison is strict: with a cap of 100, a total of 100 stays on the level and 101 leaves it.
bool PlayerInfo::NewUpdateLevel() {
  feed(ACHIEVEMENTS::IMPRESSIVE, level);
  const int before = level;
  // The cap saturates at the largest int, which no sardine total exceeds, so this ends.
  while (getXPcapForLevel(level) < sardines) ++level;
  return level > before;
}

// Turns a rise in level into chests. Going from 4 to 7 gives one announced chest for level 7 and
// two silent ones of kind 0 for the levels passed on the way. Going from 1 to 2 gives a single
// chest of kind 1 with its own title.
void PlayerInfo::checkIfIGetChest() {
  const int before = level;
  const bool rose = NewUpdateLevel();
  // Reaching level 1 from 0 earns nothing; the first chest comes with level 2.
  if (rose && level >= 2) {
    int kind = 1;
    std::string title;
    if (level == 2) {
      title = LanguageManager::Instance().getString("first_new_level", std::to_string(level));
    } else {
      title = LanguageManager::Instance().getString("new_level", std::to_string(level));
      // One chance in a hundred of kind 1, as the range includes both 0 and 99.
      kind = randomRange(0, 99) == 0 ? 1 : 0;
    }
    AddChest(kind, 1, title);
    GameServices::analytics().levelUp(level);
  }
  // The announced chest covers one of the levels gained, so only the remainder is added here.
  if (level - before > 1) AddChest(0, level - before - 1);
  // Depends on the level alone, not on a rise, so from level 16 on it runs at each call, and
  // therefore each time sardines are added.
  if (level >= 16)
    if (SaveManager* manager = SaveManager::Instance()) manager->launchSaveOurBackUpFile();
}

// ---------------------------------------------------------------- items

void PlayerInfo::setOwned(std::vector<bool>& pArray, int pId) {
  // The range is checked because indexing a vector does not do it; a bad id is logged and nothing
  // is unlocked.
  if (pId < 0 || pId >= static_cast<int>(pArray.size())) {
    engine::logError("item id outside the profile: " + std::to_string(pId));
    return;
  }
  pArray[static_cast<std::size_t>(pId)] = true;
}

// An id outside the array reads as not owned, without a log entry.
bool PlayerInfo::owned(const std::vector<bool>& pArray, int pId) {
  return pId >= 0 && pId < static_cast<int>(pArray.size()) && pArray[static_cast<std::size_t>(pId)];
}

void PlayerInfo::Unlock(const CommonItemClass& pItem) {
  switch (pItem.type) {
    case ITEM_TYPE::Cats: UnlockCat(pItem); break;
    case ITEM_TYPE::Themes: UnlockTheme(pItem); break;
    case ITEM_TYPE::Collars: UnlockCollar(pItem); break;
    case ITEM_TYPE::Hats: UnlockHat(pItem); break;
    case ITEM_TYPE::Boxes: UnlockBox(pItem); break;
    case ITEM_TYPE::Glasses: UnlockGlasses(pItem); break;
    default: break;
  }
}

// The placeholder name is tested first, so it stays locked even at price 0. A price of 0 unlocks a
// cat, a rule that IsTheItemUnlocked does not apply to the other item types.
bool PlayerInfo::isCatUnlocked(const CommonItemClass& pItem) const {
  if (pItem.name == "dummy_cat") return false;
  if (pItem.price == 0 || pItem.rarity == RARITY::OWNED) return true;
  return owned(catCustoOwned, pItem.id);
}

bool PlayerInfo::IsTheItemUnlocked(const CommonItemClass* pItem) const {
  if (pItem == nullptr) return false;
  // Comes before the ownership flags: buying the ad removal opens items with "premium" in their
  // name without setting a flag for them.
  if (haveBoughtRemoveAds && pItem->name.find("premium") != std::string::npos) return true;
  if (CatalogueConstants::DEBUG_UNLOCK_ALL_ITEMS) return true;
  const std::vector<bool>* flags = nullptr;
  switch (pItem->type) {
    // Cats return at once because they have their own rule; the types below only choose an array
    // and share the final test.
    case ITEM_TYPE::Cats: return isCatUnlocked(*pItem);
    case ITEM_TYPE::Themes: flags = &themeOwned; break;
    case ITEM_TYPE::Collars: flags = &collarCustoOwned; break;
    case ITEM_TYPE::Hats: flags = &hatCustoOwned; break;
    case ITEM_TYPE::Boxes: flags = &boxCustoOwned; break;
    case ITEM_TYPE::Glasses: flags = &glassesCustoOwned; break;
    default: return false;
  }
  return pItem->rarity == RARITY::OWNED || owned(*flags, pItem->id);
}

// A type without its own case is compared with the selected theme.
bool PlayerInfo::IsTheItemSelected(const CommonItemClass& pItem) const {
  switch (pItem.type) {
    case ITEM_TYPE::Cats: return pItem.id == catCustoIndex;
    case ITEM_TYPE::Collars: return pItem.id == collarCustoIndex;
    case ITEM_TYPE::Hats: return pItem.id == hatCustoIndex;
    case ITEM_TYPE::Boxes: return pItem.id == boxCustoIndex;
    case ITEM_TYPE::Glasses: return pItem.id == glassesCustoIndex;
    default: return pItem.id == themeIndex;
  }
}

// ---------------------------------------------------------------- painting progress

bool PlayerInfo::isPaintingFinished(const PaintingsSO& pCatalogue, const PaintingStructClass& pPainting) const {
  return CatalogueConstants::DEBUG_ALL_LEVELS_VISIBLE || pCatalogue.IsPaintingFinished(pPainting);
}

void PlayerInfo::RestartPainting(PaintingsSO& pCatalogue, const PaintingStructClass& pPainting) {
  PaintingSaveData* data = pCatalogue.GetPaintingSaveData();
  if (data == nullptr) return;
  // Level ids count from 1 and the save data from 0. Only the levels of this painting are reset.
  for (const auto& level : pPainting.levelsStruct) data->ReinitLevel(level.id - 1);
}

// The weekly catalogue is left out here, as it is in getStars and getNumberOfPaintingDone, so the
// three agree on which galleries count.
void PlayerInfo::UpdateScoreAndStars() {
  LocalInfo* local = liveLocalInfo();
  if (local == nullptr) return;
  for (auto* so : {local->basicPaintingSo.get(), local->yearsPaintingSo.get(), local->frescoPaintingSo.get()})
    if (so != nullptr) so->UpdatePaintingDoneAndStarsNumber();
}

// Adds up the basic, year and fresco galleries. A missing catalogue adds nothing, and without
// local info the result is 0.
int PlayerInfo::getStars() const {
  LocalInfo* local = liveLocalInfo();
  if (local == nullptr) return 0;
  int n = 0;
  for (auto* so : {local->basicPaintingSo.get(), local->yearsPaintingSo.get(), local->frescoPaintingSo.get()})
    if (so != nullptr) n += so->NumberOfStars();
  return n;
}

int PlayerInfo::getNumberOfPaintingDone() const {
  LocalInfo* local = liveLocalInfo();
  if (local == nullptr) return 0;
  int n = 0;
  for (auto* so : {local->basicPaintingSo.get(), local->yearsPaintingSo.get(), local->frescoPaintingSo.get()})
    if (so != nullptr) n += so->NumberOfPaintingDone();
  return n;
}

// ---------------------------------------------------------------- suspended level, weekly

void PlayerInfo::setContinueLevel(std::int32_t pId, std::int32_t pPaintingId, const std::string& pSlotsValue,
                                  std::int32_t pTime, PAINTING_GROUP pPaintingGroup, std::int32_t pCoins) {
  // The background index is not among the values written, so it survives both a new record and
  // resetContinueLevel.
  continueLevelSaveData.continueLevelId = pId;
  continueLevelSaveData.continuePaintingId = pPaintingId;
  continueLevelSaveData.continueLevelSlots = pSlotsValue;
  continueLevelSaveData.continueLevelTime = pTime;
  continueLevelSaveData.continueLevelPaintingGroup = pPaintingGroup;
  continueLevelSaveData.continueLevelCoins = pCoins;
}

// Painting id 0 and the empty slot string each make HasAContinueLevel false. Since the random
// modes end too, calling this during a random game takes the profile out of that mode.
void PlayerInfo::resetContinueLevel() {
  setContinueLevel(-1, 0, "", 0, PAINTING_GROUP::BASIC_PAINTING, 0);
  isRandom = false;
  isRandomPro = false;
}

int PlayerInfo::getCurrentWeek() const {
  const LocalInfo* local = liveLocalInfo();
  return local == nullptr ? 0 : local->currentDorvelWeek;
}

// Requests the week's levels if they are needed, then moves the current week and saves. Without
// local info it does nothing, so the deprecated mark stays set for a later call.
void PlayerInfo::setCurrentWeek(int pWeek) {
  LocalInfo* local = liveLocalInfo();
  if (local == nullptr) return;
  ProgressHooks& hooks = ProgressHooks::get();
  // Read once at the start, because both the import and the week change depend on it.
  const bool deprecated = hooks.dorvelLevelIsDeprecated();
  const bool noWeeklyPainting = !local->dorvelPaintingSo || local->dorvelPaintingSo->GetNumberOfPainting() == 0;
  // Week 0 does not start an import. Otherwise one of three reasons is enough: another week was
  // downloaded last, no weekly painting is installed, or the installed one is marked deprecated.
  if (pWeek != 0 && (pWeek != local->currentDorvelWeekDownloaded || noWeeklyPainting || deprecated)) {
    GameServices::analytics().coinBalance(coins, coinsEarnedSinceBegining);
    hooks.importDorvelLevels(pWeek);
  }
  // The weekly progress and a weekly level to continue belong to the painting in hand; they
  // are replaced once the new week's painting is installed (dropWeeklyContinueLevel), not here.
  if (pWeek != local->currentDorvelWeek || deprecated) {
    // Moving from week 12 to 13 stores 12 as the previous week. When the levels are deprecated the
    // stored value is kept, since the week may be the same one again and would overwrite it.
    if (!deprecated) previousWeek = local->currentDorvelWeek;
    local->currentDorvelWeek = pWeek;
  }
  // Uses up the mark, so that the next call does not import again because of it.
  hooks.clearDorvelLevelIsDeprecated();
  saveNow();
}

// Leaves a suspended level of another gallery alone. When it does act, the random modes are
// cleared as well.
void PlayerInfo::dropWeeklyContinueLevel() {
  if (continueLevelSaveData.continueLevelPaintingGroup == PAINTING_GROUP::DORVEL_PAINTING) resetContinueLevel();
}

void PlayerInfo::updateNumberOfDorvelLevelCompleted() {
  // The enum value serves as the array position, which holds because the entries are created in id
  // order. The size test covers a shorter array.
  const auto i = static_cast<std::size_t>(ACHIEVEMENTS::ADDICTED);
  if (i < achievementsArray.size()) numberOfDorvelLevelCompleted = achievementsArray[i].currentValue;
}

// ---------------------------------------------------------------- play time, tutorial, settings

void PlayerInfo::addPlayingTime(int pSeconds) {
  // The ad timer exists in the profile and in the local info, and the two are kept equal here and
  // in reinitAdTimer. The play time is a running total that reinitAdTimer does not touch.
  lastAdTimer += pSeconds;
  playTime += pSeconds;
  if (LocalInfo* local = liveLocalInfo()) local->lastAdTimer = lastAdTimer;
  saveNow();
}

void PlayerInfo::reinitAdTimer() {
  lastAdTimer = 0;
  if (LocalInfo* local = liveLocalInfo()) local->lastAdTimer = 0;
  saveNow();
}

// Returns the text of the state before the step: at state 1 it fetches "tuto1" and leaves 2. It
// does not save, unlike incrementeTutorialState.
std::string PlayerInfo::getTutorialStateStringAndIncrement() {
  std::string text = LanguageManager::Instance().getString("tuto" + std::to_string(tutoState));
  tutoState = static_cast<std::int16_t>(tutoState + 1);
  return text;
}

void PlayerInfo::incrementeTutorialState() {
  tutoState = static_cast<std::int16_t>(tutoState + 1);
  saveNow();
}

std::vector<std::string> PlayerInfo::getAllTutorialString() const {
  const LanguageManager& texts = LanguageManager::Instance();
  return {texts.getString("tuto1"), texts.getString("tuto2"), texts.getString("tuto3")};
}

// Answers true once and marks the tip as shown in the same call, so ask only when the tip will
// really be displayed. The mark is not saved here.
bool PlayerInfo::mustShowTutoHelp() {
  if (hasShownTutoHelp) return false;
  hasShownTutoHelp = true;
  return true;
}

bool PlayerInfo::mustShowTutoMagic() {
  if (hasShownTutoMagic) return false;
  hasShownTutoMagic = true;
  return true;
}

// Also a one-time answer, but the mark goes straight to the stored settings, under the key that
// InitOldSave reads back.
bool PlayerInfo::mustShowFacebookTip() {
  if (hasShownFacebookTip) return false;
  hasShownFacebookTip = true;
  if (SaveManager* manager = SaveManager::Instance())
    if (engine::StoredSettings* settings = manager->storedSettings()) {
      settings->setInt("hasShownFacebookTip", 1);
      settings->save();
    }
  return true;
}

void PlayerInfo::setMusicOn(bool pOn) {
  if (LocalInfo* local = liveLocalInfo()) local->musicOn = pOn;
  // Must follow the assignment, because mustDisableSound decides from the stored music and sound
  // flags.
  mustDisableSound();
  saveNow();
}

void PlayerInfo::setSoundOn(bool pOn) {
  if (LocalInfo* local = liveLocalInfo()) local->soundOn = pOn;
  mustDisableSound();
  saveNow();
}

void PlayerInfo::setRecolorOn(bool pOn) {
  if (LocalInfo* local = liveLocalInfo()) local->recolorOn = pOn;
  saveNow();
}

// Kept in two places: the profile and the "autosave_on" setting, which InitOldSave reads with on
// as its default.
void PlayerInfo::setAutosaveOn(bool pOn) {
  autosaveOn = pOn;
  if (SaveManager* manager = SaveManager::Instance())
    if (engine::StoredSettings* settings = manager->storedSettings()) {
      settings->setInt("autosave_on", pOn ? 1 : 0);
      settings->save();
    }
  saveNow();
}

void PlayerInfo::mustDisableSound() const {
  // With the effects off the music may still be wanted: all sound stops only when both are off.
  const LocalInfo* local = liveLocalInfo();
  // With no local info the listener is left running.
  GameServices::platform().setAudioListenerPaused(local != nullptr && !local->soundOn && !local->musicOn);
}

void PlayerInfo::updateLastStringDisplayed(const std::string& pText) {
  if (LocalInfo* local = liveLocalInfo()) local->infoDisplayed = pText;
  saveNow();
}

// Without local info the answer is false, so the text counts as new.
bool PlayerInfo::isLastStringAndNewStringEqual(const std::string& pText) const {
  const LocalInfo* local = liveLocalInfo();
  return local != nullptr && local->infoDisplayed == pText;
}

// ---------------------------------------------------------------- legacy import

std::vector<bool> PlayerInfo::decodeYearString(const std::string& pText) {
  // Reads entries of the form week_level joined by dashes, such as "1_1-2_5", into one flag per
  // level of a year. An empty text gives flags that are all false.
  constexpr int weeks = CatalogueConstants::NUMBER_OF_WEEKS;
  constexpr int perWeek = CatalogueConstants::LEVELS_PER_WEEK_PAINTING;
  std::vector<bool> flags(static_cast<std::size_t>(weeks * perWeek), false);
  std::string_view rest = pText;
  while (!rest.empty()) {
    const std::size_t dash = rest.find('-');
    const std::string_view token = rest.substr(0, dash);
    // Moves past the dash before the token is checked, so that a skipped token cannot hold up the
    // loop.
    rest = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
    const std::size_t underscore = token.find('_');
    if (underscore == std::string_view::npos) continue;
    int week = 0, levelOfWeek = 0;
    // Tokens that are not two numbers in range are skipped.
    if (!parseDecimal(token.substr(0, underscore), week) || !parseDecimal(token.substr(underscore + 1), levelOfWeek)) continue;
    if (week < 1 || week > weeks || levelOfWeek < 1 || levelOfWeek > perWeek) continue;
    // Week and level both count from 1, so the offset is one full week plus one. With nine levels
    // a week, 1_1 gives 9 + 1 - 10 = 0 and 52_9 gives 468 + 9 - 10 = 467, the last flag. The 10 is
    // tied to the nine and must change with it.
    flags[static_cast<std::size_t>(perWeek * week + levelOfWeek - 10)] = true;
  }
  return flags;
}

// Rebuilds the progress from the older settings, which are only read. Lists are cleared before
// they are filled, so a second run does not double them. The sizes are set first because the steps
// after them write by index.
void PlayerInfo::InitOldSave(const engine::StoredSettings& pSettings) {
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  constexpr int yearLevels = CatalogueConstants::NUMBER_OF_WEEKS * CatalogueConstants::LEVELS_PER_WEEK_PAINTING;
  const int seasons = CatalogueConstants::NUMBER_OF_DORVEL_SEASONS;

  requestSend.clear();
  if (manager != nullptr) {
    paintingsData.clear();
    paintingsData.push_back(generatePaintingSaveData(*manager->defaultBasicPaintingSO));
    paintingsData.push_back(generatePaintingSaveData(*manager->defaultYearsPaintingSO));
    paintingsData.push_back(generatePaintingSaveData(*manager->defaultFrescoPaintingSO));
    paintingsData.push_back(generatePaintingSaveData(*manager->defaultDorvelPaintingSO));
  }
  while (paintingsData.size() < static_cast<std::size_t>(PAINTING_GROUP_COUNT)) paintingsData.emplace_back();
  // The older version's progress has fixed shapes; make room for it even when the packed
  // catalogues are smaller (the empty authored weekly catalogue would otherwise drop it).
  PaintingSaveData& basic = paintingsData[0];
  // These references point into the vector, so nothing may be added to paintingsData while they
  // are in use: growth would leave them dangling.
  PaintingSaveData& years = paintingsData[1];
  PaintingSaveData& weekly = paintingsData[3];
  basic.Reinit(CatalogueConstants::NUMBER_OF_LEVELS_FOR_SAVE, CatalogueConstants::NUMBER_OF_LEVELS_FOR_SAVE);
  years.Reinit(yearLevels * seasons, CatalogueConstants::NUMBER_OF_WEEKS * seasons);
  weekly.Reinit(CatalogueConstants::LEVELS_PER_WEEK_PAINTING, 1);

  // Basic paintings: stars become times that give the same stars back.
  const PaintingsSO* authoredBasic = manager == nullptr ? nullptr : manager->defaultBasicPaintingSO.get();
  // The old settings hold one star count per basic painting, so the same index serves for the
  // painting and for its level.
  for (int i = 0; i < CatalogueConstants::NUMBER_OF_LEVELS_FOR_SAVE; ++i) {
    const int stars = pSettings.getInt("scoreLevels_" + std::to_string(i), 0);
    if (stars <= 0) continue;
    basic.SetDonePainting(i, true, true);
    // The board size comes from the painting's first level. It stays 0 by 0 when the catalogue has
    // no such painting or level.
    int lines = 0, columns = 0;
    if (authoredBasic != nullptr && i < authoredBasic->GetNumberOfPainting() &&
        !authoredBasic->listOfPainting[static_cast<std::size_t>(i)].levelsStruct.empty()) {
      const LevelStructClass& first = authoredBasic->listOfPainting[static_cast<std::size_t>(i)].levelsStruct.front();
      columns = first.numberOfColumns;
      lines = columns == 0 ? 0 : static_cast<int>(first.slots.size()) / columns;
    }
    // One below a limit earns the stars of that limit and one above misses them, so a single star
    // is stored as the two-star time plus one.
    if (stars == 3) basic.SetLevelTime(i, CatalogueConstants::getTimeForStar3(lines, columns) - 1);
    else if (stars == 2) basic.SetLevelTime(i, CatalogueConstants::getTimeForStar2(lines, columns) - 1);
    else if (stars == 1) basic.SetLevelTime(i, CatalogueConstants::getTimeForStar2(lines, columns) + 1);
  }

  // Friend requests; the count is bounded so that a damaged setting cannot stall the start.
  const int requestCount = std::min(pSettings.getInt("requestCount", 0), 10000);
  // A negative count gives no entries. The keys are the ones setRequestSend writes.
  for (int i = 0; i < requestCount; ++i) requestSend.push_back(pSettings.getString("request_" + std::to_string(i)));

  // Weekly painting.
  const ThreeStarTimes weeklyTimes(manager == nullptr ? nullptr : manager->defaultDorvelPaintingSO.get());
  const ThreeStarTimes yearTimes(manager == nullptr ? nullptr : manager->defaultYearsPaintingSO.get());
  int weeklyDone = 0;
  for (int j = 0; j < CatalogueConstants::LEVELS_PER_WEEK_PAINTING; ++j) {
    // Only the exact value 1 counts as finished; a missing key reads as 0.
    if (pSettings.getInt("dorvelLevelFinished_" + std::to_string(j), 0) != 1) continue;
    weekly.SetLevelTime(j, weeklyTimes.at(j));
    ++weeklyDone;
  }
  if (LocalInfo* local = liveLocalInfo()) {
    local->currentDorvelWeek = pSettings.getInt("currentDorvelWeek", 0);
    // With 0 here, the next setCurrentWeek with a real week sees a difference and imports its
    // levels.
    local->currentDorvelWeekDownloaded = 0;
  }
  // The weekly gallery is a single painting, so it is done only when the full set of levels was
  // counted.
  if (weeklyDone == CatalogueConstants::LEVELS_PER_WEEK_PAINTING) weekly.SetDonePainting(0, true, true);

  // Year galleries: one painting per nine flags, 52 per year.
  int painting = 0;
  for (int l = 0; l < seasons; ++l) {
    const std::vector<bool> flags = decodeYearString(pSettings.getString("dorvelSeasonLevels_" + std::to_string(l)));
    int setInGroup = 0;
    for (int x = 0; x < yearLevels; ++x) {
      if (flags[static_cast<std::size_t>(x)]) {
        // Save data runs through the years without a break: with 468 levels a year, the first
        // level of the second year has index 468.
        years.SetLevelTime(yearLevels * l + x, yearTimes.at(yearLevels * l + x));
        ++setInGroup;
      }
      // Closes a group at x = 8, 17, 26 and so on. The painting counter advances whether or not
      // the group is complete and is not reset between years, so the second year starts at
      // painting 52.
      if (x % CatalogueConstants::LEVELS_PER_WEEK_PAINTING == CatalogueConstants::LEVELS_PER_WEEK_PAINTING - 1) {
        if (setInGroup == CatalogueConstants::LEVELS_PER_WEEK_PAINTING) years.SetDonePainting(painting, true, true);
        ++painting;
        setInGroup = 0;
      }
    }
  }

  numberOfDorvelLevelCompleted = pSettings.getInt("numberOfDorvelLevelCompleted", 0);
  sardines = pSettings.getInt("sardines", 0);
  // The defaults are what a player without the setting receives: three brushes here, tutorial
  // state 1 and autosave on below.
  magicPaintBrushNumber = pSettings.getInt("magicPaintBrushNumber", 3);
  // Keeps the low 16 bits and reads them as signed, so 65535 becomes -1. The ad timer below is cut
  // the same way.
  tutoState = static_cast<std::int16_t>(static_cast<std::uint16_t>(pSettings.getInt("tutoState", 1) & 0xFFFF));
  lastAdTimer = static_cast<std::int16_t>(static_cast<std::uint16_t>(pSettings.getInt("lastAdTimer", 0) & 0xFFFF));
  playTime = pSettings.getInt("playTime", 0);
  autosaveOn = pSettings.getInt("autosave_on", 1) == 1;
  hasShownTutoHelp = pSettings.getInt("hasShownTutoHelp", 0) == 1;
  hasShownTutoMagic = pSettings.getInt("hasShownTutoMagic", 0) == 1;
  hasShownFacebookTip = pSettings.getInt("hasShownFacebookTip", 0) == 1;
  haveBoughtRemoveAds = pSettings.getInt("haveBoughtRemoveAds", 0) == 1;
  hasGivenRewardFromVersion201609 = pSettings.getInt("hasGvReward", 0) == 1;

  const AchievementManager& achievements = AchievementManager::Instance();
  achievementsArray.clear();
  for (int id = 0; id < CatalogueConstants::ACHIEVEMENTS_NUMBER; ++id) {
    // Old values are looked up for ids 0 to 9 only; later achievements start at 0.
    const int current = id < 10 ? pSettings.getInt("achievementsValue_" + std::to_string(id), 0) : 0;
    achievementsArray.emplace_back(id, achievements.getThreshHoldValue(static_cast<ACHIEVEMENTS>(id)), current, false);
  }

  // These counters are not taken from the settings and start again from 0.
  previousWeek = 0;
  eatenFish = 0;
  coinsCollected = 0;
  coinsEarnedSinceBegining = 0;
  goldenTilesHit = 0;
  versionNumber = std::string(engine::Application::version());
  InitOldCatavar();
}

// Selects the starting outfit, box and theme by name. It changes the selection only and sets no
// ownership flag.
void PlayerInfo::InitOldCatavar() {
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  const ICustomisationCatalogue* items = manager == nullptr ? nullptr : manager->customisationSO;
  if (items == nullptr) return;
  auto idOf = [items](const char* name, std::int32_t& pField) {
    // A name the catalogue lacks leaves the field at its present value and logs a warning, so the
    // import goes on.
    if (const CommonItemClass* item = items->getItem(name)) pField = item->id;
    else engine::logWarning(std::string("default item missing from the catalogue: ") + name);
  };
  idOf("mewlor_classic", catCustoIndex);
  idOf("painter_classic", hatCustoIndex);
  idOf("collar_black", collarCustoIndex);
  idOf("paper_craft", boxCustoIndex);
  idOf("default", themeIndex);
  idOf("empty", glassesCustoIndex);
}

// Writes the list in the layout InitOldSave reads. Entries left over from a longer list are
// harmless, as the count limits the reading. It does not call save on the settings, so that
// remains with the caller.
void PlayerInfo::setRequestSend(engine::StoredSettings& pSettings) const {
  pSettings.setInt("requestCount", static_cast<int>(requestSend.size()));
  for (std::size_t i = 0; i < requestSend.size(); ++i) pSettings.setString("request_" + std::to_string(i), requestSend[i]);
}

}  // namespace game
