// The board: builds a playable grid from a level, checks a cell's line and column after each
// change, shows error marks, detects the win, restores a suspended grid and writes the grid in
// play as a saved slot string. Its presentation duties (pencils, wave, pulses, colour-blind
// display) are in BoardPresentation.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "game/puzzle/Color.h"
#include "game/puzzle/LevelStructClass.h"
#include "game/puzzle/Slot.h"

namespace engine::render {
struct Sprite;
}

namespace game {

class Number;
class BoardUI;
class pencilToggleManager;
struct ContinueLevelRecord;

class Board : public engine::SpawnerBase {
 public:
  // What Board::Undo did with the last record.
  enum class UndoResult { Nothing, Reversed, EndsHypothesis };

  inline static Board* instance = nullptr;

  Color bannerBackgroundTargetColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<engine::GameObject*> errorSpritesLines;
  std::vector<engine::GameObject*> errorSpritesColumn;
  // Templates of the cell, the clue, the error marker, the pencil copies and the colour wave.
  engine::Prefab slotTemplate;
  engine::Prefab numberTemplate;
  engine::Prefab errorTemplate;
  engine::Prefab pencilTemplate;
  engine::Prefab waveTemplate;
  std::int16_t numberOfLines = 0;
  std::int16_t numberOfColumns = 0;
  bool hasDoneOneError = false;
  std::vector<std::vector<Slot*>> slotBoard;
  float slotWidth = 0.5f;
  std::vector<std::vector<Number*>> lineArrayListNumbers;
  std::vector<std::vector<Number*>> columnArrayListNumbers;
  int numberOfColorMax = 4;
  std::vector<pencilToggleManager*> listOfTogglePencils;
  engine::GameObject* erasertoggle = nullptr;
  pencilToggleManager* FirstTogglePencil = nullptr;
  engine::GameObject* backgroundAndroidIOS = nullptr;
  engine::GameObject* backgroundTop = nullptr;
  engine::GameObject* coinsPill = nullptr;
  bool canGenerateCoins = true;
  std::vector<Color> randomColors;
  std::vector<std::shared_ptr<engine::render::Sprite>> colorBlindSprites;
  int scale = 1;
  int magicSardinePercent = 20;
  static constexpr int magicSardinePercentDefault = 20;
  // Where waves are spawned: the banner object they grow in.
  engine::GameObject* waveColor = nullptr;
  BoardUI* boardUI = nullptr;
  std::vector<Color> backgroundColors;
  int currentBackgroundColor = 0;
  int maxBackgroundColor = 0;
  std::vector<engine::GameObject*> verticalDaltonienObjects;
  std::vector<engine::GameObject*> horizontalDaltonienObjects;

  // Building and clearing.
  void loadBoard(const LevelStructClass& pLevelStruct);
  void loadFromSO(const LevelStructClass& pLevelStruct);
  void initBoard();
  void clearBoard();
  void clearAll();

  // Checking.
  bool checkThisSlot(Slot* slot, bool pUnused = false);
  void checkAllSlots();
  void checkNumbersAndErrors();
  bool checkWin() const;
  std::vector<std::int32_t> getNumberOfColorForLine(int pLine) const;
  std::vector<std::int32_t> getNumberOfColorForColumn(int pColumn) const;
  int compareList(const std::vector<std::int32_t>& pListSlots, const std::vector<Number*>& pListNumbers);
  bool isAllSlotAreFilledInThisLine(int pLine) const;
  bool isAllSlotAreFilledInThisColumn(int pColumn) const;
  bool isLineErrorShown(int pLine) const;
  bool isColumnErrorShown(int pColumn) const;

  // One undo step on the shared queue (the controller's undo button).
  UndoResult Undo(bool pIsInHypotheseMode);

  // The grid in play and the continue record.
  std::string getSlotsInStrings() const;
  void LoadBoardFromSaveData(const ContinueLevelRecord& pRecord);
  void SwitchBackgroundColor();
  Color cameraBackgroundColor() const { return cameraBackground_; }
  // The play mode shown on the board's whole background: a violet wash while a hypothesis is
  // played, a golden one while the magic brush is held, the level's own colour otherwise.
  enum class PlayMode { Normal, Hypothesis, MagicBrush };
  void showPlayMode(PlayMode pMode);
  // The pencils grow in one after the other, each selecting its colour as it lands, until the
  // player touches the screen or chooses a pencil (which ends the cascade where it is).
  void PlayPencilEntrance();
  bool pencilEntranceRunning = false;

  Slot* getSlot(int pLine, int pColumn) const;
  Slot* getSlotFromIndex(int pIndex) const;
  // The cell under a screen point (pixels, y up), found from the blocks' grids rather than by
  // hit-testing the interface; null when no shown cell is there.
  Slot* slotAt(engine::Vec2 pScreenPoint) const;
  int getNumberOfLines() const { return numberOfLines; }
  int getNumberOfColumns() const { return numberOfColumns; }
  bool HasDoneOneError() const { return hasDoneOneError; }
  const LevelStructClass& currentLevel() const { return level_; }
  // The colour a pencil or a restored cell of this index takes (the timed mode's palette in that mode).
  Color paletteColor(int pColorIndex) const;

  // Correct-cell count and its high-water mark.
  int Completion() const { return completion; }
  void setCompletion(int pValue) { completion = pValue; }
  int MaxOfCompletion() const { return maxOfCompletion; }
  void setMaxOfCompletion(int pValue) { maxOfCompletion = pValue; }
  int CoinsCatchedInOneGame() const { return coinsCatchedInOneGame; }
  void setCoinsCatchedInOneGame(int pValue);

  // Magic coins and bonus timers: the cell reports a catch, the board may place a new coin.
  void RandomMagicCoin();
  void ResolveMagicCoin(Slot* pSlot, bool pGood);
  void ResolveBonusTimer(Slot* pSlot, bool pGood);
  bool CanGenerateNumberOfMagicCoins() const;

  // Tool operations.
  void fillAllEmptySlotsToColor(const Color& pColor, int pColorIndex);
  void changeAllSlotsToColor(const Color& pColor, int pColorIndex);
  int getNote() const;

  // Presentation (BoardPresentation.cpp).
  void UpdatePencilButtons(const LevelStructClass& pLevelStruct);
  void changeBannerBackgroundColor(int pColorIndex, const LevelStructClass& pLevelStruct, bool pChangeTopColor);
  void PunchNumbers(int pColorIndex);
  void UpdateBlindModeSlots(bool pValue);
  void rotateAllNumbers(float pRotation);
  void diplayChangeColorOnNumbers(int pIndex);
  std::shared_ptr<engine::render::Sprite> colorBlindSprite(int pColorIndex) const;
  Color bannerColor() const { return bannerColor_; }
  Color topBannerColor() const { return topBannerColor_; }

  int completion = 0;
  int maxOfCompletion = 0;
  int coinsCatchedInOneGame = 0;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void showError(engine::GameObject* pMarker, bool pShown);
  void setCameraBackground(const Color& pColor);
  void refuseLevel(const std::string& pWhy);
  void reportError();

  LevelStructClass level_;
  Color cameraBackground_{0.0f, 0.0f, 0.0f, 1.0f};
  Color bannerColor_{0.0f, 0.0f, 0.0f, 1.0f};
  Color topBannerColor_{0.0f, 0.0f, 0.0f, 1.0f};
  // Scratch buffers of the checks, kept to spare an allocation per touch.
  mutable std::vector<int> lineCells_;
  mutable std::vector<std::int32_t> clueScratch_;
};

}  // namespace game
