// Short-hands for building interface objects in code (what an editor would place in a scene):
// a canvas, plain rectangles, images, texts and buttons with a label.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine::ui {

// A root canvas that scales with the screen, choosing width or height by the screen's shape.
Canvas* createCanvas(Scene& scene, std::string name, Vec2 referenceResolution = {1080, 1920});

// A child placed at one anchor point with a size.
GameObject* createRect(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                       Vec2 pivot = {0.5f, 0.5f});
// A child stretched over its parent, inset by a margin on every side.
GameObject* createStretched(GameObject& parent, std::string name, float inset = 0);

Image* addImage(GameObject& object, render::SpritePtr sprite, Color color = Color::white(),
                Image::Type type = Image::Type::Simple);
Text* addText(GameObject& object, std::string text, float fontSize, Color color = Color::black(),
              TextAnchor alignment = TextAnchor::MiddleCenter);

// A button with a sliced (or plain) background and a centred label child named "Label".
Button* createButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                     render::SpritePtr background, Color color, std::string label, float fontSize,
                     Color labelColor = Color::white());

}  // namespace engine::ui
