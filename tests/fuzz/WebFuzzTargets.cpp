// Fuzz entry functions for the online shop list and the spreadsheet rows. Each checks what its
// reader promises and aborts when a promise breaks, so that the fuzzer reports it.
#include "tests/fuzz/WebFuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/catalogue/OnlineShopList.h"
#include "game/catalogue/SheetDataAsset.h"
#include "game/catalogue/SheetRows.h"
#include "game/catalogue/TextDataSO.h"
#include "game/catalogue/WebAnswers.h"

namespace gridora_fuzz {
namespace {

void require(bool pCondition, const char* pWhat) {
  if (pCondition) return;
  std::fprintf(stderr, "promise broken: %s\n", pWhat);
  std::abort();
}

struct Quiet {
  Quiet() { engine::setLogEcho(false); }
};

}  // namespace

int fuzzOnlineShop(const std::uint8_t* pData, std::size_t pSize) {
  static Quiet quiet;
  if (pSize == 0) return 0;
  const int week = static_cast<int>(pData[0]) - 100;
  const std::string_view text(reinterpret_cast<const char*>(pData + 1), pSize - 1);
  const auto list = game::readOnlineShopList(text, week);
  if (text.empty() || text.find("Error") != std::string_view::npos) {
    require(list.has_value() && list->items.empty(), "an empty or error answer gives an empty list");
  }
  if (!list) return 0;
  require(list->items.size() <= game::MAX_ONLINE_SHOP_ITEMS, "item count bounded");
  for (const auto& item : list->items) require(item.size() <= game::MAX_ONLINE_SHOP_NAME_BYTES, "item name bounded");
  for (const auto& t : list->topLevelTexts) require(t.size() <= game::MAX_ONLINE_SHOP_LOG_BYTES, "log text bounded");
  // The same answer gives the same list.
  const auto again = game::readOnlineShopList(text, week);
  require(again.has_value() && again->items == list->items, "reading is repeatable");
  // The small answers read beside it must not misbehave on the same bytes.
  (void)game::parseWeekAndYear(text);
  (void)game::parseDecimal(text);
  return 0;
}

int fuzzSheetRows(const std::uint8_t* pData, std::size_t pSize) {
  static Quiet quiet;
  const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
  game::SheetRowsResult result = game::readSheetRows(text);
  if (result.answer != game::SheetAnswer::Rows) {
    require(result.rows.empty(), "a refused answer gives no rows");
    return 0;
  }
  require(result.rows.size() <= game::MAX_SHEET_ROWS, "row count bounded");
  for (const auto& row : result.rows) {
    require(row.is_object() && row.size() <= game::MAX_SHEET_COLUMNS, "rows are bounded objects");
    for (const auto& cell : row.items()) require(cell.value().is_string(), "values are texts");
    // The accessors answer something for every column and for a missing one.
    for (const char* key : {"Name", "ID", "Price", "Hidden", "Colors", "missing"}) {
      (void)game::SheetDataAsset::getStringValue(key, row);
      (void)game::SheetDataAsset::getIntValue(key, row);
      (void)game::SheetDataAsset::getFloatValue(key, row);
      (void)game::SheetDataAsset::getBoolValue(key, row);
      (void)game::SheetDataAsset::getArrayOfIntValue(key, row, ',');
    }
  }
  game::TextDataSO texts;
  texts.listOfLanguageStruct.push_back({"kept", "", "Kept", "留", "", "", ""});
  texts.DoSomethingWithTheData(result.rows);
  require(texts.find("kept") != nullptr, "sheet rows never remove a text");
  require(texts.listOfLanguageStruct.size() <= result.rows.size() + 1, "at most one new text per sheet row");
  for (const auto& row : texts.listOfLanguageStruct) require(!row.Name.empty(), "every text has a key");
  return 0;
}

}  // namespace gridora_fuzz
