// Sizes the information popup to what it shows: a title in its band over the shown panel, or a
// question on its own, then the buttons; no empty white body under a short text.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

namespace game {

class PopupInfo;

class PopupFit : public engine::Component {
 public:
  PopupInfo* info = nullptr;
  // The area the panels stretch over; its top and bottom follow the title and the buttons.
  engine::GameObject* panels = nullptr;
  // The popup's look with its title band, and a plain one for a question without a panel.
  engine::render::SpritePtr withBand, plain;
  // The height a panel needs at the panels' width; a panel without an entry keeps
  // DEFAULT_PANEL_HEIGHT.
  std::vector<std::pair<engine::GameObject*, std::function<float(float)>>> panelHeights;

  static constexpr float DEFAULT_PANEL_HEIGHT = 450.0f;
  // The band of the popup picture (its top border) and the title inside it.
  static constexpr float BAND_HEIGHT = 100.0f;
  static constexpr float TITLE_TOP = 8.0f;
  static constexpr float TITLE_HEIGHT = 88.0f;
  static constexpr float SIDE = 60.0f;
  static constexpr float BUTTON_BAND = 210.0f;

  // The shown panel's height, or DEFAULT_PANEL_HEIGHT; 0 with no panel shown.
  float panelHeight(float pWidth) const;

 protected:
  void lateUpdate() override;

 private:
  engine::GameObject* shownPanel() const;
};

}  // namespace game
