// The weekly countdown.
#include "game/catalogue/DorvelTimeLeft.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/net/WaitForWebRequest.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/ServerSettings.h"
#include "game/catalogue/WebAnswers.h"
#include "game/catalogue/WebImportHooks.h"
#include "game/play/Constants.h"

namespace game {

void DorvelTimeLeft::awake() {
  if (timeLeftTxt == nullptr) timeLeftTxt = gameObject().getComponent<engine::ui::Text>();
  const LanguageManager& texts = LanguageManager::Instance();
  dayLabel = texts.getString("day_label");
  hourLabel = texts.getString("hour_label");
  minuteLabel = texts.getString("minute_label");
  secondLabel = texts.getString("second_label");
  show(texts.getString("time_left"));
}

void DorvelTimeLeft::start() {
  started_ = true;
  getTimeLeft();
  startTicking();
}

void DorvelTimeLeft::startTicking() {
  updateTime();
  engine::invokeRepeating(this, 1.0, 1.0, [this] { updateTime(); });
}

void DorvelTimeLeft::onDisable() { hiddenSince_ = engine::Time::time(); }

void DorvelTimeLeft::onEnable() {
  // The first showing is start's; the tick and a fetch still in flight ended with the hiding.
  if (!started_) return;
  const double hidden = std::max(0.0, engine::Time::time() - hiddenSince_);
  if (timeLeft > 0) {
    const auto elapsed = static_cast<std::int32_t>(std::min(std::floor(hidden), static_cast<double>(timeLeft)));
    timeLeft -= elapsed;
  }
  // Run out (or never answered): the answer starts the week check where that is authored.
  if (timeLeft <= 0) getTimeLeft();
  startTicking();
}

engine::RoutineHandle DorvelTimeLeft::getTimeLeft() { return startRoutine(fetchTimeLeft()); }

engine::Routine DorvelTimeLeft::fetchTimeLeft() {
  engine::WebRequest request = webGet(serverSettings().url(Constants::URL_NEXT_DORVEL));
  if (request.valid()) co_await engine::WaitForWebRequest(request);
  const std::optional<std::int32_t> seconds = webFailed(request) ? std::nullopt : parseDecimal(request.text());
  if (!seconds) {
    error = true;
    engine::logWarning("time to the next weekly painting unknown: " +
                       (webFailed(request) ? (request.valid() ? request.error() : std::string("no web client"))
                                           : std::string("answer is not a number")));
  } else {
    // A later answer clears an earlier failure, so that it stops showing the connection error.
    // The week is checked when a count ran out, or after a failure (the title's own check may
    // have failed too); the very first answer leaves it to the title, which checks once.
    const bool recovered = error;
    error = false;
    if (checkDorvelTimeIfZero && timeLeft <= 0 && (counting || recovered)) WebImportHooks::get().startWeekCheck();
    counting = true;
    timeLeft = *seconds;
    show(std::to_string(timeLeft));
    updateTime();
  }
  if (error) show(LanguageManager::Instance().getString("error_connection"));
}

std::string DorvelTimeLeft::countdownText(std::int32_t pSeconds) const {
  std::string text = LanguageManager::Instance().getString("time_left") + " ";
  const std::int32_t parts[] = {pSeconds / 86400, pSeconds % 86400 / 3600, pSeconds % 3600 / 60, pSeconds % 60};
  const std::string* labels[] = {&dayLabel, &hourLabel, &minuteLabel, &secondLabel};
  for (int i = 0; i < 4; ++i)
    if (parts[i] > 0) text += std::to_string(parts[i]) + *labels[i] + " ";
  return text;
}

void DorvelTimeLeft::updateTime() {
  const bool shown = gameObject().activeInHierarchy();
  if (timeLeft > 0) {
    if (shown) show(countdownText(timeLeft));
    timeLeft -= 1;
    // The answer to this fetch finds the count run out and starts the week check.
    if (timeLeft <= 0) getTimeLeft();
  } else if (shown) {
    // A waiting animation of up to four dots until the server answers.
    const auto dots = static_cast<int>(std::fmod(std::floor(engine::Time::timeSinceLevelLoad()), 5.0));
    std::string text = LanguageManager::Instance().getString("time_left") + " ";
    for (int i = 0; i < dots; ++i) text += ". ";
    show(text);
  }
}

void DorvelTimeLeft::show(const std::string& pText) {
  if (timeLeftTxt != nullptr) timeLeftTxt->text = pText;
}

}  // namespace game
