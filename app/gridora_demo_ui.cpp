// The interface gallery (gridora --demo ui): buttons, toggles and a toggle group, a slider,
// filled, sliced and pixel-art images, Chinese and English texts with colour tags, and a masked
// scroll view holding a grid. Object names are stable so scripts and tests can aim at them.
#include "engine/render/Images.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masking.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "gridora_app.h"

#include <cmath>
#include <memory>
#include <string>

namespace gridora_app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;
namespace render = engine::render;

// Builds a one-page widget gallery in code, and keeps the assets folder that other code reads
// through assets(). Only a pointer is stored here, so the object given to setAssets must outlive
// its users. buildUiDemo stacks captioned sections under one vertical layout and fills each in its
// own block. Pictures come from Art, which draws a plain rounded rectangle when a file can't be
// loaded, so the page also builds without an assets folder. Listeners run long after the build has
// returned, so they hold their texts through Ref and test it before writing.
const engine::Resources* assetsFolder = nullptr;

constexpr Color INK = Color::fromHex(0x3A3040);
constexpr Color MUTED = Color::fromHex(0x8A7F86);
constexpr Color CREAM = Color::fromHex(0xFBF3E9);
constexpr Color CORAL = Color::fromHex(0xF2766B);
constexpr Color TEAL = Color::fromHex(0x3BB3A6);
constexpr Color BLUE = Color::fromHex(0x4A90D9);
constexpr Color SUN = Color::fromHex(0xF5C04A);
constexpr Color PLUM = Color::fromHex(0x9B7BD4);
constexpr Color TRACK = Color::fromHex(0xE9E1D8);

// Pictures: the art folder when present, otherwise shapes drawn here.
struct Art {
  std::unique_ptr<render::PictureLibrary> library;

  // Tries the library first and falls back to a drawn square with the same slice border. The
  // square is twice the border plus 8 pixels, so a middle part is left to stretch: a border of 96
  // gives 200 pixels with 96 at each side. The caller's pixelsPerUnit is set on either kind.
  render::SpritePtr load(const char* path, float border, float pixelsPerUnit) {
    render::SpritePtr s;
    if (library) s = library->sprite(path, {border, border, border, border});
    if (!s) s = roundedRect(static_cast<int>(border * 2 + 8), static_cast<int>(border));
    if (s) s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }

  // A white rounded rectangle, sliced at its corner radius.
  static render::SpritePtr roundedRect(int size, int radius) { return roundedRect(size, size, radius); }
  static render::SpritePtr roundedRect(int w, int h, int radius) {
    auto t = render::Texture::create(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Clamping the pixel's centre into the rectangle inset by the radius gives the nearest
        // point of that inner area, so d measures how far the pixel lies outside it. Width and
        // height must be at least twice the radius, because std::clamp needs its lower bound not
        // to exceed the upper one.
        float cx = std::clamp(x + 0.5f, static_cast<float>(radius), static_cast<float>(w - radius));
        float cy = std::clamp(y + 0.5f, static_cast<float>(radius), static_cast<float>(h - radius));
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        // The edge fades over one pixel: with radius 40, a distance of 39.5 is opaque, 40 is half
        // clear and 40.5 is fully clear.
        t->setPixel(x, y, Color(1, 1, 1, std::clamp(radius - d + 0.5f, 0.0f, 1.0f)));
      }
    }
    t->apply();
    float b = static_cast<float>(radius);
    return render::Sprite::whole(t, {b, b, b, b});
  }

  // A smooth white disc.
  static render::SpritePtr disc(int size) {
    auto t = render::Texture::create(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
        // The radius is pulled in by one pixel so that the soft edge ends inside the texture. For
        // size 128 the disc is opaque up to a distance of 62.5 and clear from 63.5, while the
        // texture's side is 64 away.
        t->setPixel(x, y, Color(1, 1, 1, std::clamp(r - 1.0f - d + 0.5f, 0.0f, 1.0f)));
      }
    }
    t->apply();
    return render::Sprite::whole(t);
  }

  // A 10 × 10 pixel picture (a heart on a checkerboard), shown with point filtering.
  static render::SpritePtr pixelHeart() {
    static const char* ROWS[10] = {
        "..........", ".##...##..", "#@@#.#@@#.", "#@@@#@@@#.", "#@@@@@@@#.",
        ".#@@@@@#..", "..#@@@#...", "...#@#....", "....#.....", "..........",
    };
    auto t = render::Texture::create(10, 10);
    // Point filtering keeps the ten pixels as hard squares when enlarged; in the gallery's
    // 200-unit box each one covers 20 units.
    t->filterMode = render::FilterMode::Point;
    for (int line = 0; line < 10; ++line) {
      for (int col = 0; col < 10; ++col) {
        char c = ROWS[line][col];
        // The background alternates by the parity of column plus row; the grey is used only where
        // the character is neither '#' nor '@'.
        float g = (col + line) % 2 == 1 ? 0.9f : 1.0f;
        Color color = c == '#' ? Color::fromHex(0xB8344A) : c == '@' ? CORAL : Color(g, g, g, 1);
        t->setPixel(col, 9 - line, color);  // y = 0 is the bottom row
      }
    }
    t->apply();
    return render::Sprite::whole(t);
  }
};

// Stretches an object over its parent, leaving margins on each side.
void inset(GameObject& o, float left, float right, float top, float bottom) {
  engine::RectTransform& t = o.transform();
  t.anchorMin = {0, 0};
  t.anchorMax = {1, 1};
  t.pivot = {0.5f, 0.5f};
  // With the anchors on the parent's corners, sizeDelta is added to the parent's size, so margins
  // are subtracted from it, and the centre moves by half their difference. The margins 34, 34, 64,
  // 22 used by section give a size of (-68, -86) and an offset of (0, -21).
  t.sizeDelta = {-(left + right), -(top + bottom)};
  t.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Text* label(GameObject& parent, const std::string& name, const std::string& text, float size, Color color,
            TextAnchor align, Vec2 anchor, Vec2 pos, Vec2 box, Vec2 pivot = {0.5f, 0.5f}) {
  // The pivot decides which point of the box sits on the anchor. Giving both the same value keeps
  // the box inside its parent at offset zero: {1, 0.5} for each puts the right edge of the box on
  // the parent's right edge.
  GameObject* o = createRect(parent, name, anchor, pos, box, pivot);
  Text* t = addText(*o, text, size, color, align);
  return t;
}

// A white panel section of the gallery with a caption; returns its content area.
GameObject* section(GameObject& list, Art& art, const std::string& name, const std::string& caption, float height) {
  GameObject* s = list.createChild(name);
  // The list controls its children's heights, so a section's height has to be given as a preferred
  // height; a size set on the object itself would be overwritten by the layout.
  s->addComponent<LayoutElement>()->preferredHeight = height;
  addImage(*s, art.load("sprites/ui/widgets/panel.png", 96, 200), Color::white(), Image::Type::Sliced);
  Text* c = label(*s, "Caption", caption, 30, MUTED, TextAnchor::UpperLeft, {0, 1}, {34, -18}, {900, 40}, {0, 1});
  c->font = render::Font::defaultBoldFont();
  GameObject* content = s->createChild("Content");
  // The top margin of 64 clears the caption, which starts 18 units down and is 40 tall, so it ends
  // at 58.
  inset(*content, 34, 34, 64, 22);
  return content;
}

}  // namespace

// Call this before building a scene: the pictures and the default fonts are both looked up in this
// folder.
void setAssets(const engine::Resources& resources) {
  assetsFolder = &resources;
  render::Font::setDefaultAssetsFolder(resources.root());
}

// Never gives null: before setAssets it returns an empty Resources that lives as long as the
// program, so callers test valid() instead of a pointer.
const engine::Resources& assets() {
  static const engine::Resources none;
  return assetsFolder != nullptr ? *assetsFolder : none;
}

void buildUiDemo(engine::Scene& scene) {
  // Kept between builds, so a second gallery reuses the pictures' library. The library is made by
  // the first build that finds a valid folder and is not replaced by later ones.
  static Art art;
  if (!art.library && assets().valid()) art.library = std::make_unique<render::PictureLibrary>(assets());
  uiSystem().backgroundColor = CREAM;

  Canvas* canvas = createCanvas(scene, "Canvas");
  GameObject& root = canvas->gameObject();
  GameObject* bg = createStretched(root, "Background");
  addImage(*bg, nullptr, CREAM)->raycastTarget = false;

  GameObject* demo = createStretched(root, "Demo");
  auto* list = demo->addComponent<VerticalLayoutGroup>();
  list->padding = {40, 40, 36, 40};
  list->spacing = 22;
  list->childControlWidth = true;
  list->childForceExpandWidth = true;
  // Heights come from each child's LayoutElement. The title and the six sections ask for 1722
  // units and the six gaps add 132, so the page needs 1854 units before padding; a new section
  // adds its own height plus 22.
  list->childControlHeight = true;

  // Title.
  GameObject* title = demo->createChild("Title");
  title->addComponent<LayoutElement>()->preferredHeight = 110;
  Text* titleText = label(*title, "Text", "Gridora <color=#F2766B>界面</color> · Widgets", 68, INK,
                          TextAnchor::MiddleCenter, {0.5f, 0.5f}, {0, 0}, {1000, 110});
  titleText->font = render::Font::defaultBoldFont();

  render::SpritePtr pill = art.load("sprites/ui/widgets/button_pill.png", 112, 256);
  render::SpritePtr round = art.load("sprites/ui/widgets/button_round.png", 70, 256);

  // Buttons.
  {
    GameObject* c = section(*demo, art, "Buttons", "按钮 Buttons", 196);
    Text* counter = label(*c, "Counter", "点击 Clicks: 0", 34, INK, TextAnchor::MiddleRight, {1, 0.5f}, {0, 0},
                          {230, 100}, {1, 0.5f});
    auto* play = createButton(*c, "Play", {0, 0.5f}, {0, 0}, {230, 96}, pill, CORAL, "开始 Play", 36);
    // Moving the pivot to the left edge makes the x positions left edges: the three buttons cover
    // 0 to 230, 250 to 480 and 500 to 700, with gaps of 20.
    play->gameObject().transform().pivot = {0, 0.5f};
    auto* shop = createButton(*c, "Shop", {0, 0.5f}, {250, 0}, {230, 96}, pill, TEAL, "商店 Shop", 36);
    shop->gameObject().transform().pivot = {0, 0.5f};
    auto* locked = createButton(*c, "Locked", {0, 0.5f}, {500, 0}, {200, 96}, pill, BLUE, "锁定", 36);
    locked->gameObject().transform().pivot = {0, 0.5f};
    locked->interactable = false;
    // The count is shared with the listener because it must live on after this function returns.
    // Each build starts a new count at zero, matching the text the counter is created with.
    auto clicks = std::make_shared<int>(0);
    engine::Ref<Text> counterRef(counter);
    play->onClick.addListener([clicks, counterRef]() {
      ++*clicks;
      if (Text* t = counterRef.get()) t->text = "点击 Clicks: " + std::to_string(*clicks);
    });
  }

  // Toggles and a toggle group.
  {
    GameObject* c = section(*demo, art, "Toggles", "开关 Toggles", 196);
    GameObject* sw = createRect(*c, "Sound", {0, 0.5f}, {0, 0}, {150, 76}, {0, 0.5f});
    addImage(*sw, art.load("sprites/ui/widgets/toggle_off.png", 0, 256), Color::white());
    GameObject* on = createStretched(*sw, "On");
    // The off picture stays underneath, and this one, stretched over it, is the graphic the toggle
    // shows when it is on. It takes no pointer hits, which leaves them to the switch itself.
    Image* onImage = addImage(*on, art.load("sprites/ui/widgets/toggle_on.png", 0, 256), Color::white());
    onImage->raycastTarget = false;
    auto* soundToggle = sw->addComponent<Toggle>();
    soundToggle->graphic = onImage;
    soundToggle->pressedScale = 1.0f;
    // Sets the starting state without raising a change event.
    soundToggle->setIsOnWithoutNotify(true);
    label(*c, "SoundLabel", "音效 Sound", 34, INK, TextAnchor::MiddleLeft, {0, 0.5f}, {166, 0}, {220, 60}, {0, 0.5f});

    GameObject* groupObject = createRect(*c, "Colours", {1, 0.5f}, {0, 0}, {420, 96}, {1, 0.5f});
    auto* group = groupObject->addComponent<ToggleGroup>();
    auto* row = groupObject->addComponent<HorizontalLayoutGroup>();
    // Four pencils of 88 and three gaps of 18 take 406 units, which fits the group's 420; a fifth
    // pencil would not.
    row->spacing = 18;
    row->childAlignment = TextAnchor::MiddleRight;
    const Color colours[4] = {CORAL, SUN, TEAL, PLUM};
    for (int i = 0; i < 4; ++i) {
      GameObject* p = groupObject->createChild("Pencil" + std::to_string(i));
      p->transform().sizeDelta = {88, 88};
      addImage(*p, round, colours[i]);
      GameObject* mark = createStretched(*p, "Check", 18);
      Image* check = addImage(*mark, art.load("sprites/ui/icons/check.png", 0, 256), Color::white());
      check->preserveAspect = true;
      check->raycastTarget = false;
      auto* t = p->addComponent<Toggle>();
      t->graphic = check;
      // Joining the shared group is what makes the pencils exclude each other: turning one on
      // turns the previous one off.
      t->setGroup(group);
      if (i == 0) t->setIsOnWithoutNotify(true);
    }
  }

  // Slider.
  {
    GameObject* c = section(*demo, art, "Slider", "滑块 Slider", 150);
    GameObject* s = createRect(*c, "Volume", {0, 0.5f}, {0, 0}, {640, 56}, {0, 0.5f});
    GameObject* track = createStretched(*s, "Track");
    // Takes 16 units off the slider's height of 56, leaving a bar 40 high. The fill area below
    // takes off the same amount, and the two must stay equal for the fill to cover the track.
    track->transform().sizeDelta = {0, -16};
    addImage(*track, art.load("sprites/ui/widgets/slider_track.png", 40, 400), TRACK, Image::Type::Sliced);
    GameObject* fillArea = createStretched(*s, "FillArea");
    fillArea->transform().sizeDelta = {0, -16};
    GameObject* fill = createStretched(*fillArea, "Fill");
    addImage(*fill, art.load("sprites/ui/widgets/slider_fill.png", 40, 400), TEAL, Image::Type::Sliced);
    GameObject* handleArea = createStretched(*s, "HandleArea");
    // The handle travels inside this area, which is 584 wide instead of 640, so its centre stops
    // 28 units short of either end and the 64-wide knob sticks out by only 4.
    handleArea->transform().sizeDelta = {-56, 0};
    GameObject* handle = createRect(*handleArea, "Handle", {0, 0.5f}, {0, 0}, {64, 64});
    addImage(*handle, art.load("sprites/ui/widgets/slider_knob.png", 0, 300), Color::white());
    auto* slider = s->addComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The press feedback goes to the knob, since the slider's own object has no picture.
    slider->targetGraphic = handle->getComponent<Image>();
    slider->pressedScale = 1.0f;
    Text* value = label(*c, "Value", "音量 Volume 70%", 34, INK, TextAnchor::MiddleRight, {1, 0.5f}, {0, 0},
                        {300, 60}, {1, 0.5f});
    value->wrap = false;
    engine::Ref<Text> valueRef(value);
    slider->onValueChanged.addListener([valueRef](float v) {
      // Rounds instead of cutting off, so 0.456 reads 46% and not 45%.
      if (Text* t = valueRef.get()) t->text = "音量 Volume " + std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
    });
    // No event is raised here, so the listener does not write the label. The text was created
    // already reading 70%, and the two have to be changed together.
    slider->setValueWithoutNotify(0.7f);
  }

  // Images: fills, slicing, point filtering, preserved aspect.
  {
    GameObject* c = section(*demo, art, "Images", "图片 Images", 300);
    GameObject* bar = createRect(*c, "Progress", {0, 1}, {0, -6}, {420, 44}, {0, 1});
    addImage(*bar, art.load("sprites/ui/widgets/progress_bg.png", 40, 400), Color::white(), Image::Type::Sliced);
    GameObject* barFill = createStretched(*bar, "Fill");
    Image* pf = addImage(*barFill, art.load("sprites/ui/widgets/progress_fill.png", 40, 400), SUN, Image::Type::Filled);
    pf->fillMethod = Image::FillMethod::Horizontal;
    // A filled image is cut off at this share of its box instead of being squeezed: 0.65 of 420
    // units shows 273.
    pf->fillAmount = 0.65f;

    // One drawn disc serves both the ring's background and its coloured part, so their edges match
    // exactly. The fill of 0.7 below covers 252 of the 360 degrees.
    render::SpritePtr disc = Art::disc(128);
    GameObject* ring = createRect(*c, "RadialBack", {0, 0}, {0, 0}, {150, 150}, {0, 0});
    addImage(*ring, disc, TRACK);
    GameObject* radial = createStretched(*ring, "Radial");
    Image* rf = addImage(*radial, disc, CORAL, Image::Type::Filled);
    rf->fillMethod = Image::FillMethod::Radial360;
    rf->fillOrigin = 2;
    rf->fillAmount = 0.7f;

    render::SpritePtr pillBar = Art::roundedRect(96, 300, 40);
    pillBar->pixelsPerUnit = 200;
    GameObject* vback = createRect(*c, "VerticalBack", {0, 0}, {176, 0}, {64, 150}, {0, 0});
    addImage(*vback, pillBar, TRACK);
    GameObject* vfill = createStretched(*vback, "Vertical");
    Image* vf = addImage(*vfill, pillBar, BLUE, Image::Type::Filled);
    vf->fillMethod = Image::FillMethod::Vertical;
    vf->fillAmount = 0.4f;

    GameObject* frame = createRect(*c, "Frame", {0, 0}, {264, 0}, {160, 150}, {0, 0});
    Image* fr = addImage(*frame, art.load("sprites/ui/widgets/panel.png", 96, 300), PLUM, Image::Type::Sliced);
    // Leaves out the middle slice, so just the panel's border is drawn and the section shows
    // through.
    fr->fillCenter = false;
    GameObject* wide = createRect(*c, "Sliced", {0, 1}, {440, -6}, {200, 44}, {0, 1});
    addImage(*wide, art.load("sprites/ui/widgets/panel.png", 96, 400), SUN, Image::Type::Sliced);

    GameObject* pixels = createRect(*c, "PixelArt", {1, 0.5f}, {0, 0}, {200, 200}, {1, 0.5f});
    addImage(*pixels, Art::pixelHeart(), Color::white());
    // Sits to the left of the pixel picture: 200 units for that picture and a gap of 16 make the
    // offset of -216.
    GameObject* cat = createRect(*c, "Cat", {1, 0.5f}, {-216, 0}, {160, 200}, {1, 0.5f});
    Image* ci = addImage(*cat, art.load("sprites/ui/icons/cat.png", 0, 100), Color::white());
    ci->preserveAspect = true;
  }

  // Texts.
  {
    GameObject* c = section(*demo, art, "Texts", "文字 Texts", 330);
    label(*c, "Chinese", "每一行、每一列都有提示：数字告诉你这种颜色有几格，带框的数字表示它们连成一片。", 34, INK,
          TextAnchor::UpperLeft, {0, 1}, {0, 0}, {930, 96}, {0, 1});
    label(*c, "English",
          "Colour <color=#F2766B>every</color> cell with the <color=#3BB3A6>right pencil</color> and the cat "
          "will <color=#4A90D9>purr</color>.",
          34, INK, TextAnchor::UpperLeft, {0, 1}, {0, -104}, {930, 96}, {0, 1});
    Text* fit = label(*c, "BestFit", "Best fit shrinks a long line into its box · 自动缩小", 40, MUTED,
                      TextAnchor::MiddleLeft, {0, 0}, {0, 0}, {520, 40}, {0, 0});
    // The size may fall from 40 to 12 until the line fits 520 by 40 units. Wrapping is off so that
    // the text shrinks and is not broken into a second line.
    fit->bestFit = true;
    fit->bestFitMinSize = 12;
    fit->bestFitMaxSize = 40;
    fit->wrap = false;
    Text* right = label(*c, "Right", "右对齐 Right", 32, PLUM, TextAnchor::MiddleRight, {1, 0}, {0, 0}, {380, 40},
                        {1, 0});
    right->font = render::Font::defaultBoldFont();
  }

  // A scroll view with a grid of tiles, clipped by a mask.
  {
    GameObject* c = section(*demo, art, "Scroll", "滚动列表 Scroll view", 440);
    GameObject* view = createStretched(*c, "Viewport");
    // Clips the tiles to the viewport; without it the rows further down would be drawn beyond the
    // section.
    view->addComponent<RectMask>();
    addImage(*view, nullptr, Color::fromHex(0xF4ECE3));
    GameObject* content = view->createChild("Content");
    engine::RectTransform& ct = content->transform();
    // The content is tied to the viewport's top edge with its pivot there, so it takes the
    // viewport's width and grows downwards. Its height is left at zero here for the
    // ContentSizeFitter to set from the grid.
    ct.anchorMin = {0, 1};
    ct.anchorMax = {1, 1};
    ct.pivot = {0.5f, 1};
    ct.sizeDelta = {0, 0};
    auto* grid = content->addComponent<GridLayoutGroup>();
    grid->cellSize = {168, 168};
    grid->spacing = {18, 18};
    grid->padding = {12, 12, 12, 12};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Forty tiles in five columns make eight rows: 8 × 168 plus 7 gaps of 18 plus 24 of padding is
    // 1494 units. The viewport is 440 - 64 - 22 = 354 high, so 1140 units remain to scroll.
    grid->constraintCount = 5;
    grid->childAlignment = TextAnchor::UpperCenter;
    content->addComponent<ContentSizeFitter>();
    render::SpritePtr tile = art.load("sprites/ui/widgets/tile.png", 100, 300);
    const Color palette[5] = {CORAL, SUN, TEAL, BLUE, PLUM};
    for (int i = 0; i < 40; ++i) {
      GameObject* item = content->createChild("Item" + std::to_string(i + 1));
      // There are as many colours as columns, so each column has a single colour: tiles 1, 6 and
      // 11 are all coral.
      addImage(*item, tile, palette[i % 5], Image::Type::Sliced);
      GameObject* l = createStretched(*item, "Label");
      Text* t = addText(*l, std::to_string(i + 1), 52, Color::white(), TextAnchor::MiddleCenter);
      t->font = render::Font::defaultBoldFont();
      auto* shade = l->addComponent<Shadow>();
      shade->effectColor = Color(0.1f, 0.05f, 0.1f, 0.35f);
      shade->effectDistance = {0, -4};
      item->addComponent<Button>();
    }
    auto* scroll = c->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    // The content is exactly as wide as the viewport, so there is nothing to scroll sideways.
    scroll->horizontal = false;
    scroll->vertical = true;
  }
}

}  // namespace gridora_app
