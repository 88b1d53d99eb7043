// The cat avatar's moods that level play uses beyond anger, joy and distraction (those are in
// ICatReactions): waking, sleeping, thinking, idling and the tutorial speech. No-ops until the
// avatar registers itself.
#pragma once

#include <string>

namespace game {

class ICatPlay {
 public:
  virtual ~ICatPlay() = default;
  virtual void awake() {}
  virtual void sleep() {}
  virtual void beThinking() {}
  virtual void idle() {}
  virtual void DisplayTuto(const std::string& /*pText*/) {}
  // The player pressed on the running level: a tutorial text shown over the board closes, and
  // the press goes on to the board.
  virtual void boardPressed() {}

  static ICatPlay& get() { return *slot(); }
  // Null restores the default.
  static void set(ICatPlay* pCat) { slot() = pCat != nullptr ? pCat : &fallback(); }

 private:
  static ICatPlay& fallback() {
    static ICatPlay none;
    return none;
  }
  static ICatPlay*& slot() {
    static ICatPlay* current = &fallback();
    return current;
  }
};

}  // namespace game
