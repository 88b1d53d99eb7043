// The play screen built headless in a fresh engine with a throw-away profile, and stand-ins for
// the screen manager, the popups, the adverts and the sound manager that record what they are
// asked. Input goes through the interface system as device-pixel pointer events.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Images.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/play/Game.h"
#include "game/play/PlayScene.h"
#include "game/play/ProfileBridges.h"
#include "game/play/RandomScreen.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardUI.h"
#include "game/puzzle/HypothesisMode.h"
#include "game/puzzle/MagicBrush.h"
#include "game/puzzle/MagicCoin.h"
#include "game/puzzle/Slot.h"
#include "game/screens/IScreensManager.h"
#include "game/screens/PlayPopupsHooks.h"
#include "game/screens/PlayScreensHooks.h"
#include "game/services/AdsBridge.h"
#include "game/sound/ISoundPlayer.h"

namespace game::testing {

struct FakeSound : ISoundPlayer {
  std::vector<SOUND_ID> played;
  void playSound(SOUND_ID pId) override { played.push_back(pId); }
  void playSound(SOUND_ID pId, float) override { played.push_back(pId); }
  int count(SOUND_ID pId) const {
    int n = 0;
    for (SOUND_ID s : played) n += s == pId ? 1 : 0;
    return n;
  }
};

struct FakeAds : IAdsBridge {
  int interstitials = 0;
  std::vector<std::string> events;
  void ShowInters() override { ++interstitials; }
  void UmCustomeEvent(const std::string& pName) override { events.push_back(pName); }
};

struct FakeScreens : IScreensManager, IPlayScreens {
  std::int32_t currentPaintingGroup() const override {
    auto* self = const_cast<FakeScreens*>(this);
    PaintingsSO* c = self->IPlayScreens::currentCatalogue();
    return c != nullptr ? static_cast<std::int32_t>(c->paintingGroup) : 0;
  }
  engine::Vec2 canvasSize() const override { return {1080.0f, 1920.0f}; }
  int levelSelections = 0, playMenus = 0, brushShops = 0;
  std::vector<int> sardinesHanded;
  void showLevelSelection(PaintingsSO*, int, int) override { ++levelSelections; }
  void showPlayMenu() override { ++playMenus; }
  void addSardine(int pSardines) override { sardinesHanded.push_back(pSardines); }
  void DisplayBrushFromGame() override { ++brushShops; }
};

struct FakePopups : IPlayPopups {
  int hypothesisQuestions = 0, winPopups = 0, pauses = 0, quits = 0;
  bool displayPopupHypothese(const std::string&) override { return ++hypothesisQuestions, true; }
  bool displayWinPopup(const std::string&) override { return ++winPopups, true; }
  bool displayPause(const std::string&) override { return ++pauses, true; }
  bool QuitGame() override { return ++quits, true; }
};

// Level from rows of digits, one string per line, with a palette of distinct colours.
inline LevelStructClass levelFromRows(std::int32_t pId, const std::vector<std::string>& pRows, int pColors) {
  LevelStructClass level;
  level.id = pId;
  level.numberOfColumns = static_cast<std::int16_t>(pRows.empty() ? 0 : pRows.front().size());
  for (const auto& r : pRows) level.slots += r;
  const Color palette[4] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.95f, 0.8f, 0.2f, 1}};
  for (int k = 0; k < pColors; ++k) level.colors.push_back(palette[k]);
  level.backgroundColor = Color{1, 1, 1, 1};
  return level;
}

// Diagonal stripes of two colours: every line and column holds both.
inline LevelStructClass stripedLevel(std::int32_t pId, int pLines, int pColumns) {
  std::vector<std::string> rows;
  for (int y = 0; y < pLines; ++y) {
    std::string r;
    for (int x = 0; x < pColumns; ++x) r += static_cast<char>('0' + ((x + y) / 2) % 2);
    rows.push_back(r);
  }
  return levelFromRows(pId, rows, 2);
}

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Slot::slotQueue.clear();
    engine::setLogEcho(false);
    // No coin appears unless a test asks for one (the roll's draw is never 0), and a catch pays 4.
    savedCoinDraw_ = MagicCoins::randomRange;
    MagicCoins::randomRange = [](int, int hi) { return hi; };
    folder_ = std::filesystem::temp_directory_path() /
              ("gridora-play-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ISoundPlayer::instance = &sound;
    IAdsBridge::set(&ads);
    IPlayPopups::set(&popups);
    IPlayScreens::set(&screens);
    IScreensManager::instance = &screens;
    managers = engine.scene().createObject("Managers");
    saves = managers->addComponent<SaveManager>(folder_, nullptr);
    canvasObject = engine.scene().createObject("Canvas");
    canvas = canvasObject->addComponent<engine::ui::Canvas>();
    canvas->referenceResolution = {1080.0f, 1920.0f};
    engine::ui::uiSystem().setScreenSize({540.0f, 960.0f});
    pictures = std::make_unique<engine::render::PictureLibrary>(resources_);
    game = buildPlayScreen(*canvasObject, *pictures);
    board = game->board;
  }
  void TearDown() override {
    MagicCoins::randomRange = savedCoinDraw_;
    engine::setLogEcho(true);
    ISoundPlayer::instance = nullptr;
    IAdsBridge::set(nullptr);
    IPlayPopups::set(nullptr);
    IPlayScreens::set(nullptr);
    IScreensManager::instance = nullptr;
    IPlayerInfo::instance = nullptr;
    ILocalInfo::instance = nullptr;
    Slot::slotQueue.clear();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  PlayerInfo& profile() { return *saves->playerInfo; }
  LocalInfo& device() { return *saves->localInfo; }

  // Starts a level and lets its first frame (layout, start calls) run.
  void start(const LevelStructClass& pLevel, bool pRandom = false) {
    game->Init(pLevel, pRandom);
    engine.step(1);
  }

  // Device pixels (origin top-left) of a cell's centre.
  engine::Vec2 cellPoint(int pLine, int pColumn) {
    return engine::ui::screenToDevice(engine::ui::screenCenter(board->getSlot(pLine, pColumn)->gameObject()));
  }
  void input(engine::render::InputKind pKind, engine::Vec2 pDevice) {
    engine::render::InputEvent e;
    e.kind = pKind;
    e.position = pDevice;
    engine::ui::uiSystem().queueInput(e);
  }
  // A press at one point, moves through the others (one per frame) and a release at the last.
  void drag(const std::vector<engine::Vec2>& pPoints) {
    input(engine::render::InputKind::PointerDown, pPoints.front());
    engine.step(1);
    for (std::size_t i = 1; i < pPoints.size(); ++i) {
      input(engine::render::InputKind::PointerMove, pPoints[i]);
      engine.step(1);
    }
    input(engine::render::InputKind::PointerUp, pPoints.back());
    engine.step(1);
  }
  void tap(int pLine, int pColumn) { drag({cellPoint(pLine, pColumn)}); }

  // Colours a cell through the controller as a touch with the given pencil does.
  void paint(int pLine, int pColumn, int pColor) {
    game->changeColor(pColor, false);
    game->currentSlot = nullptr;
    game->SelectSlot(board->getSlot(pLine, pColumn), true);
    game->currentSlot = nullptr;
    game->firstSlot = nullptr;
  }
  void solve(const LevelStructClass& pLevel) {
    for (int y = 0; y < pLevel.getNumberOfLines(); ++y)
      for (int x = 0; x < pLevel.numberOfColumns; ++x) paint(y, x, pLevel.getSlot(y, x));
  }
  // Fixed steps of 0.02 s, one per frame.
  void fixedSteps(int pCount) { engine.step(pCount, 0.02); }

  engine::Engine engine;
  FakeSound sound;
  FakeAds ads;
  FakePopups popups;
  FakeScreens screens;
  engine::GameObject* managers = nullptr;
  SaveManager* saves = nullptr;
  engine::GameObject* canvasObject = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  std::unique_ptr<engine::render::PictureLibrary> pictures;
  Game* game = nullptr;
  Board* board = nullptr;

 private:
  std::filesystem::path folder_;
  engine::Resources resources_;
  std::function<int(int, int)> savedCoinDraw_;
};

}  // namespace game::testing
