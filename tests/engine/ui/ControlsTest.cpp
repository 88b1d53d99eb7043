// Buttons, toggles and toggle groups, sliders: state rules and their events.
#include "UiTestScene.h"

#include "engine/ui/Masking.h"
#include "engine/ui/Selectable.h"

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

// Drives toggles, buttons and a slider with taps and held presses at device points, then reads
// back their state and the events they raised. Boxes are placed in canvas units from the screen
// centre (270, 480), at half a pixel per unit, while pointer positions are device pixels. Where a
// control changes over time or needs its start step, the test runs frame() before it looks. The
// event test at the end needs no scene at all.
class ControlsTest : public uitest::UiTest {
 protected:
  // The mark's Image becomes the toggle's graphic, so a test can read the shown state from its
  // crossFadeAlpha. A null group leaves the toggle on its own.
  Toggle* toggle(GameObject& parent, const char* name, Vec2 pos, ToggleGroup* group) {
    GameObject* o = box(parent, name, pos, {100, 100});
    GameObject* mark = box(*o, "Check", {0, 0}, {60, 60});
    auto* t = o->addComponent<Toggle>();
    t->graphic = mark->getComponent<Image>();
    if (group != nullptr) t->setGroup(group);
    return t;
  }
};

TEST_F(ControlsTest, ButtonsClickOnlyWhenInteractable) {
  auto* b = createButton(*root, "B", {0.5f, 0.5f}, {0, 0}, {200, 100}, nullptr, engine::Color::white(), "ok", 30);
  int clicks = 0;
  b->onClick.addListener([&] { ++clicks; });
  tap({270, 480});
  b->interactable = false;
  tap({270, 480});
  // The button's own flag goes back on first, so that only the group on its parent can refuse the
  // third tap.
  b->interactable = true;
  auto* group = root->addComponent<CanvasGroup>();
  group->interactable = false;
  tap({270, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->isInteractable());
}

TEST_F(ControlsTest, PressingShowsThePressedTintAndScale) {
  auto* b = createButton(*root, "B", {0.5f, 0.5f}, {0, 0}, {200, 100}, nullptr, engine::Color::white(), "ok", 30);
  press({270, 480});
  // Tint and scale move over several frames, so the press is held for twenty before they are
  // compared with their end values.
  for (int i = 0; i < 20; ++i) frame();
  Graphic* g = b->targetGraphic.get();
  ASSERT_NE(g, nullptr);
  EXPECT_NEAR(g->stateTint.r, b->colors.pressed.r, 1e-3);
  EXPECT_NEAR(b->visualScale(), b->pressedScale, 1e-3);
  release({270, 480});
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_NEAR(g->stateTint.r, 1.0f, 1e-3);
  EXPECT_NEAR(b->visualScale(), 1.0f, 1e-3);
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
  GameObject* holder = root->createChild("Group");
  auto* group = holder->addComponent<ToggleGroup>();
  Toggle* a = toggle(*root, "A", {-200, 0}, group);
  Toggle* b = toggle(*root, "B", {0, 0}, group);
  Toggle* c = toggle(*root, "C", {200, 0}, group);
  std::vector<std::string> changes;
  for (Toggle* t : {a, b, c}) {
    // t is captured by value because the loop variable changes; the list is shared, so it shows
    // the order across all three toggles.
    t->onValueChanged.addListener([&, t](bool on) { changes.push_back(t->gameObject().name() + (on ? "+" : "-")); });
  }
  frame();  // start: the group turns its first toggle on
  EXPECT_TRUE(a->isOn());
  EXPECT_EQ(group->activeToggles().size(), 1u);

  // Forget what the start step reported, so the list holds the events of the next tap alone.
  changes.clear();
  tap(centreOf(b->gameObject()));
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  // The old toggle reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
  EXPECT_EQ(a->graphic->crossFadeAlpha, 0.0f);
  EXPECT_EQ(b->graphic->crossFadeAlpha, 1.0f);

  changes.clear();
  tap(centreOf(b->gameObject()));
  EXPECT_TRUE(b->isOn()) << "the only toggle on cannot be switched off";
  EXPECT_TRUE(changes.empty());

  group->allowSwitchOff = true;
  tap(centreOf(b->gameObject()));
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(group->anyTogglesOn());

  // From all off, c goes on and then a: the group rule holds for the silent setter too.
  c->setIsOnWithoutNotify(true);
  a->setIsOnWithoutNotify(true);
  EXPECT_FALSE(c->isOn()) << "turning one on turns the others off";
  EXPECT_TRUE(a->isOn());
}

TEST_F(ControlsTest, TogglesWithoutGroupFlipFreely) {
  Toggle* t = toggle(*root, "T", {0, 0}, nullptr);
  int events = 0;
  t->onValueChanged.addListener([&](bool) { ++events; });
  tap({270, 480});
  tap({270, 480});
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(events, 2);
  // The silent setter changes the state but leaves the count at the two taps.
  t->setIsOnWithoutNotify(true);
  EXPECT_EQ(events, 2);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndClamps) {
  GameObject* s = box(*root, "Slider", {0, 0}, {800, 60});
  GameObject* fillArea = s->createChild("FillArea");
  fillArea->transform().stretchToParent();
  GameObject* fill = fillArea->createChild("Fill");
  fill->transform().stretchToParent();
  auto* slider = s->addComponent<Slider>();
  slider->fillRect = fill;
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> values;
  slider->onValueChanged.addListener([&](float v) { values.push_back(v); });
  // The slider spans device x 70..470.
  press({70 + 400 * 0.3f, 480});
  EXPECT_EQ(slider->value(), 3);
  EXPECT_NEAR(fill->transform().anchorMax.x, 0.3f, 1e-5);
  moveTo({70 + 400 * 0.9f, 480});
  // Device x 600 lies past the slider's end at 470, so the value stops at 10. The release at the
  // same point adds no fourth event.
  moveTo({600, 480});
  release({600, 480});
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(values, (std::vector<float>{3, 9, 10}));
  slider->setValue(-5);
  EXPECT_EQ(slider->value(), 0);
  slider->direction = Slider::Direction::RightToLeft;
  slider->setValue(2);
  // From right to left the fill grows from the right edge: 2 of 10 puts its left anchor at 1 - 0.2
  // = 0.8.
  EXPECT_NEAR(fill->transform().anchorMin.x, 0.8f, 1e-5);
}

TEST(EventTest, RebindingKeepsPersistentListeners) {
  engine::ui::Event<> event;
  int action = 0, feedback = 0;
  event.addPersistentListener([&] { ++feedback; });
  event.addListener([&] { ++action; });
  event.removeAllListeners();
  event.addListener([&] { action += 10; });
  event.invoke();
  // 11 would mean that the first listener had survived the removal.
  EXPECT_EQ(action, 10);
  EXPECT_EQ(feedback, 1);
}
