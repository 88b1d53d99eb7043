// The layout check against small planted scenes: each plants one fault and names the rule and
// the object that must be found; a clean screen with a popup over it finds nothing.
#include "UiTestScene.h"

#include "engine/render/Texture.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::LayoutFinding;
using engine::ui::LayoutRule;

// Fills each quad's box with its colour (textures ignored): enough to tell what lies under a text.
std::vector<std::uint8_t> fillBoxes(const engine::render::DrawList& pList) {
  // The picture is blended in floats, three to a pixel, and turned into bytes once at the end, so
  // that layers of transparent quads do not add up rounding errors.
  const int w = pList.width(), h = pList.height();
  std::vector<float> px(static_cast<size_t>(w) * h * 3);
  const Color bg = pList.background();
  for (size_t i = 0; i < px.size(); i += 3) {
    px[i] = bg.r;
    px[i + 1] = bg.g;
    px[i + 2] = bg.b;
  }
  for (const engine::render::DrawCommand& c : pList.commands()) {
    engine::Rect b = c.bounds();
    if (c.clipped) b = b.intersect(c.clip);
    // Edges go to the nearest pixel and are held inside the picture. A box from x -10 to 20 fills
    // columns 0 to 19; one wholly outside gives an end not above its start, and the loops do
    // nothing.
    const int x0 = std::max(0, static_cast<int>(std::round(b.x))), x1 = std::min(w, static_cast<int>(std::round(b.x + b.width)));
    const int y0 = std::max(0, static_cast<int>(std::round(b.y))), y1 = std::min(h, static_cast<int>(std::round(b.y + b.height)));
    const float a = c.color.a;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float* p = &px[(static_cast<size_t>(y) * w + x) * 3];
        // Quads are blended in list order, later ones over earlier ones. Half-transparent black on
        // white gives 0 × 0.5 + 1 × 0.5 = 0.5.
        p[0] = c.color.r * a + p[0] * (1 - a);
        p[1] = c.color.g * a + p[1] * (1 - a);
        p[2] = c.color.b * a + p[2] * (1 - a);
      }
  }
  // The fourth byte of each pixel keeps this 255, so the result is opaque RGBA, row by row from
  // the top.
  std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 4, 255);
  // i steps over three floats and j over four bytes. Adding 0.5 rounds to the nearest value: 0.5
  // becomes 127.5 + 0.5 = 128.
  for (size_t i = 0, j = 0; i < px.size(); i += 3, j += 4)
    for (int k = 0; k < 3; ++k) out[j + k] = static_cast<std::uint8_t>(std::clamp(px[i + k], 0.0f, 1.0f) * 255.0f + 0.5f);
  return out;
}

// Fixture with one empty screen registered as the lowest layer. The building helpers, the setup
// and the screen are public because the planted scenes are lambdas outside the class that receive
// it by reference.
class LayoutCheck : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui->backgroundColor = Color::white();
    ui->setRecordDrawSpans(true);
    // The check gets its pixels from this plain fill, so the contrast results here rest on quad
    // colours and not on a real renderer.
    setup.render = fillBoxes;
    // Only this one key is known. A different key-like text must therefore be recognised by its
    // shape.
    setup.isTextKey = [](std::string_view t) { return t == "pause_title"; };
    screen = engine::ui::createStretched(*root, "Screen");
    // The flag is false for a plain screen. Tests that lay a popup or panel over the screen add
    // that layer with true.
    setup.layers.push_back({screen, false});
  }

 public:
  // What the planted scenes build with.
  using UiTest::box;
  using UiTest::root;
  // A screen's button with a dark label, 300 × 120 units (150 × 60 px).
  engine::ui::Button* button(GameObject& pParent, const char* pName, Vec2 pPos, Vec2 pSize = {300, 120}) {
    return engine::ui::createButton(pParent, pName, {0.5f, 0.5f}, pPos, pSize, nullptr, Color::fromHex(0xFFD54F), "OK", 40,
                                    Color::black());
  }
  engine::ui::Text* text(GameObject& pParent, const char* pName, Vec2 pPos, Vec2 pSize, std::string pText,
                         Color pColour = Color::black()) {
    // The box is centred on its position, so a text placed near an edge can run past it on one
    // side.
    GameObject* o = engine::ui::createRect(pParent, pName, {0.5f, 0.5f}, pPos, pSize);
    return engine::ui::addText(*o, std::move(pText), 40, pColour);
  }
  // Runs a frame before the check so that layout and draw list match the scene as it stands. A
  // test may change something and call this again.
  std::vector<LayoutFinding> check() {
    frame();
    return engine::ui::checkLayout(*ui, setup);
  }

  engine::ui::LayoutCheckSetup setup;
  GameObject* screen = nullptr;
};

// One row of the table: what is wrong, the rule and object path that must be reported, and the
// code that builds it. The scene is built only when the test calls plant, on that test's own fresh
// fixture.
struct Planted {
  const char* fault;
  LayoutRule rule;
  const char* path;  // the object named
  std::function<void(LayoutCheck&)> plant;
};

// GoogleTest finds this by its name and signature and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Planted& p, std::ostream* os) { *os << p.fault; }

class PlantedFault : public LayoutCheck, public ::testing::WithParamInterface<Planted> {};

// One finding must match both the rule and the path. Others are allowed, since a planted fault may
// break a second rule as well; all of them are listed when the expected one is absent.
TEST_P(PlantedFault, IsFoundAtItsObject) {
  GetParam().plant(*this);
  const std::vector<LayoutFinding> found = check();
  std::string all;
  for (const LayoutFinding& f : found) all += f.path + " " + engine::ui::layoutRuleName(f.rule) + " (" + f.detail + ")\n";
  const bool named = std::any_of(found.begin(), found.end(), [&](const LayoutFinding& f) {
    return f.rule == GetParam().rule && f.path == GetParam().path;
  });
  EXPECT_TRUE(named) << GetParam().fault << ": expected " << engine::ui::layoutRuleName(GetParam().rule) << " at " << GetParam().path
                     << ", found:\n"
                     << all;
}

// Positions are canvas units from the centre, halved for the 540 × 960 px screen. The counter is
// centred at 270 + 250 = 520 px and is 200 px wide, so its box ends at 620. The chest is centred
// at 20 px and is 150 px wide, so it begins at -55. The small targets are 36 and 38 px wide.
// Objects added to the root come after the screen and are drawn over it.
const Planted PLANTED[] = {
    {"a title strip without its words", LayoutRule::TextEmpty, "Canvas/Screen/Title",
     [](LayoutCheck& t) { t.text(*t.screen, "Title", {0, 300}, {600, 80}, " "); }},
    {"a text key shown for a missing text", LayoutRule::TextKey, "Canvas/Screen/Title",
     [](LayoutCheck& t) { t.text(*t.screen, "Title", {0, 300}, {600, 80}, "pause_title"); }},
    {"a key-shaped text the catalogue does not know", LayoutRule::TextKey, "Canvas/Screen/Title",
     [](LayoutCheck& t) { t.text(*t.screen, "Title", {0, 300}, {600, 80}, "apply_hypo"); }},
    {"a parameter never filled in", LayoutRule::TextParameter, "Canvas/Screen/Reward",
     [](LayoutCheck& t) { t.text(*t.screen, "Reward", {0, 300}, {800, 80}, "You win @ coins"); }},
    {"a line too long for its box", LayoutRule::TextOverflow, "Canvas/Screen/Name",
     [](LayoutCheck& t) { t.text(*t.screen, "Name", {0, 300}, {200, 60}, "A painting with a very long name")->wrap = false; }},
    {"lines dropped at the bottom of a box", LayoutRule::TextOverflow, "Canvas/Screen/Story",
     [](LayoutCheck& t) {
       // The box is 60 units high for text of size 40, so most of the wrapped lines have no room
       // and truncate drops them.
       t.text(*t.screen, "Story", {0, 300}, {300, 60}, "one two three four five six seven eight nine ten")->truncate = true;
     }},
    {"a text running past the right edge", LayoutRule::TextOffScreen, "Canvas/Screen/Counter",
     [](LayoutCheck& t) { t.text(*t.screen, "Counter", {500, 0}, {400, 80}, "1234567")->wrap = false; }},
    {"pale grey on white", LayoutRule::LowContrast, "Canvas/Screen/Hint",
     [](LayoutCheck& t) { t.text(*t.screen, "Hint", {0, 0}, {400, 80}, "hint", Color::fromHex(0xCCCCCC)); }},
    {"a speech bubble over a popup's text", LayoutRule::TextCovered, "Canvas/Screen/Words",
     [](LayoutCheck& t) {
       t.text(*t.screen, "Words", {0, 0}, {400, 80}, "words");
       // The bubble has the same centre as the words and is larger both ways, so they are hidden
       // completely.
       t.box(*t.root, "Bubble", {0, 0}, {500, 120});
     }},
    {"the cat over a button", LayoutRule::ControlCovered, "Canvas/Screen/No",
     [](LayoutCheck& t) {
       t.button(*t.screen, "No", {-300, -600});
       // Both share a centre. The cat is 100 px wide over a button of 150 × 60 px, so it hides the
       // middle two thirds and leaves the ends free.
       t.box(*t.root, "Cat", {-300, -600}, {200, 200});
     }},
    {"a panel running off the left edge", LayoutRule::ControlOffScreen, "Canvas/Screen/Chest",
     [](LayoutCheck& t) { t.button(*t.screen, "Chest", {-500, 0}); }},
    {"a button under the camera cut-out", LayoutRule::ControlUnsafe, "Canvas/Screen/Settings",
     [](LayoutCheck& t) {
       // The safe area begins at y 60. The button is centred at 480 - 450 = 30 and is 60 px high,
       // so it fills 0..60: on the screen, yet wholly above the safe area.
       t.setup.safeArea = {0, 60, 540, 900};
       t.button(*t.screen, "Settings", {0, 900});
     }},
    {"a pause button too small for a finger", LayoutRule::SmallTarget, "Canvas/Screen/Pause",
     [](LayoutCheck& t) { t.button(*t.screen, "Pause", {0, 0}, {72, 72}); }},
    {"a board cell too small for a finger", LayoutRule::SmallTarget, "Canvas/Screen/Cell",
     [](LayoutCheck& t) { t.setup.extraTargets.push_back(t.box(*t.screen, "Cell", {0, 0}, {76, 76})); }},
    {"the shop's rows left over the statistics", LayoutRule::ScreensOverlap, "Canvas/Shop",
     [](LayoutCheck& t) {
       GameObject* shop = engine::ui::createStretched(*t.root, "Shop");
       // The row covers y 355..405 and the figures 555..605. They do not touch, so the finding
       // cannot depend on the two boxes meeting.
       t.box(*shop, "Row", {0, 200}, {800, 100});
       t.box(*t.screen, "Figures", {0, -200}, {800, 100});
       // Registered with false, the shop counts as a second plain screen and not as a popup that
       // may lie over the first.
       t.setup.layers.push_back({shop, false});
     }},
};

// Test names are made from the index because GoogleTest accepts only letters, digits and
// underscores there, and the fault texts contain spaces.
INSTANTIATE_TEST_SUITE_P(Rules, PlantedFault, ::testing::ValuesIn(PLANTED),
                         [](const ::testing::TestParamInfo<Planted>& info) { return std::to_string(info.index); });

TEST_F(LayoutCheck, AScreenWithAPopupOverItIsClean) {
  // The screen: a readable title, a button and a counter; the popup: a dim cover, a panel with
  // its words and a button. Under the popup the screen's button is out of reach, as meant.
  text(*screen, "Title", {0, 700}, {800, 100}, "Galleries");
  button(*screen, "Play", {0, 0});
  GameObject* popup = engine::ui::createStretched(*root, "Popup");
  // The cover is half transparent, so the screen still shows through and is drawn under the popup.
  engine::ui::addImage(*popup, nullptr, Color(0, 0, 0, 0.5f));
  box(*popup, "Panel", {0, 300}, {800, 500});
  text(*popup, "Words", {0, 400}, {700, 100}, "Erase this painting?");
  button(*popup, "Yes", {0, 200});
  // True marks a layer that is meant to lie over those before it. With false, as for the shop in
  // the table, two screens showing at once are a fault.
  setup.layers.push_back({popup, true});
  // The whole screen counts as safe, so no control can be reported for its place near an edge.
  setup.safeArea = {0, 0, 540, 960};
  const std::vector<LayoutFinding> found = check();
  std::string all;
  for (const LayoutFinding& f : found) all += f.path + " " + engine::ui::layoutRuleName(f.rule) + " (" + f.detail + ")\n";
  EXPECT_TRUE(found.empty()) << all;
}

TEST_F(LayoutCheck, WhatAPanelHidesStaysItsOwnWithTheCatOnTopButThePanelsButtonsAreJudged) {
  // The title screen under a panel that covers it whole, and the cat over both: the screen is
  // meant to be hidden, whatever sits on the panel; the panel's own button under the cat is not.
  text(*screen, "Title", {0, 300}, {800, 100}, "Galleries");
  button(*screen, "Play", {0, 0});
  GameObject* panel = engine::ui::createStretched(*root, "Panel");
  // Unlike the dim cover of the popup test, this one is opaque and hides the screen completely.
  engine::ui::addImage(*panel, nullptr, Color::fromHex(0xFFF6E8));
  button(*panel, "Home", {0, -500});
  setup.layers.push_back({panel, true});
  setup.safeArea = {0, 0, 540, 960};
  // In units the cat covers x -350..350 and y -100..400, so it lies over the middle of the title
  // and over the whole Play button, both already behind the panel.
  box(*root, "Cat", {0, 150}, {700, 500});
  // Centred on the Home button, which belongs to the top layer and should be reachable.
  box(*root, "Cat2", {0, -500}, {200, 200});
  const std::vector<LayoutFinding> found = check();
  std::string all;
  for (const LayoutFinding& f : found) all += f.path + " " + engine::ui::layoutRuleName(f.rule) + " (" + f.detail + ")\n";
  // Matches any rule: the hidden title and button must not be reported for anything.
  const auto at = [&](const char* pPath) {
    return std::any_of(found.begin(), found.end(), [&](const LayoutFinding& f) { return f.path == pPath; });
  };
  EXPECT_FALSE(at("Canvas/Screen/Title")) << all;
  EXPECT_FALSE(at("Canvas/Screen/Play")) << all;
  // Here the rule counts too, so that a finding of another kind at Home would not pass for the
  // covered one.
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const LayoutFinding& f) {
    return f.rule == LayoutRule::ControlCovered && f.path == "Canvas/Panel/Home";
  })) << all;
}

TEST_F(LayoutCheck, AnEmptyTextFieldReadsAsItsPlaceholderUntilThatIsGone) {
  GameObject* field = box(*screen, "Email", {0, 0}, {800, 120});
  auto* input = field->addComponent<engine::ui::InputField>();
  input->textComponent = text(*field, "Text", {0, 0}, {760, 100}, "");
  engine::ui::Text* hint = text(*field, "Placeholder", {0, 0}, {760, 100}, "E-mail", Color::fromHex(0x4B3A3A));
  // The field refers to the placeholder's object and not to its Text, so hiding that object takes
  // the hint away.
  input->placeholder = &hint->gameObject();
  // Runs a new check at each call, so the same question can be asked before and after the
  // placeholder is hidden.
  const auto empty = [this] {
    const std::vector<LayoutFinding> found = check();
    return std::any_of(found.begin(), found.end(), [](const LayoutFinding& f) {
      return f.rule == LayoutRule::TextEmpty && f.path == "Canvas/Screen/Email/Text";
    });
  };
  EXPECT_FALSE(empty());
  hint->gameObject().setActive(false);
  EXPECT_TRUE(empty()) << "without its placeholder the field shows nothing to read";
}

TEST_F(LayoutCheck, AWhiteLabelWithADarkOutlineReadsOnAPaleButton) {
  GameObject* button = box(*screen, "Button", {0, 0}, {600, 160});
  button->getComponent<engine::ui::Image>()->color = Color::fromHex(0xFF7A6B);
  engine::ui::Text* label = text(*button, "Label", {0, 0}, {560, 120}, "Galleries", Color::white());
  const auto lowContrast = [this] {
    const std::vector<LayoutFinding> found = check();
    return std::any_of(found.begin(), found.end(), [](const LayoutFinding& f) { return f.rule == LayoutRule::LowContrast; });
  };
  // White on this colour has a contrast of only about 2.5 to 1.
  EXPECT_TRUE(lowContrast()) << "white on coral alone is too pale";
  auto* outline = label->gameObject().addComponent<engine::ui::Outline>();
  outline->round = true;
  // White against this dark brown comes to about 10.7 to 1, and the pale button behind stays the
  // same. Only the outline can therefore change the answer.
  outline->effectColor = Color::fromHex(0x4B3A3A);
  outline->effectDistance = {3, -3};
  EXPECT_FALSE(lowContrast()) << "the rim under the strokes is what the label is read against";
}

TEST(LayoutCheckText, AGlyphIsJudgedWhereItsInkIsMostSolid) {
  // A 10 x 10 texel ring, as an "o": transparent in the middle, solid at texel (8, 2); the quad
  // shows it 20 x 20 px at (100, 200).
  std::vector<std::uint8_t> rgba(10 * 10 * 4, 255);
  // Starting at 3 and stepping by 4 touches the alpha bytes alone; the colours stay white
  // throughout, so only alpha can tell ink from empty.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
  auto texel = [&rgba](int x, int y, std::uint8_t a) { rgba[(static_cast<size_t>(y) * 10 + x) * 4 + 3] = a; };
  // A half-solid texel comes first in reading order of columns, so taking the first texel with any
  // ink from the left would give the wrong point.
  texel(1, 5, 128);
  texel(8, 2, 255);
  const auto texture = engine::render::Texture::fromRgba(10, 10, rgba);
  engine::render::DrawList list;
  list.reset(400, 400, Color::white());
  // The list is given a plain pointer, so the texture has to stay alive while the quad is
  // examined.
  list.addRect({100, 200, 20, 20}, Color::white(), texture.get());
  const Vec2 ink = engine::ui::glyphInkPoint(list[0]);
  // Each texel covers 2 px and the point is the texel's centre: 100 + 8.5 × 2 = 117 across and 200
  // + 2.5 × 2 = 205 down.
  EXPECT_NEAR(ink.x, 117, 0.01f);
  EXPECT_NEAR(ink.y, 205, 0.01f);

  list.addRect({100, 200, 20, 20}, Color::white());
  const Vec2 plain = engine::ui::glyphInkPoint(list[1]);
  EXPECT_NEAR(plain.x, 110, 0.01f) << "without a texture: the quad's centre";
  EXPECT_NEAR(plain.y, 210, 0.01f);
}

// An @ counts when it stands alone but not inside an address, braces count around a number but not
// around a letter, and a percent sign after a number is ordinary text.
TEST(LayoutCheckText, ParameterMarkersAreToldFromAddressesAndPercentages) {
  struct Case {
    const char* text;
    bool marker;
  };
  const Case cases[] = {
      {"You win @ coins", true},   {"@", true},         {"Level {0}", true},    {"%d left", true},
      {"hello@gridora.app", false}, {"50% off", false}, {"Week 12", false},     {"{x}", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ui::hasParameterMarker(c.text), c.marker) << c.text;
}

TEST(LayoutCheckText, ContrastRatioFollowsRelativeLuminance) {
  // The ratio is (lighter + 0.05) / (darker + 0.05): 1.05 / 0.05 = 21 at most, and 1 for equal
  // colours.
  EXPECT_NEAR(engine::ui::contrastRatio(Color::black(), Color::white()), 21.0f, 0.01f);
  EXPECT_NEAR(engine::ui::contrastRatio(Color::white(), Color::white()), 1.0f, 0.001f);
  // #767676 on white is the palest grey that passes for small text.
  EXPECT_GT(engine::ui::contrastRatio(Color::fromHex(0x767676), Color::white()), 4.5f);
  // One step lighter falls just under the limit, about 4.48 against 4.54, so the pair pins the
  // formula closely.
  EXPECT_LT(engine::ui::contrastRatio(Color::fromHex(0x777777), Color::white()), 4.5f);
}

TEST(LayoutCheckNames, EveryRuleNameReadsBack) {
  // The loop relies on the rules being numbered from 0 without gaps and stops at ScreensOverlap; a
  // rule placed after that one would need a new end here.
  for (int i = 0; i <= static_cast<int>(LayoutRule::ScreensOverlap); ++i) {
    LayoutRule back{};
    const char* name = engine::ui::layoutRuleName(static_cast<LayoutRule>(i));
    // Stops at the first name that cannot be read back, since the value left in back would then
    // mean nothing.
    ASSERT_TRUE(engine::ui::layoutRuleFromName(name, back)) << name;
    EXPECT_EQ(static_cast<int>(back), i);
  }
}

}  // namespace
