// Cost of one drawn frame of level play while a drag crosses a 15 x 10 board (ten interface
// hit tests per frame, the touched cells coloured and checked), and of a full-board check.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Images.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiSystem.h"
#include "game/play/Game.h"
#include "game/play/PlayScene.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"

namespace {

// Fills the board row by row with diagonal bands two cells wide: row 0 is 0011220011 and row 1 is
// 0112200112. The digits stay within 0 to 2, matching the three colours.
game::LevelStructClass bigLevel() {
  game::LevelStructClass level;
  level.id = 1;
  level.numberOfColumns = 10;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 10; ++x) level.slots += static_cast<char>('0' + ((x + y) / 2) % 3);
  level.colors = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.2f, 0.8f, 0.3f, 1}};
  return level;
}

// A complete play screen on a temporary save folder, built anew for each benchmark call. The
// pointers saves and game are not deleted here, while pictures is owned and, being declared after
// engine and resources, is destroyed before them.
struct PlayWorld {
  PlayWorld() {
    engine::setLogEcho(false);
    folder = std::filesystem::temp_directory_path() / "gridora-play-bench";
    std::filesystem::create_directories(folder);
    saves = engine.scene().createObject("Managers")->addComponent<game::SaveManager>(folder, nullptr);
    // Recolouring on, so that every pass of the drag changes cells.
    saves->localInfo->recolorOn = true;
    engine::GameObject* canvasObject = engine.scene().createObject("Canvas");
    canvasObject->addComponent<engine::ui::Canvas>();
    engine::ui::uiSystem().setScreenSize({540.0f, 960.0f});
    pictures = std::make_unique<engine::render::PictureLibrary>(resources);
    game = game::buildPlayScreen(*canvasObject, *pictures);
    game->Init(bigLevel(), false);
    engine.step(1);
  }
  // This body runs before the members are destroyed, so the folder goes while the engine still
  // exists. The error_code overload reports a failed removal without throwing out of the
  // destructor.
  ~PlayWorld() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Goes from the slot's centre on the screen to device coordinates, the form in which the
  // positions are handed to input().
  engine::Vec2 cell(int line, int column) {
    return engine::ui::screenToDevice(engine::ui::screenCenter(game->board->getSlot(line, column)->gameObject()));
  }
  // Only queues the event; callers follow it with a step or a frame.
  void input(engine::render::InputKind kind, engine::Vec2 at) {
    engine::render::InputEvent e;
    e.kind = kind;
    e.position = at;
    engine::ui::uiSystem().queueInput(e);
  }

  std::filesystem::path folder;
  engine::Engine engine;
  engine::Resources resources;
  std::unique_ptr<engine::render::PictureLibrary> pictures;
  game::SaveManager* saves = nullptr;
  game::Game* game = nullptr;
};

void BM_DragFrame(benchmark::State& state) {
  PlayWorld world;
  // The press on the middle row is stepped before timing starts, so the loop measures a drag
  // already under way.
  world.input(engine::render::InputKind::PointerDown, world.cell(7, 0));
  world.engine.step(1);
  int column = 0, direction = 1, colour = 0;
  for (auto _ : state) {
    // Column runs 1 to 9, then 8 down to 0, and so on, turning every nine frames. At each end the
    // colour advances before the move is queued, so the end cell is already touched with the new
    // colour.
    column += direction;
    if (column == 9 || column == 0) {
      direction = -direction;
      colour = (colour + 1) % 3;
      world.game->changeColor(colour, false);
    }
    world.input(engine::render::InputKind::PointerMove, world.cell(7, column));
    world.engine.frame(1.0 / 60.0);
    // The undo queue is capped; keep it from mattering.
    if (game::Slot::slotQueue.size() > 300) game::Slot::slotQueue.clear();
  }
}
BENCHMARK(BM_DragFrame);

// Checks the board as Init() and one step left it, with no drag beforehand.
void BM_CheckAllSlots(benchmark::State& state) {
  PlayWorld world;
  for (auto _ : state) world.game->board->checkAllSlots();
}
BENCHMARK(BM_CheckAllSlots);

}  // namespace
