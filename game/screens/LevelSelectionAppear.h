// The slide-in of the painting screens (AppearWithBrushes): the screen comes in from the right
// with its parts popping in one after another, and slides out to the left when closed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/screens/ScreenHooks.h"

namespace game {

class AppearWithBrushes : public engine::Component, public IClosingAnimation {
 public:
  float screenWidth = 1080.0f;
  float speed = 0.3f;
  float delayBetween = 0.15f;
  float initXPosition = 0.0f;
  // The parts that pop in.
  std::vector<engine::Ref<engine::GameObject>> childs;

  void Appear(float pDelay);
  void Disappear(float pDelay);
  void Hide();
  void hide() override { Hide(); }
  void showAgain() override;

 protected:
  void awake() override;
  void start() override;
  void onEnable() override;

 private:
  void stopAnimations();
};

}  // namespace game
