// The one place the game reports analytics events: custom events with their parameters and the
// service's standard events. Registers itself as the analytics hook of the profile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/services/Analytics.h"
#include "game/services/ServiceHooks.h"

namespace game {

class AnalyticsManager final : public engine::Component, public IAnalytics {
 public:
  // Event texts longer than this are cut: log texts stay short and carry no more than needed.
  static constexpr std::size_t MAX_TEXT_BYTES = 256;

  // The first instance keeps the role; a later one destroys itself.
  inline static AnalyticsManager* Instance = nullptr;

  ~AnalyticsManager() override;

  // Where events go; null restores the default logging service.
  static void setService(IAnalyticsService* pService);
  static IAnalyticsService& service();

  void analyseBuyCusto(const std::string& pCustoType, const std::string& pCustoName, std::int32_t pPrice,
                       const std::string& pRarity);
  void analyseCoinsCatched(std::int32_t pNbCoins);
  void earnedGoldByChest(std::int32_t pGoldEarned);
  void analyseShare(const std::string& pShareType);
  void analyticsTotalGoldOwned(std::int32_t pAmount);
  void analyseGoldEarnedSinceBegining(std::int32_t pAmount);
  void storeInitFailed(const std::string& pCause);
  void purchaseFailed(const std::string& pCause);
  void analyseConnexionIssue(const std::string& pLog);
  void analyseBundleIssue(const std::string& pLog);

  void earnedNewAchievement(const std::string& pAchievID, std::string_view pAchievName) override;
  void analyseOpeningStore(bool pIsPremium);
  void analyseLevelUp(std::int32_t pLevel);
  void analyseShare(const std::string& pTypeOfShare, const std::string& pNameOfLoot1, const std::string& pNameOfLoot2);
  void analyseAdStart(bool pIsRewarded);

  // The profile's hooks.
  void levelUp(int pLevel) override { analyseLevelUp(pLevel); }
  void coinBalance(int pCoins, int pEarned) override {
    analyticsTotalGoldOwned(pCoins);
    analyseGoldEarnedSinceBegining(pEarned);
  }

  // The "gold_min" bucket of a coin amount.
  static std::int32_t goldMinBucket(std::int64_t pAmount);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  static void custom(std::string pName, AnalyticsParams pParameters);
  static void standard(std::string pName, AnalyticsParams pParameters);
  bool duplicate_ = false;
};

}  // namespace game
