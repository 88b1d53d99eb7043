// The weekly leaderboard screen: ranked rows paged six at a time (time on the previous week's
// painting), a friends board, and the leaderboard service that supplies the rows. On a desktop
// the local service shows the player's own score and says that online boards are unavailable.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/screens/ScreenHooks.h"

namespace engine::ui {
class Text;
class Image;
class Button;
}  // namespace engine::ui

namespace game {

class GalleryScore;

struct leaderBoardElement {
  double rank = 0;
  double score = 0;  // seconds
  std::string name;
  std::int32_t hat = 0, cat = 0, collar = 0, glasses = 0;
  bool isPlayer = false;
};

struct DorvelBoardEntry {
  std::int64_t score = 0;
  std::string rank;
  std::string myCat;
  std::string username;

  DorvelBoardEntry() = default;
  // An entry without a rank yet.
  DorvelBoardEntry(std::int64_t pScore, std::string pCat, std::string pUser)
      : score(pScore), rank("unranked"), myCat(std::move(pCat)), username(std::move(pUser)) {}
};

// Item indexes of an entrant's cat string "hat;cat;collar[;glasses]".
struct CatPieces {
  std::int32_t hat = 0, cat = 0, collar = 0, glasses = 0;
  bool operator==(const CatPieces&) const = default;
};
CatPieces parseCatString(const std::string& pCat);

// Where leaderboard rows come from (the accounts service on a phone).
class ILeaderboardService {
 public:
  virtual ~ILeaderboardService() = default;
  virtual bool isConnected() const { return false; }
  // Writes the player's rank on a board as text.
  virtual void requestPlayerRank(const std::string& /*pBoard*/, std::function<void(const std::string&)> /*pDone*/) {}
  // Fills the screen's first page (through populateMyScore / populateFriendScore).
  virtual void requestFirstPage(const std::string& /*pBoard*/, GalleryScore& /*pScreen*/) {}
  virtual bool hasPendingFriendRequests() const { return false; }
  // A sentence shown over the boards (empty for none).
  virtual std::string statusTextKey() const { return {}; }

  static ILeaderboardService& get();
  // Null restores the local service.
  static void set(ILeaderboardService* pService);
};

// The desktop's service: no online boards; the player's own weekly time is the only row.
class LocalLeaderboardService : public ILeaderboardService {
 public:
  void requestFirstPage(const std::string& pBoard, GalleryScore& pScreen) override;
  std::string statusTextKey() const override { return "online_boards_unavailable"; }
};

class scoreElement : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> grade, name, score;
  engine::Ref<engine::GameObject> imageGo;
  engine::Ref<engine::ui::Image> themeImage;
  leaderBoardElement element;
  engine::Ref<engine::GameObject> playerImage;

  void init(const leaderBoardElement& pelement);
};

class GalleryScore : public engine::Component, public IScoreScreen {
 public:
  static constexpr const char* LEADERBOARD_ID = "GRD_dorvelLeaderboard";
  static GalleryScore* Instance;

  engine::Ref<engine::ui::Button> leftButton, rightButton, fbLeftButton, fbRightButton;
  engine::Ref<engine::GameObject> fbUI, fbUIButtons, stdUI, stdUIButtons;
  engine::Ref<engine::GameObject> scoreBoard, facebookScoreBoard;
  engine::Ref<engine::ui::Text> unrankedSentence;
  engine::Ref<engine::ui::Text> statusText;
  engine::Ref<engine::ui::Image> friendIcon;
  engine::Ref<engine::ui::Text> weektext;
  engine::Ref<engine::ui::Button> firstButton;
  std::map<double, leaderBoardElement> leaderBoardBook;
  std::vector<leaderBoardElement> leaderBoardFacebookBook;
  double currentFirstRank = 1;
  double myRank = 1;
  bool isFriendOnly = false;
  engine::Ref<engine::ui::Text> typeOfBoardText;
  engine::Ref<engine::ui::Button> leaderBoardButton;
  std::int32_t pageSize = 6;
  bool fbLBInitiated = false, stdLBInitiated = false, firstTimeShowingfirstRank = true;
  // Rows made when created, pageSize per board.
  std::vector<engine::Ref<scoreElement>> stdRows, fbRows;
  // Builds one row under a board (the builder supplies the look).
  std::function<scoreElement*(engine::GameObject&, int)> makeRow;

  void Init() override;
  void hideScoreUI() override { setActiveScoreInterface(false); }
  void setActiveScoreInterface(bool isActive);
  void InitFBLeaderboard();
  void turnPageLeft();
  void turnPageRight();
  void fbTurnPageLeft();
  void fbTurnPageRight();
  void showPage(double firstKey);
  void showFirstRank();
  void populateMyScore(const std::string& score, const std::string& name, const std::string& rank, const std::string& mycat);
  void populateFriendScore(const std::string& score, const std::string& name, const std::string& rank,
                           const std::string& mycat);
  // Adds a row of the standard board.
  void addStandardEntry(const leaderBoardElement& pEntry) { leaderBoardBook[pEntry.rank] = pEntry; }

  // List position of the entry in the first friends row.
  int friendsFirstShown() const { return fbFirst_; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void makeRows();
  void resetStandard();
  void showFriendsFrom(int pFirst);
  void setInteractable(engine::Ref<engine::ui::Button>& pButton, bool pOn);
  int fbFirst_ = 0;
};

}  // namespace game
