// Chests and rewarded videos in the running menu scene: a won chest's popup leads to the chest
// page where the chest opens and its items are granted; the video chest and the first coin pack
// pay only once the simulated video has run to its end; no network or no advert tells so.
#include <numeric>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/ChestScreen.h"
#include "game/companion/CustomInAppAdsHandler.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ChestWon.h"
#include "game/companion/ItemCustoShop.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/TopHeader.h"
#include "game/services/PlatformHooks.h"
#include "game/services/SDKManager.h"
#include "game/services/SdkInterfaces.h"
#include "game/services/Toasts.h"
#include "tests/scenario/companion/CompanionScenarioFixture.h"

namespace companion_scenario {
namespace {

// Waits are counted from the simulated advert's own length, so the tests keep their timing if that
// length changes.
constexpr double VIDEO_SECONDS = game::SDKInterfaceDefault::SIMULATED_AD_SECONDS;

class ChestScenario : public CompanionScenario {
 protected:
  void SetUp() override {
    CompanionScenario::SetUp();
    // The machine running the tests may have no network; the player's device here has one.
    if (!IsSkipped()) game::PlatformHooks::setNetworkProbe([] { return true; });
  }
  // Sums the owned chests of all kinds, so a chest granted under an unexpected kind still shows in
  // the count.
  int chests() { return std::accumulate(player().chestOwned.begin(), player().chestOwned.end(), 0); }
  game::ChestScreen& chestPage() {
    return *scene.screens->quickOptions->chestUI->getComponentInChildren<game::ChestScreen>(true);
  }
  // Reads the number the header displays, not the profile. The two can differ for a moment: after
  // a chest opens, the profile is checked at once and the header a second later.
  int headerChests() { return scene.screens->TopUI->chest1Text->currentValue; }
  bool videoShown() { return shown("Canvas/ServicesOverlay/UiCanvas/RewardVideo"); }
  // Gives the empty string when there is no toast manager, the same answer as when no toast is up.
  std::string toast() { return game::ToastMgr::Instance != nullptr ? game::ToastMgr::Instance->shownMessage() : ""; }
};

TEST_F(ChestScenario, AWonChestsPopupLeadsToTheChestPageWhereTheChestOpensAndPays) {
  // In place before the chest opens, so that the analytics lines of the drop are there to be
  // counted at the end.
  engine::LogCapture log;
  toTitle();
  // One chest of kind 0 with a message. The second that follows gives the popup time to come up,
  // and the header must already count the chest while the popup is still open.
  player().AddChest(0, 1, "A chest for you");
  seconds(1.0);
  game::PopupManager& popups = *scene.popups;
  ASSERT_TRUE(popups.isShown());
  engine::GameObject* panel = popups.popupInfo->chestWonUI;
  ASSERT_TRUE(panel->activeInHierarchy());
  auto* won = panel->getComponent<game::ChestWon>();
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(won->shownKind(), 0);
  EXPECT_TRUE(won->chestImage->gameObject().activeInHierarchy());
  EXPECT_NE(won->chestImage->sprite, nullptr);
  EXPECT_EQ(headerChests(), 1);
  frame("chest_popup.png");

  // Read before the tap, because the chest opens by itself within the wait after it.
  const int coinsBefore = player().coins;
  // The 1.5 seconds cover both the change to the chest page and the half second after which the
  // chest opens without another touch.
  tapObject(won->chestImage->gameObject(), 1.5);
  EXPECT_FALSE(popups.isShown());
  ASSERT_TRUE(shown("Canvas/QuickOptions"));
  EXPECT_TRUE(scene.screens->quickOptions->chestUI->activeInHierarchy());
  // Half a second later the first chest opened by itself: one chest fewer, its items granted.
  game::ChestScreen& page = chestPage();
  ASSERT_NE(page.chests[0], nullptr);
  EXPECT_TRUE(page.chests[0]->isOpen);
  EXPECT_EQ(chests(), 0);
  EXPECT_FALSE(page.wonTiles().empty());
  seconds(1.0);
  EXPECT_EQ(headerChests(), 0);
  // Not a strict increase: a drop that leaves the coins unchanged passes, while one that costs
  // coins fails.
  EXPECT_GE(player().coins, coinsBefore);
  // At least one drop line must be logged for each tile shown; more lines than tiles are accepted.
  EXPECT_GE(log.count("analytics: chest_drop nb_coins_in_chestdrop="), static_cast<int>(page.wonTiles().size()));
  frame("chest_opened.png");
}

TEST_F(ChestScenario, TheVideoChestIsGrantedOnlyOnceTheSimulatedVideoHasEnded) {
  toTitle();
  openQuickPanel();
  tap("Canvas/QuickOptions/Tabs/ChestTab");
  // Starting from zero means that the single chest found at the end came from the video.
  ASSERT_EQ(chests(), 0);
  engine::GameObject* videoChest = chestPage().videoChest;
  ASSERT_TRUE(videoChest->activeInHierarchy());
  frame("chest_page_empty.png");

  tapObject(*videoChest, 0.2);
  ASSERT_TRUE(videoShown());
  frame("reward_video.png");
  // While it plays it holds the screen: touches do not reach the page.
  tapObject(*videoChest, VIDEO_SECONDS / 2 - 0.2);
  EXPECT_EQ(chests(), 0);
  EXPECT_TRUE(videoShown());
  seconds(VIDEO_SECONDS / 2 + 0.5);
  EXPECT_FALSE(videoShown());
  // Exactly one: the second tap, made during the video, must not have earned another chest.
  EXPECT_EQ(chests(), 1);
  EXPECT_EQ(chestPage().shownKinds().size(), 1u);
}

TEST_F(ChestScenario, TheFirstCoinPackPaysOnlyAfterItsVideo) {
  toTitle();
  tap("Canvas/BottomBar/ShopButton", 1.0);
  tap("Canvas/ShopScreen/ShopTitle/CoinEntry", 1.0);
  // The coin page and the brush page use this same path, so the entry tapped just before decides
  // which pack is found here.
  engine::GameObject* pack = find("Canvas/ShopScreen/InAppShop/Panel/Grid/Product");
  ASSERT_NE(pack, nullptr);
  ASSERT_TRUE(pack->activeInHierarchy());
  const int coins = player().coins;
  tapObject(*pack, 0.5);
  EXPECT_TRUE(videoShown());
  // Half a second into the video nothing is paid yet. A further VIDEO_SECONDS passes its end, and
  // then the 1000 coins must be there.
  EXPECT_EQ(player().coins, coins);
  seconds(VIDEO_SECONDS);
  EXPECT_FALSE(videoShown());
  EXPECT_EQ(player().coins, coins + 1000);
}

TEST_F(ChestScenario, TheCatAndHatOfferIsGrantedAndWornOnlyAfterItsVideo) {
  game::PlayerInfo& p = player();
  // Sardines count as experience: the total is set to the cap for level 10, and NewUpdateLevel has
  // to follow so that the level is worked out from it before the shop opens.
  p.sardines = p.getXPcapForLevel(10);
  p.NewUpdateLevel();
  toTitle();
  tap("Canvas/BottomBar/ShopButton", 1.0);
  tap("Canvas/ShopScreen/ShopTitle/CustoEntry", 1.0);
  tap("Canvas/ShopScreen/CustoShop/Info/PairOfferButton", 0.6);
  ASSERT_TRUE(shown("Canvas/ShopScreen/CustoShop/PairOffer"));
  auto* offer = find("Canvas/ShopScreen/CustoShop/PairOffer")->getComponent<game::CustomInAppAdsHandler>();
  ASSERT_NE(offer, nullptr);
  // Copies of the two names, so the lookups below do not depend on what the offer holds once its
  // popup closes.
  const std::string cat = offer->catId, hat = offer->hatId;
  ASSERT_FALSE(cat.empty());
  ASSERT_FALSE(hat.empty());
  EXPECT_FALSE(game::CatAvatar::Instance->IsDisplayed()) << "the main cat stays out of the popup's way";
  frame("pair_offer.png");

  const auto& items = game::ItemCatalogues::Instance().customisationSO;
  const game::CommonItemClass* catItem = items.getItem(cat);
  const game::CommonItemClass* hatItem = items.getItem(hat);
  ASSERT_NE(catItem, nullptr);
  ASSERT_NE(hatItem, nullptr);
  // Kept to show at the end that the pair costs no coins; the video is the whole price.
  const int coins = p.coins;
  tap("Canvas/ShopScreen/CustoShop/PairOffer/Card/Buy", 0.3);
  EXPECT_FALSE(shown("Canvas/ShopScreen/CustoShop/PairOffer"));
  EXPECT_TRUE(videoShown());
  // Buying closes the popup and starts the video, but the cat must stay locked until the video
  // ends.
  EXPECT_FALSE(p.IsTheItemUnlocked(catItem));
  seconds(VIDEO_SECONDS + 0.3);
  EXPECT_FALSE(videoShown());
  EXPECT_TRUE(p.IsTheItemUnlocked(catItem));
  EXPECT_TRUE(p.IsTheItemUnlocked(hatItem));
  // The items are put on as well as unlocked: the profile's worn indices must be the ids of the
  // offered cat and hat.
  EXPECT_EQ(p.catCustoIndex, catItem->id);
  EXPECT_EQ(p.hatCustoIndex, hatItem->id);
  EXPECT_EQ(p.coins, coins);
  EXPECT_TRUE(game::CatAvatar::Instance->IsDisplayed());
}

TEST_F(ChestScenario, ABrushPackTooDearForTheCoinsSaysSoAndTakesNothing) {
  toTitle();
  tap("Canvas/BottomBar/ShopButton", 1.0);
  tap("Canvas/ShopScreen/ShopTitle/BrushEntry", 1.0);
  engine::GameObject* pack = find("Canvas/ShopScreen/InAppShop/Panel/Grid/Product");
  ASSERT_NE(pack, nullptr);
  struct Case {
    int coins;
    const char* toast;
    int brushesAdded;
  };
  // The two sides of the pack's price of 30. With 29 coins the toast appears and nothing changes;
  // with exactly 30 no toast appears, 3 brushes are added and 0 coins are left.
  for (const Case& c : {Case{29, "金币不足！", 0}, Case{30, "", 3}}) {
    SCOPED_TRACE(c.coins);
    // Lets the toast of the case before fade. Otherwise the second case, which expects no message,
    // would still read the one raised for 29 coins.
    seconds(game::ToastMgr::SHOW_SECONDS + 0.5);
    player().coins = c.coins;
    const int brushes = player().magicPaintBrushNumber;
    tapObject(*pack, 0.3);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(player().magicPaintBrushNumber, brushes + c.brushesAdded);
    EXPECT_EQ(player().coins, c.brushesAdded > 0 ? 0 : c.coins);
  }
}

TEST_F(ChestScenario, WithoutNetworkOrWithoutAnAdvertTheVideoChestSaysSoAndGivesNothing) {
  toTitle();
  openQuickPanel();
  tap("Canvas/QuickOptions/Tabs/ChestTab");
  // The advert switch used below belongs to the desktop interface, so the test stops here if
  // another one is in use.
  auto* desktop = dynamic_cast<game::SDKInterfaceDefault*>(&game::SDKManager::Instance()->sdk());
  ASSERT_NE(desktop, nullptr);
  struct Case {
    bool network;
    bool advert;
    const char* toast;
  };
  // One condition fails per case, so each message can be put down to a single cause.
  for (const Case& c : {Case{false, true, "请连接网络！"}, Case{true, false, "暂时没有广告！"}}) {
    SCOPED_TRACE(c.toast);
    game::PlatformHooks::setNetworkProbe([&c] { return c.network; });
    desktop->adReady = c.advert;
    tapObject(*chestPage().videoChest, 0.3);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_FALSE(videoShown());
    // Longer than a whole video, so a reward that came late without any video being shown would be
    // noticed.
    seconds(VIDEO_SECONDS + 1.0);
    EXPECT_EQ(chests(), 0);
    // The picture is named after what was lacking: the case without network writes
    // no_video_network.png, the other no_video_advert.png.
    frame(std::string("no_video_") + (c.network ? "advert" : "network") + ".png");
  }
  // The last case leaves the flag false, so it is turned on again.
  desktop->adReady = true;
}

}  // namespace
}  // namespace companion_scenario

namespace companion_scenario {
namespace {

TEST_F(ChestScenario, TheBrushPageLeadsToTheTradeOfBrushesForCoins) {
  toTitle();
  tap("Canvas/BottomBar/ShopButton", 1.0);
  tap("Canvas/ShopScreen/ShopTitle/BrushEntry", 1.0);
  ASSERT_TRUE(shown("Canvas/ShopScreen/InAppShop/TradeEntry"));
  EXPECT_FALSE(shown("Canvas/ShopScreen/InAppShop/Trade"));
  tap("Canvas/ShopScreen/InAppShop/TradeEntry", 0.6);
  ASSERT_TRUE(shown("Canvas/ShopScreen/InAppShop/Trade"));
  EXPECT_FALSE(shown("Canvas/ShopScreen/InAppShop/TradeEntry"));
  frame("trade.png");
  game::PlayerInfo& p = player();
  // Fixed amounts make the rate of 5 coins a brush easy to follow: trading one goes from 7 brushes
  // and 0 coins to 6 and 5, then trading all adds 6 x 5 = 30, which makes 35.
  p.magicPaintBrushNumber = 7;
  p.coins = 0;
  tap("Canvas/ShopScreen/InAppShop/Trade/TradeOne", 0.4);
  EXPECT_EQ(p.magicPaintBrushNumber, 6);
  EXPECT_EQ(p.coins, 5);
  tap("Canvas/ShopScreen/InAppShop/Trade/TradeAll", 0.4);
  EXPECT_EQ(p.magicPaintBrushNumber, 0);
  EXPECT_EQ(p.coins, 35);
}

}  // namespace
}  // namespace companion_scenario
