// What a platform backend offers the engine: a drawing surface that shows a DrawList, and the
// input events of the window. One implementation per file under platform/ (SDL, headless...).
#pragma once

#include "engine/core/AppEvents.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::render {

enum class Key { Unknown, Back, Return, Space, Backspace, Left, Right, Up, Down };

// Text: characters typed (UTF-8 in `text`), after the keyboard's own composition.
// Quit: the window was closed. Background / Foreground: the application was hidden (minimised,
// sent to the background, the page hidden) and shown again; FocusLost / FocusGained: another
// window took the input and gave it back. The frame loop hands these to the engine.
enum class InputKind { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text, Quit, Background, Foreground, FocusLost, FocusGained };

// The application event a window event stands for (Quit for anything else).
inline AppEvent appEventOf(InputKind kind) {
  switch (kind) {
    case InputKind::Background: return AppEvent::Background;
    case InputKind::Foreground: return AppEvent::Foreground;
    case InputKind::FocusLost: return AppEvent::FocusLost;
    case InputKind::FocusGained: return AppEvent::FocusGained;
    default: return AppEvent::Quit;
  }
}

// True for the window's own events (closed, hidden, shown, focus), which are no input.
inline bool isWindowEvent(InputKind kind) { return kind >= InputKind::Quit; }

// One input event. Positions are device pixels of the drawing surface, origin top-left, y down.
struct InputEvent {
  InputKind kind = InputKind::PointerMove;
  int pointerId = 0;  // 0: mouse or first finger
  Vec2 position;
  Vec2 wheel;  // wheel steps, y up is away from the user
  Key key = Key::Unknown;
  std::string text;
};

struct BackendConfig {
  int width = 540;  // requested surface size (window size in points for a window)
  int height = 960;
  std::string title = "Gridora";
  bool resizable = true;
  // Safe-area insets in pixels to report where the platform cannot tell them (a desktop window
  // standing in for a phone); unset: the backend's own (none for a window, a typical device's
  // for an offscreen surface).
  std::optional<EdgeInsets> safeAreaInsets;
};

// The insets in pixels a phone or tablet of this screen shape typically has, for runs without a
// device to ask: a tall phone (over 2:1) a status bar with a punch-hole camera and a gesture
// bar, a tablet (under 3:2) a status bar and a home indicator, anything else none.
EdgeInsets typicalSafeAreaInsets(Vec2 screen);

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  // False (with a log line) when the backend cannot start here.
  virtual bool init(const BackendConfig& config) = 0;
  // Appends the events that arrived since the last call; never blocks.
  virtual void pollInput(std::vector<InputEvent>& out) = 0;
  // Size of the drawing surface in device pixels.
  virtual Vec2 outputSize() const = 0;
  // Shows one frame.
  virtual void present(const DrawList& list) = 0;
  virtual void shutdown() = 0;
  // How far in from each edge the surface is clear of camera cut-outs, rounded corners, status
  // and gesture bars, in device pixels.
  virtual EdgeInsets safeAreaInsets() const { return {}; }
  // Lets the display dim and lock after its idle time (true) or keeps it awake (false).
  virtual void setScreenSaverAllowed(bool allowed) { (void)allowed; }
};

}  // namespace engine::render
