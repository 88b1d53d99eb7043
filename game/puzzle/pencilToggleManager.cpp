// Pencil toggles: tint, colour-blind pattern, selection and entrance animation.
#include "game/puzzle/pencilToggleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/ui/Selectable.h"
#include "game/play/IGameController.h"
#include "game/progress/IPlayerInfo.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardAnim.h"
#include "game/puzzle/PuzzleView.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

// Connects one pencil's toggle to the game's current colour. A switched-on toggle goes through
// switchPencil to the controller's changeColor, while a click also ends the entrance cascade for
// the whole row through the shared board flag. Both listeners hold a Ref and check it, so they do
// nothing once the pencil is gone. Init gives a pencil its index and colour; the eraser sets its
// own here, with index -1.
void pencilToggleManager::awake() {
  if (auto* t = toggle()) {
    engine::Ref<pencilToggleManager> self(this);
    t->onValueChanged.addListener([self](bool on) {
      if (pencilToggleManager* p = self.get()) p->switchPencil(on);
    });
    t->onClick.addListener([self] {
      if (pencilToggleManager* p = self.get(); p != nullptr && p->board != nullptr) p->board->pencilEntranceRunning = false;
    });
  }
  if (isEraser) {
    index = -1;
    setColor(Color{0.0f, 0.0f, 0.0f, 1.0f});
  }
}

engine::ui::Toggle* pencilToggleManager::toggle() const { return gameObject().getComponent<engine::ui::Toggle>(); }

bool pencilToggleManager::isOn() const {
  auto* t = toggle();
  return t != nullptr && t->isOn();
}

void pencilToggleManager::setOn(bool pOn) {
  if (auto* t = toggle()) {
    // Already in the asked state, the toggle has no change to report, so the colour is selected
    // directly.
    if (t->isOn() == pOn) switchPencil(pOn);
    else t->setIsOn(pOn);
  } else {
    switchPencil(pOn);
  }
}

void pencilToggleManager::Init(int pIndex, const Color& pColor) {
  index = pIndex;
  setColor(pColor);
  // Needs index set first, since the pattern is looked up by it.
  SetColorBlind(IPlayerInfo::instance != nullptr && IPlayerInfo::instance->getColorBlind());
}

void pencilToggleManager::setColor(const Color& pColor) {
  color = pColor;
  view::setTint(checkmark, view::toEngine(pColor));
  view::setTint(brush, view::toEngine(pColor));
}

void pencilToggleManager::SetColorBlind(bool pValue) {
  if (colorBlindImage == nullptr) return;
  if (pValue && board != nullptr) view::setSprite(colorBlindImage, board->colorBlindSprite(index));
  view::setShown(colorBlindImage, pValue);
}

void pencilToggleManager::switchPencil(bool isActiv) {
  if (!isActiv) return;
  if (IGameController::instance != nullptr) IGameController::instance->changeColor(index, true);
}

void pencilToggleManager::ChangeBackgroundColor(const Color& pColor) {
  view::setTint(background, view::toEngine(pColor));
}

void pencilToggleManager::InitAnimation() {
  engine::GameObject* self = &gameObject();
  self->transform().localScale = {0.0f, 0.0f};
  // Higher indices appear first: index 3 waits 0.5, index 0 waits 2.0 and the eraser, at -1, waits
  // 2.5.
  const float delay = 2.0f - 0.5f * static_cast<float>(index);
  anim::scaleTo(self, {1.0f, 1.0f}, 0.3f, anim::Ease::OutBack, {}, delay);
  if (index < 0) return;
  // The pencil shown selected and the colour painted stay the same through the cascade; once
  // the player has chosen a pencil the cascade no longer selects anything.
  engine::cancelInvoke(entrance_);
  entrance_ = engine::invokeAfter(this, delay > 0.0f ? delay : 0.0f, [this] {
    if (board != nullptr && !board->pencilEntranceRunning) return;
    // No notification, or switchPencil would also call changeColor, with true instead of false.
    if (engine::ui::Toggle* t = toggle()) t->setIsOnWithoutNotify(true);
    if (IGameController::instance != nullptr) IGameController::instance->changeColor(index, false);
    playSound(SOUND_ID::PLITCH);
    // Index 0 has the longest wait of the selecting pencils, so its turn ends the cascade.
    if (board != nullptr && index == 0) board->pencilEntranceRunning = false;
  });
}

}  // namespace game
