// Spreadsheet connectors and the sheet database.
#include "game/catalogue/GoogleSheetDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WaitForWebRequest.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/ServerSettings.h"
#include "game/catalogue/SheetRows.h"
#include "game/catalogue/WebAnswers.h"

namespace game {

// The sheet name picks the reader and must match exactly, capitals included. True means that the
// rows were handed over, not that they were usable; false means no manager exists or no reader
// takes that sheet.
bool deliverSheetRows(const std::string& pSheetName, const std::vector<nlohmann::json>& pRows) {
  CatalogueManager* manager = CatalogueManager::InstanceOrNull();
  if (manager == nullptr) return false;
  if (pSheetName == "itemsData") manager->InitCatCustomisationSOFromData(pRows);
  else if (pSheetName == "TextsData") manager->InitTextDataSOFromData(pRows);
  else return false;
  return true;
}

// An empty address, sheet id or password falls back to the server settings. The values are
// URL-encoded so that a space or "&" in them cannot split the query.
std::string SpreadsheetConnector::requestUrl() const {
  const ServerSettings& settings = serverSettings();
  return (address.empty() ? settings.spreadsheetUrl() : address) + "?ssid=" +
         urlEncode(sheetId.empty() ? settings.sheetId : sheetId) + "&sheet=" + urlEncode(sheetName) +
         "&pass=" + urlEncode(password.empty() ? settings.sheetPassword : password) + "&action=GetData";
}

void SpreadsheetConnector::Connect() {
  // A call during a running fetch is dropped, so one connector has one request under way at a
  // time.
  if (fetching_) return;
  startRoutine(fetch());
}

engine::Routine SpreadsheetConnector::fetch() {
  fetching_ = true;
  engine::WebRequest request = webGet(requestUrl());
  double waited = 0.0;
  // Polls frame by frame in place of WaitForWebRequest, so that it can give up after
  // maxWaitingTime seconds.
  while (request.valid() && !request.done()) {
    if (waited >= maxWaitingTime) {
      engine::logWarning("sheet " + sheetName + ": no answer within " + std::to_string(maxWaitingTime) + " s");
      fetching_ = false;
      co_return;
    }
    co_await engine::WaitForNextFrame();
    // Unscaled time, so the limit does not stretch when game time is slowed or paused.
    waited += engine::Time::unscaledDeltaTime();
  }
  // Cleared before the answer is judged, so every way out from here leaves Connect usable again;
  // the timeout above clears it for itself.
  fetching_ = false;
  if (webFailed(request)) {
    engine::logWarning("sheet " + sheetName + " not fetched: " + (request.valid() ? request.error() : std::string("no web client")));
    co_return;
  }
  SheetRowsResult result = readSheetRows(request.text());
  switch (result.answer) {
    case SheetAnswer::Refused: engine::logWarning("sheet " + sheetName + ": password refused"); break;
    case SheetAnswer::NotRows: engine::logWarning("sheet " + sheetName + " ignored: " + result.why); break;
    case SheetAnswer::Rows:
      if (!deliverSheetRows(sheetName, result.rows)) engine::logWarning("sheet " + sheetName + ": nothing reads these rows");
      else engine::logInfo("sheet " + sheetName + ": " + std::to_string(result.rows.size()) + " rows");
      break;
  }
}

// The object constructed last becomes the instance.
GoogleSheetDatabase::GoogleSheetDatabase() { instance = this; }

GoogleSheetDatabase::~GoogleSheetDatabase() {
  // Destroying an older database must not clear a newer one's registration: with A then B
  // constructed, deleting A leaves B in place.
  if (instance == this) instance = nullptr;
}

engine::RoutineHandle GoogleSheetDatabase::SynchroDatabase() { return startRoutine(synchro()); }

// A single connectivity check comes first, so that being offline gives one warning and not one for
// each sheet. The connectors then fetch in routines of their own, and this one ends without
// waiting for them.
engine::Routine GoogleSheetDatabase::synchro() {
  const std::string url = connectivityCheckUrl.empty() ? serverSettings().connectivityUrl() : connectivityCheckUrl;
  engine::WebRequest check = webGet(url);
  if (check.valid()) co_await engine::WaitForWebRequest(check);
  if (webFailed(check)) {
    engine::logWarning("no connection, spreadsheet not synchronised: " + (check.valid() ? check.error() : std::string("no web client")));
    co_return;
  }
  // Either connector may be left unset; the other still runs.
  if (itemsConnector != nullptr) itemsConnector->Connect();
  if (textDatasConnector != nullptr) textDatasConnector->Connect();
}

}  // namespace game
