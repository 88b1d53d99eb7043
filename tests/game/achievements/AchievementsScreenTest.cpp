// The achievements screen on the headless renderer: what an element shows at 99.99 % and at
// 100 %, a gift chest that opens once, filling and emptying the list, and a screenshot of the
// list (kept in GRIDORA_SHOT_DIR when that is set) checked at a few pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/render/Images.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/AchievementElements.h"
#include "game/scene/AchievementsScreen.h"
#include "game/scene/SceneStyle.h"
#include "game/screens/ScreenHooks.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/game/achievements/AchievementsFixture.h"

namespace achievetest {
namespace {

using game::ACHIEVEMENTS;

// Drives the real screen without a window: SetUp adds a user interface, canvas and style to the
// profile fixture and builds the screen. A test first sets values in the profile, then calls
// open(), which fills the list and runs a few frames, and then inspects the elements. Elements are
// replaced on each filling, so they must be looked up again after another open(). Opened gifts
// arrive through a static callback and are collected in gifts.
class AchievementsScreenTest : public AchievementsTest {
 protected:
  void SetUp() override {
    AchievementsTest::SetUp();
    ui = &engine.service<engine::ui::UiSystem>();
    // Half of the canvas's 1080 x 1920 in each direction, so the layout keeps its shape and the
    // screenshot comes out at 540 x 960.
    ui->setScreenSize({540, 960});
    canvas = engine::ui::createCanvas(engine.scene(), "Canvas", {1080, 1920});
    // The style is loaded from a plain pointer to this library, so the fixture owns it for as long
    // as the screen is in use.
    pictures = std::make_unique<engine::render::PictureLibrary>(*resources);
    style = game::SceneStyle::load(pictures.get());
    engine::ui::uiSystem().backgroundColor = game::SceneStyle::CREAM;
    screen = game::buildAchievementsScreen(canvas->gameObject(), style, resources.get());
    // The callback is static and captures this fixture, so it must be cleared in TearDown or a
    // later test would call into a destroyed object.
    game::achievElem::onGiftOpened = [this](const game::AchievementGift& pGift) { gifts.push_back(pGift); };
  }
  void TearDown() override {
    // Static element state outlives the test, so it is reset here, before the base fixture takes
    // down the profile and catalogues.
    game::achievElem::onGiftOpened = {};
    game::achievElem::iconLoader = {};
    game::achievElem::resetIcons();
    AchievementsTest::TearDown();
  }
  void open() {
    screen->setActive(true);
    // The list takes its values from the profile at this point, so records have to be set before
    // open() is called. The frames that follow let the layout run before a test reads it.
    screen->getComponent<game::IAchievementsScreen>()->fillList();
    engine.step(3);
  }
  engine::GameObject* list() const { return screen->find("List/Content"); }
  game::achievElem* element(ACHIEVEMENTS pId) const {
    // Elements are named after their achievement, which makes the lookup independent of their
    // position. The result is null when the list is empty.
    engine::GameObject* e = list()->find(std::string(game::achievementName(pId)));
    return e != nullptr ? e->getComponent<game::achievElem>() : nullptr;
  }
  // Looks at the whole parent chain, so an object that is on inside a hidden parent counts as not
  // shown, and so does null.
  static bool shown(engine::GameObject* pObject) { return pObject != nullptr && pObject->activeInHierarchy(); }

  engine::Engine engine;
  engine::ui::UiSystem* ui = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  std::unique_ptr<engine::render::PictureLibrary> pictures;
  game::SceneStyle style;
  engine::GameObject* screen = nullptr;
  std::vector<game::AchievementGift> gifts;
};

TEST_F(AchievementsScreenTest, OpeningListsEveryAchievementInIdOrderAndClosingEmptiesIt) {
  open();
  ASSERT_EQ(list()->childCount(), 18);
  for (int id = 0; id < 18; ++id) {
    EXPECT_EQ(list()->child(id)->name(), game::achievementName(static_cast<ACHIEVEMENTS>(id)));
    EXPECT_EQ(list()->child(id)->getComponent<game::achievElem>()->id, id);
  }
  // Filling a list that already has elements must not append: without a clearing step the count
  // would be 36.
  open();
  EXPECT_EQ(list()->childCount(), 18) << "opening again replaces the elements";
  screen->getComponent<game::IAchievementsScreen>()->emptyList();
  EXPECT_EQ(list()->childCount(), 0);
}

TEST_F(AchievementsScreenTest, AnUnfinishedElementShowsItsPercentageAndBarOnly) {
  // 19998 / 20000 is 0.9999, so the text must read 99.99%. Rounding to whole percents would show
  // 100% beside a chest that is not yet available.
  record(ACHIEVEMENTS::BANKER).currentValue = 19998;  // of 20000
  open();
  game::achievElem* e = element(ACHIEVEMENTS::BANKER);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->percentage->text, "99.99%");
  EXPECT_TRUE(shown(&e->percentage->gameObject()));
  EXPECT_TRUE(shown(&e->progressBar->gameObject()));
  EXPECT_NEAR(e->progressBar->slider->value(), 99.99f, 0.001f);
  EXPECT_FALSE(shown(&e->chestButton->gameObject()));
  EXPECT_FALSE(shown(e->validated.get()));
  EXPECT_EQ(e->icon->color, game::achievElem::LOCKED_TINT);
  EXPECT_NE(e->icon->sprite, nullptr);
}

TEST_F(AchievementsScreenTest, AFinishedElementOffersItsChestOnceThenShowsTheValidatedMark) {
  // Three is the full count for PERFECT, so the element is at 100 %. The value goes through the
  // manager here, not straight into the record as in the tests that only need a display value.
  manager().checkAndReplaceAchievement(ACHIEVEMENTS::PERFECT, 3);
  open();
  game::achievElem* e = element(ACHIEVEMENTS::PERFECT);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->icon->color, game::achievElem::EARNED_TINT);
  EXPECT_FALSE(shown(&e->percentage->gameObject()));
  EXPECT_FALSE(shown(&e->progressBar->gameObject()));
  ASSERT_TRUE(shown(&e->chestButton->gameObject()));
  EXPECT_FALSE(shown(e->validated.get()));

  e->chestButton->press();
  EXPECT_FALSE(shown(&e->chestButton->gameObject()));
  EXPECT_TRUE(shown(e->validated.get()));
  ASSERT_EQ(gifts.size(), 1u);
  EXPECT_EQ(gifts[0].itemName, "party_hat");
  // The button is hidden by now, so the test calls the handler directly. This shows that the
  // opened state itself blocks a second gift, not just the hidden button.
  e->openchest(0);
  EXPECT_EQ(gifts.size(), 1u) << "the gift opens once";

  open();
  // The earlier pointer belongs to an element that open() has replaced. The new element can only
  // know about the gift from the profile, so this also checks that the opened flag was stored
  // there.
  e = element(ACHIEVEMENTS::PERFECT);
  EXPECT_TRUE(shown(e->validated.get()));
  EXPECT_FALSE(shown(&e->chestButton->gameObject()));
}

TEST_F(AchievementsScreenTest, ScreenshotOfTheList) {
  // A mix of states for the picture: finished with the gift taken, and several others with their
  // progress set directly.
  record(ACHIEVEMENTS::PERFECT).currentValue = 3;
  record(ACHIEVEMENTS::PERFECT).giftWasOpened = true;
  record(ACHIEVEMENTS::YOUNG_TALENT).currentValue = 20;
  record(ACHIEVEMENTS::CONFIRMED_ARTIST).currentValue = 37;
  record(ACHIEVEMENTS::GREAT_ARTIST).currentValue = 699;
  record(ACHIEVEMENTS::MASTER).currentValue = 12;
  open();
  platform::headless::HeadlessBackend backend;
  ASSERT_TRUE(backend.init({}));
  engine.step(2);
  backend.present(ui->drawList());
  const auto& pixels = backend.renderLast();
  (void)pixels;
  const char* folder = std::getenv("GRIDORA_SHOT_DIR");
  // Without GRIDORA_SHOT_DIR the picture goes to the test's own folder and disappears with it in
  // TearDown.
  const std::filesystem::path out = (folder != nullptr ? std::filesystem::path(folder) : dir) / "achievements.png";
  ASSERT_TRUE(backend.saveScreenshot(out.string()));
  std::ifstream in(out, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const auto shot = engine::render::decodePicture(bytes.data(), bytes.size(), "shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 540);
  EXPECT_EQ(shot->height(), 960);
  // The cream ground around the list, a white card, the teal percentage of CONFIRMED_ARTIST.
  auto at = [&](int pX, int pY) {
    // Pixels are stored row by row, four bytes each, and only the first three are compared. For
    // (10, 600) the offset is (600 * 540 + 10) * 4 = 1296040.
    const std::uint8_t* p = shot->pixels() + (static_cast<std::size_t>(pY) * shot->width() + pX) * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(10, 600), (std::array<int, 3>{0xFF, 0xF6, 0xE8}));
  const auto card = at(300, 560);
  EXPECT_GT(card[0] + card[1] + card[2], 3 * 240);

  // Scrolled to the end, the last element is on screen.
  screen->find("List")->getComponent<engine::ui::ScrollRect>()->setVerticalNormalizedPosition(0.0f);
  // The new scroll position needs frames to reach the element rectangles and the draw list, so the
  // steps come before both the picture and the checks.
  engine.step(2);
  backend.present(ui->drawList());
  ASSERT_TRUE(backend.saveScreenshot(((folder != nullptr ? std::filesystem::path(folder) : dir) / "achievements_end.png").string()));
  // Screen y grows upwards. A lower edge at 0 or more means the last element is not cut off at the
  // bottom, and a lower edge above 960 puts the first one wholly past the top.
  EXPECT_GE(engine::ui::screenRect(*list()->child(17)).min().y, 0.0f);
  EXPECT_GT(engine::ui::screenRect(*list()->child(0)).min().y, 960.0f) << "the first element scrolled away";
}

}  // namespace
}  // namespace achievetest
