// Board presentation: the pencil row, the colour wave across the banner, clue pulses and the
// colour-blind display.
#include "game/puzzle/Board.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Selectable.h"
#include "game/progress/IPlayerInfo.h"
#include "game/puzzle/BoardAnim.h"
#include "game/puzzle/BoardUI.h"
#include "game/puzzle/Number.h"
#include "game/puzzle/PuzzleView.h"
#include "game/puzzle/pencilToggleManager.h"

namespace game {

namespace {

// Moves an object so that its pivot sits on another object's pivot (plus an offset in the
// target's units), whatever parents the two have.
void placeOn(engine::GameObject& pObject, const engine::GameObject& pTarget, engine::Vec2 pOffset) {
  // The offset goes through the target's own transform into canvas space, then through the inverse
  // of the parent's into the parent's space, so scale on either branch is accounted for. An object
  // with no parent is left where it is.
  if (pObject.parent() == nullptr) return;
  const engine::ui::NodeGeometry target = engine::ui::nodeGeometry(pTarget);
  const engine::ui::NodeGeometry parent = engine::ui::nodeGeometry(*pObject.parent());
  const engine::Vec2 inCanvas = target.toCanvas.apply(pOffset);
  const engine::Vec2 local = parent.toCanvas.inverse().apply(inCanvas);
  // The anchored position is measured from the anchor point inside the parent's rectangle.
  engine::RectTransform& t = pObject.transform();
  // Zeroing the anchored position first reveals where the anchors alone put the object. If that is
  // (0, -75) and the wanted point is (30, -20), the anchored position becomes (30, 55).
  t.anchoredPosition = {0.0f, 0.0f};
  const engine::Vec2 zero = t.localPositionIn(parent.rect);
  t.anchoredPosition = local - zero;
}

}  // namespace

// Any index outside the sprite list, negatives included, gives null instead of reading past the
// end.
std::shared_ptr<engine::render::Sprite> Board::colorBlindSprite(int pColorIndex) const {
  if (pColorIndex < 0 || pColorIndex >= static_cast<int>(colorBlindSprites.size())) return nullptr;
  return colorBlindSprites[static_cast<std::size_t>(pColorIndex)];
}

// Pencil 0 is the scene's own object; the others are spawned from the pool beside it. The list is
// only appended to, so it must be empty on entry for a pencil's position to equal its colour
// index, which changeBannerBackgroundColor relies on.
void Board::UpdatePencilButtons(const LevelStructClass& pLevelStruct) {
  if (FirstTogglePencil == nullptr) return;
  engine::GameObject* row = FirstTogglePencil->gameObject().parent();
  const int count = static_cast<int>(pLevelStruct.colors.size());
  for (int i = 0; i < count; ++i) {
    pencilToggleManager* pencil = FirstTogglePencil;
    if (i > 0) {
      engine::ObjectPool& pool = engine::Engine::current().service<engine::Pools>().pool("Board.Pencil", pencilTemplate);
      pencil = spawn<pencilToggleManager>(pool, row);
      // Stopping here rather than skipping keeps the list free of gaps, so the pencils already
      // made still match their colours.
      if (pencil == nullptr) break;
      // Copies keep the first pencil's local layout.
      pencil->transform() = FirstTogglePencil->transform();
      if (auto* first = FirstTogglePencil->toggle())
        if (auto* t = pencil->toggle()) t->setGroup(first->group());
    }
    // The pencil template leaves this pointer unset, so each pencil receives it here.
    pencil->board = this;
    pencil->gameObject().setName("Pencil_" + std::to_string(i));
    pencil->gameObject().setActive(true);
    pencil->Init(i, paletteColor(i));
    // Places the pencils in colour order ahead of the eraser, which shares the row: with three
    // colours they take places 0, 1 and 2.
    pencil->gameObject().setSiblingIndex(i);
    listOfTogglePencils.push_back(pencil);
  }
}

// A negative index means the eraser: the wave then starts there, tinted with the camera
// background. Otherwise the tint is the palette colour, even when no pencil exists for that index;
// only the starting point is then missing.
void Board::changeBannerBackgroundColor(int pColorIndex, const LevelStructClass&, bool pChangeTopColor) {
  Color waveTint = cameraBackground_;
  engine::GameObject* origin = nullptr;
  engine::Vec2 offset{0.0f, 0.0f};
  if (pColorIndex < 0) {
    origin = erasertoggle;
  } else {
    waveTint = paletteColor(pColorIndex);
    if (pColorIndex < static_cast<int>(listOfTogglePencils.size())) {
      pencilToggleManager* pencil = listOfTogglePencils[static_cast<std::size_t>(pColorIndex)];
      origin = &pencil->gameObject();
      pencil->setColor(waveTint);
    }
    // A little above the pencil's centre, in canvas units.
    offset = {0.0f, 0.05f * 100.0f};
  }

  if (waveColor != nullptr && waveColor->parent() != nullptr && waveTemplate) {
    engine::ObjectPool& pool = engine::Engine::current().service<engine::Pools>().pool("Board.Wave", waveTemplate);
    engine::GameObject* wave = spawn(pool, waveColor->parent());
    if (wave != nullptr) {
      // Behind the pencils: the colour sweeps the banner, never the pencils themselves.
      wave->setSiblingIndex(waveColor->siblingIndex());
      view::setTint(wave, view::toEngine(waveTint));
      if (origin != nullptr && engine::Engine::currentOrNull() != nullptr) placeOn(*wave, *origin, offset);
      // A pooled wave may still carry a tween from earlier use, which would compete with the new
      // growth.
      anim::kill(wave);
      wave->transform().localScale = {0.5f, 0.5f};
      // The tween can outlive the board or the wave, so the completion action holds references it
      // can test instead of raw pointers.
      engine::Ref<Board> self(this);
      engine::Ref<engine::GameObject> waveRef(wave);
      // The 220-unit wave grows from 110 to 2200 units across in one second. Only then does the
      // banner behind it take the colour, after which the wave returns to its pool.
      anim::scaleTo(wave, {10.0f, 10.0f}, 1.0f, anim::Ease::InSine, [self, waveRef, waveTint] {
        Board* b = self.get();
        if (b == nullptr) return;
        b->bannerColor_ = waveTint;
        view::setTint(b->backgroundAndroidIOS, view::toEngine(waveTint));
        if (engine::GameObject* w = waveRef.get()) b->despawn(w);
      });
    }
  }

  if (boardUI != nullptr) boardUI->ChangeBackgroundColor(waveTint);
  if (pChangeTopColor) {
    topBannerColor_ = waveTint;
    view::setTint(backgroundTop, view::toEngine(waveTint));
  }
  // With no active layout, the banner takes its colour at once instead of waiting for a wave to
  // land.
  if (boardUI == nullptr || !boardUI->gameObject().activeSelf()) {
    bannerColor_ = waveTint;
    view::setTint(backgroundAndroidIOS, view::toEngine(waveTint));
  }
  if (pColorIndex >= 0) PunchNumbers(pColorIndex);
}

// Clue lists are indexed by colour, so one index picks the same colour in each line and column;
// lists too short for it are skipped.
void Board::PunchNumbers(int pColorIndex) {
  auto pulse = [pColorIndex](const std::vector<std::vector<Number*>>& pLists) {
    for (const auto& list : pLists) {
      if (pColorIndex < 0 || pColorIndex >= static_cast<int>(list.size())) continue;
      Number* n = list[static_cast<std::size_t>(pColorIndex)];
      // The punch shakes around the current scale. Without the kill and reset, a second pulse
      // within 0.2 seconds would start from a half-shaken size and settle there.
      anim::kill(&n->gameObject());
      n->transform().localScale = n->initScale;
      anim::punchScale(&n->gameObject(), {0.3f, 0.3f}, 0.2f, 10, 1.0f);
    }
  };
  pulse(lineArrayListNumbers);
  pulse(columnArrayListNumbers);
}

void Board::UpdateBlindModeSlots(bool pValue) {
  for (auto& row : slotBoard)
    for (Slot* s : row)
      if (s != nullptr) s->SetBlindMode(pValue);
  for (pencilToggleManager* p : listOfTogglePencils) p->SetColorBlind(pValue);
  auto legends = [&](const std::vector<engine::GameObject*>& pObjects, bool pHorizontal) {
    // The legends name the colours' places in the strips; clues closed up have none.
    const bool placed = boardUI == nullptr || !(pHorizontal ? boardUI->fit().linesPacked : boardUI->fit().columnsPacked);
    for (int k = 0; k < 4 && k < static_cast<int>(pObjects.size()); ++k) {
      engine::GameObject* legend = pObjects[static_cast<std::size_t>(k)];
      if (legend == nullptr) continue;
      // With three colours in play, legends 0 to 2 can show and legend 3 stays hidden.
      legend->setActive(pValue && placed && k < numberOfColorMax);
      view::setSprite(legend, colorBlindSprite(k));
      if (pHorizontal) {
        // With four colours, the last horizontal legend remains active but fully transparent.
        const float alpha = (numberOfColorMax == 4 && k == 3) ? 0.0f : 1.0f;
        view::setTint(legend, engine::Color{1.0f, 1.0f, 1.0f, alpha});
      }
    }
  };
  legends(verticalDaltonienObjects, false);
  legends(horizontalDaltonienObjects, true);
}

void Board::rotateAllNumbers(float pRotation) {
  // The angle is a target, not an increment, so repeating a call with the same value does not add
  // up.
  for (auto* lists : {&lineArrayListNumbers, &columnArrayListNumbers})
    for (const auto& list : *lists)
      for (Number* n : list) anim::rotateTo(&n->gameObject(), pRotation, 0.5f, anim::Ease::Linear);
}

void Board::diplayChangeColorOnNumbers(int pIndex) {
  for (auto* lists : {&lineArrayListNumbers, &columnArrayListNumbers}) {
    for (const auto& list : *lists) {
      for (int k = 0; k < static_cast<int>(list.size()); ++k) {
        engine::GameObject* o = &list[static_cast<std::size_t>(k)]->gameObject();
        anim::kill(o);
        // The kill may have stopped these clues mid-animation, so they go straight back to normal
        // size.
        if (k != pIndex) {
          o->transform().localScale = {1.0f, 1.0f};
          continue;
        }
        anim::scaleTo(o, {1.3f, 1.3f}, 0.5f, anim::Ease::Linear);
        // Growth ends at 0.5 seconds and this return starts at 0.6, so the clue holds 1.3 for a
        // tenth of a second and is back to normal at 1.2 seconds.
        anim::scaleTo(o, {1.0f, 1.0f}, 0.6f, anim::Ease::Linear, {}, 0.6f);
      }
    }
  }
}

}  // namespace game
