// Text formatting helpers.
#include "game/catalogue/TextUtilsGD.h"

#include <random>

#include "engine/core/Log.h"
#include "game/catalogue/LanguageManager.h"

namespace game {
namespace {

// Characters of UTF-8 text: lead bytes only.
int charCount(std::string_view s) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx and add nothing, so the two bytes of "é" count as
  // one character.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::mt19937& randomEngine() {
  // Seeded once, on the first call; later draws continue the same sequence.
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

std::string TextUtilsGD::getStringTimer(int pTime) {
  const int minutes = pTime / 60;
  const int seconds = pTime % 60;
  // Only times below 600 seconds need the leading zero: 65 gives "01:05" and 600 gives "10:00".
  std::string text = pTime < 600 ? "0" : "";
  text += std::to_string(minutes) + ":";
  if (seconds <= 9) text += "0";
  text += std::to_string(seconds);
  return text;
}

std::string TextUtilsGD::getStringTimerWithHoursAndDays(int pTime) {
  const LanguageManager& texts = LanguageManager::Instance();
  // Widened so that negating the smallest int below cannot overflow.
  const long long t = pTime;
  std::string text;
  long long days = 0;
  // The absolute value lets negative times of a day or more get a day part too.
  if ((t < 0 ? -t : t) >= 86400) {
    days = t / 86400;
    text += std::to_string(days) + texts.getString("day_label");
  }
  // Each part is a total less what the larger units already cover. For 90061: 1 day, 25 - 24 = 1
  // hour, 1501 - 1500 = 1 minute and 1 second.
  const long long hours = t / 3600 - days * 24;
  if (hours != 0) text += std::to_string(hours) + texts.getString("hour_label");
  const long long minutes = t / 60 - (t / 3600) * 60;
  if (minutes != 0) text += std::to_string(minutes) + texts.getString("minute_label");
  const long long seconds = t % 60;
  if (seconds != 0) text += std::to_string(seconds) + texts.getString("second_label");
  return text;
}

int TextUtilsGD::countLines(std::string_view pText) {
  // Starting at one makes the empty text one line, and a final newline adds another.
  int lines = 1;
  for (char c : pText) lines += c == '\n' ? 1 : 0;
  return lines;
}

std::string TextUtilsGD::formatString(std::string_view pText, int pLength, int pCharacLength) {
  std::string out;
  long long width = 0;
  std::string_view rest = pText;
  while (true) {
    const std::size_t cut = rest.find(' ');
    const std::string_view word = rest.substr(0, cut);
    const long long size = static_cast<long long>(pCharacLength) * charCount(word);
    // The space after a word counts as 1, whatever pCharacLength is. With pLength 10 and 1 per
    // character, "hello world" has width 6 after the first word; 6 + 5 exceeds 10, so "world"
    // starts a new line. A word wider than pLength is not split, and gets a newline before it even
    // at the start.
    if (pLength < width + size) {
      out += '\n';
      width = size + 1;
    } else {
      width += size + 1;
    }
    out += word;
    out += ' ';
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return out;
}

std::string TextUtilsGD::getStringWithParams(std::string_view pStringValue, const std::vector<std::string>& pParamsValue) {
  std::string text(pStringValue);
  for (std::size_t i = 0; i < pParamsValue.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    std::string out;
    std::size_t from = 0;
    // The search resumes after the mark in the old text, so an inserted parameter is not searched
    // again for the same mark. Later passes do see it: "{0}" with the parameters "{1}" and "x"
    // ends as "x".
    for (std::size_t at; (at = text.find(mark, from)) != std::string::npos; from = at + mark.size()) {
      out.append(text, from, at - from);
      out += pParamsValue[i];
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
  }
  return text;
}

int TextUtilsGD::getRandomIndexFor(const std::vector<int>& pArrayOfValue, long long pDraw) {
  long long sum = 0;
  for (int w : pArrayOfValue) sum += w;
  if (sum < pDraw) return -1;
  long long running = 0;
  for (std::size_t i = 0; i < pArrayOfValue.size(); ++i) {
    running += pArrayOfValue[i];
    // The first running sum to reach the draw wins. Weights 2, 0, 3 give index 0 for draws 1 and
    // 2, and index 2 for draws 3 to 5.
    if (running >= pDraw) return static_cast<int>(i);
  }
  engine::logWarning(" MAX " + std::to_string(pDraw) + " / " + std::to_string(running) + " / " +
                     std::to_string(pArrayOfValue.size()));
  return -1;
}

int TextUtilsGD::getRandomIndex(const std::vector<int>& pArrayOfValue) {
  long long sum = 0;
  for (int w : pArrayOfValue) sum += w;
  if (sum <= 0) return -1;
  // Draws start at 1 because a draw of 0 would pick a leading entry of weight 0.
  std::uniform_int_distribution<long long> draw(1, sum);
  return getRandomIndexFor(pArrayOfValue, draw(randomEngine()));
}

}  // namespace game
