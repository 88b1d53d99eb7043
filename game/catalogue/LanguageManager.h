// Text lookup by key in the current language, falling back to English and then to the key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TextDataSO;

class LanguageManager {
 public:
  enum class LOCAL : std::int32_t { FR = 0, EN = 1, CH = 2, GE = 3, IT = 4, SP = 5, JP = 6, PO = 7, RU = 8, DU = 9, NO = 10 };

  static LanguageManager& Instance();

  // The database searched; null means the catalogue manager's text database.
  void setDatabase(const TextDataSO* pDatabase) { database_ = pDatabase; }

  std::string getString(std::string_view pKey) const;
  // The text with every '@' replaced by the parameter (none when it is empty).
  std::string getString(std::string_view pKey, std::string_view pParam) const;
  // Texts take their parameters at '@' marks, the one convention of the text database: with
  // several parameters, each mark takes the next one in order (marks beyond the last parameter
  // stay as they are).
  std::string getStringWithParameters(std::string_view pKey, const std::vector<std::string>& pParams) const;
  static std::string fillMarks(std::string pText, const std::vector<std::string>& pParams);
  // The element pIndex of the text array pKey (rows pKey_0, pKey_1, ...).
  std::string getStringArray(std::string_view pKey, int pIndex) const;

  void AffectLocal() { local = LOCAL::CH; }

  std::string currentLanguage;
  // English chosen by the player: the English column comes before the Chinese one (rows with
  // no English keep their Chinese), read from the live database, so rows that arrive later
  // (a downloaded kit's texts) are English too.
  bool english = false;
  LOCAL local = LOCAL::CH;

 private:
  const TextDataSO* database() const;
  const TextDataSO* database_ = nullptr;
};

}  // namespace game
