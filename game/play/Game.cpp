// Level play: start, touches and drags, clock, pause, restart, hypothesis and brush toggles,
// the victory with its rewards and records, and leaving with or without the continue record.
#include "game/play/Game.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/catalogue/TextUtilsGD.h"
#include "game/companion/CatPlayHooks.h"
#include "game/companion/ICatReactions.h"
#include "game/play/Constants.h"
#include "game/play/PlayWidgets.h"
#include "game/play/ProfileBridges.h"
#include "game/play/RandomScreen.h"
#include "game/progress/Achievements.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardAnim.h"
#include "game/puzzle/BoardUI.h"
#include "game/puzzle/HypothesisMode.h"
#include "game/puzzle/MagicBrush.h"
#include "game/puzzle/Number.h"
#include "game/puzzle/PuzzleView.h"
#include "game/puzzle/Slot.h"
#include "game/screens/PlayPopupsHooks.h"
#include "game/screens/PlayScreensHooks.h"
#include "game/services/ServiceHooks.h"
#include "game/services/AdsBridge.h"
#include "game/sound/ISoundPlayer.h"

namespace game {

namespace {

// These bridges live as long as the program. awake installs them only where no other
// implementation is registered, and the destructor takes out only these two.
PlayerInfoBridge gPlayerBridge;
LocalInfoBridge gLocalBridge;

float randomPitch() {
  // The generator is seeded once, on the first call, and kept, so successive erase sounds differ
  // in pitch.
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.5f, 3.0f)(engine);
}

void report(ACHIEVEMENTS pId, int pValue) { AchievementManager::Instance().checkAndReplaceAchievement(pId, pValue); }

// May be null when no cat is registered, so callers test the result before using it.
ICatReactions* cat() { return ICatReactions::instance; }

void save() {
  if (SaveManager* manager = SaveManager::Instance()) manager->Save();
}

}  // namespace

Game::Game() {
  instance = this;
  IGameController::instance = this;
}

Game::~Game() {
  // Each registration is cleared only while it still points at this object. If a newer Game has
  // registered itself in the meantime, destroying the old one must not unhook it.
  if (instance == this) instance = nullptr;
  if (IGameController::instance == this) IGameController::instance = nullptr;
  if (&IMagicRewards::get() == this) IMagicRewards::set(nullptr);
  if (IPlayerInfo::instance == &gPlayerBridge) IPlayerInfo::instance = nullptr;
  if (ILocalInfo::instance == &gLocalBridge) ILocalInfo::instance = nullptr;
}

void Game::awake() {
  instance = this;
  IGameController::instance = this;
  IMagicRewards::set(this);
  if (IPlayerInfo::instance == nullptr) IPlayerInfo::instance = &gPlayerBridge;
  if (ILocalInfo::instance == nullptr) ILocalInfo::instance = &gLocalBridge;
  // The launcher captures nothing and looks up Game::instance when it is called, so a launch after
  // this object is gone does nothing instead of reaching a dead pointer.
  IPlayScreens::launcher() = [](const LevelStructClass& pLevel, bool pIsRandom) {
    if (Game::instance != nullptr) Game::instance->Init(pLevel, pIsRandom);
  };
}

void Game::onEnable() { IAdsBridge::get().HidenBanner(); }

// The screen may sleep again once no level is open.
void Game::onDisable() { GameServices::platform().keepScreenAwake(false); }

void Game::onDestroy() {
  // Repeats the destructor's checks for the three registrations that name this object. The two
  // bridges don't depend on it and stay installed until the destructor.
  if (instance == this) instance = nullptr;
  if (IGameController::instance == this) IGameController::instance = nullptr;
  if (&IMagicRewards::get() == this) IMagicRewards::set(nullptr);
}

// The live profile is fetched again on each call and can be null, so methods here test it before
// use instead of holding it in a member.
PlayerInfo* Game::player() const { return livePlayerInfo(); }
LocalInfo* Game::local() const { return liveLocalInfo(); }

bool Game::isRandomPro() const {
  const PlayerInfo* p = player();
  return p != nullptr && p->isRandomPro;
}

bool Game::hideCoinHint() const {
  const LocalInfo* l = local();
  return l != nullptr && l->hideCoinHint;
}

void Game::addCoins(int pCoins) {
  if (PlayerInfo* p = player()) p->AddCoins(pCoins, true);
}

void Game::addGoldenTileHit() {
  PlayerInfo* p = player();
  if (p == nullptr) return;
  ++p->goldenTilesHit;
  AchievementManager::Instance().checkAndReplaceAchievement(ACHIEVEMENTS::CHAPARDEUR, p->goldenTilesHit, true);
}

void Game::addBonusTime(int pSeconds) {
  // The same number goes to the clock and to the run's points: a bonus of 5 gives 5 more seconds,
  // since fixedUpdate counts a timed run down, and 5 points towards the reward quitGame pays.
  timeFromStart += static_cast<float>(pSeconds);
  if (PlayerInfo* p = player()) p->randomProPoints += pSeconds;
  showClock();
  if (timerTxt != nullptr) {
    engine::GameObject* clockText = &timerTxt->gameObject();
    // A second bonus can arrive while the text is still punching. Stopping that tween and
    // restoring the scale keeps the new punch from starting at a half-stretched size.
    engine::tween::kill(clockText);
    clockText->transform().localScale = {1.0f, 1.0f};
    engine::tween::punchScale(clockText, {0.3f, 0.3f}, 0.4, 6, 0.5f);
  }
}

int Game::magicBrushCount() const {
  const PlayerInfo* p = player();
  return p != nullptr ? p->getMagicPaintBrushNumber() : 0;
}

void Game::useOneMagicBrush() {
  hasUsedMagicMode = true;
  if (PlayerInfo* p = player()) p->useOneMagicPaintBrushNumber();
}

bool Game::isMagicBrushOn() const { return buttonMagic != nullptr && buttonMagic->isToggle(); }

void Game::showBoard(bool pShown) {
  if (board != nullptr && board->boardUI != nullptr) board->boardUI->gameObject().setActive(pShown);
}

void Game::showClock() {
  if (timerTxt == nullptr) return;
  // The cast drops the fraction, so 59.9 shows as 59. The clock of a timed run can end slightly
  // below zero, which is shown as 0.
  const int seconds = static_cast<int>(timeFromStart);
  timerTxt->text = TextUtilsGD::getStringTimer(seconds < 0 ? 0 : seconds);
}

void Game::clearLevelCounters() {
  if (board == nullptr) return;
  board->setCoinsCatchedInOneGame(0);
  board->setCompletion(0);
  board->setMaxOfCompletion(0);
}

// ---------------------------------------------------------------- starting

void Game::Init(const LevelStructClass& pLevel, bool isRandom) {
  if (!wasInit) wasInit = true;
  TimerSpawn = 0.0f;

  gameObject().setActive(true);
  touchAction = false;
  if (winInfoPanel != nullptr) winInfoPanel->gameObject().setActive(false);
  if (PlayerInfo* p = player()) p->isRandom = isRandom;
  if (buttonsBg != nullptr) buttonsBg->setActive(true);
  if (topUI != nullptr) topUI->setActive(true);
  if (buttonMagic != nullptr) buttonMagic->changeActiveColor();

  currentLevelStruct = pLevel;
  // A timed run has its clock set by launchNewRandomPro before the level is launched. Zeroing it
  // here would make the first step of fixedUpdate end the run.
  if (!isRandomPro()) timeFromStart = 0.0f;
  clearLevelCounters();
  currentSlot = nullptr;
  firstSlot = nullptr;
  if (board != nullptr) {
    board->gameObject().setActive(true);
    board->loadBoard(pLevel);
  }
  pause = false;
  gameIsOver = false;
  boardHiddenByPause_ = false;
  // A hypothesis from the previous level must not carry into this board. With the mode off, a
  // leftover snapshot is still dropped, because Restart, reinitGame and quitGame take an existing
  // snapshot as a reason to cancel.
  if (isInHypotheseMode) endHypothesisByController();
  else if (hypothesis != nullptr) hypothesis->dropSnapshot();
  showClock();
  GameServices::platform().keepScreenAwake(true);

  if (PlayerInfo* p = player()) {
    p->sardineToAddTmp = 0;
    if (board != nullptr) board->UpdateBlindModeSlots(p->colorBlind);
  }

  if (buttonsBg != nullptr) {
    engine::RectTransform& t = buttonsBg->transform();
    // The bar's present position is taken as its resting place before it is moved down. A bar
    // resting at y = 40 starts at -110 and, after the delay, slides back to 40.
    const engine::Vec2 rest = t.anchoredPosition;
    engine::tween::kill(buttonsBg);
    t.anchoredPosition = {rest.x, rest.y - 150.0f};
    engine::tween::move(buttonsBg, rest, 0.3).setDelay(0.5).setEase(engine::Ease::OutQuart);
  }

  if (PlayerInfo* p = player()) {
    const auto state = static_cast<TUTO_STATE>(p->getTutorialState());
    if (state == TUTO_STATE::COLOR_SLOT || state == TUTO_STATE::GROUP)
      ICatPlay::get().DisplayTuto(p->getTutorialStateStringAndIncrement());
  }
}

// ---------------------------------------------------------------- per frame

void Game::touchCellsAt(engine::Vec2 pScreenPoint) {
  if (board == nullptr) return;
  if (Slot* slot = board->slotAt(pScreenPoint)) slot->Touch();
}

// Turns the pointer into slot touches. A press raises touchAction, the frames while it is held pan
// the board or sample cells, and a release clears the stroke. The play mode is refreshed before
// the pause test, so its colours follow a change even while paused; the idle count and all input
// stop.
void Game::update() {
  showPlayMode();
  if (pause) return;
  const engine::Vec2 pointer = engine::ui::Input::mousePosition();

  if (engine::ui::Input::getMouseButtonDown(0)) {
    touchAction = true;
    // The player has taken over: the pencils' entrance selects nothing more under them.
    if (board != nullptr) board->pencilEntranceRunning = false;
    // A release missed during a pause must not join this press to the last one.
    resetOldMousePosition();
    // A press on the clues of a board taller than its room pans it instead of painting.
    if (board != nullptr && board->boardUI != nullptr) board->boardUI->beginPan(pointer);
    ICatPlay::get().awake();
    ICatPlay::get().boardPressed();
    idleTime = 0.0f;
  }

  BoardUI* layout = board != nullptr ? board->boardUI : nullptr;
  // Once a press has started a pan, the whole drag belongs to it and no cell is touched until the
  // release ends it.
  if (touchAction && layout != nullptr && layout->isPanning()) {
    layout->dragPan(pointer);
  } else if (touchAction) {
    // A stroke held at the top or bottom edge of a scrolling board carries on into the lines
    // beyond it.
    if (layout != nullptr && firstSlot != nullptr) layout->autoScroll(pointer, static_cast<float>(engine::Time::deltaTime()));
    // The frame of the press only records the pointer, since there is no earlier point to measure
    // from. Touching starts on the next frame, and because the release is handled further down, a
    // quick tap released on that frame still reaches its cell.
    if (hasOldMousePosition_) {
      // The samples start at the pointer and run on past it along the last movement.
      const engine::Vec2 step = (oldMousePosition - pointer) * (1.0f / DRAG_SAMPLES);
      // Subtracting step moves away from the old position. With the pointer going from x = 100 to
      // 120 and four samples, step is -5 and the cells at 120, 125, 130 and 135 are touched. The
      // pause test in the loop drops the remaining samples as soon as one touch pauses the game.
      for (int i = 0; i < DRAG_SAMPLES && !pause; ++i) touchCellsAt(pointer - step * static_cast<float>(i));
    }
    oldMousePosition = pointer;
    hasOldMousePosition_ = true;
  }

  if (engine::ui::Input::getMouseButtonUp(0) && !pause) {
    touchAction = false;
    if (layout != nullptr) layout->endPan();
    currentSlot = nullptr;
    firstSlot = nullptr;
    resetOldMousePosition();
    if (board != nullptr && board->boardUI != nullptr && board->boardUI->gameObject().activeInHierarchy())
      board->checkAllSlots();
    // The drop appears only where the release hits no interface element, and not with the eraser,
    // because spawnPaintDrop needs a colour index of zero or more.
    if (engine::ui::uiSystem().raycast(pointer) == nullptr && currentColorIndex >= 0)
      spawnPaintDrop(pointer);
  }

  // Past the limit idleTime stops growing and sleep() is called on every frame until a press sets
  // the count back to zero.
  if (idleTime > SLEEP_AFTER_SECONDS) ICatPlay::get().sleep();
  else idleTime += static_cast<float>(engine::Time::deltaTime());
}

void Game::showPlayMode() {
  // Hypothesis wins over the magic brush if both are on. The board is told only when something
  // differs from what was last shown. The camera background is compared too, because a change of
  // colour needs the mode shown again even though the mode itself is the same.
  const Board::PlayMode mode = isInHypotheseMode ? Board::PlayMode::Hypothesis
                               : isMagicBrushOn() ? Board::PlayMode::MagicBrush
                                                  : Board::PlayMode::Normal;
  if (board == nullptr || (mode == shownMode_ && board->cameraBackgroundColor() == shownBackground_)) return;
  shownMode_ = mode;
  shownBackground_ = board->cameraBackgroundColor();
  board->showPlayMode(mode);
}

// Runs the clock in one of two directions: down in a timed run, where reaching zero ends the run,
// and up in any other level, where it measures the solving time. Because it stops on pause, time
// spent in popups is not counted.
void Game::fixedUpdate() {
  if (pause) return;
  const float step = static_cast<float>(engine::Time::fixedDeltaTime());
  if (PlayerInfo* p = player(); p != nullptr && p->isRandomPro) {
    timeFromStart -= step;
    if (timeFromStart > 0.0f) {
      showClock();
    } else {
      // The flag goes off before the victory, and two later steps rely on that. displayVictory
      // then adds no points for the unsolved level, and quitGame pays out the collected points
      // instead of launching another level.
      p->isRandomPro = false;
      // A hypothesis would swallow the victory and leave the run without an end.
      if (isInHypotheseMode) endHypothesisByController();
      waitForVictory(1.0f);
    }
  } else {
    timeFromStart += step;
    showClock();
  }
  if (timeFromStart - TimerSpawn > INTERSTITIAL_PERIOD) {
    IAdsBridge::get().ShowInters();
    // The mark moves by one period, not to the current time, so small overshoots don't add up. On
    // a rising clock with a period of 300, the calls come just after 300, 600 and 900.
    TimerSpawn += INTERSTITIAL_PERIOD;
  }
}

// ---------------------------------------------------------------- touches

void Game::SelectSlot(Slot* pSlot, bool isForced) {
  // A touch counts only while the pointer is held, unless it is forced, and never once the clock
  // is below zero.
  if (pSlot == nullptr || timeFromStart < 0.0f || (!touchAction && !isForced)) return;
  if (firstSlot == nullptr) firstSlot = pSlot;
  // A pointer resting on one slot reports it again and again, and this lets only the first report
  // through. Without it a single press would act on the same slot many times. Leaving for another
  // slot and coming back counts as a new touch.
  if (pSlot == currentSlot) return;
  if (currentColorIndex >= 0) spawnPaintDrop(engine::ui::screenCenter(pSlot->gameObject()));
  handleSlotTouch(pSlot);
  currentSlot = pSlot;
}

// Applies the chosen tool to one slot. The magic brush comes before the colour, a negative colour
// index erases, and any other index paints. Whatever the tool did, even nothing, the slot is
// checked at the end.
void Game::handleSlotTouch(Slot* pSlot) {
  if (pause || board == nullptr || pSlot == nullptr) return;
  if (cat() != nullptr) cat()->distract();

  if (isMagicBrushOn()) {
    MagicBrush::stroke(*board, pSlot, isInHypotheseMode, buttonMagic);
  } else if (currentColorIndex < 0) {
    // The slot that opened a hypothesis can't be erased this way. If erasing is itself the first
    // move of the hypothesis, the slot is marked before its content goes, and the flag is dropped
    // so that later moves are not marked.
    if (pSlot->isFull() && !pSlot->getFirstHypothese()) {
      if (isInHypotheseMode && firstHypotheseMode) {
        pSlot->setFirstHypothese();
        firstHypotheseMode = false;
      }
      pSlot->Delete();
      if (ISoundPlayer::instance != nullptr) ISoundPlayer::instance->playSound(SOUND_ID::ERASE, randomPitch());
    }
  } else {
    const LocalInfo* l = local();
    const bool recolorOn = l != nullptr && l->recolorOn;
    // A filled slot changes only when recolouring is on, and painting the colour it already has
    // does nothing. With recolouring off, dragging colour 3 across a slot of colour 2 leaves it as
    // it was.
    if ((recolorOn || !pSlot->isFull()) && pSlot->getColorIndex() != currentColorIndex) {
      // The watch opens before the slot changes and finishes straight after, as in Undo. Keep the
      // toggle between the two, or the change falls outside what the watch covers.
      MagicCoins::Watch watch(coins, pSlot);
      pSlot->toggle(board->paletteColor(currentColorIndex), currentColorIndex, isInHypotheseMode, true);
      watch.finish();
      if (isInHypotheseMode && firstHypotheseMode) {
        pSlot->setFirstHypothese();
        firstHypotheseMode = false;
      }
    }
  }
  board->checkThisSlot(pSlot);
}

// Callers must make sure currentColorIndex is not negative, because it is used as a palette index
// below. If the screen point can't be mapped into the parent, no drop is taken from the pool.
void Game::spawnPaintDrop(engine::Vec2 pScreenPoint) {
  if (!paintDropTemplate || paintDropParent == nullptr || board == nullptr) return;
  engine::Vec2 place{};
  if (!engine::ui::screenPointToLocal(*paintDropParent, pScreenPoint, place)) return;
  engine::ObjectPool& pool = engine::Engine::current().service<engine::Pools>().pool("Game.PaintDrop", paintDropTemplate);
  engine::GameObject* drop = pool.spawn(paintDropParent);
  if (drop == nullptr) return;
  // The parent's pivot is its centre, so the local point is the drop's anchored position.
  drop->transform().anchorMin = {0.5f, 0.5f};
  drop->transform().anchorMax = {0.5f, 0.5f};
  drop->transform().anchoredPosition = place;
  if (auto* d = drop->getComponent<paintdrop>()) d->init(view::toEngine(board->paletteColor(currentColorIndex)));
}

void Game::resetOldMousePosition() {
  // The flag is what marks the position as absent. A zero vector is a possible pointer position,
  // so it can't serve as the marker itself.
  oldMousePosition = {};
  hasOldMousePosition_ = false;
}

// ---------------------------------------------------------------- tools

void Game::changeColor(int pColorIndex, bool pChangeTopColor) {
  currentColorIndex = pColorIndex;
  if (board == nullptr) return;
  board->changeBannerBackgroundColor(pColorIndex, currentLevelStruct, pChangeTopColor);
  if (pColorIndex >= 0) board->PunchNumbers(pColorIndex);
}

// A negative index stands for the eraser in handleSlotTouch and also keeps paint drops from
// spawning.
void Game::selectCross() { currentColorIndex = -1; }

void Game::ToggleBlindMode(bool pValue) {
  // The choice is stored even when no level is showing. Init passes the stored value to the board
  // when the next level starts.
  if (PlayerInfo* p = player()) p->colorBlind = pValue;
  if (gameObject().activeInHierarchy() && board != nullptr) board->UpdateBlindModeSlots(pValue);
}

void Game::displayAngryCat() {
  if (!isInHypotheseMode && cat() != nullptr) cat()->beAngry();
}

void Game::Undo() {
  if (board == nullptr || Slot::slotQueue.empty()) return;
  // The last queue entry names the slot the undo will change, so it is read before the board works
  // on the queue. The empty test above is needed because back() on an empty container is
  // undefined.
  Slot* slot = Slot::slotQueue.back().slot.get();
  MagicCoins::Watch watch(coins, slot);
  const Board::UndoResult result = board->Undo(isInHypotheseMode);
  watch.finish();
  if (result != Board::UndoResult::EndsHypothesis) return;
  // Undoing the hypothesis' first move ends the mode without the question and keeps the moves
  // that came before it.
  if (hypothesis != nullptr) {
    hypothesis->reinitAllSlotsSize(false);
    hypothesis->dropSnapshot();
  }
  isInHypotheseMode = false;
  firstHypotheseMode = false;
  if (buttonHypothese != nullptr) buttonHypothese->SetToggle(false);
  if (buttonMagic != nullptr) buttonMagic->setInteractibility(true);
  ICatPlay::get().idle();
}

// Switching on saves the board, marks the next move as the first and locks the magic brush.
// Switching off has two outcomes: while firstHypotheseMode is still set no move was made, so the
// mode is cancelled at once; after a move the game pauses and a popup asks what to do. A raised
// DestroyHypothese skips all of this and is used up by the call.
void Game::Hypothese(bool pValue) {
  if (!gameIsOver && !DestroyHypothese) {
    isInHypotheseMode = pValue;
    if (pValue) {
      ICatPlay::get().beThinking();
      if (hypothesis != nullptr) hypothesis->saveBoard(true);
      firstHypotheseMode = true;
      if (buttonHypothese != nullptr) buttonHypothese->SetToggle(true);
      if (buttonMagic != nullptr) {
        buttonMagic->SetToggle(false);
        buttonMagic->setInteractibility(false);
      }
    } else if (firstHypotheseMode) {
      firstHypotheseMode = false;
      if (hypothesis != nullptr) hypothesis->cancelHypothese();
      ICatPlay::get().idle();
      pause = false;
      if (buttonHypothese != nullptr) buttonHypothese->SetToggle(false);
    } else {
      pause = true;
      touchAction = false;
      if (!IPlayPopups::get().isPopupOpen()) IPlayPopups::get().displayPopupHypothese("apply_hypo");
      ICatPlay::get().idle();
    }
  }
  DestroyHypothese = false;
}

void Game::endHypothesisByController() {
  // Raised before the cancel so that a call to Hypothese set off by it does not open the question
  // popup. This method leaves buttonHypothese alone, so Restart and reinitGame switch that toggle
  // off themselves.
  DestroyHypothese = true;
  if (hypothesis != nullptr) hypothesis->cancelHypothese();
  isInHypotheseMode = false;
  firstHypotheseMode = false;
  // The toggle was set without its change handler, so nothing consumed the flag.
  DestroyHypothese = false;
}

void Game::HandleMagicButton() {
  if (buttonMagic == nullptr) return;
  // The brush can't be combined with a hypothesis, so the toggle goes straight back off.
  if (isInHypotheseMode) {
    buttonMagic->SetToggle(false);
    return;
  }
  // Turning the brush on with none left undoes the toggle and offers the brush screen. The colour
  // is refreshed afterwards, so it matches the final state of the toggle.
  if (magicBrushCount() < 1 && buttonMagic->isToggle()) {
    buttonMagic->SetToggle(false);
    IPlayScreens::get().DisplayBrushFromGame();
  }
  buttonMagic->changeActiveColor();
}

// ---------------------------------------------------------------- pause and restarts

void Game::Pause() {
  if (pause) return;
  pause = true;
  touchAction = false;
  showBoard(false);
  // Remembers that this method hid the board. resume shows it again only in that case, so a pause
  // made through setPause, which hides nothing, does not bring up a board that was hidden for
  // another reason.
  boardHiddenByPause_ = true;
  IPlayPopups::get().displayPause("pause_title");
}

void Game::resume() {
  pause = false;
  // The release may have happened while paused, when update ignores it. Clearing the touch and the
  // old position keeps the game from resuming in the middle of a stroke.
  touchAction = false;
  resetOldMousePosition();
  if (boardHiddenByPause_) {
    boardHiddenByPause_ = false;
    showBoard(true);
  }
}

// Changes the flag alone: the board stays visible and no popup opens, unlike Pause.
void Game::setPause(bool pValue) { pause = pValue; }

void Game::Restart() {
  resetOldMousePosition();
  timeFromStart = 0.0f;
  clearLevelCounters();
  if (buttonHypothese != nullptr) buttonHypothese->SetToggle(false);
  if (isInHypotheseMode || (hypothesis != nullptr && hypothesis->hasSnapshot())) endHypothesisByController();
  if (board == nullptr) return;
  board->clearAll();
  // A clue of 0 has nothing to fill, so it starts out ticked, and all the others are unticked.
  // This comes after clearAll and before the full check, so that check starts from the state of an
  // empty board.
  for (auto* lists : {&board->lineArrayListNumbers, &board->columnArrayListNumbers})
    for (auto& list : *lists)
      for (Number* n : list)
        if (n != nullptr) n->setCheckDirect(n->getNumber() == 0);
  board->checkAllSlots();
  showClock();
}

// Goes further than Restart: it also lifts the pause, resets the idle count and switches the magic
// brush off, so play can go on directly from a finished or paused board.
void Game::reinitGame() {
  if (board != nullptr) {
    board->clearAll();
    if (hypothesis != nullptr) hypothesis->reinitAllSlotsSize(true);
    else board->checkAllSlots();
  }
  if (cat() != nullptr) cat()->distract();
  timeFromStart = 0.0f;
  clearLevelCounters();
  pause = false;
  idleTime = 0.0f;
  if (buttonMagic != nullptr) buttonMagic->SetToggle(false);
  if (isInHypotheseMode || (hypothesis != nullptr && hypothesis->hasSnapshot())) endHypothesisByController();
  if (buttonHypothese != nullptr) buttonHypothese->SetToggle(false);
  showClock();
}

// ---------------------------------------------------------------- victory

void Game::waitForVictory(float pDelay) { startRoutine(victoryRoutine(pDelay)); }

engine::Routine Game::victoryRoutine(float pDelay) {
  if (!isInHypotheseMode) {
    // The pause is set before the wait, so neither the clock nor the touches run on during the
    // delay, and displayVictory reads the time at which the level was won. With a hypothesis open
    // the routine only waits briefly and shows no victory.
    pause = true;
    touchAction = false;
    playSound(SOUND_ID::JINGLE);
    co_await engine::WaitForSeconds(pDelay);
    displayVictory();
  } else {
    co_await engine::WaitForSeconds(0.1);
  }
}

void Game::showWonLevel(const PaintingsSO* pCatalogue, const PaintingStructClass* pPainting) {
  const int stars = pCatalogue != nullptr && pPainting != nullptr ? pCatalogue->getStars(*pPainting) : 0;
  if (winStars != nullptr) {
    // Stars 1 to 3 map to sprites 0 to 2, so two stars use sprite 1. With no stars, or with an
    // unset sprite, the image is hidden.
    const bool shown = stars >= 1 && stars <= 3 && winStarSprites[static_cast<std::size_t>(std::clamp(stars, 1, 3) - 1)];
    winStars->gameObject().setActive(shown);
    if (shown) winStars->sprite = winStarSprites[static_cast<std::size_t>(stars - 1)];
  }
  if (winNameTxt == nullptr) return;
  // A level of a running timed run, or one with no known painting, gets the general congratulation
  // instead of a difficulty and number.
  if (pCatalogue == nullptr || pPainting == nullptr || isRandomPro()) {
    winNameTxt->text = LanguageManager::Instance().getString("congratulation");
    return;
  }
  // The difficulty, then the painting's number, as the level selection names them.
  const LanguageManager& texts = LanguageManager::Instance();
  const std::string difficulty =
      texts.getStringArray(pCatalogue->groupDifficultyTextKey, pCatalogue->getDifficultyIndex(*pPainting) + 1);
  const std::string number = texts.getString("menu_level_number", std::to_string(pPainting->id));
  winNameTxt->text = difficulty.empty() ? number : difficulty + "  ·  " + number;
}

void Game::displayVictory() {
  // gameIsOver is raised further down and cleared by Init, so a second call for the same level
  // can't count the rewards, playing time or achievements twice.
  if (isInHypotheseMode || gameIsOver) return;
  PlayerInfo* p = player();
  // True when a level was solved during a timed run. When the run ended because its clock ran out,
  // fixedUpdate has already cleared the flag and this is false.
  const bool timed = isRandomPro();
  const int caught = board != nullptr ? board->CoinsCatchedInOneGame() : 0;

  // A new record of caught coins is reported in every mode. A catch that is no record is reported
  // only outside the timed run.
  if (p != nullptr && caught > p->coinsCollected) {
    report(ACHIEVEMENTS::GOLD_MINER, caught);
    IPlayServices::get().analyseCoinsCatched(caught);
    p->coinsCollected = caught;
  } else if (!timed) {
    IPlayServices::get().analyseCoinsCatched(caught);
  }

  touchAction = false;
  gameIsOver = true;
  pause = true;
  resetOldMousePosition();
  if (cat() != nullptr) cat()->BeHappyOnce();
  engine::logInfo("displayVictory");
  ++victoriesShown_;
  if (winInfoPanel != nullptr) winInfoPanel->gameObject().setActive(true);

  if (!timed) {
    if (winCoinsTxt != nullptr) winCoinsTxt->text = caught >= 1 ? "+" + std::to_string(caught) : std::to_string(caught);
    WinInfoPanel::WinCollectCoid = caught;
  }
  const int seconds = static_cast<int>(timeFromStart);
  if (finalTimeTxt != nullptr) finalTimeTxt->text = TextUtilsGD::getStringTimer(seconds < 0 ? 0 : seconds);

  if (winPaintThumbnail != nullptr) {
    // Any earlier animation is stopped first, then the picture starts at 0.8 and settles at 0.6,
    // so a repeated victory always plays from the same size.
    engine::tween::kill(winPaintThumbnail);
    winPaintThumbnail->transform().localScale = {0.8f, 0.8f};
    if (drawLevelPicture) drawLevelPicture(currentLevelStruct);
    engine::tween::scale(winPaintThumbnail, engine::Vec2{0.6f, 0.6f}, 0.5).setEase(engine::Ease::OutBack);
    anim::punchFlip(winPaintThumbnail, 306.0f, 0.5f, 10, 1.0f);
  }

  if (p != nullptr) p->addPlayingTime(seconds < 0 ? 0 : seconds);

  showBoard(false);
  if (buttonsBg != nullptr) buttonsBg->setActive(false);
  if (topUI != nullptr) topUI->setActive(false);

  PaintingsSO* catalogue = IPlayScreens::get().currentCatalogue();
  const PaintingStructClass* painting = IPlayScreens::get().currentPainting();
  int sardines = 0;
  if (p != nullptr && catalogue != nullptr && painting != nullptr) {
    // A random level earns its experience without being recorded as finished, so playing it leaves
    // the painting's own progress unchanged.
    if (p->isRandom) {
      sardines = catalogue->getXp(*painting, true);
      if (!timed) report(ACHIEVEMENTS::PERFECT, catalogue->getStars(*painting));
    } else {
      // The time is stored before the experience, the stars and the finished test are asked for,
      // so that they take this level into account. Moving it down would judge the painting without
      // the win just made.
      catalogue->SetLevelFinished(currentLevelStruct.id, seconds < 0 ? 0 : seconds);
      sardines = catalogue->getXp(*painting, false);
      report(ACHIEVEMENTS::PERFECT, catalogue->getStars(*painting));
      if (catalogue->IsPaintingFinished(*painting) && catalogue->paintingGroup == PAINTING_GROUP::DORVEL_PAINTING) {
        catalogue->UpdatePaintingDoneAndStarsNumber();
        ++p->numberOfDorvelLevelCompleted;
        report(ACHIEVEMENTS::SEE_YOU_DORVEL, 1);
        report(ACHIEVEMENTS::ADDICTED, p->numberOfDorvelLevelCompleted);
      }
    }
  }
  // Only held here. For plain random play quitGame hands it to the menu, and Init sets it back to
  // zero for the next level.
  if (p != nullptr) p->sardineToAddTmp = sardines;
  showWonLevel(catalogue, painting);
  IPlayPopups::get().displayWinPopup("congratulation");

  const int lines = board != nullptr ? board->getNumberOfLines() : currentLevelStruct.getNumberOfLines();
  const int columns = board != nullptr ? board->getNumberOfColumns() : currentLevelStruct.numberOfColumns;
  if (timed) {
    if (p != nullptr) {
      // The division is whole: a 12 by 12 board has 144 cells and gives 144 / 25 = 5 points.
      // Boards under 25 cells give none.
      p->randomProPoints += Constants::getRandomProPoints(lines, columns);
      if (winCoinsTxt != nullptr) winCoinsTxt->text = std::to_string(p->randomProPoints);
      WinInfoPanel::WinCollectCoid = p->randomProPoints;
    }
  } else if (lines > 14 && columns > 9) {
    // Only boards of at least 15 lines and 10 columns get here, so a small board can't earn either
    // achievement. A board of 15 by 9 is already too narrow.
    if (seconds <= 60) report(ACHIEVEMENTS::SPEED_PAINTING, 1);
    if (board != nullptr && !board->HasDoneOneError()) report(ACHIEVEMENTS::IMPLACABLE_LOGIC, 1);
  }

  // A level id of -1 replaces the continue record, so the solved level is not offered again. It is
  // done before save(), which then stores it together with the rewards.
  if (p != nullptr) p->setContinueLevel(-1, 0, "", 0, PAINTING_GROUP::BASIC_PAINTING, 0);
  save();
}

// ---------------------------------------------------------------- leaving

void Game::saveCurrentBoard() {
  PlayerInfo* p = player();
  if (p == nullptr || board == nullptr) return;
  // The record takes whole seconds, never below zero, so 75.8 is kept as 75. Calling save() is
  // left to others; quitGame does it at its end.
  const int seconds = static_cast<int>(timeFromStart);
  PaintingsSO* catalogue = IPlayScreens::get().currentCatalogue();
  const PAINTING_GROUP group = catalogue != nullptr ? catalogue->paintingGroup : PAINTING_GROUP::BASIC_PAINTING;
  p->setContinueLevel(currentLevelStruct.id, IPlayScreens::get().currentPaintingId(), board->getSlotsInStrings(),
                      seconds < 0 ? 0 : seconds, group, board->CoinsCatchedInOneGame());
}

void Game::keepLevelForLater(bool pQuitting) {
  if (!gameObject().activeInHierarchy() || gameIsOver) return;
  // Leaving for good ends the hypothesis first, so the board can be stored. If the player is only
  // stepping away during a hypothesis, nothing is stored, which keeps tentative colours out of the
  // record.
  if (pQuitting && isInHypotheseMode) endHypothesisByController();
  if (!isInHypotheseMode) saveCurrentBoard();
}

void Game::Continue() {
  // quitGame has to come first: it stores the board and chooses the next screen, and hide then
  // switches off this object and its bars.
  quitGame(true);
  hide();
}

void Game::hide() {
  engine::logInfo("hide");
  showBoard(false);
  // The tool bar and the clock bar hang off the play screen, not off this object, and would
  // otherwise show under the menus; Init brings them back.
  if (buttonsBg != nullptr) buttonsBg->setActive(false);
  if (topUI != nullptr) topUI->setActive(false);
  gameObject().setActive(false);
}

void Game::quitGame(bool pDisplaySelectLevel) {
  engine::logInfo("quitGame");
  IPlayServices::get().accountMaySave();
  // The order of these steps matters. The hypothesis ends first so that its tentative moves are
  // not stored, the board is stored next, and only then is it cleared. A finished level is not
  // stored, because displayVictory has already reset the continue record.
  if (isInHypotheseMode || (hypothesis != nullptr && hypothesis->hasSnapshot())) endHypothesisByController();
  if (!gameIsOver) saveCurrentBoard();
  if (winInfoPanel != nullptr) winInfoPanel->gameObject().setActive(false);
  if (board != nullptr) board->clearBoard();
  pause = true;
  touchAction = false;

  PlayerInfo* p = player();
  IPlayScreens& screens = IPlayScreens::get();
  // Read before isRandom may be cleared below, so the random branch is still taken on this exit.
  const bool randomPlay = p != nullptr && p->isRandom;
  if (pDisplaySelectLevel && !randomPlay) {
    // At this tutorial step the level selection is skipped. The current painting is marked done,
    // its number reduced by one to give an index, and the second basic painting, at index 1,
    // starts directly if there is one.
    if (p != nullptr && p->getTutorialState() == static_cast<std::int16_t>(TUTO_STATE::GROUP)) {
      screens.fadeBackground(0.5f);
      screens.showTopBar(true);
      if (PaintingsSO* catalogue = screens.currentCatalogue())
        if (PaintingSaveData* data = catalogue->GetPaintingSaveData())
          data->SetDonePainting(screens.currentPaintingId() - 1, true);
      if (PaintingsSO* basic = RandomScreen::catalogue(PAINTING_GROUP::BASIC_PAINTING)) {
        screens.setCurrentCatalogue(basic);
        if (basic->GetNumberOfPainting() > 1) screens.LaunchLevel(basic->listOfPainting[1], 0, 0.25f, false);
      }
    } else {
      screens.showLevelSelection(screens.currentCatalogue(), screens.currentPaintingId(), screens.currentLevelId());
    }
  }
  if (randomPlay) {
    if (pDisplaySelectLevel) p->isRandom = false;
    // There are three ways on from a random level. A run still going launches its next level, no
    // points means plain random play and returns to the menu with its sardines, and leftover
    // points mean a run has just ended and is paid.
    if (p->isRandomPro) {
      if (RandomScreen::instance != nullptr) RandomScreen::instance->launchRandomProLevels();
    } else if (p->randomProPoints == 0) {
      screens.showPlayMenu();
      screens.showTopBar(true);
      screens.addSardine(p->sardineToAddTmp);
      screens.refreshHeader(false);
      screens.resumeMusic();
    } else {
      engine::logInfo("random pro mod");
      screens.showPlayMenu();
      screens.showTopBar(true);
      // For example, 230 points give a chest of index 0 and 500 coins, 60 points give 100 coins
      // and no chest, and 9 points give nothing.
      const RandomProReward reward = Constants::getRandomProReward(p->randomProPoints);
      if (reward.chestIndex >= 0) p->AddChest(reward.chestIndex, 1);
      if (reward.coins > 0) p->AddCoins(reward.coins, false);
      screens.refreshHeader(false);
      // Zeroed once paid, so the next exit takes the plain branch and the same points can't be
      // paid again. The turn count restarts too, which brings the next run back to its easiest
      // times.
      p->randomProPoints = 0;
      p->randomTurn = 0;
    }
  }
  // Comes after the rewards and the continue record, so both are part of what is saved.
  save();
  screens.updateCameraColor();
}

// ---------------------------------------------------------------- timed run, second entry

void Game::launchNewRandomPro() {
  PlayerInfo* p = player();
  if (p == nullptr) return;
  ++p->randomTurn;
  engine::logInfo("randomTurn " + std::to_string(p->randomTurn));
  const int turn = p->randomTurn;
  // Sets how often a turn draws from the wider choice: every 10th turn up to 100, every 5th up to
  // 200, then every 2nd. Turn 103 is an ordinary one, turn 105 is not.
  const int period = turn <= 100 ? 10 : (turn <= 200 ? 5 : 2);

  PaintingsSO* catalogue = nullptr;
  int index = -1;
  if (turn % period != 0) {
    catalogue = RandomScreen::catalogue(PAINTING_GROUP::BASIC_PAINTING);
    if (catalogue != nullptr)
      index = RandomScreen::drawPainting(*catalogue, 0, RandomScreen::RANDOM_PRO_PAINTING_RANGE - 1,
                                         RandomScreen::RANDOM_PRO_MAX_SLOTS);
  } else {
    const int which = RandomScreen::randomRange(0, 2);
    const PAINTING_GROUP group = which == 0   ? PAINTING_GROUP::BASIC_PAINTING
                                 : which == 1 ? PAINTING_GROUP::YEARS_PAINTING
                                              : PAINTING_GROUP::FRESCO_PAINTING;
    catalogue = RandomScreen::catalogue(group);
    if (catalogue != nullptr) {
      // Ordinary turns draw from the first RANDOM_PRO_PAINTING_RANGE basic paintings, so for the
      // basic group the wider draw starts just after them. The other groups are open from their
      // first painting.
      const int first = group == PAINTING_GROUP::BASIC_PAINTING ? RandomScreen::RANDOM_PRO_PAINTING_RANGE : 0;
      index = RandomScreen::drawPainting(*catalogue, first, catalogue->GetNumberOfPainting() - 1, 0);
    }
  }
  if (catalogue == nullptr || index < 0) {
    engine::logWarning("launchNewRandomPro: no painting to draw from");
    return;
  }
  const PaintingStructClass& painting = catalogue->listOfPainting[static_cast<std::size_t>(index)];
  const int levelIndex = RandomScreen::randomRange(0, static_cast<int>(painting.levelsStruct.size()) - 1);
  const LevelStructClass& level = painting.levelsStruct[static_cast<std::size_t>(levelIndex)];
  // Must be set before LaunchLevel, because Init leaves the clock alone only when this flag is on.
  p->isRandomPro = true;

  const int lines = level.getNumberOfLines();
  const int k = lines * level.numberOfColumns / Constants::RANDOM_PRO_CELLS_PER_POINT;
  // The time shrinks with each turn and with the size of the board, down to a floor of 5 seconds
  // per k. On a 15 by 10 board k is 6: with a threshold of 120, turn 5 gives 120 - 60 = 60
  // seconds, while turn 8 gives 24, which is raised to 30.
  const int t = Constants::getTimeForStar3(lines, level.numberOfColumns) - turn * k * 2;
  timeFromStart = static_cast<float>(std::max(t, k * 5));

  IPlayScreens::get().setCurrentCatalogue(catalogue);
  IPlayScreens::get().LaunchLevel(painting, levelIndex, RandomScreen::RANDOM_PRO_LAUNCH_DELAY, true);
  IPlayScreens::get().showTopBar(true);
}

}  // namespace game
