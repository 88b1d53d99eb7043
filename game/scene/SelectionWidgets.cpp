// Widget makers of the selection and statistics screens.
#include "game/scene/SelectionWidgets.h"

#include <utility>

#include "engine/render/Font.h"
#include "engine/ui/UiFactory.h"

namespace game::selection_ui {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;

// The text starts empty, so the caller fills it or hands it to something that does. pFontSize is a
// ceiling: best fit picks a size between 14 and that value.
ui::Text* label(GameObject& pParent, const std::string& pName, Vec2 pAnchor, Vec2 pPos, Vec2 pSize, float pFontSize,
                engine::Color pColor, ui::TextAnchor pAlign, bool pBold, Vec2 pPivot) {
  GameObject* o = ui::createRect(pParent, pName, pAnchor, pPos, pSize, pPivot);
  ui::Text* t = ui::addText(*o, "", pFontSize, pColor, pAlign);
  if (pBold) t->font = engine::render::Font::defaultBoldFont();
  // With wrapping off, a long text shrinks instead of breaking onto a second line.
  t->wrap = false;
  t->bestFit = true;
  t->bestFitMaxSize = pFontSize;
  t->bestFitMinSize = 14;
  return t;
}

ui::Image* picture(GameObject& pParent, const std::string& pName, Vec2 pAnchor, Vec2 pPos, Vec2 pSize,
                   engine::render::SpritePtr pSprite, engine::Color pColor) {
  GameObject* o = ui::createRect(pParent, pName, pAnchor, pPos, pSize);
  ui::Image* i = ui::addImage(*o, std::move(pSprite), pColor);
  i->preserveAspect = true;
  // A picture may lie on top of a button, as in iconButton; as a raycast target it would catch the
  // tap meant for the control beneath.
  i->raycastTarget = false;
  return i;
}

ui::Button* iconButton(GameObject& pParent, const std::string& pName, Vec2 pAnchor, Vec2 pPos, float pSize,
                       const SelectionArt& pArt, const std::string& pIcon, engine::Color pColor) {
  GameObject* o = ui::createRect(pParent, pName, pAnchor, pPos, {pSize, pSize});
  ui::addImage(*o, pArt.sprite("sprites/ui/widgets/button_round.png"), pColor);
  // The icon spans 62% of the disc, so a 150-unit button gets a 93-unit picture.
  picture(*o, "Icon", {0.5f, 0.5f}, {0, 0}, {pSize * 0.62f, pSize * 0.62f}, pArt.sprite(pIcon));
  return o->addComponent<ui::Button>();
}

}  // namespace game::selection_ui
