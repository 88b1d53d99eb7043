// A board built headless in a fresh engine, with stand-ins for the controller, the sound
// manager, the profile, the device info and the screen manager that record what they are asked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/play/IGameController.h"
#include "game/progress/ILocalInfo.h"
#include "game/progress/IPlayerInfo.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardScene.h"
#include "game/puzzle/LevelStructClass.h"
#include "game/puzzle/Number.h"
#include "game/puzzle/Slot.h"
#include "game/screens/IScreensManager.h"
#include "game/sound/ISoundPlayer.h"

namespace game::testing {

// Builds a real board for the tests that derive from BoardTest, with the game's services replaced
// by fakes whose fields a test can set before an action and read after it. SetUp points the static
// service instances at the fakes and then builds the scene. A test loads a level made by
// levelFromRows or plainLevel and changes cells through paint and erase or on the board itself.
// The undo queue is static and would leak from one test to the next, so it is emptied before and
// after; TearDown also clears the instances before the fakes are destroyed.
struct FakeController : IGameController {
  int victories = 0;
  int angry = 0;
  int dragResets = 0;
  float time = 0.0f;
  std::vector<int> colorChanges;
  bool hypothesis = false;
  std::vector<std::shared_ptr<engine::render::Sprite>> sprites;
  void SelectSlot(Slot*, bool) override {}
  void waitForVictory(float) override { ++victories; }
  void displayAngryCat() override { ++angry; }
  void resetOldMousePosition() override { ++dragResets; }
  void changeColor(int pColorIndex, bool) override { colorChanges.push_back(pColorIndex); }
  void setTimeFromStart(float pSeconds) override { time = pSeconds; }
  bool IsInHypotheseMode() const override { return hypothesis; }
  bool isMagicBrushOn() const override { return false; }
  const std::vector<std::shared_ptr<engine::render::Sprite>>& numberSprites() const override { return sprites; }
};

struct FakeSound : ISoundPlayer {
  std::vector<SOUND_ID> played;
  void playSound(SOUND_ID pId) override { played.push_back(pId); }
  // The overload with the extra float lands in the same list, so count() finds a sound whichever
  // way it was requested.
  void playSound(SOUND_ID pId, float) override { played.push_back(pId); }
  int count(SOUND_ID pId) const {
    int n = 0;
    for (SOUND_ID s : played) n += s == pId ? 1 : 0;
    return n;
  }
};

struct FakeProfile : IPlayerInfo {
  bool colorBlind = false;
  ContinueLevelRecord record;
  int resets = 0;
  bool getColorBlind() const override { return colorBlind; }
  bool IsRandomPro() const override { return false; }
  std::int32_t RandomProPoints() const override { return 0; }
  // Returns the stored record by reference, so a test offers a game to continue by filling
  // `record` before it calls loadBoard.
  const ContinueLevelRecord& getContinueLevel() const override { return record; }
  void setContinueLevelBackgroundIndex(std::int32_t pIndex) override { record.continueLevelBackgroundIndex = pIndex; }
  void resetContinueLevel() override {
    ++resets;
    // The fresh record overwrites the id too, so -1 has to be set after this assignment.
    record = ContinueLevelRecord{};
    record.continueLevelId = -1;
  }
};

struct FakeLocal : ILocalInfo {
  std::int32_t background = 0;
  std::int32_t BackgroundIndex() const override { return background; }
  void setBackgroundIndex(std::int32_t pIndex) override { background = pIndex; }
};

struct FakeScreens : IScreensManager {
  std::int32_t group = 0;
  engine::Vec2 canvas{1080.0f, 1920.0f};
  std::int32_t currentPaintingGroup() const override { return group; }
  engine::Vec2 canvasSize() const override { return canvas; }
};

// Level from rows of digits, one string per line.
inline LevelStructClass levelFromRows(std::int32_t pId, const std::vector<std::string>& pRows, int pColors) {
  LevelStructClass level;
  level.id = pId;
  // The first row gives the width of the whole level, so all rows must be equally long; no rows
  // give 0 columns. The rows are joined in reading order: with five columns, cell (1, 2) is
  // character 1 * 5 + 2 = 7.
  level.numberOfColumns = static_cast<std::int16_t>(pRows.empty() ? 0 : pRows.front().size());
  for (const auto& r : pRows) level.slots += r;
  // Nine colours are available, so pColors must not exceed 9. The digits in the rows index the
  // colours from 0.
  const Color palette[9] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.2f, 0.8f, 0.3f, 1},
                            {0.95f, 0.8f, 0.2f, 1}, {0.6f, 0.3f, 0.8f, 1}, {0.9f, 0.5f, 0.1f, 1},
                            {0.1f, 0.1f, 0.1f, 1},  {0.5f, 0.5f, 0.5f, 1}, {0.9f, 0.6f, 0.7f, 1}};
  for (int k = 0; k < pColors; ++k) level.colors.push_back(palette[k]);
  return level;
}

// A rectangle of one colour, enough for shape and layout tests.
inline LevelStructClass plainLevel(std::int32_t pId, int pLines, int pColumns, int pColors) {
  std::vector<std::string> rows;
  for (int y = 0; y < pLines; ++y) {
    std::string r;
    // With 3 colours and 5 columns, row 0 becomes 01201 and row 1 becomes 12012. pColors must be
    // at least 1 for the remainder, and at most 9 to stay within the palette.
    for (int x = 0; x < pColumns; ++x) r += static_cast<char>('0' + (x + y) % pColors);
    rows.push_back(r);
  }
  return levelFromRows(pId, rows, pColors);
}

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Slot::slotQueue.clear();
    IGameController::instance = &controller;
    ISoundPlayer::instance = &sound;
    IPlayerInfo::instance = &profile;
    ILocalInfo::instance = &local;
    IScreensManager::instance = &screens;
    canvas = engine.scene().createObject("Canvas");
    canvas->addComponent<engine::ui::Canvas>();
    board = buildBoardScene(*canvas, BoardArt{});
  }
  void TearDown() override {
    IGameController::instance = nullptr;
    ISoundPlayer::instance = nullptr;
    IPlayerInfo::instance = nullptr;
    ILocalInfo::instance = nullptr;
    IScreensManager::instance = nullptr;
    Slot::slotQueue.clear();
  }

  // Colours a cell as a player's pencil does (recorded) and checks its line and column.
  bool paint(int pLine, int pColumn, int pColor) {
    Slot* s = board->getSlot(pLine, pColumn);
    // Hypothesis off, recording on: the state before the change joins the undo queue. The check
    // comes afterwards so that it judges the new colour.
    s->toggle(board->paletteColor(pColor), pColor, false, true);
    return board->checkThisSlot(s);
  }
  bool erase(int pLine, int pColumn) {
    Slot* s = board->getSlot(pLine, pColumn);
    s->Delete();
    return board->checkThisSlot(s);
  }
  // Gives the raw clue numbers in list order, so a grouped clue keeps its encoded value: five
  // touching cells read 105, not 5.
  std::vector<int> clueValues(const std::vector<Number*>& pList) const {
    std::vector<int> v;
    for (const Number* n : pList) v.push_back(n->getNumber());
    return v;
  }

  // Members are destroyed in reverse order, so the engine outlives the fakes; canvas and board
  // only point at objects built in its scene.
  engine::Engine engine;
  FakeController controller;
  FakeSound sound;
  FakeProfile profile;
  FakeLocal local;
  FakeScreens screens;
  engine::GameObject* canvas = nullptr;
  Board* board = nullptr;
};

}  // namespace game::testing
