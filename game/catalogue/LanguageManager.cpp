// Text lookup with its fallbacks.
#include "game/catalogue/LanguageManager.h"

#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/TextDataSO.h"

namespace game {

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
  switch (local) {
    case LOCAL::FR: column = &row->Fr; break;
    case LOCAL::GE: column = &row->Ge; break;
    case LOCAL::DU: column = &row->Du; break;
    case LOCAL::NO: column = &row->No; break;
    default: break;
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
  for (char c : text) {
    if (c == '@') out += pParam;
    else out += c;
  }
  return out;
}

std::string LanguageManager::getStringArray(std::string_view pKey, int pIndex) const {
  return getString(std::string(pKey) + "_" + std::to_string(pIndex));
}

}  // namespace game
