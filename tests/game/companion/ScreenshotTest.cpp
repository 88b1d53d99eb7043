// Pictures of the dressed cat, the shop pages and a chest being opened, drawn by the headless
// renderer. They are written only when GRIDORA_COMPANION_SHOTS names a folder; otherwise the
// cases just check that the screens build and run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Font.h"
#include "engine/render/Images.h"
#include "engine/tween/Tween.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CatAvatarPrefab.h"
#include "game/companion/ChestScreen.h"
#include "game/companion/CompanionArt.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/ItemCustoShop.h"
#include "game/companion/ShopScreen.h"
#include "game/scene/ChestScreen.h"
#include "game/scene/ItemShopScreen.h"
#include "game/scene/SceneStyle.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/game/companion/CompanionFixture.h"

namespace {

class ScreenshotTest : public companion_test::CompanionTest {
 protected:
  // The base set-up has to run first, because it fills resources, which the fonts, art and
  // pictures below are loaded from.
  void SetUp() override {
    CompanionTest::SetUp();
    engine::render::Font::setDefaultAssetsFolder(resources.root());
    catalogue->loadAuthoredAssets(resources);
    game::CompanionArt::setResources(&resources);
    // The style is loaded through this library, so the library has to exist first; it is also
    // declared before the style and so is destroyed after it.
    pictures = std::make_unique<engine::render::PictureLibrary>(resources);
    style = game::SceneStyle::load(pictures.get());
    ui->backgroundColor = game::SceneStyle::CREAM;
    const char* dir = std::getenv("GRIDORA_COMPANION_SHOTS");
    if (dir != nullptr) out = dir;
  }
  void TearDown() override {
    // The art loader holds a pointer to this fixture's resources, so it is cleared before the
    // fixture goes.
    game::CompanionArt::setResources(nullptr);
    CompanionTest::TearDown();
  }
  // Runs frames at the backend's size and writes the last one.
  void shoot(const std::string& pName, int pFrames, engine::Vec2 pSize = {540, 960}) {
    platform::headless::HeadlessBackend backend;
    engine::render::BackendConfig config;
    config.width = static_cast<int>(pSize.x);
    config.height = static_cast<int>(pSize.y);
    // A failed start of the backend ends only this helper, not the test that called it; the
    // failure is still recorded.
    ASSERT_TRUE(backend.init(config));
    for (int i = 0; i < pFrames; ++i) {
      // The screen takes the backend's size on each frame, so the same scene can be laid out again
      // for a larger picture.
      ui->setScreenSize(backend.outputSize());
      engine.frame(1.0 / 60.0);
      // Only the last frame is drawn; the earlier ones let tweens and layout move on. Without an
      // output folder the frames still run, so later steps find the scene at the same point in
      // time.
      if (i == pFrames - 1 && !out.empty()) backend.present(ui->drawList());
    }
    if (!out.empty()) {
      std::filesystem::create_directories(out);
      EXPECT_TRUE(backend.saveScreenshot((out / (pName + ".png")).string()));
    }
  }
  game::CatAvatar* mainCat() {
    game::CatAvatarOptions options;
    options.isMain = true;
    return game::makeCatAvatar(*root, options);
  }
  void dress(game::CatAvatar& pCat, const char* pCatName, const char* pHat, const char* pCollar, const char* pBox,
             const char* pGlasses) {
    game::CustomisationSO& so = items();
    // Each name is looked up in its own list. This matters for empty, which is both a hat and
    // glasses: a lookup by name alone would return the hat.
    pCat.SetCustomisationCat(so.getCatClass(pCatName, false));
    pCat.SetCustomisationHat(so.getItem(pHat, so.listOfHats, false));
    pCat.SetCustomisationCollar(so.getItem(pCollar, so.listOfCollars, false));
    pCat.SetCustomisationBox(so.getItem(pBox, so.listOfBoxes, false));
    pCat.SetCustomisationGlasses(so.getItem(pGlasses, so.listOfGlasses, false));
  }

  std::unique_ptr<engine::render::PictureLibrary> pictures;
  game::SceneStyle style;
  std::filesystem::path out;
};

TEST_F(ScreenshotTest, ThreeOutfits) {
  struct Look {
    const char *cat, *hat, *collar, *box, *glasses;
  };
  const Look looks[] = {{"mewlor_classic", "painter_classic", "collar_black", "paper_craft", "empty"},
                        {"tuxedo_tom", "top_hat", "young_star_collar", "wooden_crate", "monocle"},
                        {"lilac_dream", "wizard_hat", "scarf_winter", "teacup_box", "heart_glasses"}};
  std::vector<game::CatAvatar*> cats;
  for (int i = 0; i < 3; ++i) {
    game::CatAvatarOptions options;
    // Only the first cat is the main one; the others are reached through the pointers collected
    // here.
    options.isMain = i == 0;
    options.targetScale = 0.68f;
    game::CatAvatar* cat = game::makeCatAvatar(*root, options);
    // The cats are stacked at heights 560, 0 and -560, which keeps all three on the 1920 unit high
    // canvas.
    cat->rectTransformParent->transform().anchoredPosition = {0, 560.0f - 560.0f * i};
    cats.push_back(cat);
  }
  frames(1);
  for (int i = 0; i < 3; ++i) {
    dress(*cats[i], looks[i].cat, looks[i].hat, looks[i].collar, looks[i].box, looks[i].glasses);
    cats[i]->AppearAndStopDirect(false);
    cats[i]->DisplayBoxAndBody(true);
  }
  cats[0]->idle();
  cats[1]->BeHappyOnce();
  cats[2]->sleep();
  // This is checked even when no picture is written, so a plain run still notices an outfit that
  // was not applied.
  EXPECT_EQ(cats[1]->layerSprite(game::CatLayer::glasses), "sprites/glasses/monocle.png");
  shoot("cat_outfits", 40);
  cats[1]->Speak("Meow!", -1.0f);
  // This is the same scene 20 frames later at twice the size, not a new set-up, so it also shows
  // the speech started above.
  shoot("cat_outfits_large", 20, {1080, 1920});
}

TEST_F(ScreenshotTest, ItemShopWithAHatTriedOn) {
  game::PlayerInfo& p = profile();
  p.coins = 1250;
  p.level = 12;
  p.UnlockHat(item("party_hat"));
  // The seed is set before the shop is built, so the offer, and with it the picture, is the same
  // on every run.
  game::CompanionRandom::seed(3);
  engine::GameObject* shopRoot = game::buildItemShopScreen(*root, style);
  mainCat();
  shopRoot->setActive(true);
  frames(2);
  auto* shop = shopRoot->getComponent<game::ShopScreen>();
  ASSERT_NE(shop, nullptr);
  shoot("shop_title", 30);
  shop->DisplayCustoShop();
  frames(30);
  game::CustomisationShopScreen* custo = shop->custoShopScreen;
  const auto tiles = custo->tiles();
  ASSERT_GE(tiles.size(), 6u);
  // A hat that is neither owned nor locked is picked, because an owned one has no buy button and a
  // locked one hides both. Whether buy or buy more shows then depends on its price against the
  // 1250 coins.
  for (game::ItemCustoShop* t : tiles)
    if (t->communItem->type == game::ITEM_TYPE::Hats && !p.IsTheItemUnlocked(t->communItem) && !t->isLocked()) {
      custo->SelectItem(t->communItem, t);
      break;
    }
  EXPECT_TRUE(custo->buyButton->activeSelf() || custo->buyMoreButton->activeSelf());
  shoot("item_shop", 40);
  shoot("item_shop_large", 10, {1080, 1920});
  shop->DisplayBrushShop();
  shoot("brush_shop", 30);
  shop->DisplayCoinShop();
  shoot("coin_shop", 30);
}

TEST_F(ScreenshotTest, ChestOpening) {
  game::PlayerInfo& p = profile();
  // One chest of kind 0 and two of kind 1 are set before the page is built, which fills its three
  // places.
  p.chestOwned.assign(9, 0);
  p.chestOwned[0] = 1;
  p.chestOwned[1] = 2;
  mainCat();
  frames(1);
  engine::GameObject* page = game::buildChestScreen(*root, style);
  page->setActive(true);
  shoot("chests_closed", 40);
  auto* screen = page->getComponent<game::ChestScreen>();
  // Seeding just before the touch fixes the contents of the chest, whatever the frames before it
  // drew.
  game::CompanionRandom::seed(11);
  screen->TouchChest(screen->chests[0]);
  EXPECT_TRUE(screen->chests[0]->isOpen);
  // Twelve frames are 0.2 seconds, which catches the chest in the middle of opening. The next
  // picture follows 130 frames, a little over two seconds, later.
  shoot("chest_opening", 12);
  shoot("chest_opened", 130);
}

}  // namespace
