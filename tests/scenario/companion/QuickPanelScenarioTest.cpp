// The quick options panel's companion sections in the running menu scene: dressing the cat from
// the wardrobe, touching its hat and collar, feeding it by dragging a fish to its mouth, changing
// the theme (themed pictures and painting frames follow).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/companion/ButtonFeedCat.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemCustoShop.h"
#include "game/companion/QuickCustoCat.h"
#include "game/companion/ThemesSO.h"
#include "game/play/PaintThumbnailTheme.h"
#include "game/screens/MenuWidgets.h"
#include "game/screens/Options.h"
#include "game/screens/ScreensManager.h"
#include "tests/scenario/companion/CompanionScenarioFixture.h"

namespace companion_scenario {
namespace {

using game::ITEM_TYPE;

const game::CommonItemClass& item(ITEM_TYPE pType, const std::string& pName) {
  const game::CommonItemClass* found = game::ItemCatalogues::Instance().customisationSO.getItem(pName);
  EXPECT_NE(found, nullptr) << pName;
  EXPECT_EQ(found->type, pType) << pName;
  return *found;
}

std::vector<game::ItemCustoShop*> shownTiles(engine::GameObject& pSection) {
  std::vector<game::ItemCustoShop*> out;
  for (game::ItemCustoShop* t : pSection.getComponentsInChildren<game::ItemCustoShop>())
    if (t->gameObject().activeInHierarchy() && t->communItem != nullptr) out.push_back(t);
  return out;
}

game::ItemCustoShop* tileOf(engine::GameObject& pSection, const std::string& pName) {
  for (game::ItemCustoShop* t : shownTiles(pSection))
    if (t->communItem->name == pName) return t;
  return nullptr;
}

// Tiles of the row never cover each other.
void expectSideBySide(const std::vector<game::ItemCustoShop*>& pTiles) {
  for (std::size_t i = 1; i < pTiles.size(); ++i) {
    const engine::Rect a = engine::ui::screenRect(pTiles[i - 1]->gameObject());
    const engine::Rect b = engine::ui::screenRect(pTiles[i]->gameObject());
    EXPECT_LE(a.x + a.width, b.x) << pTiles[i - 1]->communItem->name << " / " << pTiles[i]->communItem->name;
  }
}

std::string counterText(engine::GameObject& pSection) {
  engine::GameObject* counter = pSection.find("Counter/Text");
  auto* text = counter != nullptr ? counter->getComponent<engine::ui::Text>() : nullptr;
  return text != nullptr ? text->text : "";
}

// One of the main cat's touch zones by name.
engine::GameObject* catZone(const std::string& pName) {
  for (engine::ui::Button* b : game::CatAvatar::Instance->rectTransformParent->getComponentsInChildren<engine::ui::Button>())
    if (b->gameObject().name() == pName) return &b->gameObject();
  return nullptr;
}

class QuickPanelScenario : public CompanionScenario {
 protected:
  void SetUp() override {
    CompanionScenario::SetUp();
    if (IsSkipped()) return;
    game::PlayerInfo& p = player();
    p.sardines = p.getXPcapForLevel(5);
    p.NewUpdateLevel();
    p.UnlockCat(item(ITEM_TYPE::Cats, "tuxedo_tom"));
    p.UnlockHat(item(ITEM_TYPE::Hats, "party_hat"));
    p.UnlockCollar(item(ITEM_TYPE::Collars, "collar_red_bell"));
    p.UnlockTheme(item(ITEM_TYPE::Themes, "mint_garden"));
  }
  game::Options& quick() { return *scene.screens->quickOptions; }
  engine::GameObject& wardrobe() { return *quick().customizationUI; }
};

TEST_F(QuickPanelScenario, TheWardrobeDressesTheCatAndTouchingItsHatOrCollarListsThoseItems) {
  toTitle();
  openQuickPanel();
  tap("Canvas/QuickOptions/Tabs/CustoTab");
  ASSERT_TRUE(wardrobe().activeInHierarchy());
  frame("quick_wardrobe_cats.png");

  // The owned cats at the player's level, over the cats a player can get (the hidden ones left out).
  std::vector<game::ItemCustoShop*> tiles = shownTiles(wardrobe());
  ASSERT_EQ(tiles.size(), 2u);
  expectSideBySide(tiles);
  EXPECT_EQ(counterText(wardrobe()), "2/10");

  game::ItemCustoShop* tuxedo = tileOf(wardrobe(), "tuxedo_tom");
  ASSERT_NE(tuxedo, nullptr);
  tapObject(tuxedo->gameObject());
  const game::CommonItemClass& cat = item(ITEM_TYPE::Cats, "tuxedo_tom");
  EXPECT_EQ(player().catCustoIndex, cat.id);
  EXPECT_NE(game::CatAvatar::Instance->layerSprite(game::CatLayer::head).find("tuxedo_tom"), std::string::npos)
      << game::CatAvatar::Instance->layerSprite(game::CatLayer::head);

  // With the wardrobe open, the cat's hat and collar show their own lists.
  struct Touch {
    const char* zone;
    ITEM_TYPE type;
    const char* owned;
  };
  for (const Touch& t : {Touch{"TouchHat", ITEM_TYPE::Hats, "party_hat"}, Touch{"TouchCollar", ITEM_TYPE::Collars, "collar_red_bell"}}) {
    SCOPED_TRACE(t.zone);
    engine::GameObject* zone = catZone(t.zone);
    ASSERT_NE(zone, nullptr);
    tapObject(*zone);
    ASSERT_NE(game::QuickCustoCat::instance, nullptr);
    EXPECT_EQ(game::QuickCustoCat::instance->itemType, t.type);
    EXPECT_NE(tileOf(wardrobe(), t.owned), nullptr);
    expectSideBySide(shownTiles(wardrobe()));
  }
  // Back on the hats, the owned hat goes on the cat.
  tapObject(*catZone("TouchHat"));
  game::ItemCustoShop* party = tileOf(wardrobe(), "party_hat");
  ASSERT_NE(party, nullptr);
  tapObject(party->gameObject());
  EXPECT_EQ(player().hatCustoIndex, item(ITEM_TYPE::Hats, "party_hat").id);
  EXPECT_NE(game::CatAvatar::Instance->layerSprite(game::CatLayer::hat).find("party_hat"), std::string::npos);
  frame("quick_wardrobe_hats.png");

  // What was chosen is what the next start shows.
  scene.save->Save();
  EXPECT_TRUE(fs::exists(dir() / "SavedGridora.txt"));
}

}  // namespace
}  // namespace companion_scenario

namespace companion_scenario {
namespace {

// Where the main cat's mouth is on the screen (its layer turns about the mouth).
engine::Vec2 mouthOnScreen() {
  const engine::GameObject& mouth = game::CatAvatar::Instance->mouth->gameObject();
  const engine::ui::NodeGeometry g = engine::ui::nodeGeometry(mouth);
  return engine::ui::canvasToScreen(g.canvas).apply(g.toCanvas.apply(engine::Vec2{0, 0}));
}

TEST_F(QuickPanelScenario, AFishDraggedToTheMouthIsEatenAndOneDroppedShortIsKept) {
  game::PlayerInfo& p = player();
  p.AddFood(1, 2);
  p.AddFood(0, 0);
  toTitle();
  openQuickPanel();
  tap("Canvas/QuickOptions/Tabs/FeedTab", 1.0);
  ASSERT_TRUE(quick().feedCatUI->activeInHierarchy());
  frame("quick_feeding.png");

  game::ButtonFeedCat* sardine = nullptr;
  for (game::ButtonFeedCat* f : quick().feedCatUI->getComponentsInChildren<game::ButtonFeedCat>())
    if (f->foodIndex == 1) sardine = f;
  ASSERT_NE(sardine, nullptr);
  ASSERT_TRUE(sardine->gameObject().activeInHierarchy());
  const engine::Vec2 food = engine::ui::screenCenter(sardine->foodImage->gameObject());
  const int sardinesBefore = p.sardines;

  // Dropped half way: the cat sulks, the fish stays.
  const engine::Vec2 mouth = mouthOnScreen();
  drag(food, {(food.x + mouth.x) / 2, (food.y + mouth.y) / 2}, 0.4, 0.8);
  EXPECT_EQ(p.getFoodQty(1), 2);
  EXPECT_EQ(p.sardines, sardinesBefore);

  // Brought to the mouth: eaten, experience given, the count shown drops.
  drag(food, mouthOnScreen(), 0.6, 1.0);
  EXPECT_EQ(p.getFoodQty(1), 1);
  EXPECT_EQ(p.sardines, sardinesBefore + 100);
  EXPECT_EQ(sardine->foodQuantityText->text, "x1");
  frame("quick_feeding_eaten.png");
}

TEST_F(QuickPanelScenario, AThemeChosenInThePanelRecoloursTheFrameAndThePaintingFrames) {
  toTitle();
  openQuickPanel();
  tap("Canvas/QuickOptions/Tabs/CustoTab");
  tap("Canvas/QuickOptions/Tabs/ThemeTab");
  ASSERT_TRUE(wardrobe().activeInHierarchy());
  EXPECT_EQ(game::QuickCustoCat::instance->itemType, ITEM_TYPE::Themes);
  EXPECT_EQ(counterText(wardrobe()), "2/9");
  // The row held the cats before: the pooled tiles come back in their places.
  expectSideBySide(shownTiles(wardrobe()));
  frame("quick_themes.png");

  game::ItemCustoShop* mint = tileOf(wardrobe(), "mint_garden");
  ASSERT_NE(mint, nullptr);
  tapObject(mint->gameObject());
  const game::ThemeStruct& theme = scene.screens->getTheme(item(ITEM_TYPE::Themes, "mint_garden").id);
  EXPECT_EQ(player().themeIndex, item(ITEM_TYPE::Themes, "mint_garden").id);
  EXPECT_EQ(engine::ui::uiSystem().backgroundColor, theme.lightColor);
  int themedSeen = 0;
  for (game::ThemeColorImage* t : engine->scene().root().getComponentsInChildren<game::ThemeColorImage>(true)) {
    ++themedSeen;
    ASSERT_NE(t->image, nullptr) << t->gameObject().path();
    EXPECT_EQ(t->image->color, theme.colorOf(t->themeColor)) << t->gameObject().path();
  }
  EXPECT_GT(themedSeen, 0);
  // The painting frames of the level selection follow.
  EXPECT_EQ(game::PaintThumbnailTheme::current().frameSprite, theme.frameSprite);
  frame("quick_themes_mint.png");
}

}  // namespace
}  // namespace companion_scenario
