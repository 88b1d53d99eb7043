// The menu scene's shared look: the palette of the art direction, the widget pictures, and the
// helpers every screen builder uses to place panels, texts looked up by key, buttons, icon
// buttons and switches on the 1080 x 1920 portrait canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
class Resources;
namespace render {
class PictureLibrary;
}
}  // namespace engine

namespace game {

struct SceneStyle {
  using SpritePtr = engine::render::SpritePtr;

  // Palette (assets/ART.md).
  static constexpr engine::Color INK = engine::Color::fromHex(0x4B3A3A);
  // Secondary text: at least 4.5:1 on white, cream and the track colour.
  static constexpr engine::Color MUTED = engine::Color::fromHex(0x6F605A);
  static constexpr engine::Color CREAM = engine::Color::fromHex(0xFFF6E8);
  static constexpr engine::Color CORAL = engine::Color::fromHex(0xFF7A6B);
  // Coral for text on cream.
  static constexpr engine::Color DEEP_CORAL = engine::Color::fromHex(0xC8453A);
  static constexpr engine::Color TANGERINE = engine::Color::fromHex(0xFFA94D);
  static constexpr engine::Color SUN = engine::Color::fromHex(0xFFD166);
  static constexpr engine::Color GOLD = engine::Color::fromHex(0xFFC94A);
  static constexpr engine::Color MINT = engine::Color::fromHex(0x7FD6B0);
  static constexpr engine::Color TEAL = engine::Color::fromHex(0x3FB8AF);
  // Teal for small text on white and cream.
  static constexpr engine::Color DEEP_TEAL = engine::Color::fromHex(0x1E7F78);
  static constexpr engine::Color SKY = engine::Color::fromHex(0x6EC6FF);
  static constexpr engine::Color BLUE = engine::Color::fromHex(0x4D8DF7);
  static constexpr engine::Color LAVENDER = engine::Color::fromHex(0xB59CF5);
  static constexpr engine::Color PLUM = engine::Color::fromHex(0x8A5CC2);
  static constexpr engine::Color ROSE = engine::Color::fromHex(0xFF9EC4);
  static constexpr engine::Color LEAF = engine::Color::fromHex(0x6CC24A);
  static constexpr engine::Color RED = engine::Color::fromHex(0xF0524F);
  static constexpr engine::Color WHITE = engine::Color::white();
  static constexpr engine::Color TRACK = engine::Color::fromHex(0xEDE3D6);

  // The smallest a touch target is: 44 px on a 540-wide screen.
  static constexpr float MIN_TARGET = 88.0f;
  // Text sizes in canvas units (readable at 540 x 960, where one unit is half a pixel).
  static constexpr float TITLE_SIZE = 64.0f;
  static constexpr float HEADING_SIZE = 52.0f;
  static constexpr float BODY_SIZE = 44.0f;
  static constexpr float SMALL_SIZE = 36.0f;

  engine::render::PictureLibrary* pictures = nullptr;

  // Widgets (nine-sliced where they have borders).
  SpritePtr panel, popup, pill, round, square, tile, toggleOn, toggleOff, sliderTrack, sliderFill, sliderKnob,
      progressBack, progressFill, bubble, badge, logo, namePlate, transitionSpot;

  // Loads every widget picture; missing ones stay null and draw as plain colour.
  static SceneStyle load(engine::render::PictureLibrary* pPictures);

  // "sprites/ui/icons/<name>.png".
  SpritePtr icon(const std::string& pName) const;
  // Any picture of the assets folder with optional slice borders (pixels) and pixels per unit.
  SpritePtr sprite(const std::string& pPath, float pBorder = 0.0f, float pPixelsPerUnit = 100.0f) const;
};

// A child at one anchor point of its parent.
engine::GameObject* place(engine::GameObject& pParent, const std::string& pName, engine::Vec2 pAnchor,
                          engine::Vec2 pPosition, engine::Vec2 pSize, engine::Vec2 pPivot = {0.5f, 0.5f});
// A child stretched over its parent with margins (left, right, top, bottom).
engine::GameObject* stretch(engine::GameObject& pParent, const std::string& pName, float pLeft = 0, float pRight = 0,
                            float pTop = 0, float pBottom = 0);
// A full-screen screen root inside the screen's safe area, inactive until shown.
engine::GameObject* screenRoot(engine::GameObject& pCanvas, const std::string& pName);

engine::ui::Image* image(engine::GameObject& pObject, const SceneStyle::SpritePtr& pSprite,
                         engine::Color pColor = engine::Color::white(), bool pSliced = false);
// A text whose content is the text of a key (looked up again when the language changes).
engine::ui::Text* keyText(engine::GameObject& pObject, const std::string& pKey, float pSize, engine::Color pColor,
                          engine::ui::TextAnchor pAlign = engine::ui::TextAnchor::MiddleCenter, bool pBold = false);
// A text with a fixed content (numbers, names).
engine::ui::Text* plainText(engine::GameObject& pObject, const std::string& pText, float pSize, engine::Color pColor,
                            engine::ui::TextAnchor pAlign = engine::ui::TextAnchor::MiddleCenter, bool pBold = false);

// A dark rim around a light text drawn on coloured art, so that it reads on every part of it
// (width in canvas units).
void outlineText(engine::ui::Text& pText, engine::Color pColor = SceneStyle::INK, float pWidth = 3.0f);

// A pill button with a label key and an optional icon on its left.
engine::ui::Button* pillButton(engine::GameObject& pParent, const SceneStyle& pStyle, const std::string& pName,
                               engine::Vec2 pAnchor, engine::Vec2 pPosition, engine::Vec2 pSize, engine::Color pColor,
                               const std::string& pLabelKey, const std::string& pIcon = {},
                               float pTextSize = SceneStyle::BODY_SIZE);
// A round button showing an icon.
engine::ui::Button* iconButton(engine::GameObject& pParent, const SceneStyle& pStyle, const std::string& pName,
                               engine::Vec2 pAnchor, engine::Vec2 pPosition, float pSize, const std::string& pIcon,
                               engine::Color pBackground = engine::Color::white());
// An on/off switch (its check picture is the "on" switch), a finger's height.
inline constexpr engine::Vec2 SWITCH_SIZE{176.0f, SceneStyle::MIN_TARGET};
engine::ui::Toggle* switchToggle(engine::GameObject& pParent, const SceneStyle& pStyle, const std::string& pName,
                                 engine::Vec2 pAnchor, engine::Vec2 pPosition, engine::Vec2 pSize = SWITCH_SIZE);
// A settings row: icon, label key and a switch at the right; returns the switch.
engine::ui::Toggle* switchRow(engine::GameObject& pParent, const SceneStyle& pStyle, const std::string& pName,
                              const std::string& pIcon, const std::string& pLabelKey, float pHeight = 118.0f);

// Calls the action on the component when the button is clicked, as long as it lives.
template <typename T>
void onClick(engine::ui::Button* pButton, T* pTarget, std::function<void(T&)> pAction) {
  if (pButton == nullptr) return;
  engine::Ref<T> ref(pTarget);
  pButton->onClick.addListener([ref, pAction] {
    if (T* t = ref.get()) pAction(*t);
  });
}

}  // namespace game
