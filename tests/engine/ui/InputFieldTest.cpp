// The text field: focus by a click, typed text and backspace only while focused, the limit in
// code points, control characters dropped, the password mask and the placeholder.
#include "UiTestScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using engine::render::InputKind;

// Feeds queued input events to one field and checks the text it stores, the text it shows and
// whether its placeholder is active. SetUp() wires the field to a text and a placeholder, adds a
// second box to press outside the field, and runs a frame before the test begins. type() and key()
// queue their events and run a frame each, so the result can be read straight after the call; a
// tap on the field must come first for it to take them.
class InputFieldTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::GameObject* o = box(*root, "Field", {0, 300}, {600, 100});
    field = o->addComponent<engine::ui::InputField>();
    engine::GameObject* t = engine::ui::createRect(*o, "Text", {0.5f, 0.5f}, {0, 0}, {560, 90});
    field->textComponent = engine::ui::addText(*t, "", 36, engine::Color::black());
    field->placeholder = engine::ui::createRect(*o, "Placeholder", {0.5f, 0.5f}, {0, 0}, {560, 90});
    field->onValueChanged.addListener([this](const std::string& pText) { seen = pText; });
    box(*root, "Elsewhere", {0, -300}, {300, 100});
    frame();
  }
  void type(const std::string& pText) {
    engine::render::InputEvent e;
    e.kind = InputKind::Text;
    e.text = pText;
    ui->queueInput(e);
    frame();
  }
  void key(engine::render::Key pKey) {
    engine::render::InputEvent e;
    e.kind = InputKind::KeyDown;
    e.key = pKey;
    // Down and up are both queued before the frame, so one call is one complete key press.
    ui->queueInput(e);
    e.kind = InputKind::KeyUp;
    ui->queueInput(e);
    frame();
  }
  engine::ui::InputField* field = nullptr;
  std::string seen;
};

TEST_F(InputFieldTest, TakesTextOnlyWhileFocused) {
  type("lost");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(field->placeholder->activeSelf());
  tap(centreOf(field->gameObject()));
  EXPECT_TRUE(field->isFocused());
  EXPECT_FALSE(field->placeholder->activeSelf());
  type("猫a\tb");
  EXPECT_EQ(field->text(), "猫ab") << "control characters are dropped";
  EXPECT_EQ(seen, "猫ab");
  key(engine::render::Key::Backspace);
  key(engine::render::Key::Backspace);
  EXPECT_EQ(field->text(), "猫");
  // The character left takes three bytes in UTF-8; removing a single byte would leave a broken
  // string.
  key(engine::render::Key::Backspace);
  EXPECT_EQ(field->text(), "") << "a whole code point goes at once";
  type("x");
  // A press elsewhere ends the editing.
  tap(centreOf(*root->find("Elsewhere")));
  EXPECT_FALSE(field->isFocused());
  type("y");
  EXPECT_EQ(field->text(), "x");
}

TEST_F(InputFieldTest, KeepsItsLimitAndMasksAPassword) {
  field->characterLimit = 4;
  field->password = true;
  tap(centreOf(field->gameObject()));
  type("secret");
  EXPECT_EQ(field->text(), "secr");
  // text() keeps the real letters while the shown text has one star for each, and a caret at the
  // end during editing.
  EXPECT_EQ(field->textComponent->text, "****|");
  key(engine::render::Key::Return);
  EXPECT_FALSE(field->isFocused());
  // Return ends the editing, so the caret goes and the stars stay.
  EXPECT_EQ(field->textComponent->text, "****");
  field->setText("");
  // The field is now both empty and out of focus, so the placeholder comes back.
  EXPECT_TRUE(field->placeholder->activeSelf());
}

}  // namespace
