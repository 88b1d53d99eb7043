// The text database: one row per key with one column per language, installed from the
// authored asset, from text rows or from the rows of the online spreadsheet.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/catalogue/SheetDataAsset.h"

namespace game {

struct LanguageStructClass {
  std::string Name;
  std::string Fr;
  std::string En;
  std::string Sp;  // the Chinese texts, shown by default
  std::string Ge;
  std::string Du;
  std::string No;

  bool operator==(const LanguageStructClass&) const = default;
};

class TextDataSO : public SheetDataAsset {
 public:
  std::vector<LanguageStructClass> listOfLanguageStruct;

  // Replaces the list by the rows that have a key, in order, then saves the database.
  void DoSomethingWithTheData(const std::vector<LanguageStructClass>& pRows);
  // Overlays the spreadsheet's rows: each keyed row adds a text or overrides the columns it
  // fills; rows it leaves out, and columns it leaves out or empty, keep their texts.
  void DoSomethingWithTheData(const std::vector<nlohmann::json>& pRows);

  // Reads the authored asset: a JSON array of objects with "Name" and language columns.
  // Missing columns stay empty. False with a reason when the text is not such an array.
  bool loadAuthored(std::string_view pJsonText, std::string& pWhy);
  // Adds or completes rows from another array of the same form (painting names kept beside
  // the levels); an existing row only takes columns it has empty.
  bool mergeAuthored(std::string_view pJsonText, std::string& pWhy);

  // The first row with that key, or null.
  const LanguageStructClass* find(std::string_view pKey) const;

  // Bounds on outside text data.
  static constexpr std::size_t MAX_ROWS = 100000;
  static constexpr std::size_t MAX_TEXT_BYTES = 8u << 20;

 private:
  void reindex();
  std::unordered_map<std::string, std::size_t> index_;
  std::size_t indexedCount_ = static_cast<std::size_t>(-1);
};

}  // namespace game
