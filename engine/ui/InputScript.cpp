// Input script parsing and playback.
#include "engine/ui/InputScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::ui {

double InputScript::endTime() const {
  double end = 0;
  // A long drag can outlast steps that start after it, so every step is checked, not just the
  // last. The extra 0.1 s is a margin: a tap at 2.0 lasts 0.05 s and gives 2.15. An empty script
  // gives 0.
  for (const ScriptStep& s : steps) end = std::max(end, s.time + s.duration + 0.1);
  return end;
}

namespace {

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    // Trailing blanks leave j equal to i. Skipping that case means no word is ever empty, which
    // the callers rely on when they read front().
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool number(std::string_view w, double& out) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  // The whole word must be consumed, so "1.5s" is refused, and the finite check refuses "inf" and
  // "nan", which from_chars accepts.
  return ec == std::errc{} && p == w.data() + w.size() && std::isfinite(out);
}

// Reads a target at words[i]: "@path" or "x y"; advances i.
bool target(const std::vector<std::string_view>& w, size_t& i, ScriptTarget& t, std::string& why) {
  if (i >= w.size()) {
    why = "missing target";
    return false;
  }
  if (w[i].front() == '@') {
    t.isPath = true;
    t.path = std::string(w[i].substr(1));
    if (t.path.empty()) {
      why = "empty object path";
      return false;
    }
    ++i;
    return true;
  }
  double x = 0, y = 0;
  // i moves only once both coordinates have been read, so on failure it still points at the start
  // of the target.
  if (i + 1 >= w.size() || !number(w[i], x) || !number(w[i + 1], y)) {
    why = "expected x y or @path";
    return false;
  }
  t.point = {static_cast<float>(x), static_cast<float>(y)};
  i += 2;
  return true;
}

std::optional<render::Key> keyNamed(std::string_view n) {
  static constexpr std::pair<std::string_view, render::Key> KEYS[] = {
      {"back", render::Key::Back},   {"escape", render::Key::Back}, {"return", render::Key::Return},
      {"enter", render::Key::Return}, {"space", render::Key::Space}, {"backspace", render::Key::Backspace},
      {"left", render::Key::Left},   {"right", render::Key::Right}, {"up", render::Key::Up},
      {"down", render::Key::Down},
  };
  // Names must match exactly, including case; several names may map to one key.
  for (const auto& [name, key] : KEYS) {
    if (n == name) return key;
  }
  return std::nullopt;
}

}  // namespace

// Reads the text line by line and gives up at the first bad line, so a caller gets either a
// complete script or none.
std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
  if (text.size() > MAX_SCRIPT_BYTES) {
    error = "script larger than " + std::to_string(MAX_SCRIPT_BYTES) + " bytes";
    return std::nullopt;
  }
  InputScript script;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // After the last line, pos goes one past the size, which ends the loop. Stopping at the size
    // itself would not, as the condition uses <=.
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNo;
    // Files with CRLF line ends leave a '\r' that would otherwise stick to the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> w = words(line);
    if (w.empty() || w[0].front() == '#') continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    ScriptStep s;
    s.line = lineNo;
    // The size check comes first because w[1] here and w[2] below need those words to exist.
    if (w.size() < 3 || w[0] != "at" || !number(w[1], s.time) || s.time < 0) {
      return fail("expected 'at SECONDS ACTION ...'");
    }
    std::string_view action = w[2];
    // i is the first unread word. Each action moves it past its own arguments, so the check after
    // the branches can reject leftovers; a new action must do the same.
    size_t i = 3;
    std::string why;
    if (action == "tap" || action == "down" || action == "up" || action == "move") {
      s.kind = action == "tap" ? ScriptStep::Kind::Tap
               : action == "down" ? ScriptStep::Kind::Down
               : action == "up"   ? ScriptStep::Kind::Up
                                  : ScriptStep::Kind::Move;
      if (!target(w, i, s.from, why)) return fail(why);
      // Time between press and release, used by advance() just like a drag's duration.
      if (s.kind == ScriptStep::Kind::Tap) s.duration = 0.05;
    } else if (action == "drag") {
      s.kind = ScriptStep::Kind::Drag;
      if (!target(w, i, s.from, why) || !target(w, i, s.to, why)) return fail(why);
      // Zero is allowed: advance() treats it as a gesture that is complete at its first update.
      if (i >= w.size() || !number(w[i], s.duration) || s.duration < 0 || s.duration > 60) {
        return fail("drag needs a duration in seconds (0 to 60)");
      }
      ++i;
    } else if (action == "key") {
      s.kind = ScriptStep::Kind::Key;
      if (i >= w.size()) return fail("key needs a name");
      auto k = keyNamed(w[i]);
      if (!k) return fail("unknown key '" + std::string(w[i]) + "'");
      s.key = *k;
      ++i;
    } else if (action == "type") {
      s.kind = ScriptStep::Kind::Type;
      if (i >= w.size()) return fail("type needs a text");
      s.file = std::string(w[i]);
      ++i;
    } else if (action == "wheel") {
      s.kind = ScriptStep::Kind::Wheel;
      double v = 0;
      if (i >= w.size() || !number(w[i], v)) return fail("wheel needs steps");
      s.wheel = static_cast<float>(v);
      ++i;
    } else if (action == "screenshot") {
      s.kind = ScriptStep::Kind::Screenshot;
      if (i >= w.size()) return fail("screenshot needs a file name");
      s.file = std::string(w[i]);
      ++i;
    } else if (action == "quit") {
      s.kind = ScriptStep::Kind::Quit;
    } else {
      return fail("unknown action '" + std::string(action) + "'");
    }
    if (i != w.size()) return fail("unexpected '" + std::string(w[i]) + "'");
    script.steps.push_back(std::move(s));
  }
  // The player only walks forward through the list, so it needs ascending times. The stable sort
  // keeps steps with equal times in written order, such as a down followed by an up at 3.2.
  std::stable_sort(script.steps.begin(), script.steps.end(),
                   [](const ScriptStep& a, const ScriptStep& b) { return a.time < b.time; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::string text;
  // Reading one byte beyond the limit lets parse() recognise an oversized file without loading all
  // of it. A file exactly at the limit still passes.
  text.resize(MAX_SCRIPT_BYTES + 1);
  f.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(f.gcount()));
  return parse(text, error);
}

// Firing the last step isn't enough: a tap or drag stays in active_ until its release has been
// queued.
bool ScriptPlayer::finished() const { return next_ >= script_.steps.size() && active_.empty(); }

// Paths are looked up when the step fires, not when the script is parsed, so a target may appear
// during play. If it is missing or inactive, the step is logged and dropped and the script goes
// on.
std::optional<Vec2> ScriptPlayer::resolve(const ScriptTarget& t, const ScriptStep& step) const {
  if (!t.isPath) return t.point;
  GameObject* o = Engine::current().scene().find(t.path);
  if (o == nullptr || !o->activeInHierarchy()) {
    logError("input script line " + std::to_string(step.line) + ": no active object at " + t.path);
    return std::nullopt;
  }
  return screenToDevice(screenCenter(*o));
}

// Updates the open gestures, then fires every step that has come due, in order; a slow frame may
// fire several. The tiny tolerance keeps rounding in the subtraction from delaying a step by a
// frame.
void ScriptPlayer::onFrameStart() {
  double clock = Engine::current().clock().unscaledTime;
  // The first frame seen becomes time zero, so time spent before it doesn't make early steps
  // overdue.
  if (!started_) {
    started_ = true;
    startTime_ = clock;
  }
  double now = clock - startTime_;
  // Ongoing taps and drags first, so a release lands before a later press.
  for (size_t k = 0; k < active_.size();) {
    bool done = false;
    advance(active_[k], now, done);
    if (done) {
      // Erasing moves the next gesture into slot k, so k must stay put here or that gesture would
      // miss its update.
      active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
  while (next_ < script_.steps.size() && script_.steps[next_].time <= now + 1e-9) fire(script_.steps[next_++], now);
}

// Queues a step's input. Most steps finish here, but a tap or drag only sends its press and is
// then kept in active_, where advance() moves and releases it on later frames.
void ScriptPlayer::fire(const ScriptStep& s, double now) {
  UiSystem& ui = uiSystem();
  auto send = [&](render::InputKind kind, Vec2 p) {
    render::InputEvent e;
    e.kind = kind;
    e.position = p;
    ui.queueInput(e);
  };
  switch (s.kind) {
    case ScriptStep::Kind::Tap:
    case ScriptStep::Kind::Drag: {
      auto from = resolve(s.from, s);
      if (!from) return;
      Vec2 to = *from;
      if (s.kind == ScriptStep::Kind::Drag) {
        auto t = resolve(s.to, s);
        // Both ends are resolved before anything is sent, so a drag with a missing end never
        // leaves the pointer held down.
        if (!t) return;
        to = *t;
      }
      Active a{s, *from, to, false};
      a.step.time = now;  // measure the gesture from when it really began
      send(render::InputKind::PointerMove, *from);
      send(render::InputKind::PointerDown, *from);
      a.downSent = true;
      active_.push_back(a);
      return;
    }
    case ScriptStep::Kind::Down:
    case ScriptStep::Kind::Up:
    case ScriptStep::Kind::Move: {
      auto p = resolve(s.from, s);
      if (!p) return;
      // The move goes first so that the pointer is already at the target when the press or release
      // arrives.
      send(render::InputKind::PointerMove, *p);
      if (s.kind == ScriptStep::Kind::Down) send(render::InputKind::PointerDown, *p);
      if (s.kind == ScriptStep::Kind::Up) send(render::InputKind::PointerUp, *p);
      return;
    }
    case ScriptStep::Kind::Wheel: {
      render::InputEvent e;
      e.kind = render::InputKind::Wheel;
      e.wheel = {0, s.wheel};
      ui.queueInput(e);
      return;
    }
    case ScriptStep::Kind::Type: {
      render::InputEvent e;
      e.kind = render::InputKind::Text;
      e.text = s.file;
      ui.queueInput(e);
      return;
    }
    case ScriptStep::Kind::Key: {
      render::InputEvent e;
      e.kind = render::InputKind::KeyDown;
      e.key = s.key;
      ui.queueInput(e);
      // The same event is reused with its key unchanged, so press and release are queued within
      // one frame.
      e.kind = render::InputKind::KeyUp;
      ui.queueInput(e);
      return;
    }
    case ScriptStep::Kind::Screenshot:
      if (onScreenshot) {
        onScreenshot(s.file);
      } else {
        logWarning("input script line " + std::to_string(s.line) + ": this backend takes no screenshots");
      }
      return;
    case ScriptStep::Kind::Quit:
      Engine::current().quit();
      return;
  }
}

void ScriptPlayer::advance(Active& a, double now, bool& done) {
  UiSystem& ui = uiSystem();
  // Progress from 0 to 1. A drag from x 100 to 400 over 0.3 s is a third done after 0.1 s, at x
  // 200. A zero duration counts as done, which avoids dividing by zero.
  double t = a.step.duration > 0 ? std::clamp((now - a.step.time) / a.step.duration, 0.0, 1.0) : 1.0;
  Vec2 p = lerp(a.from, a.to, static_cast<float>(t));
  render::InputEvent e;
  e.kind = render::InputKind::PointerMove;
  e.position = p;
  ui.queueInput(e);
  // The clamp makes t exactly 1 at the end, so the last move lands on the target even after a late
  // frame, and the release follows at that same point.
  if (t >= 1.0) {
    e.kind = render::InputKind::PointerUp;
    ui.queueInput(e);
    done = true;
  }
}

}  // namespace engine::ui
