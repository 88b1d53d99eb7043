// Input scripts: the text format and its errors, and playback that taps objects by path and
// drags through the interface.
#include "UiTestScene.h"

#include "engine/core/Log.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/Selectable.h"

using engine::Vec2;
using namespace engine::ui;

// Checks input scripts in two stages: parsing text into timed steps or an error with its line
// number, and playing the steps against a live scene. The parser tests need no ui and compare the
// step fields or the start of the error. For playback the player is added to the engine as a
// system, and running frames moves it through the script until it asks the engine to quit.
TEST(InputScriptParseTest, ReadsEveryAction) {
  std::string error;
  auto s = InputScript::parse(
      "# demo\n"
      "at 1.0 tap @Canvas/Demo/Button\n"
      "at 0.5 tap 270 480\n"
      "\n"
      "at 2 drag 100 800 400 800.5 0.3\n"
      "at 2.5 drag @A @B 1\n"
      "at 3 key back\r\n"
      "at 3.5 wheel -2\n"
      "at 4 screenshot out.png\n"
      "at 5 quit\n",
      error);
  ASSERT_TRUE(s) << error;
  // The comment and the blank line make no steps.
  ASSERT_EQ(s->steps.size(), 8u);
  EXPECT_EQ(s->steps[0].kind, ScriptStep::Kind::Tap) << "sorted by time";
  EXPECT_EQ(s->steps[0].from.point, Vec2(270, 480));
  EXPECT_TRUE(s->steps[1].from.isPath);
  EXPECT_EQ(s->steps[1].from.path, "Canvas/Demo/Button");
  EXPECT_EQ(s->steps[2].to.point, Vec2(400, 800.5f));
  EXPECT_DOUBLE_EQ(s->steps[2].duration, 0.3);
  EXPECT_EQ(s->steps[3].to.path, "B");
  // This line ended in \r\n; the carriage return must not become part of the key name.
  EXPECT_EQ(s->steps[4].key, engine::render::Key::Back);
  EXPECT_EQ(s->steps[5].wheel, -2.0f);
  EXPECT_EQ(s->steps[6].file, "out.png");
  EXPECT_EQ(s->steps[7].kind, ScriptStep::Kind::Quit);
  EXPECT_GT(s->endTime(), 5.0);
}

TEST(InputScriptParseTest, ReportsTheLineOfAMistake) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"tap 1 2", "line 1: expected 'at SECONDS"},
      {"at -1 tap 1 2", "line 1: expected 'at SECONDS"},
      {"\nat 1 tap 1", "line 2: expected x y or @path"},
      {"at 1 tap @", "line 1: empty object path"},
      {"at 1 drag 1 2 3 4", "line 1: drag needs a duration"},
      {"at 1 drag 1 2 3 4 100", "line 1: drag needs a duration"},
      {"at 1 key home", "line 1: unknown key 'home'"},
      {"at 1 jump", "line 1: unknown action 'jump'"},
      {"at 1 tap 1 2 3", "line 1: unexpected '3'"},
      {"at nan tap 1 2", "line 1: expected 'at SECONDS"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
    // rfind from position 0 asks whether the error begins with the expected text, so its ending
    // may vary.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
  std::string error;
  // One byte over the limit. The text is nothing but a comment, so only its size can make it fail.
  EXPECT_FALSE(InputScript::parse(std::string(InputScript::MAX_SCRIPT_BYTES + 1, '#'), error));
}

class ScriptPlayerTest : public uitest::UiTest {};

TEST_F(ScriptPlayerTest, TapsObjectsByPathAndDragsSliders) {
  auto* button = createButton(*root, "Button", {0.5f, 0.5f}, {0, 300}, {200, 100}, nullptr, engine::Color::white(),
                              "go", 30);
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  engine::GameObject* s = box(*root, "Slider", {0, -300}, {800, 60});
  auto* slider = s->addComponent<Slider>();

  std::string error;
  auto script = InputScript::parse(
      "at 0.1 tap @Canvas/Button\n"
      "at 0.3 tap @Canvas/Missing\n"
      "at 0.5 drag 70 630 470 630 0.2\n"
      "at 1.0 quit\n",
      error);
  ASSERT_TRUE(script) << error;
  ScriptPlayer player(std::move(*script));
  // The engine is given the address of a local player, so it must be removed again before this
  // function ends.
  engine.addSystem(&player);
  // Capturing starts before the first frame, since the failed tap is reported only in the log.
  engine::LogCapture log;
  // The limit of 120 frames ends the loop even if the script never asks to quit.
  for (int i = 0; i < 120 && !engine.quitRequested(); ++i) frame();
  engine.removeSystem(&player);
  EXPECT_EQ(clicks, 1);
  // A path that finds nothing is logged with its script line, and the later steps still run.
  EXPECT_TRUE(log.contains("line 2: no active object at Canvas/Missing"));
  // The slider covers x 70..470 at y 630, so the drag runs from one end to the other and leaves it
  // at the top of its range.
  EXPECT_NEAR(slider->value(), 1.0f, 1e-4);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_TRUE(player.finished());
}
