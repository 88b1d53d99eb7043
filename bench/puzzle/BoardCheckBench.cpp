// Cost of checking one touched cell's line and column on the largest board (15 x 10) with a
// palette of nine colours: the line value arrays, the comparisons with their clue ticks and the
// error marks, as after every touch in play.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardScene.h"
#include "game/puzzle/LevelStructClass.h"
#include "game/puzzle/Slot.h"

namespace {

game::LevelStructClass nineColourLevel() {
  game::LevelStructClass level;
  level.id = 1;
  level.numberOfColumns = 10;
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> colour(0, 8);
  for (int i = 0; i < 150; ++i) level.slots += static_cast<char>('0' + colour(random));
  for (int k = 0; k < 9; ++k) level.colors.push_back({k / 9.0f, 1.0f - k / 9.0f, 0.5f, 1.0f});
  return level;
}

void BM_CheckThisSlot15x10NineColours(benchmark::State& state) {
  engine::setLogEcho(false);
  engine::Engine engine;
  engine::GameObject* canvas = engine.scene().createObject("Canvas");
  canvas->addComponent<engine::ui::Canvas>();
  game::Board* board = game::buildBoardScene(*canvas, game::BoardArt{});
  const game::LevelStructClass level = nineColourLevel();
  board->loadBoard(level);
  // Half the cells coloured, some of them wrongly, as in the middle of a play.
  std::mt19937 random(7);
  for (int i = 0; i < 150; i += 2) {
    game::Slot* s = board->getSlotFromIndex(i);
    const int k = (i % 6 == 0) ? (s->getCorrectColorIndex() + 1) % 9 : s->getCorrectColorIndex();
    s->toggle(board->paletteColor(k), k, false, true, false);
  }
  board->checkAllSlots();
  // Let the entrance and tick animations run out, as they do between touches.
  engine.step(180);
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(board->checkThisSlot(board->getSlotFromIndex(index)));
    index = (index + 37) % 150;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckThisSlot15x10NineColours);

}  // namespace
