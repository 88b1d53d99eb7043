// Board rules: building a level's grid and clues, checking lines and columns, error marks, the
// win test, the continue record and the background cycle.
#include "game/puzzle/Board.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/companion/ICatReactions.h"
#include "game/play/IGameController.h"
#include "game/progress/ILocalInfo.h"
#include "game/progress/IPlayerInfo.h"
#include "game/puzzle/BoardUI.h"
#include "game/puzzle/Clues.h"
#include "game/puzzle/EmptyCellTone.h"
#include "game/puzzle/LevelSize.h"
#include "game/puzzle/MagicCoin.h"
#include "game/puzzle/Number.h"
#include "game/puzzle/PuzzleView.h"
#include "game/puzzle/SlotString.h"
#include "game/puzzle/pencilToggleManager.h"
#include "game/screens/IScreensManager.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

namespace {

// Null when no controller is registered, so callers test the result before using it.
IGameController* controller() { return IGameController::instance; }

bool isRandomPro() { return IPlayerInfo::instance != nullptr && IPlayerInfo::instance->IsRandomPro(); }

engine::ObjectPool& poolOf(const char* pName, const engine::Prefab& pPrefab) {
  return engine::Engine::current().service<engine::Pools>().pool(pName, pPrefab);
}

// A missing pill, or one without a Text component, is skipped, so scenes without that display
// still work.
void setPillText(engine::GameObject* pPill, int pValue) {
  if (pPill == nullptr) return;
  if (auto* text = pPill->getComponent<engine::ui::Text>()) text->text = std::to_string(pValue);
}

}  // namespace

// The background list must never be empty, because loadBoard indexes it without a further test.
// The white entry is only a placeholder: loadFromSO overwrites entry 0 with the level's own
// colour.
void Board::awake() {
  instance = this;
  if (boardUI != nullptr) boardUI->gameObject().setActive(false);
  if (backgroundColors.empty()) backgroundColors.push_back(Color{1.0f, 1.0f, 1.0f, 1.0f});
  maxBackgroundColor = static_cast<int>(backgroundColors.size());
}

// Clears the pointer only if it still names this board, so a board that woke up later stays
// registered.
void Board::onDestroy() {
  if (instance == this) instance = nullptr;
}

// Random-pro play swaps in randomColors when there are some. An index outside the palette, such as
// the negative one of an empty cell, gives white instead of reading out of bounds.
Color Board::paletteColor(int pColorIndex) const {
  const auto& palette = isRandomPro() && !randomColors.empty() ? randomColors : level_.colors;
  if (pColorIndex < 0 || pColorIndex >= static_cast<int>(palette.size())) return Color::white();
  return palette[static_cast<std::size_t>(pColorIndex)];
}

void Board::setCoinsCatchedInOneGame(int pValue) {
  coinsCatchedInOneGame = pValue;
  setPillText(coinsPill, pValue);
}

// Builds in a fixed order: clear the old board, spawn clues and pencils, spawn cells, then restore
// a saved game. Each stage uses what the one before has set, so the steps can't be swapped.
void Board::loadBoard(const LevelStructClass& pLevelStruct) {
  if (isRandomPro()) setPillText(coinsPill, IPlayerInfo::instance->RandomProPoints());
  clearBoard();
  canGenerateCoins = true;
  if (controller() != nullptr) controller()->resetOldMousePosition();

  loadFromSO(pLevelStruct);
  const std::string problem = pLevelStruct.boardProblem();
  // loadFromSO sets numberOfLines to 0 for a level with a problem. An empty grid without a problem
  // text is caught by the size tests.
  if (numberOfLines <= 0 || numberOfColumns <= 0 || !problem.empty()) {
    refuseLevel(problem);
    return;
  }
  initBoard();

  // The undo queue is static and outlives a level, so old entries must go before the player can
  // undo on the new board.
  Slot::slotQueue.clear();
  if (!listOfTogglePencils.empty()) listOfTogglePencils.front()->setOn(true);
  PlayPencilEntrance();
  if (ICatReactions::instance != nullptr && boardUI != nullptr)
    ICatReactions::instance->moveToGameCorner(boardUI->catBaground);

  currentBackgroundColor = ILocalInfo::instance != nullptr ? ILocalInfo::instance->BackgroundIndex() : 0;
  // The stored index may come from a longer background list; anything out of range falls back to
  // 0, the level's own colour.
  if (currentBackgroundColor < 0 || currentBackgroundColor >= static_cast<int>(backgroundColors.size()))
    currentBackgroundColor = 0;

  if (IPlayerInfo::instance != nullptr) {
    const ContinueLevelRecord& record = IPlayerInfo::instance->getContinueLevel();
    // An id alone doesn't identify the saved level, so the painting group must match too. Without
    // a screens manager only the id is compared.
    const bool sameCatalogue = IScreensManager::instance == nullptr ||
                               IScreensManager::instance->currentPaintingGroup() == record.continueLevelPaintingGroup;
    if (record.HasAContinueLevel() && sameCatalogue && record.continueLevelId == level_.id)
      LoadBoardFromSaveData(record);
  }
  // Applied last because restoring the record may have replaced currentBackgroundColor.
  setCameraBackground(backgroundColors[static_cast<std::size_t>(currentBackgroundColor)]);
}

// The continue record is reset whichever level it names. clearBoard then drops whatever was
// already spawned, before the menu scene is requested.
void Board::refuseLevel(const std::string& pWhy) {
  engine::logError("Board: level " + std::to_string(level_.id) + " refused (" +
                   (pWhy.empty() ? std::string("empty grid") : pWhy) + ")");
  if (IPlayerInfo::instance != nullptr) IPlayerInfo::instance->resetContinueLevel();
  if (boardUI != nullptr) boardUI->gameObject().setActive(false);
  clearBoard();
  if (engine::Engine* e = engine::Engine::currentOrNull()) e->loadScene("MenuScene");
}

void Board::loadFromSO(const LevelStructClass& pLevelStruct) {
  level_ = pLevelStruct;
  if (backgroundColors.empty()) backgroundColors.push_back(level_.backgroundColor);
  // Entry 0 always belongs to the current level; the entries after it stay the same from level to
  // level.
  backgroundColors[0] = level_.backgroundColor;
  maxBackgroundColor = static_cast<int>(backgroundColors.size());
  numberOfColumns = level_.numberOfColumns;
  numberOfLines = static_cast<std::int16_t>(level_.getNumberOfLines());
  numberOfColorMax = static_cast<int>(level_.colors.size());
  // Clues are computed only for a level without a problem. Returning with zero lines leaves the
  // clue lists empty and lets loadBoard refuse the level.
  if (!level_.boardProblem().empty()) {
    numberOfLines = 0;
    return;
  }

  const LevelClues clues = computeLevelClues(level_);
  engine::ObjectPool& pool = poolOf("Board.Number", numberTemplate);
  auto spawnClues = [&](const std::vector<std::int32_t>& pValues) {
    std::vector<Number*> list;
    list.reserve(pValues.size());
    // Every line and column gets one Number per palette colour, in palette order, even when the
    // count is 0. compareList relies on this order to pair clue k with colour k.
    for (int k = 0; k < numberOfColorMax; ++k) {
      Number* n = spawn<Number>(pool, &gameObject());
      if (n == nullptr) continue;
      n->setCheckDirect(false);
      n->setText(pValues[static_cast<std::size_t>(k)]);
      n->setColor(paletteColor(k));
      list.push_back(n);
    }
    return list;
  };
  for (const auto& values : clues.lines) lineArrayListNumbers.push_back(spawnClues(values));
  for (const auto& values : clues.columns) columnArrayListNumbers.push_back(spawnClues(values));

  UpdatePencilButtons(level_);
  if (!listOfTogglePencils.empty()) listOfTogglePencils.front()->setOn(true);
}

// Needs the sizes and clue lists from loadFromSO. Cells are stored as slotBoard[line][column], and
// every entry starts as null, so a cell that fails to spawn stays null.
void Board::initBoard() {
  slotBoard.assign(static_cast<std::size_t>(numberOfLines), std::vector<Slot*>(static_cast<std::size_t>(numberOfColumns), nullptr));
  errorSpritesLines.assign(static_cast<std::size_t>(numberOfLines), nullptr);
  errorSpritesColumn.assign(static_cast<std::size_t>(numberOfColumns), nullptr);
  hasDoneOneError = false;

  // Empty cells take a tone no colour of this palette comes near.
  const auto& palette = isRandomPro() && !randomColors.empty() ? randomColors : level_.colors;
  const engine::Color emptyTone = view::toEngine(emptyCellTone(palette));
  engine::ObjectPool& cells = poolOf("Board.Slot", slotTemplate);
  for (int y = 0; y < numberOfLines; ++y) {
    for (int x = 0; x < numberOfColumns; ++x) {
      Slot* slot = spawn<Slot>(cells, &gameObject());
      if (slot == nullptr) continue;
      slot->board = this;
      slot->gameObject().setName("Slot_" + std::to_string(y) + "_" + std::to_string(x));
      slot->init(y, x, level_.getSlot(y, x));
      view::setTint(&slot->faceObject(), emptyTone);
      slotBoard[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = slot;
    }
  }

  engine::ObjectPool& markers = poolOf("Board.Error", errorTemplate);
  // Handles a line and a column alike. The marker object itself stays active; its first child is
  // the visible error mark and starts hidden.
  auto prepare = [&](std::vector<Number*>& pClues, engine::GameObject*& pMarker, bool pIsLine, int pIndex) {
    pMarker = spawn(markers, &gameObject());
    if (pMarker != nullptr && pMarker->childCount() > 0) pMarker->child(0)->setActive(false);
    for (std::size_t k = 0; k < pClues.size(); ++k) {
      // Placed beside their line or above their column until the layout takes them.
      const float along = static_cast<float>(pIndex) * slotWidth;
      const float away = static_cast<float>(k + 1) * slotWidth;
      pClues[k]->transform().anchoredPosition = pIsLine ? engine::Vec2{-away, -along} : engine::Vec2{along, away};
      // A colour that doesn't occur in this line or column is satisfied from the start.
      if (pClues[k]->getNumber() == 0) pClues[k]->setCheck(true);
    }
  };
  for (int y = 0; y < numberOfLines; ++y)
    prepare(lineArrayListNumbers[static_cast<std::size_t>(y)], errorSpritesLines[static_cast<std::size_t>(y)], true, y);
  for (int x = 0; x < numberOfColumns; ++x)
    prepare(columnArrayListNumbers[static_cast<std::size_t>(x)], errorSpritesColumn[static_cast<std::size_t>(x)], false, x);

  if (boardUI != nullptr) {
    boardUI->DisplayGrid(getLevelSize(numberOfLines, numberOfColumns), lineArrayListNumbers, columnArrayListNumbers,
                         slotBoard, numberOfColorMax, errorSpritesLines, errorSpritesColumn);
    boardUI->gameObject().setActive(true);
    // Clues wake up unticked when the layout shows; absent colours are ticked off again.
    for (auto* lists : {&lineArrayListNumbers, &columnArrayListNumbers})
      for (const auto& list : *lists)
        for (Number* n : list)
          if (n->getNumber() == 0 && !n->isChecked()) n->setCheck(true);
  }
}

// The lists hold plain pointers to spawned objects, so they are emptied along with the despawning
// and nothing stale can be reached. Zero sizes make the loops over lines and columns do nothing
// until the next load. The undo queue is not touched here; loadBoard empties it.
void Board::clearBoard() {
  lineArrayListNumbers.clear();
  columnArrayListNumbers.clear();
  slotBoard.clear();
  errorSpritesLines.clear();
  errorSpritesColumn.clear();
  numberOfLines = 0;
  numberOfColumns = 0;
  // Starts at 1, so the first pencil is left out of this loop. It has to run before the list is
  // cleared.
  for (std::size_t i = 1; i < listOfTogglePencils.size(); ++i) despawn(&listOfTogglePencils[i]->gameObject());
  listOfTogglePencils.clear();
  despawnAll();
  if (boardUI != nullptr) boardUI->gameObject().setActive(false);
}

// Empties the cells and their hypothesis state but keeps the grid, the clues and the undo queue.
void Board::clearAll() {
  for (auto& row : slotBoard) {
    for (Slot* slot : row) {
      if (slot == nullptr) continue;
      slot->Delete(true);
      slot->ResetHypothese();
    }
  }
}

// Checks against the real vector sizes and returns null outside them, so callers can ask for
// neighbours beyond the edge or for cells of a cleared board.
Slot* Board::getSlot(int pLine, int pColumn) const {
  if (pLine < 0 || pColumn < 0 || pLine >= static_cast<int>(slotBoard.size())) return nullptr;
  const auto& row = slotBoard[static_cast<std::size_t>(pLine)];
  if (pColumn >= static_cast<int>(row.size())) return nullptr;
  return row[static_cast<std::size_t>(pColumn)];
}

// Finds the block under the point, works out the cell by division, then confirms it against the
// cell's own rectangle. Null means no cell was hit.
Slot* Board::slotAt(engine::Vec2 pScreenPoint) const {
  // Cells scrolled under the column clues or out of the board's room are out of reach.
  if (boardUI == nullptr || !boardUI->showsCellsAt(pScreenPoint)) return nullptr;
  for (const SlotBoxUI* box : boardUI->slotBoxes) {
    if (box == nullptr || box->grid == nullptr) continue;
    const engine::GameObject& cells = box->grid->gameObject();
    if (!cells.activeInHierarchy()) continue;
    engine::Vec2 local;
    if (!engine::ui::screenPointToLocal(cells, pScreenPoint, local)) continue;
    const engine::ui::GridLayoutGroup& grid = *box->grid;
    const engine::Rect rect = engine::ui::nodeGeometry(cells).rect;
    if (!rect.contains(local)) continue;
    // The block's cells fill its grid from the upper left, five to a row.
    const engine::Vec2 pitch = grid.cellSize + grid.spacing;
    // A grid without a usable cell size would cause a division by zero below.
    if (pitch.x <= 0.0f || pitch.y <= 0.0f) continue;
    // With a pitch of 50 and no padding, a point 120 from the left edge gives column 2. Lines are
    // measured from the top because local y grows upwards. The cast cuts towards zero, so a point
    // slightly inside the padding also gives 0 and is left to the rectangle test.
    const int column = static_cast<int>((local.x - rect.x - static_cast<float>(grid.padding.left)) / pitch.x);
    const int line = static_cast<int>((rect.y + rect.height - static_cast<float>(grid.padding.top) - local.y) / pitch.y);
    // Without the upper bound, a point right of the last column would name a cell of the next
    // block.
    if (column < 0 || line < 0 || column >= grid.constraintCount) continue;
    Slot* slot = getSlot(box->firstLineSlotIndex + line, box->firstColumnSlotIndex + column);
    // The arithmetic names a candidate; the cell's own rectangle (it may be moved or scaled) decides.
    if (slot != nullptr && slot->gameObject().activeInHierarchy() && engine::ui::containsScreenPoint(slot->gameObject(), pScreenPoint))
      return slot;
  }
  return nullptr;
}

Slot* Board::getSlotFromIndex(int pIndex) const {
  if (numberOfColumns <= 0 || pIndex < 0) return nullptr;
  return getSlot(pIndex / numberOfColumns, pIndex % numberOfColumns);
}

// Collects the colour indices of the line, with -1 for a missing cell, and lets lineValues turn
// them into one value per colour. lineCells_ is a buffer shared with the column version, so its
// content is only valid within one call.
std::vector<std::int32_t> Board::getNumberOfColorForLine(int pLine) const {
  lineCells_.clear();
  for (int x = 0; x < numberOfColumns; ++x) {
    const Slot* s = getSlot(pLine, x);
    lineCells_.push_back(s != nullptr ? s->getColorIndex() : -1);
  }
  return lineValues(lineCells_, numberOfColorMax);
}

std::vector<std::int32_t> Board::getNumberOfColorForColumn(int pColumn) const {
  lineCells_.clear();
  for (int y = 0; y < numberOfLines; ++y) {
    const Slot* s = getSlot(y, pColumn);
    lineCells_.push_back(s != nullptr ? s->getColorIndex() : -1);
  }
  return lineValues(lineCells_, numberOfColorMax);
}

// Ticks or unticks every compared clue as a side effect and returns the state as an int.
// checkThisSlot treats 0 as matching, 1 as an error at once, and -1 as an error only when no cell
// is left to fill.
int Board::compareList(const std::vector<std::int32_t>& pListSlots, const std::vector<Number*>& pListNumbers) {
  clueScratch_.clear();
  for (const Number* n : pListNumbers) clueScratch_.push_back(n->getNumber());
  const ClueComparison result = compareClues(clueScratch_, pListSlots);
  // Only pairs present in both lists are touched, so lists of different length can't be read past
  // their end.
  const std::size_t compared = std::min(pListNumbers.size(), pListSlots.size());
  for (std::size_t j = 0; j < compared; ++j) pListNumbers[j]->setCheck(result.satisfied[j]);
  if (pListNumbers.size() > pListSlots.size())
    engine::logError(
        "ERROR : Taille des liste de nombre differentes, c'est pas possible, il y a une couille quelque part");
  return static_cast<int>(result.state);
}

// A missing cell counts as unfilled, so a line with a gap is never taken as complete.
bool Board::isAllSlotAreFilledInThisLine(int pLine) const {
  for (int x = 0; x < numberOfColumns; ++x) {
    const Slot* s = getSlot(pLine, x);
    if (s == nullptr || !s->isFull()) return false;
  }
  return true;
}

bool Board::isAllSlotAreFilledInThisColumn(int pColumn) const {
  for (int y = 0; y < numberOfLines; ++y) {
    const Slot* s = getSlot(y, pColumn);
    if (s == nullptr || !s->isFull()) return false;
  }
  return true;
}

// Compares every cell with the solution, not with the clues: another arrangement that gives the
// same counts doesn't win. The empty test is needed because a board without cells would otherwise
// pass the loop and count as won.
bool Board::checkWin() const {
  if (slotBoard.empty()) return false;
  for (const auto& row : slotBoard)
    for (const Slot* s : row)
      if (s == nullptr || s->getColorIndex() != s->getCorrectColorIndex()) return false;
  return true;
}

void Board::showError(engine::GameObject* pMarker, bool pShown) {
  if (pMarker != nullptr && pMarker->childCount() > 0) pMarker->child(0)->setActive(pShown);
}

// Reads the same first child that showError switches, so the mark itself is the only record of a
// shown error.
bool Board::isLineErrorShown(int pLine) const {
  if (pLine < 0 || pLine >= static_cast<int>(errorSpritesLines.size())) return false;
  const engine::GameObject* m = errorSpritesLines[static_cast<std::size_t>(pLine)];
  return m != nullptr && m->childCount() > 0 && m->child(0)->activeSelf();
}

bool Board::isColumnErrorShown(int pColumn) const {
  if (pColumn < 0 || pColumn >= static_cast<int>(errorSpritesColumn.size())) return false;
  const engine::GameObject* m = errorSpritesColumn[static_cast<std::size_t>(pColumn)];
  return m != nullptr && m->childCount() > 0 && m->child(0)->activeSelf();
}

// hasDoneOneError stays set when the mistake is corrected; initBoard resets it for the next level.
void Board::reportError() {
  if (controller() != nullptr) controller()->displayAngryCat();
  playSound(SOUND_ID::ERROR);
  hasDoneOneError = true;
}

// Rechecks the line and column through this cell, updating clue ticks and error marks. Returns
// true only when the board is won. The unnamed second parameter has no effect.
bool Board::checkThisSlot(Slot* slot, bool) {
  if (lineArrayListNumbers.empty() || columnArrayListNumbers.empty() || slot == nullptr) return false;
  const int line = slot->getLine();
  const int column = slot->getColumn();
  if (line < 0 || line >= numberOfLines || column < 0 || column >= numberOfColumns) return false;

  // Both comparisons run before any decision, because each one also refreshes the ticks of its
  // clues.
  const int lineResult = compareList(getNumberOfColorForLine(line), lineArrayListNumbers[static_cast<std::size_t>(line)]);
  const int columnResult =
      compareList(getNumberOfColorForColumn(column), columnArrayListNumbers[static_cast<std::size_t>(column)]);

  // The full scan of checkWin runs only once this line and column match. On a win every mark on
  // the board is hidden, not just the two of this cell.
  if (lineResult == 0 && columnResult == 0 && checkWin()) {
    for (engine::GameObject* m : errorSpritesLines) showError(m, false);
    for (engine::GameObject* m : errorSpritesColumn) showError(m, false);
    if (controller() != nullptr) controller()->waitForVictory(1.0f);
    return true;
  }

  engine::GameObject* lineMarker = errorSpritesLines[static_cast<std::size_t>(line)];
  // State 1 is reported even while cells are still free. State -1 becomes an error only when the
  // line is full, since until then the player can still complete it.
  if (lineResult == 1 || (lineResult == -1 && isAllSlotAreFilledInThisLine(line))) {
    reportError();
    showError(lineMarker, true);
  } else {
    showError(lineMarker, false);
  }
  engine::GameObject* columnMarker = errorSpritesColumn[static_cast<std::size_t>(column)];
  // The column is judged apart from the line, so one move can report two errors.
  if (columnResult == 1 || (columnResult == -1 && isAllSlotAreFilledInThisColumn(column))) {
    reportError();
    showError(columnMarker, true);
  } else {
    showError(columnMarker, false);
  }
  return false;
}

// One cell per line and one per further column reach everything: a grid of 3 lines and 4 columns
// takes 3 + 3 = 6 checks instead of 12. Column 0 is left out of the second loop because the first
// already covers it.
void Board::checkAllSlots() {
  for (int y = 0; y < numberOfLines; ++y) checkThisSlot(getSlot(y, 0));
  for (int x = 1; x < numberOfColumns; ++x) checkThisSlot(getSlot(0, x));
}

void Board::checkNumbersAndErrors() { checkAllSlots(); }

// Takes back the latest recorded action. EndsHypothesis tells the caller that the undone cell was
// the first of a hypothesis.
Board::UndoResult Board::Undo(bool pIsInHypotheseMode) {
  if (Slot::slotQueue.empty()) return UndoResult::Nothing;
  // A copy, because the record is removed from the queue while its values are still in use.
  const Slot::actionQueueElement last = Slot::slotQueue.back();
  Slot* slot = last.slot.get();
  UndoResult result = UndoResult::Reversed;
  if (slot == nullptr) {
    // The cell of this record no longer exists. The record is still dropped, so the next undo
    // reaches an older one.
    result = UndoResult::Nothing;
  } else if (slot->getFirstHypothese()) {
    slot->reverseFirstHypothese(last.color, last.state, last.colorIndex);
    result = UndoResult::EndsHypothesis;
  } else {
    slot->reverse(last.color, last.state, last.colorIndex, last.isHypothese, pIsInHypotheseMode);
  }
  // The reverse above records nothing, so the last record is still the one just undone.
  if (!Slot::slotQueue.empty()) Slot::slotQueue.pop_back();
  // The colour has changed back, so the clue ticks and error marks of its line and column must be
  // refreshed.
  if (slot != nullptr) checkThisSlot(slot);
  return result;
}

std::string Board::getSlotsInStrings() const {
  std::vector<int> cells;
  cells.reserve(static_cast<std::size_t>(numberOfLines) * static_cast<std::size_t>(numberOfColumns));
  for (int y = 0; y < numberOfLines; ++y)
    for (int x = 0; x < numberOfColumns; ++x) {
      const Slot* s = getSlot(y, x);
      // A missing cell is written as empty to keep every later cell at its right position in the
      // string.
      cells.push_back(s != nullptr ? s->getColorIndex() : COLOR_EMPTY);
    }
  return formatSavedSlotString(cells);
}

// Checks the whole record before touching a cell, so a record that doesn't fit changes nothing.
// loadBoard must have built the grid first.
void Board::LoadBoardFromSaveData(const ContinueLevelRecord& pRecord) {
  const std::size_t cellCount = static_cast<std::size_t>(numberOfLines) * static_cast<std::size_t>(numberOfColumns);
  const std::vector<int> saved = parseSavedSlotString(pRecord.continueLevelSlots);
  // The record comes from a save file: a grid of another size or with colours beyond the
  // palette belongs to no version of this level, and the board then starts empty.
  bool fits = saved.size() == cellCount;
  // With three colours the values 0 to 2 pass and 3 is refused. Negative values pass as well,
  // since they stand for empty cells.
  for (int v : saved)
    if (v >= numberOfColorMax) fits = false;
  if (!fits) {
    engine::logWarning("Board: continue record of level " + std::to_string(pRecord.continueLevelId) +
                       " does not fit the level's grid; not restored");
    return;
  }
  for (std::size_t i = 0; i < cellCount; ++i) {
    Slot* slot = getSlotFromIndex(static_cast<int>(i));
    if (slot == nullptr) continue;
    const int v = saved[i];
    if (v < 0) slot->Delete(true);
    else slot->toggle(paletteColor(v), v, false, true, false);
  }
  // Runs once all cells are restored; checking earlier would judge a half-filled grid.
  checkNumbersAndErrors();
  const int bg = pRecord.continueLevelBackgroundIndex;
  // Only the index is set here; loadBoard applies the colour after this method returns.
  currentBackgroundColor = (bg >= 0 && bg < static_cast<int>(backgroundColors.size())) ? bg : 0;
  if (controller() != nullptr) controller()->setTimeFromStart(static_cast<float>(pRecord.continueLevelTime));
  setCoinsCatchedInOneGame(pRecord.continueLevelCoins);
  // Asks the restored cells, so it has to follow the loop above.
  canGenerateCoins = CanGenerateNumberOfMagicCoins();
  if (controller() != nullptr) controller()->resetOldMousePosition();
}

// Steps through the list and wraps round: with three colours, 2 is followed by 0. The index goes
// both to the continue record and to the local settings, the two places loadBoard takes it from.
void Board::SwitchBackgroundColor() {
  if (backgroundColors.empty()) return;
  currentBackgroundColor = (currentBackgroundColor + 1) % static_cast<int>(backgroundColors.size());
  if (IPlayerInfo::instance != nullptr) IPlayerInfo::instance->setContinueLevelBackgroundIndex(currentBackgroundColor);
  if (ILocalInfo::instance != nullptr) ILocalInfo::instance->setBackgroundIndex(currentBackgroundColor);
  setCameraBackground(backgroundColors[static_cast<std::size_t>(currentBackgroundColor)]);
}

// The eraser isn't in the pencil list, so its animation is started separately.
void Board::PlayPencilEntrance() {
  pencilEntranceRunning = true;
  for (pencilToggleManager* pencil : listOfTogglePencils) pencil->InitAnimation();
  if (erasertoggle != nullptr)
    if (auto* eraser = erasertoggle->getComponent<pencilToggleManager>()) eraser->InitAnimation();
}

// The plain colour is remembered even without an engine, because showPlayMode mixes its tint from
// it.
void Board::setCameraBackground(const Color& pColor) {
  cameraBackground_ = pColor;
  if (engine::Engine::currentOrNull() != nullptr) engine::ui::uiSystem().backgroundColor = view::toEngine(pColor);
}

// Shows a tinted background without changing cameraBackground_. Switching modes therefore always
// starts from the plain colour, and Normal brings it back exactly.
void Board::showPlayMode(PlayMode pMode) {
  if (engine::Engine::currentOrNull() == nullptr) return;
  Color shown = cameraBackground_;
  if (pMode != PlayMode::Normal) {
    const Color wash = pMode == PlayMode::Hypothesis ? Color{0.62f, 0.45f, 0.92f, 1.0f} : Color{1.0f, 0.78f, 0.25f, 1.0f};
    constexpr float STRENGTH = 0.45f;
    // Moves each channel 45% of the way to the tint: a red of 1.0 in hypothesis mode becomes 1.0 +
    // (0.62 - 1.0) * 0.45 = 0.829.
    shown = {shown.r + (wash.r - shown.r) * STRENGTH, shown.g + (wash.g - shown.g) * STRENGTH,
             shown.b + (wash.b - shown.b) * STRENGTH, 1.0f};
  }
  engine::ui::uiSystem().backgroundColor = view::toEngine(shown);
}

// Magic coins and bonus timers are placed and rewarded by the coin rules when they are in the
// scene; without them the board only keeps the flags consistent.
void Board::RandomMagicCoin() {
  if (MagicCoins::instance != nullptr) MagicCoins::instance->RandomMagicCoin();
}
void Board::ResolveMagicCoin(Slot* pSlot, bool pGood) {
  if (MagicCoins::instance != nullptr) MagicCoins::instance->resolveCoin(pSlot, pGood);
}
// Without the coin rules the timer is still taken off the cell, so its flag can't stay behind.
void Board::ResolveBonusTimer(Slot* pSlot, bool pGood) {
  if (MagicCoins::instance != nullptr) MagicCoins::instance->resolveTimer(pSlot, pGood);
  else if (pSlot != nullptr) pSlot->DeleteBonusTimer(pGood);
}

// A single coin on the board is enough to forbid another. An empty board allows one.
bool Board::CanGenerateNumberOfMagicCoins() const {
  for (const auto& row : slotBoard)
    for (const Slot* s : row)
      if (s != nullptr && s->hasAMagicCoin) return false;
  return true;
}

// Cells that are already filled keep their colour.
void Board::fillAllEmptySlotsToColor(const Color& pColor, int pColorIndex) {
  for (auto& row : slotBoard)
    for (Slot* s : row)
      if (s != nullptr && !s->isFull()) s->toggle(pColor, pColorIndex, false, false);
}

// Picks cells by colour index, not by the colour they show, and passes the same index on with the
// new colour.
void Board::changeAllSlotsToColor(const Color& pColor, int pColorIndex) {
  for (auto& row : slotBoard)
    for (Slot* s : row)
      if (s != nullptr && s->getColorIndex() == pColorIndex) s->toggle(pColor, pColorIndex, false, false);
}

// Counts, for every cell, the direct neighbours of another colour; places beyond the edge don't
// count. Each differing pair is seen from both sides, so a 2 by 2 board with one odd cell gives 4,
// not 2.
int Board::getNote() const {
  int note = 0;
  for (int y = 0; y < numberOfLines; ++y)
    for (int x = 0; x < numberOfColumns; ++x) {
      const int c = getSlot(y, x)->getColorIndex();
      const int dy[4] = {0, 0, -1, 1};
      const int dx[4] = {-1, 1, 0, 0};
      for (int d = 0; d < 4; ++d) {
        const Slot* n = getSlot(y + dy[d], x + dx[d]);
        if (n != nullptr && n->getColorIndex() != c) ++note;
      }
    }
  return note;
}

}  // namespace game
