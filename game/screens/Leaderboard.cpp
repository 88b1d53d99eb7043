// The weekly leaderboard: paging by rank on the standard board and by position on the friends
// board, rows from the leaderboard service, and the local service of desktop builds.
#include "game/screens/Leaderboard.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/TextUtilsGD.h"
#include "game/play/PaintThumbnailTheme.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/Statistics.h"

namespace game {

// Shows leaderboard entries in a fixed set of reusable rows, which are filled or hidden as pages
// turn. The standard board reads a map keyed by rank and the friends board reads a sorted list by
// index, so each has its own paging code. Init resets the state, then the first showFirstRank asks
// the current service for data. The service answers by calling back into the screen to add entries
// and show a page. The row builder and both board objects must be set before awake, because the
// rows are made there.
GalleryScore* GalleryScore::Instance = nullptr;

namespace {

// Returns a reference to the pointer, so set can write through it and get can read it. The static
// inside the function is ready at the first call, whatever the start-up order of other globals.
ILeaderboardService*& serviceSlot() {
  static ILeaderboardService* current = nullptr;
  return current;
}

// A whole text that is a finite number.
bool parseNumber(const std::string& pText, double& pOut) {
  if (pText.empty() || pText.size() > 64) return false;
  const char* end = pText.data() + pText.size();
  auto [ptr, ec] = std::from_chars(pText.data(), end, pOut);
  // Text left over after the number fails the ptr test, so "12s" is refused. from_chars also
  // accepts "inf" and "nan", which isfinite rejects. pOut may already be written when the result
  // is false, so use it only on true.
  return ec == std::errc() && ptr == end && std::isfinite(pOut);
}

// Accepts a minus sign but no spaces or plus sign. A value too large for 32 bits, such as
// "3000000000", fails and leaves pOut unchanged.
bool parseInt(const std::string& pText, std::int32_t& pOut) {
  const char* end = pText.data() + pText.size();
  auto [ptr, ec] = std::from_chars(pText.data(), end, pOut);
  return !pText.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

// Fewer than three pieces gives all zeros. "3;7;2" gives hat 3, cat 7, collar 2 and glasses 0, and
// "3;7;2;5" also sets glasses to 5.
CatPieces parseCatString(const std::string& pCat) {
  CatPieces out;
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (pieces.size() < 16) {
    const std::size_t at = pCat.find(';', start);
    pieces.push_back(pCat.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  if (pieces.size() < 3) return out;
  std::int32_t* fields[4] = {&out.hat, &out.cat, &out.collar, &out.glasses};
  // Glasses are read only when there are exactly four pieces; with five or more, just the first
  // three count.
  const std::size_t count = pieces.size() == 4 ? 4 : 3;
  for (std::size_t i = 0; i < count; ++i) {
    std::int32_t v = 0;
    // A bad piece ends the reading but keeps what came before: "3;x;2" gives hat 3 and zeros for
    // the rest.
    if (!parseInt(pieces[i], v)) break;
    *fields[i] = v;
  }
  return out;
}

// The local service is built at the first call and lives until the program ends, so the result is
// valid even when no service was set.
ILeaderboardService& ILeaderboardService::get() {
  static LocalLeaderboardService local;
  return serviceSlot() != nullptr ? *serviceSlot() : local;
}

// Stores the bare pointer without taking ownership, so the service must outlive its use here or be
// replaced by null first.
void ILeaderboardService::set(ILeaderboardService* pService) { serviceSlot() = pService; }

void LocalLeaderboardService::requestFirstPage(const std::string&, GalleryScore& pScreen) {
  // The only score this device knows: the player's time on the weekly painting.
  const PaintingsSO* weekly = deviceCatalogue(PAINTING_GROUP::DORVEL_PAINTING);
  // The order of the tests matters: front() may only be called once the list is known not to be
  // empty.
  if (weekly == nullptr || weekly->listOfPainting.empty() || !weekly->IsPaintingFinished(weekly->listOfPainting.front())) {
    // Blank texts cannot be parsed as numbers, so this call takes the unranked path and shows its
    // sentence instead of a row.
    pScreen.populateMyScore("", "", "", "");
    return;
  }
  const PlayerInfo* player = LevelSelection::profile();
  leaderBoardElement me;
  // The rank is also the key in the standard book, so showPage(1) finds this entry for the first
  // row and hides the others.
  me.rank = 1;
  me.score = weekly->GetPaintingTime(weekly->listOfPainting.front());
  me.name = "me";
  if (player != nullptr) {
    me.hat = player->hatCustoIndex;
    me.cat = player->catCustoIndex;
    me.collar = player->collarCustoIndex;
  }
  me.isPlayer = true;
  pScreen.addStandardEntry(me);
  pScreen.showPage(1);
}

// Switches the row back on, since paging hides rows that have no entry. The rank and the seconds
// lose any fraction when shown, but the element copy keeps the full values.
void scoreElement::init(const leaderBoardElement& pelement) {
  gameObject().setActive(true);
  element = pelement;
  if (engine::ui::Text* t = grade.get()) t->text = std::to_string(static_cast<long long>(pelement.rank)) + ".";
  if (engine::ui::Text* t = name.get()) t->text = pelement.name;
  if (engine::ui::Text* t = score.get()) t->text = TextUtilsGD::getStringTimer(static_cast<int>(pelement.score));
  if (engine::GameObject* marker = playerImage.get()) marker->setActive(pelement.isPlayer);
  if (engine::ui::Image* image = themeImage.get()) image->color = PaintThumbnailTheme::current().buttonColor;
}

void GalleryScore::awake() {
  if (Instance != nullptr && Instance != this) {
    // A second screen destroys itself before making rows, and the first one stays registered.
    gameObject().destroy();
    return;
  }
  Instance = this;
  makeRows();
}

void GalleryScore::onDestroy() {
  // The test keeps a destroyed duplicate from clearing the pointer to the screen still in use.
  if (Instance == this) Instance = nullptr;
}

void GalleryScore::makeRows() {
  if (!makeRow) return;
  for (int pass = 0; pass < 2; ++pass) {
    engine::GameObject* board = pass == 0 ? scoreBoard.get() : facebookScoreBoard.get();
    if (board == nullptr) continue;
    auto& rows = pass == 0 ? stdRows : fbRows;
    for (int j = 0; j < pageSize; ++j) {
      scoreElement* row = makeRow(*board, j);
      // A row that could not be built is left out, so the list may be shorter than pageSize;
      // paging therefore loops over the list's own size.
      if (row == nullptr) continue;
      row->gameObject().transform().localScale = {1, 1};
      row->gameObject().setActive(false);
      rows.emplace_back(row);
    }
  }
}

void GalleryScore::setInteractable(engine::Ref<engine::ui::Button>& pButton, bool pOn) {
  if (engine::ui::Button* b = pButton.get()) b->interactable = pOn;
}

// Turns both paging buttons off along with the rows, so an emptied board cannot be paged.
void GalleryScore::resetStandard() {
  leaderBoardBook.clear();
  for (auto& r : stdRows)
    if (scoreElement* row = r.get()) row->gameObject().setActive(false);
  setInteractable(leftButton, false);
  setInteractable(rightButton, false);
}

void GalleryScore::Init() {
  const PlayerInfo* player = LevelSelection::profile();
  const LanguageManager& texts = LanguageManager::Instance();
  if (player != nullptr) {
    const int previous = StatScreen::previousWeekNumber(player->getCurrentWeek(), player->getPreviousWeek());
    // A previous week of 0 leaves the week text as it was.
    if (previous != 0 && weektext) weektext->text = texts.getString("week") + " " + std::to_string(previous);
  }
  ILeaderboardService& service = ILeaderboardService::get();
  if (service.isConnected()) {
    if (friendIcon) friendIcon->color = PaintThumbnailTheme::current().buttonColor;
  } else if (leaderBoardButton) {
    leaderBoardButton->gameObject().setActive(false);
  }
  if (statusText) {
    const std::string key = service.statusTextKey();
    statusText->gameObject().setActive(!key.empty());
    if (!key.empty()) statusText->text = texts.getString(key);
  }
  isFriendOnly = false;
  // Makes the next switch to the friends board start with an empty list.
  fbLBInitiated = false;
  stdLBInitiated = true;
  // Makes the next showFirstRank ask the service again instead of reading the book just emptied.
  firstTimeShowingfirstRank = true;
  currentFirstRank = 1;
  resetStandard();
  if (stdUI) stdUI->setActive(true);
  if (fbUI) fbUI->setActive(false);
  if (unrankedSentence) unrankedSentence->gameObject().setActive(false);
  if (typeOfBoardText) typeOfBoardText->text = texts.getString("std_dorvelboard");
}

// Switching off also hides the unranked sentence and the friends paging buttons; switching on does
// not bring those two back.
void GalleryScore::setActiveScoreInterface(bool isActive) {
  if (leaderBoardButton) leaderBoardButton->gameObject().setActive(isActive && ILeaderboardService::get().isConnected());
  if (!isActive) {
    if (unrankedSentence) unrankedSentence->gameObject().setActive(false);
    if (fbUIButtons) fbUIButtons->setActive(false);
  }
  if (stdUIButtons) stdUIButtons->setActive(isActive);
  if (firstButton) firstButton->gameObject().setActive(isActive);
}

void GalleryScore::InitFBLeaderboard() {
  if (!ILeaderboardService::get().isConnected()) return;
  if (unrankedSentence) unrankedSentence->gameObject().setActive(false);
  // Each call flips between the boards, so the same button opens the friends board and leaves it.
  isFriendOnly = !isFriendOnly;
  const PaintThumbnailTheme& theme = PaintThumbnailTheme::current();
  if (!isFriendOnly) {
    if (typeOfBoardText) typeOfBoardText->text = LanguageManager::Instance().getString("std_dorvelboard");
    if (friendIcon) friendIcon->color = theme.buttonColor;
    if (stdUI) stdUI->setActive(true);
    if (stdUIButtons) stdUIButtons->setActive(true);
    if (fbUI) fbUI->setActive(false);
    if (fbUIButtons) fbUIButtons->setActive(false);
    // Init sets this flag, so coming back after it keeps the standard book and the page last
    // shown.
    if (!stdLBInitiated) {
      resetStandard();
      stdLBInitiated = true;
    }
    return;
  }
  if (friendIcon) friendIcon->color = theme.completionColor;
  if (stdUI) stdUI->setActive(false);
  if (stdUIButtons) stdUIButtons->setActive(false);
  if (fbUI) fbUI->setActive(true);
  if (fbUIButtons) fbUIButtons->setActive(true);
  // Runs only at the first opening after Init; later switches keep the list already loaded.
  if (!fbLBInitiated) {
    leaderBoardFacebookBook.clear();
    myRank = 1;
    for (auto& r : fbRows)
      if (scoreElement* row = r.get()) row->gameObject().setActive(false);
    setInteractable(fbLeftButton, false);
    setInteractable(fbRightButton, false);
    fbLBInitiated = true;
  }
}

void GalleryScore::showPage(double firstKey) {
  currentFirstRank = firstKey;
  for (int j = 0; j < static_cast<int>(stdRows.size()); ++j) {
    scoreElement* row = stdRows[static_cast<std::size_t>(j)].get();
    if (row == nullptr) continue;
    // Keys are doubles compared exactly, which works for whole ranks. From key 7 with six rows,
    // ranks 7 to 12 are looked up, and a missing rank hides its row.
    auto it = leaderBoardBook.find(firstKey + j);
    if (it == leaderBoardBook.end()) row->gameObject().setActive(false);
    else row->init(it->second);
  }
}

void GalleryScore::turnPageRight() {
  setInteractable(leftButton, true);
  setInteractable(rightButton, false);
  // Saved first because showPage overwrites currentFirstRank.
  const double previous = currentFirstRank;
  showPage(previous + pageSize);
  // Looks for the first rank of the page after the new one: going from 1 to 7 with pages of six,
  // the button comes on only if rank 13 is loaded.
  if (leaderBoardBook.count(previous + 2.0 * pageSize) != 0) setInteractable(rightButton, true);
}

void GalleryScore::turnPageLeft() {
  setInteractable(rightButton, true);
  setInteractable(leftButton, false);
  const double target = currentFirstRank - pageSize;
  // Looks for the rank just before the target page. From 13 with pages of six the target is 7, and
  // the left button stays on only if rank 6 is loaded.
  if (leaderBoardBook.count(currentFirstRank - pageSize - 1) != 0) {
    showPage(target);
    setInteractable(leftButton, true);
  } else if (target > 0 && leaderBoardBook.count(0) == 0) {
    showPage(target);
  } else {
    // Reached for instance from first rank 4, where the target would be -2; the board goes to rank
    // 1 instead.
    showPage(1);
  }
}

// Positions count from 0 and a negative start becomes 0, which keeps the later cast to an unsigned
// index valid. Rows past the end of the list are hidden.
void GalleryScore::showFriendsFrom(int pFirst) {
  fbFirst_ = std::max(0, pFirst);
  for (int j = 0; j < static_cast<int>(fbRows.size()); ++j) {
    scoreElement* row = fbRows[static_cast<std::size_t>(j)].get();
    if (row == nullptr) continue;
    const std::size_t at = static_cast<std::size_t>(fbFirst_ + j);
    if (at < leaderBoardFacebookBook.size()) row->init(leaderBoardFacebookBook[at]);
    else row->gameObject().setActive(false);
  }
}

void GalleryScore::fbTurnPageLeft() {
  if (!isFriendOnly) return;
  const int p = fbFirst_;
  showFriendsFrom(std::max(0, p - pageSize));
  setInteractable(fbRightButton, true);
  // Uses the position before the turn: from 12 with pages of six the page at 6 still has one
  // before it, while from 6 the list is back at its start.
  setInteractable(fbLeftButton, p > pageSize);
}

void GalleryScore::fbTurnPageRight() {
  if (!isFriendOnly) return;
  const int p = fbFirst_;
  showFriendsFrom(p + pageSize);
  setInteractable(fbLeftButton, true);
  setInteractable(fbRightButton, p + 2 * pageSize + 1 < static_cast<int>(leaderBoardFacebookBook.size()));
}

void GalleryScore::showFirstRank() {
  if (firstTimeShowingfirstRank) {
    // Cleared before the request, so a service that answers at once finds it already off. Later
    // calls show what the book holds without asking again.
    firstTimeShowingfirstRank = false;
    ILeaderboardService::get().requestFirstPage(LEADERBOARD_ID, *this);
    return;
  }
  showPage(1);
}

void GalleryScore::populateMyScore(const std::string& score, const std::string& name, const std::string& rank,
                                   const std::string& mycat) {
  double s = 0, r = 0;
  // Without a readable score and rank no entry is added, and the player counts as unranked.
  if (!parseNumber(score, s) || !parseNumber(rank, r)) {
    myRank = 1;
    if (engine::ui::Text* t = unrankedSentence.get()) {
      t->gameObject().setActive(true);
      t->text = LanguageManager::Instance().getString("unranked_msg");
    }
    return;
  }
  leaderBoardElement e;
  e.rank = r;
  e.score = s;
  e.name = name.empty() ? "me" : name;
  const CatPieces cat = parseCatString(mycat);
  e.hat = cat.hat;
  e.cat = cat.cat;
  e.collar = cat.collar;
  e.glasses = cat.glasses;
  e.isPlayer = true;
  leaderBoardFacebookBook.push_back(e);
  // Orders by time with the lowest first; the stable sort keeps equal times in the order they
  // arrived.
  std::stable_sort(leaderBoardFacebookBook.begin(), leaderBoardFacebookBook.end(),
                   [](const leaderBoardElement& a, const leaderBoardElement& b) { return a.score < b.score; });
  myRank = r;
  showFriendsFrom(0);
}

void GalleryScore::populateFriendScore(const std::string& score, const std::string& name, const std::string& rank,
                                       const std::string& mycat) {
  double s = 0, r = 0;
  // An entry with an unreadable score or rank is dropped without a message.
  if (!parseNumber(score, s) || !parseNumber(rank, r)) return;
  leaderBoardElement e;
  e.rank = r;
  e.score = s;
  e.name = name.empty() ? "anonymous" : name;
  const CatPieces cat = parseCatString(mycat);
  e.hat = cat.hat;
  e.cat = cat.cat;
  e.collar = cat.collar;
  e.glasses = cat.glasses;
  leaderBoardFacebookBook.push_back(e);
  // Entries pile up unsorted while requests are open. The service must already report none pending
  // when it delivers the last entry, or the list is not sorted and shown here.
  if (ILeaderboardService::get().hasPendingFriendRequests()) return;
  // Orders by rank, unlike populateMyScore, which orders the same list by time.
  std::stable_sort(leaderBoardFacebookBook.begin(), leaderBoardFacebookBook.end(),
                   [](const leaderBoardElement& a, const leaderBoardElement& b) { return a.rank < b.rank; });
  showFriendsFrom(0);
  int playerAt = 0;
  for (std::size_t i = 0; i < leaderBoardFacebookBook.size(); ++i)
    if (leaderBoardFacebookBook[i].isPlayer) playerAt = static_cast<int>(i);
  const int count = static_cast<int>(leaderBoardFacebookBook.size());
  setInteractable(fbRightButton, playerAt + pageSize + 1 < count);
  setInteractable(fbLeftButton, fbFirst_ >= pageSize);
}

}  // namespace game
