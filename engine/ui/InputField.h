// A one-line text field: a click gives it the keyboard's focus, typed characters are added and
// backspace removes the last one; the text shows in its text graphic (masked for a password),
// with a placeholder while it is empty.
#pragma once

#include <cstddef>
#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable, public PointerClickHandler, public TextInputHandler {
 public:
  // Shows the text (or its mask); set by the builder.
  Ref<Text> textComponent;
  // Shown while the text is empty and the field has no focus (optional).
  Ref<GameObject> placeholder;
  bool password = false;
  // At most this many characters (code points) are kept.
  std::size_t characterLimit = 64;
  // The text after each change by the player or by setText.
  Event<const std::string&> onValueChanged;

  const std::string& text() const { return text_; }
  void setText(const std::string& utf8);
  bool isFocused() const { return focused_; }

  void onPointerClick(PointerEventData& data) override;
  void onTextInput(const std::string& utf8) override;
  void onBackspace() override;
  void onFocus(bool focused) override;

  // Code points of a UTF-8 text (a stray byte counts as one).
  static std::size_t codePoints(const std::string& utf8);

 protected:
  void start() override { refresh(); }
  void onDisable() override;

 private:
  void refresh();
  void changed();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine::ui
