// One 1080 × 1920 interface frame with about 500 quads and 2,000 glyphs: building the draw
// list (layout and graphics) and drawing it with the headless software renderer.
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "platform/headless/SoftwareRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine::ui;

namespace {

// Measures how long one interface frame takes to build, to draw, and to do both through the
// engine's own frame call. The benchmarks share one scene, built when first asked for, so its
// setup stays outside their timed loops. The constructor ends with a layout and a render, which
// leaves a filled draw list behind. The drawing benchmark depends on that, because it only reads
// the list and may be run alone.
struct BenchScene {
  engine::Engine engine;
  UiSystem* ui;

  BenchScene() {
    ui = &engine.service<UiSystem>();
    ui->setScreenSize({1080, 1920});
    Canvas* canvas = createCanvas(engine.scene(), "Canvas");
    engine::GameObject& root = canvas->gameObject();
    addImage(*createStretched(root, "Background"), nullptr, engine::Color::fromHex(0xFBF3E9));
    // 499 tiles in a grid, a third of them textured: with the background, 500 quads.
    auto tex = engine::render::Texture::create(64, 64, engine::Color::white());
    auto sprite = engine::render::Sprite::whole(tex, {16, 16, 16, 16});
    engine::GameObject* grid = createStretched(root, "Grid", 20);
    auto* layout = grid->addComponent<GridLayoutGroup>();
    layout->cellSize = {58, 58};
    layout->spacing = {4, 4};
    for (int i = 0; i < 499; ++i) {
      engine::GameObject* cell = grid->createChild("Cell" + std::to_string(i));
      // Multiples of 3 from 0 to 498 give 167 textured tiles. Red cycles through seven steps from
      // 0.3 to 0.9.
      addImage(*cell, i % 3 == 0 ? sprite : nullptr, engine::Color(0.3f + (i % 7) * 0.1f, 0.5f, 0.8f, 0.9f));
    }
    // 40 texts of 50 visible characters: 2,000 glyphs.
    const std::string line = "Gridora彩色数织colour_every_cell每一行每一列都有提示ABCDEFGHIJKL";
    for (int i = 0; i < 40; ++i) {
      // Rows are 46 high and 46 apart, so they do not overlap; the offsets run from -40 to -1834,
      // within the 1920 screen height.
      engine::GameObject* t = createRect(root, "Text" + std::to_string(i), {0.5f, 1}, {0, -40.0f - i * 46.0f}, {1040, 46});
      addText(*t, line, 34, engine::Color::black(), TextAnchor::MiddleCenter)->wrap = false;
    }
    ui->layoutNow();
    ui->renderNow();  // first frame rasterises the glyphs into the atlas
  }
};

BenchScene& scene() {
  static BenchScene s;
  return s;
}

void BM_BuildDrawList(benchmark::State& state) {
  BenchScene& s = scene();
  for (auto _ : state) {
    s.ui->layoutNow();
    s.ui->renderNow();
    benchmark::DoNotOptimize(s.ui->drawList().size());
  }
  // Counted after the loop, so the walk over the commands is not timed.
  size_t glyphs = 0;
  // A command counts as a glyph when its texture is 1024 wide; the tiles' own texture is 64 wide
  // and untextured quads have none, so both fall to the quads.
  for (const auto& c : s.ui->drawList().commands()) glyphs += c.texture != nullptr && c.texture->width() == 1024;
  state.counters["quads"] = static_cast<double>(s.ui->drawList().size() - glyphs);
  state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

void BM_RasteriseFrame(benchmark::State& state) {
  BenchScene& s = scene();
  platform::headless::SoftwareRenderer r;
  r.resize(1080, 1920);
  for (auto _ : state) {
    r.render(s.ui->drawList());
    benchmark::DoNotOptimize(r.pixels().data());
  }
}
BENCHMARK(BM_RasteriseFrame)->Unit(benchmark::kMillisecond);

void BM_WholeFrame(benchmark::State& state) {
  BenchScene& s = scene();
  platform::headless::SoftwareRenderer r;
  r.resize(1080, 1920);
  for (auto _ : state) {
    // A fixed step gives each iteration the same elapsed time, however long the previous one took.
    s.engine.frame(1.0 / 60.0);
    r.render(s.ui->drawList());
    benchmark::DoNotOptimize(r.pixels().data());
  }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
