// The online spreadsheet (items and texts): a connector per sheet fetches its rows from the
// spreadsheet service and hands them to the catalogue manager; the database component checks
// that the network answers before asking both connectors.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace game {

class SpreadsheetConnector : public engine::Component {
 public:
  // Authored settings; empty texts take the values of the server settings.
  std::string address;
  std::string sheetId;
  std::string sheetName;
  std::string password;
  // Seconds of frames the connector waits for an answer before giving up.
  float maxWaitingTime = 20.0f;

  // Starts a fetch; ignored while one is running.
  void Connect();
  bool isFetching() const { return fetching_; }
  // The request: address, "?ssid=", "&sheet=", "&pass=", "&action=GetData".
  std::string requestUrl() const;

 protected:
  void onDisable() override { fetching_ = false; }

 private:
  engine::Routine fetch();
  bool fetching_ = false;
};

class GoogleSheetDatabase : public engine::Component {
 public:
  GoogleSheetDatabase();
  ~GoogleSheetDatabase() override;
  static GoogleSheetDatabase* Instance() { return instance; }

  SpreadsheetConnector* itemsConnector = nullptr;
  SpreadsheetConnector* textDatasConnector = nullptr;
  // Empty: the server settings' connectivity check address.
  std::string connectivityCheckUrl;

  // The connectivity check, then Connect on both connectors when it passed.
  engine::RoutineHandle SynchroDatabase();

 protected:
  void awake() override { instance = this; }

 private:
  engine::Routine synchro();
  inline static GoogleSheetDatabase* instance = nullptr;
};

// Hands rows to the catalogue manager by sheet name ("itemsData", "TextsData"); false when no
// receiver takes that sheet.
bool deliverSheetRows(const std::string& pSheetName, const std::vector<nlohmann::json>& pRows);

}  // namespace game
