// What happens to the application as a whole, as the platform reports it: the run ends (the
// window closed, quit asked, the process told to terminate), it goes to the background or loses
// the focus, and it comes back. Components and systems get each one (onApplicationEvent).
#pragma once

namespace engine {

enum class AppEvent {
  Quit,         // sent once, at the end of the frame in which the quit was asked
  Background,   // the application is hidden (phone home screen, browser tab hidden, window minimised)
  Foreground,   // back from the background
  FocusLost,    // another window has the input
  FocusGained,  // the input is back
};

// "quit", "background", ... for log lines.
const char* appEventName(AppEvent event);

}  // namespace engine
