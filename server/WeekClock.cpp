// Week numbering over std::chrono's civil calendar; all arithmetic is in whole local days.
#include "server/WeekClock.h"

#include <charconv>

namespace server {
namespace {

using namespace std::chrono;

constexpr int CALENDAR_WEEKS = 52;

// floor rounds towards the past, so instants before 1970 also land on the right day. 23:30 UTC
// with an offset of +01:00 belongs to the next local day.
sys_days localDay(Seconds now, minutes offset) { return floor<days>(now + offset); }

sys_days firstOfJanuary(int y) { return sys_days{year{y} / January / 1}; }

int yearOf(sys_days d) { return static_cast<int>(year_month_day{d}.year()); }

// Monday of the ISO week holding d.
sys_days isoWeekStart(sys_days d) {
  const unsigned isoDay = weekday{d}.iso_encoding();  // Monday 1 .. Sunday 7
  return d - days{isoDay - 1};
}

// next is a local day; nextWeekStart turns it into a UTC instant.
struct LocalWeek {
  WeekAndYear id;
  sys_days next;
};

// 8 January is 7 days after jan1, so index is 1, the week is 2 and next is 15 January. 31 December
// of a common year has index 52, which is capped to week 52, with next on 1 January; that last
// week is therefore 8 days long, or 9 in a leap year.
LocalWeek calendarWeek(sys_days d) {
  const int y = yearOf(d);
  const sys_days jan1 = firstOfJanuary(y);
  const int index = static_cast<int>((d - jan1).count() / 7);
  const int week = index + 1 < CALENDAR_WEEKS ? index + 1 : CALENDAR_WEEKS;
  const sys_days next = week < CALENDAR_WEEKS ? jan1 + days{7 * week} : firstOfJanuary(y + 1);
  return {{week, y}, next};
}

// For Friday 1 January 2021 the Monday is 28 December 2020 and its Thursday 31 December, so the
// year is 2020. Week 1 of 2020 began on 30 December 2019, 364 days earlier, which makes this week
// 53.
LocalWeek isoWeek(sys_days d) {
  const sys_days monday = isoWeekStart(d);
  const int isoYear = yearOf(monday + days{3});  // the Thursday decides the year
  // 4 January lies in week 1 of its ISO year, so its Monday is where the counting starts.
  const sys_days firstMonday = isoWeekStart(firstOfJanuary(isoYear) + days{3});
  const int week = static_cast<int>((monday - firstMonday).count() / 7) + 1;
  return {{week, isoYear}, monday + days{7}};
}

LocalWeek weekOf(const WeekClock& c, Seconds now) {
  const sys_days d = localDay(now, c.utcOffset);
  return c.rule == WeekRule::Iso ? isoWeek(d) : calendarWeek(d);
}

// The digit check comes first because from_chars would accept a minus sign, and "+-1:00" must not
// pass as an offset.
bool parseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace

WeekAndYear WeekClock::weekAt(Seconds now) const { return weekOf(*this, now).id; }

// Local midnight minus the offset is the UTC instant: with +02:00 the week changes at 22:00 UTC on
// the day before.
Seconds WeekClock::nextWeekStart(Seconds now) const { return Seconds{weekOf(*this, now).next} - utcOffset; }

std::int64_t WeekClock::secondsToNextWeek(Seconds now) const { return (nextWeekStart(now) - now).count(); }

std::string formatWeekAndYear(const WeekAndYear& w) {
  return std::to_string(w.week) + "_" + std::to_string(w.year);
}

std::optional<WeekRule> parseWeekRule(std::string_view text) {
  if (text == "calendar") return WeekRule::Calendar;
  if (text == "iso") return WeekRule::Iso;
  return std::nullopt;
}

std::optional<minutes> parseUtcOffset(std::string_view text) {
  if (text == "Z" || text == "0") return minutes{0};
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  int h = 0, m = 0;
  if (!parseInt(text.substr(1, 2), h) || !parseInt(text.substr(4, 2), m)) return std::nullopt;
  // The limit is on the total, so 14:00 passes and 14:01 does not.
  if (m > 59 || h * 60 + m > 14 * 60) return std::nullopt;
  const minutes value{h * 60 + m};
  return text[0] == '-' ? -value : value;
}

// "2024-03-01T00:30+02:00" becomes 22:30 UTC on 29 February. An offset is accepted only after a
// time, so "2024-03-01Z" is refused.
std::optional<Seconds> parseInstant(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!parseInt(text.substr(0, 4), y) || !parseInt(text.substr(5, 2), mo) || !parseInt(text.substr(8, 2), d))
    return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Refuses days the month does not have, such as 30 February, before the date is converted.
  if (!date.ok()) return std::nullopt;
  std::string_view rest = text.substr(10);
  minutes offset{0};
  if (!rest.empty()) {
    if (rest[0] != 'T' && rest[0] != ' ') return std::nullopt;
    rest.remove_prefix(1);
    if (rest.size() < 5 || rest[2] != ':') return std::nullopt;
    if (!parseInt(rest.substr(0, 2), h) || !parseInt(rest.substr(3, 2), mi)) return std::nullopt;
    rest.remove_prefix(5);
    if (!rest.empty() && rest[0] == ':') {
      if (rest.size() < 3 || !parseInt(rest.substr(1, 2), s)) return std::nullopt;
      rest.remove_prefix(3);
    }
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    if (!rest.empty()) {
      const auto parsed = parseUtcOffset(rest);
      if (!parsed) return std::nullopt;
      offset = *parsed;
    }
  }
  return Seconds{sys_days{date}} + hours{h} + minutes{mi} + seconds{s} - offset;
}

}  // namespace server
