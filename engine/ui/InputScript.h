// Scripted input for tests and demos: a small text format of timed taps, drags, presses and
// keys, aimed at device pixels (origin top-left, as in a screenshot) or at scene objects by path
// (the centre of the object's rectangle). One step per line:
//
//   at 0.5 tap 270 480
//   at 1.0 tap @Canvas/Demo/Button
//   at 2.0 drag 100 800 400 800 0.3      (from, to, seconds)
//   at 2.5 drag @Canvas/A @Canvas/B 0.5
//   at 3.0 key back                      (back, return, space, backspace, left, right, up, down)
//   at 3.1 type someone@example.com      (one word of text for the field with the focus)
//   at 3.2 down 10 10 | up 10 10 | move 20 20 | wheel -1
//   at 4.0 screenshot shot.png
//   at 5.0 quit
//
// Blank lines and lines starting with '#' are ignored.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/render/Backend.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct ScriptTarget {
  bool isPath = false;
  Vec2 point;        // device pixels
  std::string path;  // scene path
};

struct ScriptStep {
  enum class Kind { Tap, Drag, Down, Up, Move, Wheel, Key, Type, Screenshot, Quit };
  double time = 0;
  Kind kind = Kind::Tap;
  ScriptTarget from, to;
  double duration = 0;
  render::Key key = render::Key::Unknown;
  float wheel = 0;
  std::string file;  // the screenshot's file, or the text typed
  int line = 0;
};

struct InputScript {
  std::vector<ScriptStep> steps;  // sorted by time (stable)
  // Time after which nothing more happens.
  double endTime() const;

  static constexpr size_t MAX_SCRIPT_BYTES = 1u << 20;
  // Parses a script; on an error returns nothing and sets `error` to "line N: ...".
  static std::optional<InputScript> parse(std::string_view text, std::string& error);
  static std::optional<InputScript> load(const std::string& path, std::string& error);
};

// Plays a script into the interface's input, timed on the engine's real clock from the first
// frame it sees. Runs before the interface system in every frame.
class ScriptPlayer : public EngineSystem {
 public:
  explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
  int order() const override { return 90; }

  // Called for "screenshot FILE" steps (the app connects the backend).
  std::function<void(const std::string&)> onScreenshot;

  bool finished() const;
  void onFrameStart() override;

 private:
  struct Active {
    ScriptStep step;
    Vec2 from, to;
    bool downSent = false;
  };
  std::optional<Vec2> resolve(const ScriptTarget& t, const ScriptStep& step) const;
  void fire(const ScriptStep& step, double now);
  void advance(Active& a, double now, bool& done);

  InputScript script_;
  size_t next_ = 0;
  bool started_ = false;
  double startTime_ = 0;
  std::vector<Active> active_;
};

}  // namespace engine::ui
