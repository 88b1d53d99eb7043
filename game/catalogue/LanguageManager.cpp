// Text lookup with its fallbacks.
#include "game/catalogue/LanguageManager.h"

#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/TextDataSO.h"

namespace game {

// Finds a text by key and fills in its '@' marks. The other lookups go through the one-argument
// getString, which asks database() for the rows on each call, picks a column from local and
// english, and ends with the key itself, so a missing text shows up as its key.
LanguageManager& LanguageManager::Instance() {
  static LanguageManager instance;
  return instance;
}

const TextDataSO* LanguageManager::database() const {
  if (database_ != nullptr) return database_;
  const CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  return manager == nullptr ? nullptr : &manager->defaultTextDataSO;
}

std::string LanguageManager::getString(std::string_view pKey) const {
  const TextDataSO* db = database();
  if (db == nullptr) return std::string(pKey);
  const LanguageStructClass* row = db->find(pKey);
  if (row == nullptr) return std::string(pKey);
  const std::string* column = &row->Sp;
  // Only four languages have a case here; the others, LOCAL::EN included, read Sp unless english
  // is set and the row has an En text.
  switch (local) {
    case LOCAL::FR: column = &row->Fr; break;
    case LOCAL::GE: column = &row->Ge; break;
    case LOCAL::DU: column = &row->Du; break;
    case LOCAL::NO: column = &row->No; break;
    default:
      if (english && !row->En.empty()) column = &row->En;
      break;
  }
  if (!column->empty()) return *column;
  if (!row->En.empty()) return row->En;
  return std::string(pKey);
}

std::string LanguageManager::getString(std::string_view pKey, std::string_view pParam) const {
  std::string text = getString(pKey);
  if (pParam.empty()) return text;
  std::string out;
  out.reserve(text.size() + pParam.size());
  // One pass over the original text: an '@' inside the parameter is copied and not replaced again.
  for (char c : text) {
    if (c == '@') out += pParam;
    else out += c;
  }
  return out;
}

std::string LanguageManager::getStringWithParameters(std::string_view pKey, const std::vector<std::string>& pParams) const {
  return fillMarks(getString(pKey), pParams);
}

std::string LanguageManager::fillMarks(std::string pText, const std::vector<std::string>& pParams) {
  std::size_t from = 0;
  for (const std::string& p : pParams) {
    const std::size_t at = pText.find('@', from);
    if (at == std::string::npos) break;
    pText.replace(at, 1, p);
    // Continuing after the inserted text keeps an '@' in a parameter from taking the next one. "@
    // of @" with "2" and "10" becomes "2 of @", the search resumes at 1, and the result is "2 of
    // 10".
    from = at + p.size();
  }
  return pText;
}

std::string LanguageManager::getStringArray(std::string_view pKey, int pIndex) const {
  return getString(std::string(pKey) + "_" + std::to_string(pIndex));
}

}  // namespace game
