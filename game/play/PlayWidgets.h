// The small components of the play screen: the paint drop shown where a pencil touches, the
// victory panel with its two advert buttons, and the buttons that send a publisher event.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class paintdrop : public engine::Component {
 public:
  // Whole number in [lo, hi]; replaceable so that tests can fix the draws.
  static std::function<int(int, int)> randomRange;
  static constexpr float DEPTH = -15.0f;

  engine::ui::Image* image = nullptr;

  // Lighter than the pencil, slightly see-through, a random size and turn; shrinks away after
  // a moment and returns to its pool.
  void init(const engine::Color& pColor);

 protected:
  void awake() override;
};

class WinInfoPanel : public engine::Component {
 public:
  // The victory's reward base: the coins caught, or the timed run's points.
  inline static int WinCollectCoid = 0;
  // Long enough for the picture's flip to be seen, short enough not to keep the player waiting.
  static constexpr double CONTINUE_DELAY = 0.8;

  engine::ui::Button* BtnReward = nullptr;
  engine::ui::Button* BtnContinue = nullptr;

  void onReward();
  void onContinue();

 protected:
  void start() override;
  void onEnable() override;

 private:
  bool wired_ = false;
};

class GameButtons : public engine::Component {
 public:
  // The name the event is chosen by; empty: the button object's own name.
  std::string buttonName;

  // The publisher event a button of that name sends, or empty (tested in table order).
  static std::string_view eventFor(std::string_view pObjectName);

 protected:
  void awake() override;
};

}  // namespace game
