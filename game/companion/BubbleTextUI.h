// The cat's speech bubble: a sliced bubble picture that sizes itself to its text, shown for a
// while or until something hides it. Hiding a shown bubble runs the cat's follow-up (the old
// player's chest, the next tutorial step, or the way back to the level).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace game {

class BubbleTextUI : public engine::Component {
 public:
  // Both fields receive the same text: one would size the bubble, one is shown. Our text
  // measures itself, so they may be the same component.
  engine::ui::Text* txt = nullptr;
  engine::ui::Text* realTxt = nullptr;
  float maxWidth = 620.0f;
  float padding = 44.0f;
  float tailHeight = 70.0f;
  // What hiding a shown bubble does after it hid (set by the cat).
  std::function<void()> onHidden;

  void DisplayText(const std::string& pText, float pDelay);
  // Hides the bubble; when it was shown, runs the follow-up.
  void Hide();
  // Hides without the follow-up.
  void HideDirect();
  bool isShown() const;
  const std::string& text() const { return text_; }

 private:
  void UpdateDisplay();
  engine::RoutineHandle hideCall_;
  engine::RoutineHandle layoutCall_;
  std::string text_;
};

}  // namespace game
