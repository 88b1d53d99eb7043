// The text field's editing and display.
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// UTF-8 trailing bytes have the form 10xxxxxx. Skipping them is what lets counting and deleting
// treat a multi-byte character as one unit.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t InputField::codePoints(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += continuation(c) ? 0 : 1;
  return n;
}

void InputField::setText(const std::string& utf8) {
  // Starting from nothing lets onTextInput apply its usual filter and character limit to the new
  // text.
  text_.clear();
  onTextInput(utf8);
  // onTextInput returns without reporting when it keeps nothing, so a field that ends up empty is
  // reported here.
  if (text_.empty()) changed();
}

void InputField::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  uiSystem().setFocus(&gameObject());
}

void InputField::onTextInput(const std::string& utf8) {
  // Line breaks and other control characters have no place in a one-line field.
  std::string kept;
  std::size_t count = codePoints(text_);
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence's length: 0xC3 starts two bytes, 0xE2 three.
    std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A sequence cut short by the end of the input is dropped whole.
    if (i + length > utf8.size()) break;
    if (c >= 0x20 && c != 0x7F && count < characterLimit) {
      kept.append(utf8, i, length);
      ++count;
    }
    i += length;
  }
  if (kept.empty()) return;
  text_ += kept;
  changed();
}

void InputField::onBackspace() {
  if (text_.empty()) return;
  // Walks back from the last byte to the character's lead byte, so erase never leaves half a
  // character.
  std::size_t end = text_.size() - 1;
  while (end > 0 && continuation(static_cast<unsigned char>(text_[end]))) --end;
  text_.erase(end);
  changed();
}

void InputField::onFocus(bool focused) {
  focused_ = focused;
  refresh();
}

void InputField::onDisable() {
  Selectable::onDisable();
  if (focused_) uiSystem().setFocus(nullptr);
}

void InputField::changed() {
  refresh();
  onValueChanged.invoke(text_);
}

void InputField::refresh() {
  if (Text* t = textComponent.get()) {
    // One star per code point, so a two-byte letter shows as a single star.
    t->text = password ? std::string(codePoints(text_), '*') : text_;
    if (focused_) t->text += "|";
  }
  if (GameObject* p = placeholder.get()) p->setActive(text_.empty() && !focused_);
}

}  // namespace engine::ui
