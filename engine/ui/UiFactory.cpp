// Building interface objects in code.
#include "engine/ui/UiFactory.h"

namespace engine::ui {

// Creates child objects, sets their rectangles and adds the components, returning the new object
// or component for further changes. The button builder is put together from the smaller helpers,
// so a change to one of them also reaches buttons.
Canvas* createCanvas(Scene& scene, std::string name, Vec2 referenceResolution) {
  GameObject* o = scene.createObject(std::move(name));
  auto* c = o->addComponent<Canvas>();
  c->referenceResolution = referenceResolution;
  c->matchByAspect = true;
  return c;
}

GameObject* createRect(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  GameObject* o = parent.createChild(std::move(name));
  RectTransform& t = o->transform();
  // With both anchors on one point, sizeDelta is the whole size.
  t.anchorMin = t.anchorMax = anchor;
  t.pivot = pivot;
  t.anchoredPosition = position;
  t.sizeDelta = size;
  return o;
}

GameObject* createStretched(GameObject& parent, std::string name, float inset) {
  GameObject* o = parent.createChild(std::move(name));
  RectTransform& t = o->transform();
  t.stretchToParent();
  // Twice the inset, since both edges move in: an inset of 10 turns a width of 200 into 180.
  t.sizeDelta = {-2 * inset, -2 * inset};
  return o;
}

Image* addImage(GameObject& object, render::SpritePtr sprite, Color color, Image::Type type) {
  auto* img = object.addComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  img->type = type;
  return img;
}

Text* addText(GameObject& object, std::string text, float fontSize, Color color, TextAnchor alignment) {
  auto* t = object.addComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  return t;
}

Button* createButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                     render::SpritePtr background, Color color, std::string label, float fontSize, Color labelColor) {
  GameObject* o = createRect(parent, std::move(name), anchor, position, size);
  // The border is read before the next line moves the sprite pointer away.
  bool sliced = background && background->border.any();
  addImage(*o, std::move(background), color, sliced ? Image::Type::Sliced : Image::Type::Simple);
  // Added after the image, so the object already has a graphic when the button joins it.
  auto* b = o->addComponent<Button>();
  GameObject* l = createStretched(*o, "Label", 0);
  Text* t = addText(*l, std::move(label), fontSize, labelColor, TextAnchor::MiddleCenter);
  t->font = render::Font::defaultBoldFont();
  // A label too long for the button runs past its edges on one line.
  t->wrap = false;
  return b;
}

}  // namespace engine::ui
