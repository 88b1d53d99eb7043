// Formatting and the logging and recording analytics services.
#include "game/services/Analytics.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace game {
namespace {
// Turns analytics events into single log lines and searches recorded ones by name. Texts are
// quoted, and quotes, backslashes and control characters are escaped, so a line break in a value
// becomes \x0a and cannot split the log line. Bytes from 0x20 up, UTF-8 included, pass unchanged.
void appendQuoted(std::string& pOut, const std::string& pText) {
  pOut += '"';
  for (char c : pText) {
    if (c == '"' || c == '\\') {
      pOut += '\\';
      pOut += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
      pOut += escaped;
    } else {
      pOut += c;
    }
  }
  pOut += '"';
}
}  // namespace

std::string formatAnalyticsEvent(const AnalyticsEvent& pEvent) {
  std::string out = pEvent.name;
  // Parameters come out sorted by key, with only texts in quotes, as in: store_opened
  // premium=true. The event name and the keys are written unescaped.
  for (const auto& [key, value] : pEvent.parameters) {
    out += ' ';
    out += key;
    out += '=';
    if (const auto* text = std::get_if<std::string>(&value))
      appendQuoted(out, *text);
    else if (const auto* number = std::get_if<std::int32_t>(&value))
      out += std::to_string(*number);
    else
      out += std::get<bool>(value) ? "true" : "false";
  }
  return out;
}

void LoggingAnalytics::send(const AnalyticsEvent& pEvent) {
  engine::logInfo(std::string(pEvent.kind == AnalyticsKind::Standard ? "analytics (standard): " : "analytics: ") +
                  formatAnalyticsEvent(pEvent));
}

// Searches from the newest event back. The pointer leads into the vector, so a later send() may
// invalidate it.
const AnalyticsEvent* RecordingAnalytics::last(const std::string& pName) const {
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->name == pName) return &*it;
  return nullptr;
}

int RecordingAnalytics::count(const std::string& pName) const {
  int n = 0;
  for (const AnalyticsEvent& event : events)
    if (event.name == pName) ++n;
  return n;
}

}  // namespace game
