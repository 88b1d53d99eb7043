// Installing and searching text rows.
#include "game/catalogue/TextDataSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/catalogue/CatalogueHost.h"

namespace game {
namespace {

std::optional<std::vector<LanguageStructClass>> parseRows(std::string_view pJsonText, std::string& pWhy) {
  if (pJsonText.size() > TextDataSO::MAX_TEXT_BYTES) {
    pWhy = "text database too large";
    return std::nullopt;
  }
  nlohmann::json root = nlohmann::json::parse(pJsonText, nullptr, false);
  if (root.is_discarded() || !root.is_array()) {
    pWhy = "text database is not a JSON array";
    return std::nullopt;
  }
  if (root.size() > TextDataSO::MAX_ROWS) {
    pWhy = "text database has too many rows";
    return std::nullopt;
  }
  std::vector<LanguageStructClass> rows;
  rows.reserve(root.size());
  for (const auto& object : root) {
    LanguageStructClass row;
    SheetDataAsset::tryGetText("Name", object, row.Name);
    SheetDataAsset::tryGetText("Fr", object, row.Fr);
    SheetDataAsset::tryGetText("En", object, row.En);
    SheetDataAsset::tryGetText("Sp", object, row.Sp);
    SheetDataAsset::tryGetText("Ge", object, row.Ge);
    SheetDataAsset::tryGetText("Du", object, row.Du);
    SheetDataAsset::tryGetText("No", object, row.No);
    // The level tool's painting-name list uses key / en / zh.
    if (row.Name.empty()) SheetDataAsset::tryGetText("key", object, row.Name);
    if (row.En.empty()) SheetDataAsset::tryGetText("en", object, row.En);
    if (row.Sp.empty()) SheetDataAsset::tryGetText("zh", object, row.Sp);
    if (!row.Name.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

void TextDataSO::DoSomethingWithTheData(const std::vector<LanguageStructClass>& pRows) {
  listOfLanguageStruct.clear();
  for (const auto& row : pRows)
    if (!row.Name.empty()) listOfLanguageStruct.push_back(row);
  reindex();
  if (CatalogueHost* host = catalogueHost()) host->saveTextSO();
}

void TextDataSO::DoSomethingWithTheData(const std::vector<nlohmann::json>& pRows) {
  // The spreadsheet carries the texts the makers changed or added since the build, not a whole
  // table: its rows override or add, and a text the sheet leaves out or empty stays as it was.
  // Replacing the list would lose every row the sheet does not repeat.
  reindex();
  std::size_t added = 0, changed = 0, skipped = 0;
  for (const auto& object : pRows) {
    LanguageStructClass row;
    if (!object.is_object() || !tryGetText("Name", object, row.Name) || row.Name.empty()) {
      ++skipped;
      continue;
    }
    LanguageStructClass* have = nullptr;
    const auto it = index_.find(row.Name);
    if (it != index_.end()) have = &listOfLanguageStruct[it->second];
    else {
      index_.emplace(row.Name, listOfLanguageStruct.size());
      have = &listOfLanguageStruct.emplace_back(LanguageStructClass{row.Name, "", "", "", "", "", ""});
      ++added;
    }
    bool any = false;
    for (auto [key, field] : {std::pair{"Fr", &have->Fr}, {"En", &have->En}, {"Sp", &have->Sp}, {"Ge", &have->Ge},
                              {"Du", &have->Du}, {"No", &have->No}}) {
      std::string text;
      if (!tryGetText(key, object, text) || text.empty() || text == *field) continue;
      *field = std::move(text);
      any = true;
    }
    if (any && it != index_.end()) ++changed;
  }
  indexedCount_ = listOfLanguageStruct.size();
  if (skipped > 0) engine::logInfo("text sheet: " + std::to_string(skipped) + " rows without a key ignored");
  engine::logInfo("text sheet: " + std::to_string(added) + " texts added, " + std::to_string(changed) + " changed");
}

bool TextDataSO::loadAuthored(std::string_view pJsonText, std::string& pWhy) {
  auto rows = parseRows(pJsonText, pWhy);
  if (!rows) return false;
  listOfLanguageStruct = std::move(*rows);
  reindex();
  return true;
}

bool TextDataSO::mergeAuthored(std::string_view pJsonText, std::string& pWhy) {
  auto rows = parseRows(pJsonText, pWhy);
  if (!rows) return false;
  reindex();
  for (auto& row : *rows) {
    auto it = index_.find(row.Name);
    if (it == index_.end()) {
      index_.emplace(row.Name, listOfLanguageStruct.size());
      listOfLanguageStruct.push_back(std::move(row));
      continue;
    }
    LanguageStructClass& have = listOfLanguageStruct[it->second];
    for (auto [mine, theirs] : {std::pair{&have.Fr, &row.Fr}, {&have.En, &row.En}, {&have.Sp, &row.Sp},
                                {&have.Ge, &row.Ge}, {&have.Du, &row.Du}, {&have.No, &row.No}})
      if (mine->empty()) *mine = *theirs;
  }
  indexedCount_ = listOfLanguageStruct.size();
  return true;
}

void TextDataSO::reindex() {
  index_.clear();
  index_.reserve(listOfLanguageStruct.size());
  for (std::size_t i = 0; i < listOfLanguageStruct.size(); ++i) index_.emplace(listOfLanguageStruct[i].Name, i);
  indexedCount_ = listOfLanguageStruct.size();
}

const LanguageStructClass* TextDataSO::find(std::string_view pKey) const {
  // The list is a public field that callers may edit directly; rebuild the index when its size
  // no longer matches and search linearly meanwhile.
  if (indexedCount_ != listOfLanguageStruct.size()) {
    for (const auto& row : listOfLanguageStruct)
      if (row.Name == pKey) return &row;
    return nullptr;
  }
  auto it = index_.find(std::string(pKey));
  if (it != index_.end()) {
    const LanguageStructClass& row = listOfLanguageStruct[it->second];
    if (row.Name == pKey) return &row;
  }
  // Rows edited in place since the index was built are still found.
  for (const auto& other : listOfLanguageStruct)
    if (other.Name == pKey) return &other;
  return nullptr;
}

}  // namespace game
