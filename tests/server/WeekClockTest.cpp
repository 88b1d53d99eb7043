// The weekly schedule: week numbers and seconds to the next week at chosen instants.
#include <gtest/gtest.h>

#include "server/WeekClock.h"

namespace server {
namespace {

using std::chrono::minutes;

// ASSERT macros return without a value and cannot be used in a function that returns one. A text
// that does not parse is therefore recorded as a failure, and the test goes on with the epoch.
Seconds at(const char* text) {
  const auto t = parseInstant(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(Seconds{});
}

// The cases below fill this by position, so the order of the fields matters. The instants are in
// UTC; expected is the week at local time, offsetMinutes ahead of UTC.
struct WeekCase {
  const char* instant;
  WeekRule rule;
  int offsetMinutes;
  WeekAndYear expected;
  std::int64_t secondsToNext;
};

constexpr std::int64_t DAY = 86400;

class WeekClockCases : public testing::TestWithParam<WeekCase> {};

// Beyond the table's values, this checks that weekAt and nextWeekStart agree on the boundary. For
// 2024-12-23 the next week starts at 2025-01-01T00:00:00, and one second earlier is still week 52.
TEST_P(WeekClockCases, WeekAndSecondsToNext) {
  const WeekCase& c = GetParam();
  const WeekClock clock{c.rule, minutes{c.offsetMinutes}};
  const Seconds now = at(c.instant);
  EXPECT_EQ(clock.weekAt(now), c.expected) << c.instant;
  EXPECT_EQ(clock.secondsToNextWeek(now), c.secondsToNext) << c.instant;
  // The next week starts exactly where the countdown ends, and it is a different week.
  EXPECT_NE(clock.weekAt(clock.nextWeekStart(now)), c.expected) << c.instant;
  EXPECT_EQ(clock.weekAt(clock.nextWeekStart(now) - std::chrono::seconds{1}), c.expected) << c.instant;
}

// Calendar weeks are blocks of seven days counted from 1 January, whatever its weekday. Week 52
// starts after 51 * 7 = 357 days, which leaves 366 - 357 = 9 days in a leap year and 365 - 357 = 8
// otherwise; there is no week 53. With an offset of 60 minutes, 23:30 UTC is 00:30 local time, so
// 1800 seconds of the new week are already gone.
INSTANTIATE_TEST_SUITE_P(
    Calendar, WeekClockCases,
    testing::Values(WeekCase{"2024-01-01T00:00:00Z", WeekRule::Calendar, 0, {1, 2024}, 7 * DAY},
                    WeekCase{"2024-01-07T23:59:59Z", WeekRule::Calendar, 0, {1, 2024}, 1},
                    WeekCase{"2024-01-08T00:00:00Z", WeekRule::Calendar, 0, {2, 2024}, 7 * DAY},
                    WeekCase{"2024-12-22T23:59:59Z", WeekRule::Calendar, 0, {51, 2024}, 1},
                    // The last week runs to New Year: 9 days in a leap year, 8 otherwise.
                    WeekCase{"2024-12-23T00:00:00Z", WeekRule::Calendar, 0, {52, 2024}, 9 * DAY},
                    WeekCase{"2025-12-24T00:00:00Z", WeekRule::Calendar, 0, {52, 2025}, 8 * DAY},
                    WeekCase{"2024-12-31T23:59:59Z", WeekRule::Calendar, 0, {52, 2024}, 1},
                    WeekCase{"2025-01-01T00:00:00Z", WeekRule::Calendar, 0, {1, 2025}, 7 * DAY},
                    // Local midnight decides: 23:30 UTC is already New Year at UTC+1.
                    WeekCase{"2024-12-31T23:30:00Z", WeekRule::Calendar, 60, {1, 2025}, 7 * DAY - 1800},
                    WeekCase{"2025-01-01T00:30:00Z", WeekRule::Calendar, -60, {52, 2024}, 1800}));

// ISO weeks start on Monday, and the days around New Year can carry the neighbouring year's
// number. 15 June 2024 is a Saturday: at noon, half of it and the whole Sunday remain, a day and a
// half.
INSTANTIATE_TEST_SUITE_P(
    Iso, WeekClockCases,
    testing::Values(WeekCase{"2024-01-01T00:00:00Z", WeekRule::Iso, 0, {1, 2024}, 7 * DAY},
                    WeekCase{"2024-06-15T12:00:00Z", WeekRule::Iso, 0, {24, 2024}, DAY + DAY / 2},
                    // Monday 30 December 2024 already belongs to week 1 of 2025.
                    WeekCase{"2024-12-29T23:59:59Z", WeekRule::Iso, 0, {52, 2024}, 1},
                    WeekCase{"2024-12-30T00:00:00Z", WeekRule::Iso, 0, {1, 2025}, 7 * DAY},
                    // And the first days of 2021 still belong to week 53 of 2020.
                    WeekCase{"2021-01-03T12:00:00Z", WeekRule::Iso, 0, {53, 2020}, DAY / 2},
                    WeekCase{"2026-12-31T00:00:00Z", WeekRule::Iso, 0, {53, 2026}, 4 * DAY}));

TEST(WeekClock, FormatsWeekUnderscoreYear) {
  EXPECT_EQ(formatWeekAndYear({7, 2025}), "7_2025");
  EXPECT_EQ(formatWeekAndYear({52, 2024}), "52_2024");
}

TEST(WeekClock, ParsesInstants) {
  using std::chrono::seconds;
  const Seconds midnight = at("2024-12-31T00:00:00Z");
  EXPECT_EQ(at("2024-12-31"), midnight);
  EXPECT_EQ(at("2024-12-31T00:00"), midnight);
  EXPECT_EQ(at("2024-12-31 00:00:00"), midnight);
  // The offset is taken off to reach UTC: 01:00 at +01:00 is midnight, and 19:00 at -05:00 is
  // midnight of the following day.
  EXPECT_EQ(at("2024-12-31T01:00:00+01:00"), midnight);
  EXPECT_EQ(at("2024-12-30T19:00:00-05:00"), midnight);
  EXPECT_EQ(at("2024-12-31T23:59:59Z") - midnight, seconds{DAY - 1});
}

TEST(WeekClock, RefusesMalformedInstants) {
  // Values out of range are refused, not carried over: 24:00 does not become the next day, nor
  // second 60 the next minute. 29 February fails in 2023, which is no leap year. A zone needs a
  // time before it, an hour needs its minutes, and nothing may follow the instant.
  for (const char* text :
       {"", "2024", "2024/12/31", "2024-02-30", "2023-02-29", "2024-13-01", "2024-12-31T24:00",
        "2024-12-31T23:60", "2024-12-31T23:59:60", "2024-12-31T23:59:59+1", "2024-12-31Z",
        "2024-12-31T23:59:59 junk", "+2024-12-31", "2024-12-31T23"})
    EXPECT_FALSE(parseInstant(text).has_value()) << text;
}

TEST(WeekClock, ParsesRulesAndOffsets) {
  EXPECT_EQ(parseWeekRule("calendar"), WeekRule::Calendar);
  EXPECT_EQ(parseWeekRule("iso"), WeekRule::Iso);
  // Rule names are case-sensitive.
  EXPECT_FALSE(parseWeekRule("ISO").has_value());
  // Hours and minutes combine under one sign: 5 * 60 + 30 = 330, and -(14 * 60) = -840.
  EXPECT_EQ(parseUtcOffset("+05:30"), minutes{330});
  EXPECT_EQ(parseUtcOffset("-14:00"), minutes{-840});
  EXPECT_EQ(parseUtcOffset("Z"), minutes{0});
  // The sign, two-digit hours and the colon are required, minutes stop at 59, and +14:01 lies just
  // past the largest offset.
  for (const char* bad : {"", "5", "+5:30", "+05:60", "+14:01", "05:00", "+05-00"})
    EXPECT_FALSE(parseUtcOffset(bad).has_value()) << bad;
}

}  // namespace
}  // namespace server
