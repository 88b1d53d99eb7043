// Custom and standard analytics events with their names and parameter keys.
#include "game/services/AnalyticsManager.h"

#include <utility>

namespace game {
namespace {
// Builds the game's named analytics events and sends them to the current service, which is the
// logging one until another is set. The event methods supply the names and keys, shorten free text
// with bounded() and pass through custom() or standard(), which differ only in the event's kind.
// The service pointer belongs to the file, not to a manager, so it outlasts each of them.
// Separately, awake() registers the manager with GameServices, and onDestroy() or the destructor,
// whichever comes first, takes it out.
LoggingAnalytics gDefaultService;
IAnalyticsService* gService = &gDefaultService;

std::string bounded(const std::string& pText) {
  if (pText.size() <= AnalyticsManager::MAX_TEXT_BYTES) return pText;
  // The limit is in bytes, and pText[cut] is the first byte to be dropped. If it is a continuation
  // byte, the cut moves back to the start of that character, which is then dropped whole, so valid
  // UTF-8 ends up at most three bytes under the limit.
  std::size_t cut = AnalyticsManager::MAX_TEXT_BYTES;
  // Never cut inside a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(pText[cut]) & 0xC0u) == 0x80u) --cut;
  return pText.substr(0, cut);
}
}  // namespace

// Covers a manager destroyed without onDestroy(). After onDestroy() has run, Instance no longer
// matches and this does nothing, so a newer manager's registration survives.
AnalyticsManager::~AnalyticsManager() {
  if (Instance == this) {
    Instance = nullptr;
    GameServices::setAnalytics(nullptr);
  }
}

void AnalyticsManager::awake() {
  if (Instance != nullptr && Instance != this) {
    // Set before destroy(), so that onDestroy() already knows this one was never registered.
    duplicate_ = true;
    destroy();
    return;
  }
  Instance = this;
  GameServices::setAnalytics(this);
}

void AnalyticsManager::onDestroy() {
  // A duplicate must not unregister the first manager, which is still in use.
  if (duplicate_ || Instance != this) return;
  Instance = nullptr;
  GameServices::setAnalytics(nullptr);
}

// The service is not owned and must stay alive until it is replaced; null brings back the logging
// one.
void AnalyticsManager::setService(IAnalyticsService* pService) { gService = pService != nullptr ? pService : &gDefaultService; }
IAnalyticsService& AnalyticsManager::service() { return *gService; }

void AnalyticsManager::custom(std::string pName, AnalyticsParams pParameters) {
  gService->send({AnalyticsKind::Custom, std::move(pName), std::move(pParameters)});
}

void AnalyticsManager::standard(std::string pName, AnalyticsParams pParameters) {
  gService->send({AnalyticsKind::Standard, std::move(pName), std::move(pParameters)});
}

void AnalyticsManager::analyseBuyCusto(const std::string& pCustoType, const std::string& pCustoName,
                                       std::int32_t pPrice, const std::string& pRarity) {
  custom("buy_custo", {{"custo_type", bounded(pCustoType)},
                       {"custo_name", bounded(pCustoName)},
                       {"custo_price", pPrice},
                       {"custo_rarity", bounded(pRarity)}});
}

void AnalyticsManager::analyseCoinsCatched(std::int32_t pNbCoins) { custom("coins_catched", {{"nb_coins", pNbCoins}}); }

void AnalyticsManager::earnedGoldByChest(std::int32_t pGoldEarned) {
  custom("chest_drop", {{"nb_coins_in_chestdrop", pGoldEarned}});
}

// Sends the custom event "share_picture"; the overload with three arguments sends the standard
// event "social_share" instead.
void AnalyticsManager::analyseShare(const std::string& pShareType) {
  custom("share_picture", {{"share_location", bounded(pShareType)}});
}

// Gives the lower bound of the amount's range: 499 gives 100, 500 gives 500. Anything under 100,
// negative amounts included, gives 0, and the top range is open.
std::int32_t AnalyticsManager::goldMinBucket(std::int64_t pAmount) {
  if (pAmount < 100) return 0;
  if (pAmount < 500) return 100;
  if (pAmount < 1000) return 500;
  if (pAmount < 5000) return 1000;
  if (pAmount < 10000) return 5000;
  if (pAmount < 50000) return 10000;
  if (pAmount < 100000) return 50000;
  return 100000;
}

// Reports only the range the total falls in, so 7200 coins are sent as 5000.
void AnalyticsManager::analyticsTotalGoldOwned(std::int32_t pAmount) {
  custom("total_coins_owned", {{"gold_min", goldMinBucket(pAmount)}});
}

// Unlike the owned total, this one is sent as the exact amount.
void AnalyticsManager::analyseGoldEarnedSinceBegining(std::int32_t pAmount) {
  custom("gold_since_begining", {{"gold", pAmount}});
}

void AnalyticsManager::storeInitFailed(const std::string& pCause) {
  custom("shopInit_failed", {{"fail_cause", bounded(pCause)}});
}

void AnalyticsManager::purchaseFailed(const std::string& pCause) {
  custom("shopPurchase_failed", {{"fail_cause", bounded(pCause)}});
}

void AnalyticsManager::analyseConnexionIssue(const std::string& pLog) { custom("connexion_issue", {{"logs", bounded(pLog)}}); }

void AnalyticsManager::analyseBundleIssue(const std::string& pLog) { custom("bundle_issue", {{"logs", bounded(pLog)}}); }

// The name arrives as a string_view and is copied into a string, which bounded() needs.
void AnalyticsManager::earnedNewAchievement(const std::string& pAchievID, std::string_view pAchievName) {
  standard("achievement_unlocked",
           {{"achievement_id", bounded(pAchievID)}, {"achievement_name", bounded(std::string(pAchievName))}});
}

void AnalyticsManager::analyseOpeningStore(bool pIsPremium) { standard("store_opened", {{"premium", pIsPremium}}); }

void AnalyticsManager::analyseLevelUp(std::int32_t pLevel) { standard("level_up", {{"new_level", pLevel}}); }

void AnalyticsManager::analyseShare(const std::string& pTypeOfShare, const std::string& pNameOfLoot1,
                                    const std::string& pNameOfLoot2) {
  // The literals are wrapped in std::string because AnalyticsValue also holds a bool, and under
  // older variant rules a bare literal would turn into true.
  standard("social_share", {{"share_type", std::string("image")},
                            {"social_network", std::string("facebook")},
                            {"type_of_share", bounded(pTypeOfShare)},
                            {"loot_1", bounded(pNameOfLoot1)},
                            {"loot_2", bounded(pNameOfLoot2)}});
}

void AnalyticsManager::analyseAdStart(bool pIsRewarded) {
  // The map sorts its keys, so a logged line gives network before rewarded, whatever the order
  // here.
  standard("ad_start", {{"rewarded", pIsRewarded}, {"network", std::string("gridora")}});
}

}  // namespace game
