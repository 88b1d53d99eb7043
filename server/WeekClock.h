// The weekly schedule as the server tells it: which week it is, and how long until the next one.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

using Seconds = std::chrono::sys_seconds;

// How instants are grouped into numbered weeks.
enum class WeekRule {
  // Week k of a calendar year starts on day 7(k-1) after 1 January; the last week (52) runs on
  // to 31 December, so every year has exactly 52 weeks and the year is the calendar year.
  Calendar,
  // ISO-8601: weeks start on Monday, week 1 holds the year's first Thursday; the year reported
  // is the ISO week-numbering year so that the pair never goes backwards at New Year.
  Iso,
};

struct WeekAndYear {
  int week = 0;
  int year = 0;
  friend bool operator==(const WeekAndYear&, const WeekAndYear&) = default;
};

struct WeekClock {
  WeekRule rule = WeekRule::Calendar;
  // Local time of the schedule = UTC + this offset; the week changes at local midnight.
  std::chrono::minutes utcOffset{0};

  WeekAndYear weekAt(Seconds now) const;
  // Start of the week following the one that holds `now` (as a UTC instant).
  Seconds nextWeekStart(Seconds now) const;
  // Whole seconds until the next week begins: always at least 1, a full week exactly at a change.
  std::int64_t secondsToNextWeek(Seconds now) const;
};

// "W_Y", the answer of the week-and-year endpoint.
std::string formatWeekAndYear(const WeekAndYear& w);

std::optional<WeekRule> parseWeekRule(std::string_view text);
// "+HH:MM" or "-HH:MM" (also "Z"/"0"), within ±14:00.
std::optional<std::chrono::minutes> parseUtcOffset(std::string_view text);
// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS]" with an optional "Z" or "±HH:MM" (UTC when absent).
std::optional<Seconds> parseInstant(std::string_view text);

}  // namespace server
