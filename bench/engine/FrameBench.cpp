// One engine frame with a populated scene: 10,000 active components with a small update each and
// 2,000 running tweens (goal: well under 1 ms per frame).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

struct Ticker : Component {
  float acc = 0.0f;
  void update() override { acc += 1.0f; }
};

// Endless yoyo tweens, so the count stays the same over any number of frames.
void addTweens(Scene& scene, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* o = scene.createObject("t");
    switch (i % 4) {
      case 0: tween::move(o, {100.0f, 50.0f}, 1.0 + i % 7 * 0.1).setLoops(-1, LoopType::Yoyo); break;
      case 1: tween::scale(o, 1.5f, 0.7).setEase(Ease::OutBack).setLoops(-1, LoopType::Yoyo); break;
      case 2: tween::rotate(o, 90.0f, 0.9).setEase(Ease::InOutSine).setLoops(-1, LoopType::Restart); break;
      default: tween::punchScale(o, {0.3f, 0.3f}, 0.5).setLoops(-1, LoopType::Restart); break;
    }
  }
}

void BM_Frame(benchmark::State& state) {
  setLogEcho(false);
  const int components = static_cast<int>(state.range(0));
  const int tweenCount = static_cast<int>(state.range(1));
  Engine e;
  e.service<TweenManager>();
  GameObject* holder = nullptr;
  for (int i = 0; i < components; ++i) {
    // Ten components per object, as a busy interface would have.
    if (i % 10 == 0) holder = e.scene().createObject("c");
    holder->addComponent<Ticker>();
  }
  addTweens(e.scene(), tweenCount);
  e.step(2);  // everything started
  for (auto _ : state) {
    e.frame(1.0 / 60.0);
  }
  state.counters["components"] = e.scene().liveComponentCount();
  state.counters["tweens"] = e.service<TweenManager>().activeCount();
}

BENCHMARK(BM_Frame)->Args({10000, 2000})->Args({10000, 0})->Args({0, 2000})->Unit(benchmark::kMicrosecond);

}  // namespace
