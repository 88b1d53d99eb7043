// Small widget makers shared by the selection and statistics screens' builders.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/scene/LevelSelectionScreen.h"

namespace game::selection_ui {

// A one-line text that shrinks to fit its box, down to 14 units.
engine::ui::Text* label(engine::GameObject& pParent, const std::string& pName, engine::Vec2 pAnchor,
                        engine::Vec2 pPos, engine::Vec2 pSize, float pFontSize, engine::Color pColor,
                        engine::ui::TextAnchor pAlign, bool pBold, engine::Vec2 pPivot = {0.5f, 0.5f});
// A picture that keeps its aspect and lets touches through.
engine::ui::Image* picture(engine::GameObject& pParent, const std::string& pName, engine::Vec2 pAnchor,
                           engine::Vec2 pPos, engine::Vec2 pSize, engine::render::SpritePtr pSprite,
                           engine::Color pColor = engine::Color::white());
// A round icon button tinted with a colour.
engine::ui::Button* iconButton(engine::GameObject& pParent, const std::string& pName, engine::Vec2 pAnchor,
                               engine::Vec2 pPos, float pSize, const SelectionArt& pArt, const std::string& pIcon,
                               engine::Color pColor);

}  // namespace game::selection_ui
