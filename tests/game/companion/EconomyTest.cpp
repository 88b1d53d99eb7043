// Buying on the customisation page, the offer, chest contents and opening, the product page and
// the brush trade.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/UiFactory.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CatAvatarPrefab.h"
#include "game/companion/ChestScreen.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/ItemCustoShop.h"
#include "game/companion/ShopScreen.h"
#include "game/progress/Achievements.h"
#include "tests/game/companion/CompanionFixture.h"

namespace {

using game::CommonItemClass;
using game::ITEM_TYPE;
using game::RARITY;

class EconomyTest : public companion_test::CompanionTest {
 protected:
  // A customisation page with its first tile and buttons, shown.
  game::CustomisationShopScreen* shopPage() {
    // The main cat is made first, because the page tries the selected item on CatAvatar::Instance.
    game::CatAvatarOptions options;
    options.isMain = true;
    game::makeCatAvatar(*root, options);
    engine::GameObject* page = root->createChild("CustoShop");
    // The page stays inactive until all its fields are set, so the screen does not start with a
    // null first tile or null buttons. The frame after activation lets it build its tiles.
    page->setActive(false);
    auto* shop = page->addComponent<game::CustomisationShopScreen>();
    engine::GameObject* grid = page->createChild("Grid");
    engine::GameObject* first = grid->createChild("Tile");
    game::makeItemTile(*first);
    shop->firstElement = first->getComponent<game::ItemCustoShop>();
    shop->buyButton = page->createChild("Buy");
    shop->buyMoreButton = page->createChild("BuyMore");
    shop->selectButton = page->createChild("Select");
    // This stands in for opening the coin page. The count is not reset between purchases, so tests
    // compare it with a value taken beforehand.
    shop->displayBuyCoins = [this] { ++coinPageOpened; };
    page->setActive(true);
    frames(1);
    return shop;
  }
  game::ChestScreen* chestPage() {
    engine::GameObject* page = root->createChild("Chests");
    // Wired while inactive for the same reason as the shop page. Chest counts must be in the
    // profile before this helper is called, because the page shows them once it is active.
    page->setActive(false);
    auto* screen = page->addComponent<game::ChestScreen>();
    screen->chestGroup = page->createChild("Group");
    screen->itemsUI = page->createChild("Items");
    engine::GameObject* first = screen->itemsUI->createChild("Tile");
    game::makeItemTile(*first);
    screen->firstElement = first->getComponent<game::ItemCustoShop>();
    screen->videoChest = page->createChild("Video");
    page->setActive(true);
    frames(1);
    return screen;
  }
  int coinPageOpened = 0;
};

// One purchase attempt: the profile's state before it, then whether the item is bought and how
// many coins remain.
struct BuyCase {
  const char* item;
  int coins;
  int level;
  bool noAds;
  bool bought;
  int coinsAfter;
};

TEST_F(EconomyTest, BuyingPaysTheRefundedPriceAndIsRefusedWhenTooPoorOrLocked) {
  // The cases sit on the boundaries: 699 is one coin short of 700, while 630 is exactly enough
  // once the no-ads purchase takes off 70. In the level 5 case there are plenty of coins, so only
  // the lock can refuse the hat.
  const std::vector<BuyCase> table = {
      {"top_hat", 1000, 10, false, true, 300},     // 700 coins
      {"top_hat", 699, 10, false, false, 699},     // too poor: the coin page opens
      {"top_hat", 630, 10, true, true, 0},         // 700 - 70 with the no-ads purchase
      {"top_hat", 5000, 5, false, false, 5000},    // unlocked from level 6
      {"halo_angel", 3500, 30, false, true, 0},
  };
  game::CustomisationShopScreen* shop = shopPage();
  for (const BuyCase& c : table) {
    SCOPED_TRACE(std::string(c.item) + " with " + std::to_string(c.coins));
    game::PlayerInfo& p = profile();
    // The profile is shared by all cases, so ownership is cleared each time; otherwise the top hat
    // bought in the first case would block the later ones.
    p.hatCustoOwned.assign(p.hatCustoOwned.size(), false);
    p.coins = c.coins;
    p.level = c.level;
    p.haveBoughtRemoveAds = c.noAds;
    const CommonItemClass& hat = item(c.item);
    // Taken anew for each case, because the repeated attempt at the end of the loop may open the
    // coin page once more.
    const int opened = coinPageOpened;
    shop->SelectItem(&hat, nullptr);
    const bool affordable = c.coins >= p.getPriceWIthRefund(hat.price);
    const bool locked = c.level < hat.levelUnlocked;
    // At most one of the two buttons shows: buy when the coins suffice, buy more when they do not,
    // and neither while the item is locked by level.
    EXPECT_EQ(shop->buyButton->activeSelf(), affordable && !locked);
    EXPECT_EQ(shop->buyMoreButton->activeSelf(), !affordable && !locked);
    EXPECT_EQ(game::CatAvatar::Instance->layerSprite(game::CatLayer::hat), hat.sprite);  // tried on
    EXPECT_EQ(shop->BuySelectedItem(), c.bought);
    EXPECT_EQ(p.coins, c.coinsAfter);
    EXPECT_EQ(p.IsTheItemUnlocked(&hat), c.bought);
    // Only a lack of coins leads to the coin page. A locked item is refused without opening it, as
    // sending the player there would not help.
    EXPECT_EQ(coinPageOpened - opened, !c.bought && !locked ? 1 : 0);
    if (c.bought) {
      EXPECT_EQ(p.hatCustoIndex, hat.id);  // and worn
    }
    // Bought items cannot be bought again.
    EXPECT_FALSE(shop->BuySelectedItem());
  }
  // Only the three successful cases are reported; refused attempts must leave no purchase record.
  ASSERT_EQ(hooks.purchases.size(), 3u);
  EXPECT_EQ(hooks.purchases[0], "Hats/top_hat/700/RARE");
}

TEST_F(EconomyTest, OwnedItemsOfferTheSelectButtonUnlessWornAndEquipSavesTheChoice) {
  game::CustomisationShopScreen* shop = shopPage();
  game::PlayerInfo& p = profile();
  const CommonItemClass& theme = item("night_sky");
  p.UnlockTheme(theme);
  // The theme is made the current one on purpose, to show that being in use does not hide the
  // button for themes as it does for hats.
  p.themeIndex = theme.id;
  shop->SelectItem(&theme, nullptr);
  EXPECT_TRUE(shop->selectButton->activeSelf());  // a theme always offers it
  const CommonItemClass& cap = item("baseball_cap");
  p.UnlockHat(cap);
  shop->SelectItem(&cap, nullptr);
  EXPECT_TRUE(shop->selectButton->activeSelf());
  // Confirming puts the cap on and hides the button at once. Selecting the same cap again must
  // keep it hidden, since it is now worn.
  shop->ValidSelectItem();
  EXPECT_EQ(p.hatCustoIndex, cap.id);
  EXPECT_FALSE(shop->selectButton->activeSelf());
  shop->SelectItem(&cap, nullptr);
  EXPECT_FALSE(shop->selectButton->activeSelf());
}

TEST_F(EconomyTest, TheOfferTakesThreeConsecutiveItemsPerListOnceEachAndShowsFoundOnes) {
  game::CustomisationShopScreen* shop = shopPage();
  const std::vector<std::string>& offer = shop->offer();
  // A set drops repeats, so equal sizes mean that no name is offered twice.
  EXPECT_EQ(std::set<std::string>(offer.begin(), offer.end()).size(), offer.size());
  // Seven lists of four or more give three names each, coins and brushes all three of theirs;
  // "empty" can be both a hat and glasses, so one may be dropped.
  EXPECT_GE(offer.size(), 26u);
  EXPECT_LE(offer.size(), 27u);
  // Coins and brushes are not found by name: no tile.
  int found = 0;
  // The comparison counts as 0 or 1, so the sum is the number of offered names that have a tile.
  for (const std::string& n : offer) found += items().getItem(n) != nullptr;
  EXPECT_EQ(static_cast<int>(shop->tiles().size()), found);
  // A list of five hats with a draw of 4 offers hats 4, 0 and 1.
  game::CustomisationSO five;
  for (int i = 0; i < 5; ++i) {
    auto hat = std::make_shared<CommonItemClass>();
    hat->name = "h" + std::to_string(i);
    five.listOfHats.push_back(hat);
  }
  std::map<std::string, int> seen;
  // Forty seeds are enough here to bring up each of the five possible starting hats, which the
  // size of seen confirms. Only the start is random; the next two names follow in list order and
  // wrap at the end.
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    game::CompanionRandom::seed(seed);
    const auto names = game::buildShopOffer(five);
    ASSERT_EQ(names.size(), 3u);
    if (names[0] == "h4") {
      EXPECT_EQ(names, (std::vector<std::string>{"h4", "h0", "h1"}));
    }
    ++seen[names[0]];
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(EconomyTest, ChestContentsAreGroupedByRarityAndOpeningGrantsThemOnce) {
  const game::ChestClass& gold = chests().listOfChests[1];
  std::map<RARITY, int> firstSlot;
  // The contents are random, so the rules are checked over 200 seeds: never empty, at most one
  // item for each of the three slots, sorted by rising rarity and all lootable.
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    game::CompanionRandom::seed(seed);
    const auto drawn = game::ChestScreen::fillListOfItems(gold);
    ASSERT_FALSE(drawn.empty());
    ASSERT_LE(drawn.size(), 3u);
    for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_LE(drawn[i - 1]->rarity, drawn[i]->rarity);
    for (const CommonItemClass* d : drawn) EXPECT_TRUE(d->lootable);
    ++firstSlot[drawn.front()->rarity];
  }
  // The gold chest's first slot is a consumable drop: conso or brush.
  for (const auto& [rarity, n] : firstSlot) EXPECT_TRUE(rarity <= RARITY::BRUSH) << static_cast<int>(rarity);

  game::PlayerInfo& p = profile();
  // One count is kept for each kind of chest. The player has five chests, but the page shows
  // three, lowest kind first: two of kind 0 and then one of kind 1.
  p.chestOwned.assign(9, 0);
  p.chestOwned[0] = 2;
  p.chestOwned[1] = 3;
  game::ChestScreen* screen = chestPage();
  EXPECT_EQ(screen->shownKinds(), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(screen->videoChest->transform().anchoredPosition.y, 162.0f * 1.5f);

  const int coinsBefore = p.coins;
  screen->TouchChest(screen->chests[1]);  // only shakes while the first is closed
  EXPECT_EQ(p.chestOwned[0], 2);
  // A fixed seed makes the won items the same on every run, so a failure below can be repeated.
  game::CompanionRandom::seed(5);
  screen->TouchChest(screen->chests[0]);
  EXPECT_TRUE(screen->chests[0]->isOpen);
  // The chest is taken from the profile on opening, not on closing.
  EXPECT_EQ(p.chestOwned[0], 1);
  const auto tiles = screen->wonTiles();
  ASSERT_FALSE(tiles.empty());
  int coinsFromDrops = 0;
  for (game::ItemCustoShop* t : tiles) {
    const CommonItemClass* i = t->communItem;
    // A hat or similar item won here is unlocked by now and adds no coins to the sum; only coin
    // tiles add what they granted. Brushes go to their own counter, and whatever is left must be
    // food.
    if (i->type == ITEM_TYPE::Coins || p.IsTheItemUnlocked(i)) {
      coinsFromDrops += i->type == ITEM_TYPE::Coins ? t->grantedAmount() : 0;
    } else if (i->type == ITEM_TYPE::MagicBrushes) {
      EXPECT_GE(p.magicPaintBrushNumber, t->grantedAmount());
    } else {
      EXPECT_EQ(i->type, ITEM_TYPE::Food);
    }
  }
  EXPECT_EQ(p.coins, coinsBefore + coinsFromDrops);
  // Touching again closes the chest and rebuilds the page without granting anything more.
  const int coinsAfter = p.coins;
  // The 40 frames of 0.02 seconds give the closing 0.8 seconds to finish. One chest of kind 0 and
  // three of kind 1 remain, so the three places now show 0, 1, 1.
  screen->TouchChest(screen->chests[0]);
  frames(40, 0.02);
  EXPECT_EQ(screen->shownKinds(), (std::vector<int>{0, 1, 1}));
  EXPECT_FALSE(screen->chests[0]->isOpen);
  EXPECT_EQ(p.coins, coinsAfter);
  // The chest gold hook is called once for each won tile, whatever its type. Only the size of the
  // list is used, because the page has been rebuilt since the tiles were read.
  EXPECT_EQ(hooks.chestGold.size(), tiles.size());
}

TEST_F(EconomyTest, DropsGrantTheirAmountsWithinTheirRanges) {
  engine::GameObject* o = root->createChild("Tile");
  game::makeItemTile(*o);
  auto* tile = o->getComponent<game::ItemCustoShop>();
  game::PlayerInfo& p = profile();
  // The items are copied so that the changed quantities stay out of the catalogue.
  CommonItemClass coins = *items().listOfCoins[0];
  coins.quantity = 300;
  CommonItemClass oneBrush = *items().listOfMagicBrushes[0];
  CommonItemClass fiveBrushes = oneBrush;
  fiveBrushes.quantity = 5;
  std::set<int> coinAmounts, brushAmounts;
  for (std::uint32_t seed = 0; seed < 120; ++seed) {
    game::CompanionRandom::seed(seed);
    for (CommonItemClass* d : {&coins, &oneBrush, &fiveBrushes}) {
      const int coinsBefore = p.coins, brushesBefore = p.magicPaintBrushNumber;
      tile->Init(d);
      // Passing true grants the drop. The result is the number of coins given, so it must match
      // the change in the profile, and for brushes it is 0.
      const int result = tile->DisplayDetailedInfo(true);
      if (d == &coins) {
        EXPECT_EQ(result, p.coins - coinsBefore);
        coinAmounts.insert(result);
      } else {
        EXPECT_EQ(result, 0);
        const int got = p.magicPaintBrushNumber - brushesBefore;
        // A quantity of one gives exactly one brush, while five gives a random number from two to
        // five.
        if (d == &oneBrush) {
          EXPECT_EQ(got, 1);
        } else {
          brushAmounts.insert(got);
        }
      }
    }
  }
  // The set is ordered, so its first and last values are the smallest and largest grants. A
  // quantity of 300 gives between 100 and 300 coins.
  EXPECT_GE(*coinAmounts.begin(), 100);
  EXPECT_LE(*coinAmounts.rbegin(), 300);
  EXPECT_GT(coinAmounts.size(), 50u);
  // Comparing whole sets proves both that nothing falls outside the range and that each value in
  // it does come up.
  EXPECT_EQ(brushAmounts, (std::set<int>{2, 3, 4, 5}));
  // An owned hat priced 1000 gives 50 coins instead.
  CommonItemClass hat = item("wizard_hat");
  // Only the price of the copy changes, to give a round figure; a duplicate is paid in coins
  // instead of being granted again.
  hat.price = 1000;
  p.Unlock(hat);
  const int before = p.coins;
  tile->Init(&hat);
  EXPECT_EQ(tile->DisplayDetailedInfo(true), 50);
  EXPECT_EQ(p.coins, before + 50);
}

struct ProductCase {
  std::string_view id;
  int coins;
  int coinsAfter;
  int brushesAfter;
  bool toast;
};

TEST_F(EconomyTest, ProductsGrantWhatTheirIdentifierSays) {
  // The brush packs cost 30, 100 and 250 coins here, and the largest costs more than 499. Too few
  // coins leave the profile unchanged and show a toast. The unknown identifier at the end changes
  // nothing and shows no toast.
  const std::vector<ProductCase> table = {
      {game::InAppButton::MAGIC_STARS_3_PRODUCT_ID, 30, 0, 3, false},
      {game::InAppButton::MAGIC_STARS_3_PRODUCT_ID, 29, 29, 0, true},
      {game::InAppButton::MAGIC_STARS_10_PRODUCT_ID, 100, 0, 10, false},
      {game::InAppButton::MAGIC_STARS_25_PRODUCT_ID, 300, 50, 25, false},
      {game::InAppButton::MAGIC_STARS_100_PRODUCT_ID, 499, 499, 0, true},
      {game::InAppButton::COINS_1_PRODUCT_ID, 5, 1005, 0, false},
      {game::InAppButton::COINS_2_PRODUCT_ID, 0, 1000, 0, false},
      {game::InAppButton::COINS_3_PRODUCT_ID, 0, 2000, 0, false},
      {game::InAppButton::COINS_4_PRODUCT_ID, 0, 7000, 0, false},
      {"com.quorvix.tilmaren.unknown", 10, 10, 0, false},
  };
  game::PlayerInfo& p = profile();
  for (const ProductCase& c : table) {
    SCOPED_TRACE(std::string(c.id));
    p.coins = c.coins;
    // Starting from zero lets brushesAfter be compared as a total. The toasts are cleared for the
    // same reason.
    p.magicPaintBrushNumber = 0;
    hooks.toasts.clear();
    game::InAppButton::PurchaseItem(c.id);
    EXPECT_EQ(p.coins, c.coinsAfter);
    EXPECT_EQ(p.magicPaintBrushNumber, c.brushesAfter);
    EXPECT_EQ(hooks.toasts.size(), c.toast ? 1u : 0u);
  }
  // A video not watched to its end gives nothing.
  hooks.rewardWatched = false;
  p.coins = 0;
  // This product depends on a watched video. In the table above the hook reports success and 5
  // coins become 1005; here the callback is not run and the balance stays 0.
  game::InAppButton::PurchaseItem(game::InAppButton::COINS_1_PRODUCT_ID);
  EXPECT_EQ(p.coins, 0);
  EXPECT_FALSE(p.IsPremium());
  game::InAppButton::PurchaseItem(game::InAppButton::NO_ADDS_PRODUCT_ID);
  EXPECT_TRUE(p.IsPremium());
}

TEST_F(EconomyTest, TradingBrushesGivesFiveCoinsEachAndAlwaysPleasesTheCat) {
  game::CatAvatarOptions options;
  options.isMain = true;
  game::CatAvatar* cat = game::makeCatAvatar(*root, options);
  engine::GameObject* o = root->createChild("Shop");
  auto* shop = o->addComponent<game::ShopScreen>();
  frames(1);
  game::PlayerInfo& p = profile();
  p.coins = 0;
  p.magicPaintBrushNumber = 0;
  // With no brushes there is nothing to pay, but the cat is still made happy, so its state does
  // not show that a trade took place.
  shop->TradeAction();
  EXPECT_EQ(p.coins, 0);
  EXPECT_EQ(cat->currentState, game::CatAvatar::STATES::happy);
  p.magicPaintBrushNumber = 7;
  // All seven brushes go at once for 7 x 5 = 35 coins.
  shop->TradeAllAction();
  EXPECT_EQ(p.coins, 35);
  EXPECT_EQ(p.magicPaintBrushNumber, 0);
}

TEST_F(EconomyTest, ProductButtonsShowTheirPriceOnlyWhenThereIsOne) {
  engine::GameObject* o = root->createChild("Product");
  game::makeInAppButton(*o);
  auto* button = o->getComponent<game::InAppButton>();
  button->Init("id", "name", "desc", "", true, 0, true);
  EXPECT_EQ(button->priceTxt->text, "");
  EXPECT_FALSE(button->ObjCoin->activeSelf());
  EXPECT_TRUE(button->ObjAd->activeSelf());
  // The same button is filled a second time, so its price and coin picture must be set again and
  // not left as the empty price made them.
  button->Init("id", "name", "desc", "", false, 250, false);
  EXPECT_EQ(button->priceTxt->text, "250");
  EXPECT_TRUE(button->ObjCoin->activeSelf());
}

}  // namespace

// A purchase reports the achievement with the value 1, which the manager keeps as the best value:
// buying a second item does not count further (a saved threshold above 1 is never reached this way).
TEST_F(EconomyTest, BuyingFeedsFashionVictimWithOneNotACount) {
  game::CustomisationShopScreen* shop = shopPage();
  game::PlayerInfo& p = profile();
  // The threshold of 3 is set above anything this path can report, so the record must stay
  // unachieved.
  game::AchievementManager::Instance().initAchievement(static_cast<int>(game::ACHIEVEMENTS::FASHION_VICTIM), 3);
  // Coins and level are far above what both hats need, so neither purchase can be refused for lack
  // of them.
  p.coins = 100000;
  p.level = 50;
  p.hatCustoOwned.assign(p.hatCustoOwned.size(), false);
  for (const char* name : {"top_hat", "halo_angel"}) {
    shop->SelectItem(&item(name), nullptr);
    ASSERT_TRUE(shop->BuySelectedItem()) << name;
  }
  const game::Achievements* record = game::AchievementManager::Instance().getAchievement(static_cast<int>(game::ACHIEVEMENTS::FASHION_VICTIM));
  ASSERT_NE(record, nullptr);
  // Two purchases each report 1, and the best value of 1 and 1 is still 1, not 2.
  EXPECT_EQ(record->currentValue, 1);
  EXPECT_FALSE(record->isAchieved());
}
