// The kit stand and the news popup inside the whole menu scene, with gridora-server serving the
// sample kit and news picture: the stand opens on the customisation page, the kit is tried on
// and bought with the page's buy button, and the news shows once over the title menu. Frames
// are written to GRIDORA_SHOT_DIR when that is set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Font.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/WebAnswers.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CustomisationShopScreen.h"
#include "game/companion/KatKit.h"
#include "game/companion/KatKitStand.h"
#include "game/scene/MenuScene.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreensManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/game/kits/KitFixture.h"
#include "tests/support/GameRun.h"
#include "tests/support/WebFrames.h"

namespace kits_test {
namespace {

class MenuSceneKitsTest : public KitSceneTest {
 protected:
  bool opensScene() const override { return false; }

  void SetUp() override {
    KitSceneTest::SetUp();
    serveKit(1, sampleKit(1));
    serve("news/newsPicture1", readFile(sourceDir() / "server-content/news/newsPicture1"));
    engine::render::Font::setDefaultAssetsFolder(resources.root());
    if (const char* dir = std::getenv("GRIDORA_SHOT_DIR")) shots = dir;
    // The game as gridora starts it, on the data folder.
    gameRun = std::make_unique<gridora_test::GameRun>(data);
    ASSERT_TRUE(gameRun->start());
    scene = gameRun->scene();
    menuEngine = &gameRun->engine();
    menuEngine->step(5);
  }

  void TearDown() override {
    gameRun.reset();
    menuEngine = nullptr;
    KitSceneTest::TearDown();
  }

  // Frames until the predicate holds, waiting on the web client between them.
  bool runUntil(const std::function<bool()>& pDone) {
    return gridora_test::framesUntil([&] { menuEngine->step(1, 1.0 / 30.0); }, game::gameWebClient(), pDone);
  }

  void shoot(const std::string& pName) {
    platform::headless::HeadlessBackend backend;
    ASSERT_TRUE(backend.init({}));
    engine::ui::uiSystem().setScreenSize(backend.outputSize());
    menuEngine->step(2);
    backend.present(engine::ui::uiSystem().drawList());
    if (!shots.empty()) {
      std::filesystem::create_directories(shots);
      EXPECT_TRUE(backend.saveScreenshot((shots / (pName + ".png")).string()));
    }
  }

  std::unique_ptr<gridora_test::GameRun> gameRun;
  engine::Engine* menuEngine = nullptr;
  game::MenuScene scene;
  std::filesystem::path shots;
};

TEST_F(MenuSceneKitsTest, TheStandOpensWithTheKitAndTheKitIsBoughtWithThePagesButton) {
  game::ItemManager* manager = game::ItemManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->katKitStand, nullptr);
  game::PlayerInfo& player = *scene.save->playerInfo;
  player.coins = 5000;
  player.tutoState = 6;  // past the first tutorial level, which a first start plays instead
  scene.screens->DisplayTitleMenuFromLaunch();
  ASSERT_TRUE(runUntil([&] { return !manager->isOfferLoading() && !manager->bundles.empty(); }));
  // The news arrives over the title menu.
  ASSERT_TRUE(runUntil([] { return game::PopupManager::instance->popupNews->activeSelf(); }));
  EXPECT_EQ(scene.save->localInfo->event_id, 1);
  shoot("news_popup");
  game::PopupManager::instance->closePopupNews();

  scene.screens->DisplayCustoShop();
  game::KatKitStand* stand = manager->katKitStand;
  ASSERT_TRUE(runUntil([&] { return stand->isKatKitAvailable && stand->gameObject().activeInHierarchy(); }));
  menuEngine->step(40);
  // The kit brought its own texts.
  EXPECT_NE(stand->nameText->text, "kit_garden_party");
  EXPECT_EQ(stand->nameText->text, game::LanguageManager::Instance().getString("kit_garden_party"));
  EXPECT_EQ(stand->priceText->text, "3000");
  EXPECT_TRUE(stand->priceObject->activeSelf());
  EXPECT_FALSE(stand->checkmark->activeSelf());
  ASSERT_NE(stand->kitkatShower, nullptr);
  EXPECT_EQ(stand->kitkatShower->layerSprite(game::CatLayer::hat), "katkit1/sunflower_hat.png");
  shoot("kit_stand");

  stand->kitToggle->setIsOn(true);
  menuEngine->step(2);
  game::CustomisationShopScreen* page = stand->custoshop;
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->buyButton->activeSelf());
  EXPECT_EQ(game::CatAvatar::Instance->layerSprite(game::CatLayer::glasses), "katkit1/daisy_glasses.png");
  page->buyButton->getComponent<engine::ui::Button>()->onClick.invoke();
  ASSERT_TRUE(runUntil([&] { return !manager->isBusy(); }));
  EXPECT_EQ(player.coins, 2000);
  EXPECT_TRUE(player.isKatKitUnlocked(1));
  const game::CommonItemClass* hat = game::ItemCatalogues::Instance().customisationSO.findItem("sunflower_hat");
  ASSERT_NE(hat, nullptr);
  EXPECT_TRUE(player.IsTheItemUnlocked(hat));
  EXPECT_EQ(player.hatCustoIndex, hat->id);
  EXPECT_TRUE(stand->checkmark->activeSelf());
  EXPECT_TRUE(std::filesystem::exists(manager->ownedFile(1)));
  shoot("kit_stand_bought");
}

}  // namespace
}  // namespace kits_test
