// Clue display: digit and frame, and the tick animations.
#include "game/puzzle/Number.h"

#include "engine/core/GameObject.h"
#include "game/play/IGameController.h"
#include "game/puzzle/BoardAnim.h"
#include "game/puzzle/Clues.h"
#include "game/puzzle/Oklab.h"
#include "game/puzzle/PuzzleView.h"

namespace game {

namespace {
// OKLab lightness above which an ink reads poorly on the light boards.
constexpr float PALE_INK_LIGHTNESS = 0.8f;
}  // namespace

int Number::getDisplayValue() const { return clueDisplayValue(number); }

void Number::setText(int pText) {
  number = static_cast<std::int16_t>(pText);
  showInk(number != 0);
  const int display = getDisplayValue();
  digitSprite_ = -1;
  if (IGameController::instance != nullptr) {
    const auto& sprites = IGameController::instance->numberSprites();
    if (display >= 0 && display < static_cast<int>(sprites.size())) {
      digitSprite_ = display;
      view::setSprite(numberImage, sprites[static_cast<std::size_t>(display)]);
    }
  }
  checkIsAGroup();
}

void Number::checkIsAGroup() {
  isGrouped = isGroupedClue(number);
  view::setShown(groupImage, isGrouped);
}

void Number::setColor(const Color& pColor) {
  color_ = pColor;
  view::setTint(numberImage, view::toEngine(pColor));
  showInk(view::isShown(numberImage));
}

void Number::showInk(bool pShown) {
  view::setShown(numberImage, pShown);
  // Light boards: an ink this pale would all but vanish, so it sits on a dark tile.
  view::setShown(inkBacking, pShown && colorToOklab(color_).L > PALE_INK_LIGHTNESS);
}

void Number::setCheck(bool pIsChecked) {
  engine::GameObject* self = &gameObject();
  if (pIsChecked == check) {
    anim::kill(self);
    self->transform().localRotation = 0.0f;
    if (check) {
      self->transform().localScale = {0.0f, 0.0f};
      showInk(false);
    } else {
      self->transform().localScale = initScale;
      showInk(true);
      view::setShown(groupImage, isGrouped);
    }
    return;
  }
  check = pIsChecked;
  anim::kill(self);
  if (pIsChecked) {
    self->transform().localScale = initScale;
    self->transform().localRotation = 0.0f;
    engine::Ref<Number> me(this);
    anim::scaleTo(self, {0.0f, 0.0f}, 0.5f, anim::Ease::InBack, [me] {
      if (Number* n = me.get()) n->hide();
    });
    anim::punchFlip(self, 360.0f, 0.4f, 10, 1.0f, anim::Ease::OutCirc);
  } else {
    self->transform().localScale = {0.0f, 0.0f};
    anim::scaleTo(self, initScale, 0.2f, anim::Ease::OutBack);
    showInk(true);
    if (isGrouped) view::setShown(groupImage, true);
  }
}

void Number::setCheckDirect(bool pIsChecked) {
  check = pIsChecked;
  engine::GameObject* self = &gameObject();
  anim::kill(self);
  self->transform().localScale = initScale;
  self->transform().localRotation = 0.0f;
  showInk(true);
  // A frame hidden by an earlier tick would otherwise stay away after a restart.
  view::setShown(groupImage, isGrouped);
}

void Number::hide() {
  if (!check) return;
  showInk(false);
  view::setShown(groupImage, false);
}

}  // namespace game
