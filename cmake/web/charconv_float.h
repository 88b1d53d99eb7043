// The browser build's compiler library (libc++ 14) has no floating-point std::from_chars or
// std::to_chars; this gives the ones the code uses, with the same rules (no leading space or
// '+', no hex, the longest valid prefix, result_out_of_range on overflow or a short buffer).
// Included before every C++ file of that build only.
#pragma once

#include <cerrno>
#include <cstdio>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

namespace gridora_detail {
template <typename T, typename Parse>
from_chars_result fromCharsFloat(const char* first, const char* last, T& value, Parse parse) {
  if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n') {
    return {first, errc::invalid_argument};
  }
  const char* digits = *first == '-' ? first + 1 : first;
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    // "0x1" reads as the 0 before the x, as from_chars in general format does.
    value = static_cast<T>(first == digits ? 0.0 : -0.0);
    return {digits + 1, errc{}};
  }
  const string copy(first, last);
  char* end = nullptr;
  errno = 0;
  T parsed = parse(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - copy.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}
}  // namespace gridora_detail

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return gridora_detail::fromCharsFloat(first, last, value, [](const char* s, char** e) { return strtod(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return gridora_detail::fromCharsFloat(first, last, value, [](const char* s, char** e) { return strtof(s, e); });
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  const char* pattern = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
  char buffer[400];
  const int n = snprintf(buffer, sizeof buffer, pattern, precision, value);
  if (n < 0 || n >= static_cast<int>(sizeof buffer) || n > last - first) return {last, errc::value_too_large};
  for (int i = 0; i < n; ++i) first[i] = buffer[i];
  return {first + n, errc{}};
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  return to_chars(first, last, static_cast<double>(value), format, precision);
}

}  // namespace std
