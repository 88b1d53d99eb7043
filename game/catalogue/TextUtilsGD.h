// Time and text formatting used by the screens: clock texts, durations with day/hour/minute
// labels, word wrap, numbered parameters and weighted random picks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct TextUtilsGD {
  // mm:ss with two-digit minutes below ten minutes; hours are never shown (3600 is 60:00).
  static std::string getStringTimer(int pTime);
  // "<d>day_label<h>hour_label<m>minute_label<s>second_label" with the labels translated and
  // the zero parts left out; 0 gives the empty text.
  static std::string getStringTimerWithHoursAndDays(int pTime);
  static int countLines(std::string_view pText);
  // Word wrap at pLength, counting pCharacLength per character; every word is followed by a space.
  static std::string formatString(std::string_view pText, int pLength, int pCharacLength);
  // Replaces "{0}", "{1}", ... by the parameters, in that order.
  static std::string getStringWithParams(std::string_view pStringValue, const std::vector<std::string>& pParamsValue);
  // Index drawn with the weights; -1 when they sum to 0 or less.
  static int getRandomIndex(const std::vector<int>& pArrayOfValue);
  // The same pick for a given draw r in 1..sum (the random draw made by getRandomIndex).
  static int getRandomIndexFor(const std::vector<int>& pArrayOfValue, long long pDraw);
};

}  // namespace game
