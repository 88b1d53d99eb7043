// Reads the locale variables in the order POSIX gives them for messages.
#include "engine/io/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace engine {

std::string languageOfLocale(std::string_view pLocale) {
  // Only the first of a LANGUAGE list counts.
  pLocale = pLocale.substr(0, pLocale.find(':'));
  std::string code;
  for (const char c : pLocale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (code.size() > 3) return "";
  }
  if (code.size() < 2 || code == "c" || code == "posix") return "";
  return code;
}

std::string systemLanguage() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string code = languageOfLocale(value);
    if (!code.empty()) return code;
    // LANGUAGE is ignored under the C locale; the others are tried in turn.
  }
  return "";
}

}  // namespace engine
