// Analytics events: names, parameter keys and values for the game's callers, the coin bucket,
// the single manager, the profile hook, and the log line.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CustomeEventName.h"
#include "game/services/ServiceHooks.h"

namespace {

using game::AnalyticsEvent;
using game::AnalyticsKind;
using game::AnalyticsManager;
using game::AnalyticsParams;

// Each test gets its own engine, recorder and manager. The manager is a real component on a scene
// object, and what it sends lands in the recorder, where the tests read back kind, name and
// parameters.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnalyticsManager::setService(&recorder);
    manager = engine.scene().createObject("AnalyticsManager")->addComponent<AnalyticsManager>();
  }
  // The service is set through a static call while the recorder belongs to the fixture, so the
  // link is cut here, before the recorder is destroyed.
  void TearDown() override { AnalyticsManager::setService(nullptr); }
  // The reference points into the recorder's vector, so it holds only until the next event is
  // recorded or the vector is cleared.
  const AnalyticsEvent& only() {
    EXPECT_EQ(recorder.events.size(), 1u);
    return recorder.events.back();
  }
  game::RecordingAnalytics recorder;
  engine::Engine engine;
  AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsTest, CustomEventsCarryTheirKeys) {
  // The call is stored as a function that takes the manager, so the table can be written without
  // naming the fixture's own manager.
  struct Case {
    std::function<void(AnalyticsManager&)> call;
    const char* name;
    AnalyticsParams params;
  };
  // Values are expected to arrive as given, including a chest with 0 coins, which is still
  // reported. The exception is the total of coins owned, which goes through the bucket; 500 is the
  // lower edge of its bucket and so comes out as 500.
  const std::vector<Case> cases = {
      {[](AnalyticsManager& m) { m.analyseBuyCusto("HAT", "hat_crown", 250, "EPIC"); }, "buy_custo",
       {{"custo_type", std::string("HAT")}, {"custo_name", std::string("hat_crown")}, {"custo_price", 250},
        {"custo_rarity", std::string("EPIC")}}},
      {[](AnalyticsManager& m) { m.analyseBuyCusto("kitkat", "kit_summer", 400, "katkit"); }, "buy_custo",
       {{"custo_type", std::string("kitkat")}, {"custo_name", std::string("kit_summer")}, {"custo_price", 400},
        {"custo_rarity", std::string("katkit")}}},
      {[](AnalyticsManager& m) { m.analyseCoinsCatched(3); }, "coins_catched", {{"nb_coins", 3}}},
      {[](AnalyticsManager& m) { m.earnedGoldByChest(0); }, "chest_drop", {{"nb_coins_in_chestdrop", 0}}},
      {[](AnalyticsManager& m) { m.analyseShare(std::string("InGame")); }, "share_picture",
       {{"share_location", std::string("InGame")}}},
      {[](AnalyticsManager& m) { m.analyticsTotalGoldOwned(500); }, "total_coins_owned", {{"gold_min", 500}}},
      {[](AnalyticsManager& m) { m.analyseGoldEarnedSinceBegining(12345); }, "gold_since_begining", {{"gold", 12345}}},
      {[](AnalyticsManager& m) { m.storeInitFailed("none"); }, "shopInit_failed", {{"fail_cause", std::string("none")}}},
      {[](AnalyticsManager& m) { m.purchaseFailed("none"); }, "shopPurchase_failed", {{"fail_cause", std::string("none")}}},
      {[](AnalyticsManager& m) { m.analyseConnexionIssue("x"); }, "connexion_issue", {{"logs", std::string("x")}}},
      {[](AnalyticsManager& m) { m.analyseBundleIssue("no asset"); }, "bundle_issue", {{"logs", std::string("no asset")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the events of earlier rows would still be there and the single-event check in
    // only() would fail from the second row on.
    recorder.events.clear();
    c.call(*manager);
    const AnalyticsEvent& event = only();
    EXPECT_EQ(event.kind, AnalyticsKind::Custom);
    EXPECT_EQ(event.name, c.name);
    // The whole parameter set is compared, so a missing key, an extra key or a number sent as text
    // fails the row.
    EXPECT_EQ(event.parameters, c.params);
  }
}

TEST_F(AnalyticsTest, StandardEvents) {
  manager->earnedNewAchievement("4", "FINISH_10_LEVELS");
  manager->analyseOpeningStore(true);
  manager->analyseLevelUp(7);
  // An assertion rather than an expectation, because the lines below index the events by position.
  ASSERT_EQ(recorder.events.size(), 3u);
  for (const AnalyticsEvent& event : recorder.events) EXPECT_EQ(event.kind, AnalyticsKind::Standard);
  EXPECT_EQ(recorder.events[0].name, "achievement_unlocked");
  EXPECT_EQ(recorder.events[0].parameters,
            (AnalyticsParams{{"achievement_id", std::string("4")}, {"achievement_name", std::string("FINISH_10_LEVELS")}}));
  EXPECT_EQ(recorder.events[1].parameters, (AnalyticsParams{{"premium", true}}));
  EXPECT_EQ(recorder.events[2].parameters, (AnalyticsParams{{"new_level", 7}}));
}

// A bucket is named by its lower edge: 499 still gives 100, while 500 gives 500. Amounts under
// 100, negative ones included, give 0, and everything tried from 100000 upwards stays at 100000.
// The pairs sit on both sides of each edge.
TEST(AnalyticsBuckets, GoldMin) {
  const std::pair<long long, int> cases[] = {{0, 0},         {99, 0},         {100, 100},      {499, 100},
                                             {500, 500},     {999, 500},      {1000, 1000},    {4999, 1000},
                                             {5000, 5000},   {9999, 5000},    {10000, 10000},  {49999, 10000},
                                             {50000, 50000}, {99999, 50000},  {100000, 100000}, {5000000, 100000},
                                             {-20, 0}};
  for (auto [amount, bucket] : cases) EXPECT_EQ(AnalyticsManager::goldMinBucket(amount), bucket) << amount;
}

// The game reaches analytics through GameServices, so the hook has to lead to this very manager
// while it lives and to something else once it is gone.
TEST_F(AnalyticsTest, TheProfileHookReachesTheManager) {
  EXPECT_EQ(&game::GameServices::analytics(), manager);
  game::GameServices::analytics().levelUp(3);
  // One call makes two events: the first argument is put in its bucket, 499 giving 100, and the
  // second is sent unrounded as 2000. With the level-up before it that makes three events.
  game::GameServices::analytics().coinBalance(499, 2000);
  ASSERT_EQ(recorder.events.size(), 3u);
  EXPECT_EQ(recorder.events[0].name, "level_up");
  EXPECT_EQ(recorder.events[1].parameters, (AnalyticsParams{{"gold_min", 100}}));
  EXPECT_EQ(recorder.events[2].parameters, (AnalyticsParams{{"gold", 2000}}));
  manager->gameObject().destroy();
  // The checks below ask for the state after a frame has run, not straight after destroy().
  engine.frame(0.016);
  EXPECT_EQ(AnalyticsManager::Instance, nullptr);
  // The accessor returns a reference, so it still has to yield an object after the manager has
  // gone. The cast makes both sides pointers to the same interface.
  EXPECT_NE(&game::GameServices::analytics(), static_cast<game::IAnalytics*>(manager));
}

// A later manager loses its component within a frame, but its game object stays: the lookup of
// "Another" must still succeed for getComponent to be asked.
TEST_F(AnalyticsTest, TheFirstManagerKeepsTheRole) {
  auto* later = engine.scene().createObject("Another")->addComponent<AnalyticsManager>();
  engine.frame(0.016);
  EXPECT_EQ(AnalyticsManager::Instance, manager);
  EXPECT_EQ(engine.scene().root().find("Another")->getComponent<AnalyticsManager>(), nullptr);
  (void)later;
}

TEST_F(AnalyticsTest, LongTextsAreCutOnACharacterBoundary) {
  std::string log;
  // The text comes to 400 bytes. As each character takes two, a cut through the middle of one
  // would leave an odd byte count, which the last check would catch.
  for (int i = 0; i < 200; ++i) log += "é";  // two bytes each
  manager->analyseBundleIssue(log);
  const auto& text = std::get<std::string>(only().parameters.at("logs"));
  EXPECT_LE(text.size(), AnalyticsManager::MAX_TEXT_BYTES);
  EXPECT_EQ(text.size() % 2, 0u);
}

// Text values are quoted and escaped, numbers and booleans are written bare. The newline in the
// first event must come out as \x0a, or the event would spread over two lines. Only the standard
// kind is marked in the line.
TEST(AnalyticsLog, OneLinePerEvent) {
  engine::LogCapture capture;
  game::LoggingAnalytics logging;
  logging.send({AnalyticsKind::Custom, "buy_custo", {{"custo_name", std::string("a \"b\"\n")}, {"custo_price", 5}}});
  logging.send({AnalyticsKind::Standard, "store_opened", {{"premium", false}}});
  const auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "analytics: buy_custo custo_name=\"a \\\"b\\\"\\x0a\" custo_price=5");
  EXPECT_EQ(lines[1].text, "analytics (standard): store_opened premium=false");
}

TEST(CustomeEventNames, MissionNames) {
  // Taking the last entry of the mission list ties the end of that list to the number 60 in the
  // built name.
  EXPECT_EQ(game::CustomeEventName::Achievement_mission(game::CustomeEventName::ACHIEVEMENT_MISSIONS.back()),
            "Achievement_mission60");
  // Compares the characters; a plain equality check on C strings could compare addresses instead.
  EXPECT_STREQ(game::CustomeEventName::video_promote_Vclick, "video_promote_Vclick");
}

}  // namespace
