// The title menu's web checks.
#include "game/companion/MenuWebChecks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/WaitForWebRequest.h"
#include "engine/ui/Text.h"
#include "game/catalogue/GoogleSheetDatabase.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/OnlineShopList.h"
#include "game/catalogue/ServerSettings.h"
#include "game/catalogue/WebAnswers.h"
#include "game/play/Constants.h"
#include "game/progress/SaveManager.h"

namespace game {
namespace {

LocalInfo* device() {
  SaveManager* save = SaveManager::Instance();
  // The SaveManager keeps ownership. The routines call this again after a wait instead of holding
  // the pointer across it, since the data may have changed meanwhile.
  return save != nullptr ? save->localInfo.get() : nullptr;
}

PlayerInfo* profile() {
  SaveManager* save = SaveManager::Instance();
  return save != nullptr ? save->playerInfo.get() : nullptr;
}

std::string failure(const engine::WebRequest& pRequest) {
  // A request that was never made has no error text of its own, so the log gets a fixed one.
  return pRequest.valid() ? pRequest.error() : std::string("no web client");
}

}  // namespace

MenuWebChecks::~MenuWebChecks() {
  // Cleared here as well as in onDestroy, so the static pointer does not outlive the object. The
  // comparison leaves another object's registration alone.
  if (instance == this) instance = nullptr;
}

void MenuWebChecks::awake() {
  instance = this;
  // The stored settings are read before the object is registered with the hooks, so calls arriving
  // through them find the server settings loaded.
  if (SaveManager* save = SaveManager::Instance()) serverSettings().readFrom(save->storedSettings());
  IMenuWebChecks::set(this);
  WebImportHooks::set(this);
}

void MenuWebChecks::onDestroy() {
  // Each hook is reset only while it still points here; a later object that took it over keeps it.
  if (&IMenuWebChecks::get() == this) IMenuWebChecks::set(nullptr);
  if (&WebImportHooks::get() == this) WebImportHooks::set(nullptr);
  if (instance == this) instance = nullptr;
}

engine::RoutineHandle MenuWebChecks::startDorvelWeekCheck() { return startRoutine(dorvelWeekRoutine()); }

engine::Routine MenuWebChecks::dorvelWeekRoutine() {
  engine::WebRequest request = webGet(serverSettings().url(Constants::URL_GET_WEEK_AND_YEAR));
  // A request that is not valid is not waited for and goes straight to the failure test.
  if (request.valid()) co_await engine::WaitForWebRequest(request);
  if (webFailed(request)) {
    engine::logWarning("week check failed: " + failure(request));
    co_return;
  }
  const WeekAndYearAnswer answer = parseWeekAndYear(request.text());
  if (answer.week) {
    int week = *answer.week;
    // The debug week replaces the server's before the range test, so it has to lie in range too.
    if (Constants::DEBUG_UPDATE_DORVEL_LEVEL && Constants::DEBUG_DORVEL_WEEK != -1) week = Constants::DEBUG_DORVEL_WEEK;
    // 0 and MAX_WEEK are both accepted. A refused week changes nothing and starts no shop fetch,
    // but the year below is still looked at.
    if (week < 0 || week > MAX_WEEK) {
      engine::logWarning("week check: week " + std::to_string(week) + " refused");
    } else {
      if (PlayerInfo* player = profile()) player->setCurrentWeek(week);
      // The list is fetched in a routine of its own, which is not waited for. It is given the week
      // just checked, even when there is no profile to store it.
      checkOnLineShop(week);
    }
  } else {
    engine::logWarning("week check: the answer names no week");
  }
  // The year is stored as a count from 2013: 2013 gives 0 and 2024 gives 11. Years outside 2013 to
  // 9999 are ignored, which also keeps the result from going negative.
  if (answer.year && *answer.year >= 2013 && *answer.year <= 9999)
    if (PlayerInfo* player = profile()) player->currentYear = *answer.year - 2013;
}

engine::RoutineHandle MenuWebChecks::checkOnLineShop(int pWeek) { return startRoutine(onLineShopRoutine(pWeek)); }

void MenuWebChecks::checkOnLineShop() {
  const LocalInfo* local = device();
  // Without device data the list is asked for week 0.
  checkOnLineShop(local != nullptr ? local->currentDorvelWeek : 0);
}

engine::Routine MenuWebChecks::onLineShopRoutine(int pWeek) {
  engine::WebRequest request = webGet(serverSettings().url(Constants::URL_ONLINE_SHOP));
  if (request.valid()) co_await engine::WaitForWebRequest(request);
  if (webFailed(request)) {
    engine::logWarning("online shop list not fetched: " + failure(request));
    // Leaving early, here or on an unreadable list, keeps the items stored before.
    co_return;
  }
  std::optional<OnlineShopList> list = readOnlineShopList(request.text(), pWeek);
  if (!list) {
    engine::logWarning("online shop list ignored: the answer is not a readable list");
    co_return;
  }
  for (const std::string& text : list->topLevelTexts) engine::logInfo(text);
  // The items are moved out, so the list must not be read after this. The old items are replaced
  // as a whole, not merged.
  if (LocalInfo* local = device()) local->listOfItemOnlineShop = std::move(list->items);
}

void MenuWebChecks::setDorvelDone() {
  // undoDorvelDone reverses both steps. Either part may be missing, and the other is still
  // updated.
  if (dorvelTime != nullptr) dorvelTime->setActive(false);
  if (dorvelTitle != nullptr) dorvelTitle->text = LanguageManager::Instance().getString("next_dorvel");
}

void MenuWebChecks::undoDorvelDone() {
  if (dorvelTime != nullptr) dorvelTime->setActive(true);
  if (dorvelTitle != nullptr) dorvelTitle->text = LanguageManager::Instance().getString("menu_dorvel");
}

void MenuWebChecks::waitForSynchro(PAINTING_GROUP pGroup) {
  // True marks the group as busy until synchroDone passes false for the same group. With no
  // callback set, both calls do nothing.
  if (galleryButtonState) galleryButtonState(pGroup, true);
}

void MenuWebChecks::synchroDone(PAINTING_GROUP pGroup) {
  if (galleryButtonState) galleryButtonState(pGroup, false);
}

void MenuWebChecks::catSay(const std::string& pText, float pSeconds) { ICatScreens::get().say(pText, pSeconds); }

void MenuWebChecks::pointLiveCataloguesAtDefaults() {
  if (LocalInfo* local = device()) local->InitSO();
}

int MenuWebChecks::currentDorvelWeek() const {
  const LocalInfo* local = device();
  // A 0 can mean week 0 or no device data; callers cannot tell the two apart.
  return local != nullptr ? local->currentDorvelWeek : 0;
}

int MenuWebChecks::currentDorvelWeekDownloaded() const {
  const LocalInfo* local = device();
  return local != nullptr ? local->currentDorvelWeekDownloaded : 0;
}

void MenuWebChecks::setCurrentDorvelWeekDownloaded(int pWeek) {
  // Without device data the value is dropped, and the getter goes on answering 0.
  if (LocalInfo* local = device()) local->currentDorvelWeekDownloaded = pWeek;
}

void MenuWebChecks::setCurrentWeek(int pWeek) {
  if (PlayerInfo* player = profile()) player->setCurrentWeek(pWeek);
}

void MenuWebChecks::weeklyPaintingReplaced() {
  if (PlayerInfo* player = profile()) player->dropWeeklyContinueLevel();
}

MenuWebChecks* addMenuWebChecks(engine::Scene& pScene) {
  // All the parts share this one object, so they come and go together. The caller gets a plain
  // pointer that is good only while the object lives.
  engine::GameObject* object = pScene.createObject("WebChecks");
  auto* checks = object->addComponent<MenuWebChecks>();
  auto* database = object->addComponent<GoogleSheetDatabase>();
  database->itemsConnector = object->addComponent<SpreadsheetConnector>();
  database->itemsConnector->sheetName = "itemsData";
  // A second connector of the same type on the same object; the two are told apart by their
  // sheetName and by the database field that holds each.
  database->textDatasConnector = object->addComponent<SpreadsheetConnector>();
  database->textDatasConnector->sheetName = "TextsData";
  return checks;
}

}  // namespace game
