// Slide-in and slide-out of the painting screens.
#include "game/screens/LevelSelectionAppear.h"

#include "engine/core/Timers.h"
#include "engine/tween/Tween.h"
#include "game/screens/LevelSelectionHooks.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

// Moves a screen in from the right and out to the left while its child parts pop in. Enabling the
// object parks it off screen and starts Appear; Disappear ends by restoring the x saved in awake
// and switching the object off, so the next enable begins afresh. Tweens are targeted at the panel
// and the children, which lets stopAnimations cancel a run midway.
void AppearWithBrushes::awake() { initXPosition = gameObject().transform().anchoredPosition.x; }

void AppearWithBrushes::start() {
  screenWidth = LevelSelectionHooks::get().canvasWidth();
}

void AppearWithBrushes::onEnable() {
  screenWidth = LevelSelectionHooks::get().canvasWidth();
  // Waits one screen to the right until it slides in.
  gameObject().transform().anchoredPosition.x = screenWidth;
  Appear(0.0f);
}

void AppearWithBrushes::stopAnimations() {
  engine::tween::kill(&gameObject());
  for (auto& c : childs)
    if (engine::GameObject* o = c.get()) engine::tween::kill(o);
}

void AppearWithBrushes::Appear(float pDelay) {
  engine::Ref<AppearWithBrushes> self(this);
  auto run = [self] {
    AppearWithBrushes* a = self.get();
    if (a == nullptr) return;
    a->stopAnimations();
    engine::GameObject* panel = &a->gameObject();
    panel->transform().anchoredPosition.x = a->screenWidth;
    // Parts start once the panel has landed, 0.1 s apart: with speed 0.3 the panel arrives at 0.6
    // s, child 0 starts then and child 2 at 0.8 s.
    for (std::size_t i = 0; i < a->childs.size(); ++i) {
      engine::GameObject* child = a->childs[i].get();
      if (child == nullptr) continue;
      child->transform().localScale = {0.95f, 0.95f};
      engine::tween::scale(child, 1.0f, 0.5)
          .setEase(engine::Ease::OutElastic)
          .setDelay(a->speed + 0.3 + 0.1 * static_cast<double>(i));
    }
    engine::tween::moveX(panel, a->initXPosition, a->speed).setEase(engine::Ease::OutQuart).setDelay(0.3);
    engine::tween::delayedCall(a->speed * 0.5, [] {
      if (ISoundPlayer* sound = ISoundPlayer::instance) sound->playSound(SOUND_ID::POP);
    }).setTarget(panel);
    panel->setActive(true);
  };
  if (pDelay <= 0.0f) run();
  else engine::invokeAfter(this, pDelay, run);
}

void AppearWithBrushes::showAgain() {
  // Activation runs onEnable, which already calls Appear, so going on would start the slide twice.
  if (!gameObject().activeSelf()) {
    gameObject().setActive(true);
    return;
  }
  // A slide-out still running would switch the screen off at its end.
  stopAnimations();
  // Hide raised the mask, and the killed slide-out no longer reaches the handler that lowers it.
  LevelSelectionHooks::get().setInputMask(false);
  Appear(0.0f);
}

void AppearWithBrushes::Hide() {
  LevelSelectionHooks::get().setInputMask(true);
  Disappear(0.0f);
}

void AppearWithBrushes::Disappear(float pDelay) {
  engine::GameObject* panel = &gameObject();
  engine::Ref<AppearWithBrushes> self(this);
  engine::tween::kill(panel);
  engine::tween::moveX(panel, -2.0f * screenWidth, speed)
      .setEase(engine::Ease::InBack)
      .setDelay(pDelay)
      .onComplete([self] {
        AppearWithBrushes* a = self.get();
        if (a == nullptr) return;
        // Disappear killed only the panel's tweens at its start; pops of the children may still be
        // pending here.
        a->stopAnimations();
        a->gameObject().transform().anchoredPosition.x = a->initXPosition;
        a->gameObject().setActive(false);
        LevelSelectionHooks::get().setInputMask(false);
      });
}

}  // namespace game
