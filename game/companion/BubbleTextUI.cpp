// Bubble text, sizing and timed hiding.
#include "game/companion/BubbleTextUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/ui/Text.h"

namespace game {

bool BubbleTextUI::isShown() const { return gameObject().activeSelf(); }

void BubbleTextUI::DisplayText(const std::string& pText, float pDelay) {
  gameObject().setActive(true);
  engine::cancelInvoke(hideCall_);
  engine::cancelInvoke(layoutCall_);
  text_ = pText;
  if (txt != nullptr) txt->text = pText;
  if (realTxt != nullptr) realTxt->text = pText;
  UpdateDisplay();
  layoutCall_ = engine::invokeAfter(this, 0.02, [this] { UpdateDisplay(); });
  if (pDelay > 0.0f) hideCall_ = engine::invokeAfter(this, pDelay, [this] { Hide(); });
}

void BubbleTextUI::UpdateDisplay() {
  engine::ui::Text* sizer = txt != nullptr ? txt : realTxt;
  if (sizer == nullptr) return;
  // Measure on one line first; wrap at the widest the bubble may grow.
  engine::RectTransform& box = sizer->transform();
  box.sizeDelta = {maxWidth - 2 * padding, 1000.0f};
  sizer->wrap = true;
  const engine::Vec2 oneLine = sizer->preferredSize();
  const float width = std::clamp(oneLine.x + 2 * padding, 200.0f, maxWidth);
  // A text longer than the widest bubble takes as many lines as it wraps to.
  const engine::Vec2 wanted = sizer->wrappedSize(width - 2 * padding);
  // (a little room over the measure: glyphs drawn at the screen's pixel size round up)
  const float height = std::max(wanted.y + sizer->fontSize * 0.2f, sizer->fontSize * 1.2f) + 2 * padding + tailHeight;
  engine::RectTransform& t = transform();
  t.anchorMax = t.anchorMin;
  t.sizeDelta = {width, height};
  for (engine::ui::Text* field : {txt, realTxt}) {
    if (field == nullptr) continue;
    engine::RectTransform& f = field->transform();
    f.anchorMin = {0, 0};
    f.anchorMax = {1, 1};
    f.sizeDelta = {-2 * padding, -2 * padding - tailHeight};
    f.anchoredPosition = {0, tailHeight * 0.5f};
  }
}

void BubbleTextUI::Hide() {
  const bool wasShown = isShown();
  HideDirect();
  if (wasShown && onHidden) onHidden();
}

void BubbleTextUI::HideDirect() {
  engine::cancelInvoke(hideCall_);
  engine::cancelInvoke(layoutCall_);
  gameObject().setActive(false);
}

}  // namespace game
