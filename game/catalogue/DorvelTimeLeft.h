// The countdown to the next weekly painting on the title menu: asks the server how many
// seconds are left, counts them down once a second and, where authored, starts the week check
// when the count runs out.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace game {

class DorvelTimeLeft : public engine::Component {
 public:
  std::int32_t timeLeft = 0;
  // The text it writes; null takes the text on the same object.
  engine::ui::Text* timeLeftTxt = nullptr;
  bool error = false;
  std::string dayLabel = "d";
  std::string hourLabel = "h";
  std::string minuteLabel = "m";
  std::string secondLabel = "s";
  // Whether this countdown starts the week check (authored).
  bool checkDorvelTimeIfZero = false;
  // True once an answer started a count: from then on an answer finding the count run out
  // means a week has ended.
  bool counting = false;

  // Fetches the seconds left (a routine of this component).
  engine::RoutineHandle getTimeLeft();
  // One tick of the countdown, run every second.
  void updateTime();

  // The shown text for a number of seconds left: "time_left" and a space, then each of the
  // days, hours, minutes and seconds that is above 0 as the number, its label and a space.
  std::string countdownText(std::int32_t pSeconds) const;

 protected:
  void awake() override;
  void start() override;
  // Hiding the countdown's screen ends its once-a-second tick; showing it again takes off the
  // seconds it was hidden and starts the tick again.
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine fetchTimeLeft();
  void show(const std::string& pText);
  void startTicking();
  bool started_ = false;
  double hiddenSince_ = 0.0;
};

}  // namespace game
