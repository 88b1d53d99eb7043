// A small scene for the selection screens: an engine with a 540 × 960 screen and a 1080 × 1920
// canvas, catalogues built in code, a host standing in for the profile's records, a screen
// manager stand-in that records launches and sardines, and a profile for the screens to read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/progress/IPlayerInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionHooks.h"
#include "game/screens/PlayScreensHooks.h"
#include "tests/game/catalogue/CatalogueFixture.h"

namespace gridora_test {

// Records what the level selection asks of the screen manager.
class RecordingScreens : public game::IPlayScreens {
 public:
  struct Launch {
    int paintingId;
    int levelId;
    float delay;
    bool random;
  };
  std::vector<Launch> launches;
  std::vector<int> sardines;

  void LaunchLevel(const game::PaintingStructClass& pPainting, int pLevelIndex, float pDelay, bool pIsRandom) override {
    launches.push_back({pPainting.id, pPainting.levelsStruct.at(static_cast<std::size_t>(pLevelIndex)).id, pDelay, pIsRandom});
  }
  void addSardine(int pSardines) override { sardines.push_back(pSardines); }
};

// The suspended-level record of a profile, as the thumbnails read it.
class FakeContinue : public game::IPlayerInfo {
 public:
  game::ContinueLevelRecord record;
  bool getColorBlind() const override { return false; }
  bool IsRandomPro() const override { return false; }
  std::int32_t RandomProPoints() const override { return 0; }
  const game::ContinueLevelRecord& getContinueLevel() const override { return record; }
  void setContinueLevelBackgroundIndex(std::int32_t) override {}
  void resetContinueLevel() override { record = {}; }
};

// A level of 5 x 5 cells whose slot string is given (palette red, green, blue).
inline game::LevelStructClass colouredLevel(int pId, const std::string& pSlots, int pColumns = 5) {
  game::LevelStructClass level;
  level.id = pId;
  level.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  level.numberOfColumns = static_cast<std::int16_t>(pColumns);
  level.slots = pSlots;
  return level;
}

// A painting of pCount 10 x 10 levels in pColumns mosaic columns, level ids from pFirstLevel.
inline game::PaintingStructClass mosaic(int pId, int pCount, int pColumns, int pFirstLevel) {
  game::PaintingStructClass p;
  p.id = pId;
  p.numberOfColumn = pColumns;
  for (int k = 0; k < pCount; ++k) p.levelsStruct.push_back(makeLevel(pFirstLevel + k, 10, 10));
  return p;
}

class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui = &engine.service<engine::ui::UiSystem>();
    ui->setScreenSize({540, 960});
    canvas = engine::ui::createCanvas(engine.scene(), "Canvas", {1080, 1920});
    root = &canvas->gameObject();
    game::setCatalogueHost(&host);
    game::IPlayScreens::set(&screens);
    game::LevelSelection::setProfileForTests(&profile);
    basic = game::makeAuthoredCatalogue(game::PAINTING_GROUP::BASIC_PAINTING);
    for (int id = 1; id <= 700; ++id) basic.AddPainting(id, {makeLevel(id, 10, 10)}, 1);
    host.record(game::PAINTING_GROUP::BASIC_PAINTING).Init(700, 700);
    host.shown = &basic;
    host.device[0] = &basic;
  }
  void TearDown() override {
    game::IPlayerInfo::instance = nullptr;
    game::LevelSelection::setProfileForTests(nullptr);
    game::IPlayScreens::set(nullptr);
    game::setCatalogueHost(nullptr);
  }

  void frames(int n) { engine.step(n, 1.0 / 60.0); }
  // Times for every level of a painting of a catalogue.
  void finish(game::PaintingsSO& pCatalogue, int pPaintingId, int pSecondsPerLevel) {
    for (const auto& level : pCatalogue.getPainting(pPaintingId)->levelsStruct)
      host.record(pCatalogue.paintingGroup).SetLevelTime(level.id - 1, pSecondsPerLevel);
  }

  engine::Engine engine;
  engine::ui::UiSystem* ui = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::GameObject* root = nullptr;
  FakeHost host;
  RecordingScreens screens;
  game::PlayerInfo profile;
  game::PaintingsSO basic;
};

}  // namespace gridora_test
