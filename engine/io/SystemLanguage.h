// The language the system asks programs to speak, as a lower-case ISO 639 code ("en", "zh"):
// the first entry of LANGUAGE, else LC_ALL, LC_MESSAGES, then LANG; empty when none names one
// (unset, "C" or "POSIX").
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string systemLanguage();
// The language code of one locale or LANGUAGE value ("zh_CN.UTF-8" -> "zh", "en:fr" -> "en").
std::string languageOfLocale(std::string_view pLocale);

}  // namespace engine
