// The level play controller: starts a level, turns presses and drags into cell actions, runs
// the clock on the fixed step, pauses, restarts, shows the victory with its rewards and records,
// and writes or clears the continue record when the level is left.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/play/IGameController.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/LevelStructClass.h"
#include "game/puzzle/MagicCoin.h"

namespace engine::ui {
class Image;
class Text;
}

namespace game {

class Board;
class BoardHypothesis;
class BtHypothese;
class BtMagic;
class MagicCoins;
class PaintingsSO;
struct PaintingStructClass;
class PlayerInfo;
class LocalInfo;
class Slot;
class WinInfoPanel;

class Game : public engine::Component, public IGameController, public IMagicRewards {
 public:
  inline static Game* instance = nullptr;

  // Seconds without a press before the cat falls asleep.
  static constexpr float SLEEP_AFTER_SECONDS = 20.0f;
  // Clock seconds between two interstitial adverts.
  static constexpr float INTERSTITIAL_PERIOD = 120.0f;
  // Sample points per frame along a drag.
  static constexpr int DRAG_SAMPLES = 10;

  Game();
  ~Game() override;

  engine::GameObject* buttonsBg = nullptr;
  engine::GameObject* topUI = nullptr;
  Board* board = nullptr;
  BoardHypothesis* hypothesis = nullptr;
  MagicCoins* coins = nullptr;
  bool touchAction = false;
  Slot* currentSlot = nullptr;
  Slot* firstSlot = nullptr;
  float idleTime = 0.0f;
  float timeFromStart = 0.0f;
  engine::ui::Text* timerTxt = nullptr;
  bool gameIsOver = false;
  engine::Prefab paintDropTemplate;
  // Where paint drops are spawned (a full-screen object of the play screen).
  engine::GameObject* paintDropParent = nullptr;
  BtHypothese* buttonHypothese = nullptr;
  BtMagic* buttonMagic = nullptr;
  engine::GameObject* btUndo = nullptr;
  bool isInHypotheseMode = false;
  bool firstHypotheseMode = false;
  bool DestroyHypothese = false;
  bool hasUsedMagicMode = false;
  bool isEraserTempSelected = false, oldToggleSelected = false, editorMode = false, timer = false;
  int currentColorIndex = 0;
  engine::Vec2 oldMousePosition{};
  bool pause = true;
  LevelStructClass currentLevelStruct;
  std::vector<std::shared_ptr<engine::render::Sprite>> numberSpritesList;
  engine::ui::Text* winCoinsTxt = nullptr;
  engine::ui::Text* finalTimeTxt = nullptr;
  // The victory panel's level name and stars (one to three).
  engine::ui::Text* winNameTxt = nullptr;
  engine::ui::Image* winStars = nullptr;
  std::array<std::shared_ptr<engine::render::Sprite>, 3> winStarSprites{};
  WinInfoPanel* winInfoPanel = nullptr;
  // The level's picture on the victory panel.
  engine::GameObject* winPaintThumbnail = nullptr;
  // Draws a level's picture on the thumbnail (set with the scene).
  std::function<void(const LevelStructClass&)> drawLevelPicture;
  bool wasInit = false;
  float TimerSpawn = 0.0f;

  // Starting and leaving.
  void Init(const LevelStructClass& pLevel, bool isRandom);
  void quitGame(bool pDisplaySelectLevel);
  void Continue();
  void hide();
  void Pause();
  void resume();
  void setPause(bool pValue);
  void Restart();
  void reinitGame();

  // Tools.
  void Undo();
  void Hypothese(bool pValue);
  void HandleMagicButton();
  void selectCross();
  void ToggleBlindMode(bool pValue);
  void launchNewRandomPro();

  // The victory.
  void displayVictory();
  // The victory panel's name and stars for the won level.
  void showWonLevel(const PaintingsSO* pCatalogue, const PaintingStructClass* pPainting);
  bool IsInHypotheseModeNow() const { return isInHypotheseMode; }
  float TimeFromStart() const { return timeFromStart; }

  // IGameController.
  void SelectSlot(Slot* pSlot, bool isForced) override;
  void waitForVictory(float pDelay) override;
  void displayAngryCat() override;
  void resetOldMousePosition() override;
  void changeColor(int pColorIndex, bool pChangeTopColor) override;
  void setTimeFromStart(float pSeconds) override { timeFromStart = pSeconds; }
  bool IsInHypotheseMode() const override { return isInHypotheseMode; }
  bool isMagicBrushOn() const override;
  const std::vector<std::shared_ptr<engine::render::Sprite>>& numberSprites() const override { return numberSpritesList; }

  // IMagicRewards.
  bool isRandomPro() const override;
  float clock() const override { return timeFromStart; }
  bool inHypothesis() const override { return isInHypotheseMode; }
  bool hideCoinHint() const override;
  void addCoins(int pCoins) override;
  void addGoldenTileHit() override;
  void addBonusTime(int pSeconds) override;
  int magicBrushCount() const override;
  void useOneMagicBrush() override;

  // For tests and the harness: how many victory routines ran to the victory, and the clock text.
  int victoriesShown() const { return victoriesShown_; }
  bool hasDragPosition() const { return hasOldMousePosition_; }

  // The application quits or is hidden: the open, unfinished level is written as its continue
  // record (grid, clock, coins caught). Hypothesis moves are tentative: a quit cancels them as
  // leaving the level does; while the application is only hidden they stay on the board and the
  // record keeps the last grid written without them.
  void keepLevelForLater(bool pQuitting);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void handleSlotTouch(Slot* pSlot);
  void spawnPaintDrop(engine::Vec2 pScreenPoint);
  void saveCurrentBoard();
  void endHypothesisByController();
  void showBoard(bool pShown);
  void showClock();
  void clearLevelCounters();
  void touchCellsAt(engine::Vec2 pScreenPoint);
  engine::Routine victoryRoutine(float pDelay);
  PlayerInfo* player() const;
  LocalInfo* local() const;

  bool hasOldMousePosition_ = false;
  bool boardHiddenByPause_ = false;
  // The play mode last shown on the background, and the level colour it was shown over.
  void showPlayMode();
  Board::PlayMode shownMode_ = Board::PlayMode::Normal;
  Color shownBackground_{};
  int victoriesShown_ = 0;
};

}  // namespace game
