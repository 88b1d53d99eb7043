// The companion's panels at phone and tablet sizes, in Chinese and English: every control of the
// wardrobe, the feeding page, the chest page and the won-chest popup is on the screen, clear of the
// cat, and no text shows a raw key. Frames are written to GRIDORA_SHOT_DIR when that is set.
#include <regex>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/companion/ButtonFeedCat.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/ChestScreen.h"
#include "game/companion/ChestWon.h"
#include "game/companion/ItemCatalogues.h"
#include "game/companion/ItemCustoShop.h"
#include "game/screens/Options.h"
#include "game/screens/PopupManager.h"
#include "game/screens/ScreensManager.h"
#include "game/services/SdkInterfaces.h"
#include "tests/scenario/companion/CompanionScenarioFixture.h"

namespace companion_scenario {
namespace {

// One run of the layout tests: the screen size in pixels and the language of the texts.
struct Look {
  engine::Vec2 screen;
  bool english;
};

// Gives for example 540x960_en. It serves both as the test's name suffix, where GoogleTest accepts
// just letters, digits and underscores, and as the end of the picture's name.
std::string lookName(const Look& pLook) {
  return std::to_string(static_cast<int>(pLook.screen.x)) + "x" + std::to_string(static_cast<int>(pLook.screen.y)) +
         (pLook.english ? "_en" : "_zh");
}

// The comparisons are strict, so rectangles that merely touch do not overlap: with a from 0 to 10
// and b starting at 10, the test 10 < 10 fails.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

gridora_test::GameRunOptions sized(const Look& pLook) {
  gridora_test::GameRunOptions options;
  options.width = static_cast<int>(pLook.screen.x);
  options.height = static_cast<int>(pLook.screen.y);
  return options;
}

class CompanionLayout : public CompanionScenario, public ::testing::WithParamInterface<Look> {
 protected:
  // The size has to be known before the game starts, so it goes in through the constructor;
  // GoogleTest makes the parameter available before the fixture is built.
  CompanionLayout() : CompanionScenario(sized(GetParam())) {}

  void SetUp() override {
    CompanionScenario::SetUp();
    // After a skipped or failed start there may be no profile to fill, so the rest is left out.
    if (IsSkipped() || HasFatalFailure()) return;
    game::LanguageSwitch::setEnglish(GetParam().english);
    game::PlayerInfo& p = player();
    p.sardines = p.getXPcapForLevel(5);
    p.NewUpdateLevel();
    // A name the catalogue does not know is passed over without failing the test.
    for (const char* name : {"tuxedo_tom", "snow_puff", "smoky_grey", "mint_garden", "lavender_field"})
      if (const game::CommonItemClass* item = game::ItemCatalogues::Instance().customisationSO.getItem(name)) p.Unlock(*item);
    // Food index first, then quantity: three of food 0 and two of food 1.
    p.AddFood(0, 3);
    p.AddFood(1, 2);
  }

  // Long enough for an interstitial asked by a screen to have come and gone.
  void settle() { seconds(1.2 + game::SDKInterfaceDefault::SIMULATED_AD_SECONDS); }

  // The part of the cat's square that its picture fills.
  engine::Rect catRect() {
    engine::Rect r = engine::ui::screenRect(*game::CatAvatar::Instance->rectTransformParent);
    // Takes 8% off every side. A square 500 wide loses 40 at the left and 40 at the right, leaving
    // 420.
    const float insetX = r.width * 0.08f, insetY = r.height * 0.08f;
    return {r.x + insetX, r.y + insetY, r.width - 2 * insetX, r.height - 2 * insetY};
  }

  // Each control is whole on the screen and the cat does not sit on it.
  void expectClear(const std::vector<engine::GameObject*>& pControls, const std::string& pWhere) {
    const engine::Vec2 screen = engine::ui::uiSystem().screenSize();
    const engine::Rect cat = catRect();
    // An empty list would pass the loop below without checking anything. The assertion leaves this
    // helper, not the calling test.
    ASSERT_FALSE(pControls.empty()) << pWhere;
    for (engine::GameObject* o : pControls) {
      const engine::Rect r = engine::ui::screenRect(*o);
      // Half a pixel of tolerance on all four edges, for rounding: a control starting at -0.4
      // passes, one at -0.6 fails.
      EXPECT_GE(r.x, -0.5f) << pWhere << " " << o->path();
      EXPECT_GE(r.y, -0.5f) << pWhere << " " << o->path();
      EXPECT_LE(r.x + r.width, screen.x + 0.5f) << pWhere << " " << o->path();
      EXPECT_LE(r.y + r.height, screen.y + 0.5f) << pWhere << " " << o->path();
      EXPECT_FALSE(overlaps(r, cat)) << pWhere << ": the cat covers " << o->path();
    }
  }

  // No shown text is a key left untranslated.
  void expectNoRawKey(engine::GameObject& pRoot, const std::string& pWhere) {
    // The whole text has to match: lower-case words joined by underscores. "new_level" is caught,
    // while "Level 3" is not, because of its capital and its space.
    static const std::regex key("[a-z][a-z0-9]*(_[a-z0-9]+)+");
    for (engine::ui::Text* t : pRoot.getComponentsInChildren<engine::ui::Text>())
      EXPECT_FALSE(std::regex_match(t->text, key)) << pWhere << ": " << t->gameObject().path() << " shows " << t->text;
  }

  void shoot(const std::string& pName) { frame(pName + "_" + lookName(GetParam()) + ".png"); }

  game::Options& quick() { return *scene.screens->quickOptions; }
};

TEST_P(CompanionLayout, TheQuickPanelsSectionsFitBesideTheCat) {
  toTitle();
  openQuickPanel();
  engine::GameObject& panel = quick().gameObject();

  tap("Canvas/QuickOptions/Tabs/CustoTab");
  settle();
  shoot("wardrobe");
  engine::GameObject& wardrobe = *quick().customizationUI;
  std::vector<engine::GameObject*> controls = {wardrobe.find("Counter")};
  // Tiles that start at or beyond the viewport's right edge are reached by scrolling and are left
  // out. With a viewport from 20 to 520, a tile at 519 is checked and must fit whole on the
  // screen, one at 520 is not.
  for (game::ItemCustoShop* t : wardrobe.getComponentsInChildren<game::ItemCustoShop>())
    if (engine::ui::screenRect(t->gameObject()).x < engine::ui::screenRect(*wardrobe.find("Viewport")).x +
                                                        engine::ui::screenRect(*wardrobe.find("Viewport")).width)
      controls.push_back(&t->gameObject());
  expectClear(controls, "wardrobe");
  expectNoRawKey(panel, "wardrobe");

  tap("Canvas/QuickOptions/Tabs/FeedTab");
  settle();
  shoot("feeding");
  controls.clear();
  for (game::ButtonFeedCat* f : quick().feedCatUI->getComponentsInChildren<game::ButtonFeedCat>())
    controls.push_back(&f->gameObject());
  // All nine buttons are present, although the set-up adds food of two kinds.
  EXPECT_EQ(controls.size(), 9u);
  expectClear(controls, "feeding");
  expectNoRawKey(panel, "feeding");

  player().AddChest(0, 2);
  tap("Canvas/QuickOptions/Tabs/ChestTab");
  settle();
  shoot("chests");
  game::ChestScreen& chests = *quick().chestUI->getComponentInChildren<game::ChestScreen>();
  // Chests in the page's list that are not in use are inactive and skipped, so the video chest and
  // the two just added make the three expected below.
  controls = {chests.videoChest};
  for (game::Chest* c : chests.chests)
    if (c->gameObject().activeInHierarchy()) controls.push_back(&c->gameObject());
  EXPECT_EQ(controls.size(), 3u);
  expectClear(controls, "chests");
  // Opens the chest by a direct call instead of a tap; the wait after it lets the won items appear
  // before they are measured.
  chests.TouchChest(chests.chests[0]);
  seconds(2.5);
  shoot("chest_items");
  controls = {chests.videoChest};
  for (game::ItemCustoShop* t : chests.wonTiles()) controls.push_back(&t->gameObject());
  // The video chest alone makes one, so more than one means that at least one won item is shown.
  EXPECT_GT(controls.size(), 1u);
  expectClear(controls, "won items");
  expectNoRawKey(panel, "won items");
}

TEST_P(CompanionLayout, TheWonChestPopupShowsItsChestClearOfTheCat) {
  toTitle();
  // The message comes from the language manager, so it follows the language under test. Had the
  // lookup handed back its key, "new_level" would match the raw key pattern.
  player().AddChest(1, 1, game::LanguageManager::Instance().getString("new_level", "3"));
  settle();
  shoot("chest_popup");
  game::PopupInfo& info = *scene.popups->popupInfo;
  auto* won = info.chestWonUI->getComponent<game::ChestWon>();
  ASSERT_NE(won, nullptr);
  expectClear({&won->chestImage->gameObject(), &info.buttonOk->gameObject()}, "chest popup");
  expectNoRawKey(info.gameObject(), "chest popup");
}

// Covers the shapes 9:16, 9:20 and 3:4. Two sizes run in both languages, and the _zh and _en
// endings keep their test names distinct, which GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, CompanionLayout,
                         ::testing::Values(Look{{540, 960}, false}, Look{{540, 960}, true}, Look{{1080, 2400}, false}, Look{{1536, 2048}, false},
                                           Look{{1536, 2048}, true}),
                         [](const ::testing::TestParamInfo<Look>& pInfo) { return lookName(pInfo.param); });

}  // namespace
}  // namespace companion_scenario
