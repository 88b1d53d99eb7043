// Widget pictures and the small builders the screens share.
#include "game/scene/SceneStyle.h"

#include "engine/render/Font.h"
#include "engine/render/Images.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/MenuWidgets.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

// Each picture goes through sprite(), which reads the pictures member, so that member has to be
// set before the first call. A null library gives a style whose sprites are all null.
SceneStyle SceneStyle::load(engine::render::PictureLibrary* pPictures) {
  SceneStyle s;
  s.pictures = pPictures;
  // Borders as the art direction lists them; pixels per unit chosen so the corners keep the
  // drawn roundness at the sizes the screens use.
  s.panel = s.sprite("sprites/ui/widgets/panel.png", 96, 200);
  s.popup = s.sprite("sprites/ui/widgets/popup.png", 128, 220);
  s.pill = s.sprite("sprites/ui/widgets/button_pill.png", 112, 200);
  s.round = s.sprite("sprites/ui/widgets/button_round.png", 70, 200);
  s.square = s.sprite("sprites/ui/widgets/button_square.png", 70, 200);
  s.tile = s.sprite("sprites/ui/widgets/tile.png", 100, 220);
  // Without a border argument the slice borders are zero, so image() draws this picture whole even
  // when slicing is asked for.
  s.toggleOn = s.sprite("sprites/ui/widgets/toggle_on.png");
  s.toggleOff = s.sprite("sprites/ui/widgets/toggle_off.png");
  s.sliderTrack = s.sprite("sprites/ui/widgets/slider_track.png", 40, 200);
  s.sliderFill = s.sprite("sprites/ui/widgets/slider_fill.png", 40, 200);
  s.sliderKnob = s.sprite("sprites/ui/widgets/slider_knob.png");
  s.progressBack = s.sprite("sprites/ui/widgets/progress_bg.png", 40, 200);
  s.progressFill = s.sprite("sprites/ui/widgets/progress_fill.png", 40, 200);
  s.bubble = s.sprite("sprites/ui/widgets/bubble.png", 120, 200);
  s.badge = s.sprite("sprites/ui/widgets/badge.png");
  s.logo = s.sprite("sprites/ui/widgets/logo.png");
  s.namePlate = s.sprite("sprites/ui/widgets/name_plate.png", 80, 200);
  s.transitionSpot = s.sprite("sprites/ui/widgets/transition_spot.png");
  return s;
}

// Null when the library is missing or has no such picture; callers pass the result straight on to
// image(), which accepts null.
SceneStyle::SpritePtr SceneStyle::icon(const std::string& pName) const { return sprite("sprites/ui/icons/" + pName + ".png"); }

// Each successful call makes a new Sprite, so two calls with the same path return different
// pointers. Code that compares sprites by pointer has to keep the one it got.
SceneStyle::SpritePtr SceneStyle::sprite(const std::string& pPath, float pBorder, float pPixelsPerUnit) const {
  if (pictures == nullptr) return nullptr;
  SpritePtr loaded = pictures->sprite(pPath, {pBorder, pBorder, pBorder, pBorder});
  if (!loaded) return nullptr;
  // The library shares one sprite per path; the slicing settings are this style's own.
  auto copy = std::make_shared<engine::render::Sprite>(*loaded);
  copy->border = {pBorder, pBorder, pBorder, pBorder};
  copy->pixelsPerUnit = pPixelsPerUnit;
  return copy;
}

GameObject* place(GameObject& pParent, const std::string& pName, Vec2 pAnchor, Vec2 pPosition, Vec2 pSize, Vec2 pPivot) {
  return engine::ui::createRect(pParent, pName, pAnchor, pPosition, pSize, pPivot);
}

// The margins become a negative sizeDelta, and half of their difference shifts the centre. Margins
// of 30 left, 30 right, 6 top and 10 bottom give a sizeDelta of {-60, -16} and a position of {0,
// 2}.
GameObject* stretch(GameObject& pParent, const std::string& pName, float pLeft, float pRight, float pTop, float pBottom) {
  GameObject* o = pParent.createChild(pName);
  engine::RectTransform& t = o->transform();
  t.anchorMin = {0, 0};
  t.anchorMax = {1, 1};
  t.pivot = {0.5f, 0.5f};
  t.sizeDelta = {-(pLeft + pRight), -(pTop + pBottom)};
  t.anchoredPosition = {(pLeft - pRight) * 0.5f, (pBottom - pTop) * 0.5f};
  return o;
}

GameObject* screenRoot(GameObject& pCanvas, const std::string& pName) {
  GameObject* o = stretch(pCanvas, pName);
  engine::ui::keepInSafeArea(*o);
  // Set last, once the root is built; children added later stay hidden with it until a caller
  // activates the root.
  o->setActive(false);
  return o;
}

// Adds a new Image component on each call, so call it once per object and fetch that component to
// change it afterwards.
engine::ui::Image* image(GameObject& pObject, const SceneStyle::SpritePtr& pSprite, engine::Color pColor, bool pSliced) {
  auto* i = pObject.addComponent<engine::ui::Image>();
  i->sprite = pSprite;
  i->color = pColor;
  // Slicing needs the request, a loaded sprite and at least one non-zero border; otherwise the
  // type falls back to Simple, which also covers a missing picture.
  i->type = pSliced && pSprite && pSprite->border.any() ? engine::ui::Image::Type::Sliced : engine::ui::Image::Type::Simple;
  return i;
}

engine::ui::Text* plainText(GameObject& pObject, const std::string& pText, float pSize, engine::Color pColor,
                            engine::ui::TextAnchor pAlign, bool pBold) {
  engine::ui::Text* t = engine::ui::addText(pObject, pText, pSize, pColor, pAlign);
  // Only bold text sets a font here; other text keeps the one addText gave it.
  if (pBold) t->font = engine::render::Font::defaultBoldFont();
  return t;
}

engine::ui::Text* keyText(GameObject& pObject, const std::string& pKey, float pSize, engine::Color pColor,
                          engine::ui::TextAnchor pAlign, bool pBold) {
  // The text starts empty and gets its words from refresh() below, which comes after key and
  // target because it needs both.
  engine::ui::Text* t = plainText(pObject, "", pSize, pColor, pAlign, pBold);
  auto* localized = pObject.addComponent<LocalizedText>();
  localized->key = pKey;
  localized->target = t;
  localized->refresh();
  return t;
}

// Adds another Outline on each call, so a second call on the same text stacks a rim instead of
// replacing the first.
void outlineText(engine::ui::Text& pText, engine::Color pColor, float pWidth) {
  auto* outline = pText.gameObject().addComponent<engine::ui::Outline>();
  outline->round = true;
  outline->effectColor = pColor;
  // The vertical distance is negated because y points up in this layout, which makes the offset
  // point right and down.
  outline->effectDistance = {pWidth, -pWidth};
}

// Sizes inside the button follow its height. At a height of 100 the icon is 70 wide and starts at
// 42, so the label starts at 42 + 70 + 12 = 124; without an icon it starts at 30 and is centred.
engine::ui::Button* pillButton(GameObject& pParent, const SceneStyle& pStyle, const std::string& pName, Vec2 pAnchor,
                               Vec2 pPosition, Vec2 pSize, engine::Color pColor, const std::string& pLabelKey,
                               const std::string& pIcon, float pTextSize) {
  GameObject* o = place(pParent, pName, pAnchor, pPosition, pSize);
  image(*o, pStyle.pill, pColor, true);
  auto* button = o->addComponent<engine::ui::Button>();
  float textLeft = 30.0f;
  if (!pIcon.empty()) {
    const float side = pSize.y * 0.7f;
    GameObject* icon = place(*o, "Icon", {0, 0.5f}, {pSize.y * 0.42f, 0}, {side, side}, {0, 0.5f});
    image(*icon, pStyle.icon(pIcon))->preserveAspect = true;
    // The icon lies over the button's own picture, so it is taken out of hit testing to leave
    // touches to the button.
    icon->getComponent<engine::ui::Image>()->raycastTarget = false;
    textLeft = pSize.y * 0.42f + side + 12.0f;
  }
  // The bottom margin is 4 larger than the top one, which lifts the label 2 units above the pill's
  // middle.
  GameObject* label = stretch(*o, "Label", textLeft, 30.0f, 6.0f, 10.0f);
  engine::ui::Text* t = keyText(*label, pLabelKey, pTextSize, engine::Color::white(),
                                pIcon.empty() ? engine::ui::TextAnchor::MiddleCenter : engine::ui::TextAnchor::MiddleLeft, true);
  // Long translations shrink instead of wrapping, down to 60 % of the asked size: 44 may go down
  // to 26.4.
  t->bestFit = true;
  t->bestFitMinSize = pTextSize * 0.6f;
  t->bestFitMaxSize = pTextSize;
  t->wrap = false;
  outlineText(*t);
  return button;
}

// The icon keeps a margin of 16 % on each side, so a button of 100 shows an icon of 68. The size
// is used for both width and height, which keeps the unsliced background round.
engine::ui::Button* iconButton(GameObject& pParent, const SceneStyle& pStyle, const std::string& pName, Vec2 pAnchor,
                               Vec2 pPosition, float pSize, const std::string& pIcon, engine::Color pBackground) {
  GameObject* o = place(pParent, pName, pAnchor, pPosition, {pSize, pSize});
  image(*o, pStyle.round, pBackground);
  GameObject* icon = stretch(*o, "Icon", pSize * 0.16f, pSize * 0.16f, pSize * 0.16f, pSize * 0.16f);
  engine::ui::Image* i = image(*icon, pStyle.icon(pIcon));
  i->preserveAspect = true;
  i->raycastTarget = false;
  return o->addComponent<engine::ui::Button>();
}

engine::ui::Toggle* switchToggle(GameObject& pParent, const SceneStyle& pStyle, const std::string& pName, Vec2 pAnchor,
                                 Vec2 pPosition, Vec2 pSize) {
  GameObject* o = place(pParent, pName, pAnchor, pPosition, pSize);
  // The off picture belongs to the toggle's own object and stays beneath the on picture. Where a
  // picture is missing, the track or leaf colour stands in, so the two states still differ.
  image(*o, pStyle.toggleOff, pStyle.toggleOff ? engine::Color::white() : SceneStyle::TRACK)->preserveAspect = true;
  GameObject* on = stretch(*o, "On");
  engine::ui::Image* onImage = image(*on, pStyle.toggleOn, pStyle.toggleOn ? engine::Color::white() : SceneStyle::LEAF);
  onImage->preserveAspect = true;
  onImage->raycastTarget = false;
  auto* toggle = o->addComponent<engine::ui::Toggle>();
  // The toggle drives the on picture through graphic; the off picture is not handed to it.
  toggle->graphic = onImage;
  // A scale of 1 keeps the switch at its full size while it is pressed.
  toggle->pressedScale = 1.0f;
  return toggle;
}

engine::ui::Toggle* switchRow(GameObject& pParent, const SceneStyle& pStyle, const std::string& pName,
                              const std::string& pIcon, const std::string& pLabelKey, float pHeight) {
  GameObject* row = pParent.createChild(pName);
  // Only the size is set here; the row's position is left to the parent's layout or to the caller.
  row->transform().sizeDelta = {800.0f, pHeight};
  GameObject* icon = place(*row, "Icon", {0, 0.5f}, {0, 0}, {pHeight * 0.72f, pHeight * 0.72f}, {0, 0.5f});
  engine::ui::Image* i = image(*icon, pStyle.icon(pIcon));
  i->preserveAspect = true;
  i->raycastTarget = false;
  GameObject* label = stretch(*row, "Label", pHeight * 0.72f + 24.0f, 200.0f, 0, 0);
  keyText(*label, pLabelKey, SceneStyle::BODY_SIZE, SceneStyle::INK, engine::ui::TextAnchor::MiddleLeft);
  // The switch is placed by its centre, so moving it left by half its width, 88, lines its right
  // edge up with the row's. Its height is fixed at 88 and does not follow pHeight, so a lower row
  // would be overlapped by it.
  return switchToggle(*row, pStyle, "Switch", {1, 0.5f}, {-SWITCH_SIZE.x / 2.0f, 0}, SWITCH_SIZE);
}

}  // namespace game
