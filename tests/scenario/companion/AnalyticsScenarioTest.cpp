// The analytics events and the publisher's custom events as the running menu scene sends them,
// read back from the log lines the desktop's services write.
#include <string>

#include "engine/core/Log.h"
#include "game/services/AnalyticsManager.h"
#include "game/companion/ChestScreen.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/ItemCustoShop.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/Options.h"
#include "game/screens/ScreensManager.h"
#include "game/screens/TopHeader.h"
#include "engine/ui/Text.h"
#include "game/services/PlatformHooks.h"
#include "tests/scenario/companion/CompanionScenarioFixture.h"

namespace companion_scenario {
namespace {

class AnalyticsScenario : public CompanionScenario {
 protected:
  engine::LogCapture log;
};

TEST_F(AnalyticsScenario, ShopChestAndPlayButtonsSendTheirEvents) {
  game::PlayerInfo& p = player();
  p.coins = 20000;
  // Every item of the offer unlocked by the player's level.
  p.sardines = p.getXPcapForLevel(30);
  p.NewUpdateLevel();
  toTitle();

  // The shop opened from the title menu.
  tap("Canvas/BottomBar/ShopButton", 1.0);
  EXPECT_TRUE(log.contains("analytics (standard): store_opened premium=true")) << "no store opening";

  // An item bought on the customisation page.
  tap("Canvas/ShopScreen/ShopTitle/CustoEntry", 1.0);
  game::CustomisationShopScreen* page = game::CustomisationShopScreen::Instance;
  ASSERT_NE(page, nullptr);
  // A tile in sight (the offer scrolls) with something not owned yet.
  const engine::Rect view = engine::ui::screenRect(*find("Canvas/ShopScreen/CustoShop/OfferPanel/Viewport"));
  game::ItemCustoShop* offered = nullptr;
  for (game::ItemCustoShop* t : page->gameObject().getComponentsInChildren<game::ItemCustoShop>()) {
    const engine::Rect r = engine::ui::screenRect(t->gameObject());
    const bool inSight = r.y >= view.y && r.y + r.height <= view.y + view.height;
    if (t->communItem != nullptr && !p.IsTheItemUnlocked(t->communItem) && !t->isLocked() && inSight && offered == nullptr)
      offered = t;
  }
  ASSERT_NE(offered, nullptr) << "nothing new on offer";
  const std::string bought = offered->communItem->name;
  tapObject(offered->gameObject());
  tap("Canvas/ShopScreen/CustoShop/Info/Buy", 1.0);
  EXPECT_TRUE(p.IsTheItemUnlocked(offered->communItem));
  EXPECT_TRUE(log.contains("analytics: buy_custo custo_name=\"" + bought + "\"")) << bought;
  // Buying is also the fashion achievement.
  EXPECT_TRUE(log.contains("analytics (standard): achievement_unlocked")) << "no achievement event";

  // A chest opened on the chest page reports what each item gave.
  p.AddChest(0, 1);
  tap("Canvas/BottomBar/HomeButton", 1.0);
  openQuickPanel();
  tap("Canvas/QuickOptions/Tabs/ChestTab", 1.0);
  game::ChestScreen& chests = *scene.screens->quickOptions->chestUI->getComponentInChildren<game::ChestScreen>();
  tapObject(chests.chests[0]->gameObject(), 1.0);
  EXPECT_EQ(log.count("analytics: chest_drop nb_coins_in_chestdrop="), static_cast<int>(chests.wonTiles().size()));

  // The title's buttons the publisher counts.
  tap("Canvas/QuickOptions/CloseButton", 1.0);
  ASSERT_TRUE(shown("Canvas/TitleScreen"));
  tap("Canvas/TitleScreen/Area/ClassicButtons/BasicButton", 1.0);
  EXPECT_TRUE(log.contains("publisher sdk (desktop): UmCustomEvent MainUI_GameSel_Click"));
}

}  // namespace
}  // namespace companion_scenario

namespace companion_scenario {
namespace {

// Each screen asks the advert bridge for what it shows with; the desktop's SDK logs each call.
TEST_F(AnalyticsScenario, ScreensAskForTheirBannerAndInterstitial) {
  toTitle();
  struct Step {
    const char* tap;
    int banners;  // more "ShowBanner 0" calls than before, at least
    int inters;
  };
  const Step steps[] = {
      {"Canvas/TitleScreen/Area/ClassicButtons/BasicButton", 1, 1},  // the galleries
      {"Canvas/BottomBar/ShopButton", 1, 1},                         // the shop's title page
      {"Canvas/ShopScreen/ShopTitle/CoinEntry", 1, 1},               // the product page
      {"Canvas/BottomBar/StatsButton", 1, 1},                        // the statistics
      {"Canvas/TopHeader/MenuUI/QuickOptionsButton", 0, 1},          // the quick options: no banner
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    const int banners = log.count("publisher sdk (desktop): ShowBanner 0");
    const int inters = log.count("publisher sdk (desktop): ShowInters");
    const int hidden = log.count("publisher sdk (desktop): HideBanner");
    tap(s.tap, 1.5);
    EXPECT_GE(log.count("publisher sdk (desktop): ShowBanner 0") - banners, s.banners);
    EXPECT_GE(log.count("publisher sdk (desktop): ShowInters") - inters, s.inters);
    if (s.banners == 0) {
      EXPECT_GT(log.count("publisher sdk (desktop): HideBanner"), hidden);
    }
  }
  EXPECT_EQ(log.count("ShowBanner title") + log.count("ShowBanner menu"), 0) << "every banner has placement 0";
}

TEST_F(AnalyticsScenario, AfterTheNoAdsPurchaseNoScreenShowsABannerOrAnInterstitial) {
  player().disableAds();
  toTitle();
  const int banners = log.count("publisher sdk (desktop): ShowBanner");
  const int inters = log.count("publisher sdk (desktop): ShowInters");
  for (const char* button : {"Canvas/TitleScreen/Area/ClassicButtons/BasicButton", "Canvas/BottomBar/ShopButton",
                             "Canvas/BottomBar/StatsButton"}) {
    SCOPED_TRACE(button);
    tap(button, 1.5);
    EXPECT_EQ(log.count("publisher sdk (desktop): ShowBanner"), banners);
    EXPECT_EQ(log.count("publisher sdk (desktop): ShowInters"), inters);
  }
}

TEST_F(AnalyticsScenario, TheHeaderCountsTheChestsOfEveryKindAndShowsTheLevel) {
  game::PlayerInfo& p = player();
  p.AddChest(0, 2);
  p.AddChest(1, 1);
  p.sardines = p.getXPcapForLevel(7);
  toTitle();
  seconds(1.0);
  EXPECT_EQ(scene.screens->TopUI->chest1Text->currentValue, 3);
  EXPECT_EQ(scene.screens->TopUI->levelText->text, std::to_string(p.level));
  EXPECT_GE(p.level, 7);
}

}  // namespace
}  // namespace companion_scenario
