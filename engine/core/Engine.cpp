// The frame function and the clock.
#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {
// Advances one engine frame by frame and holds the clock that the static Time functions read. A
// frame updates the clock, runs system phases and scene callbacks in turn, sends a requested quit,
// and switches scene last, when the frame's callbacks are over. Time finds its engine through
// currentEngine, so code that calls out to systems or components sets it first and restores it
// afterwards. Requests such as quit and loadScene only leave a mark that the end of the frame
// picks up.
Engine* currentEngine = nullptr;
// A frame longer than this many fixed steps drops the rest rather than freezing.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 50;
}  // namespace

Engine::Engine(Settings settings) : settings_(settings) {
  clock_.fixedDeltaTime = settings.fixedDeltaTime;
  clock_.maximumDeltaTime = settings.maximumDeltaTime;
  // Engines nest: the one that was current is remembered here and becomes current again when this
  // one ends.
  previous_ = currentEngine;
  currentEngine = this;
  scene_ = std::make_unique<Scene>(*this);
}

// Systems hear of the unload while the scene still exists, and they outlast the scene's
// destruction. The list of raw pointers is emptied before the owned systems are freed, so it does
// not point at dead ones.
Engine::~Engine() {
  for (EngineSystem* s : systems_) s->onSceneUnload();
  scene_.reset();
  systems_.clear();
  ownedSystems_.clear();
  if (currentEngine == this) currentEngine = previous_;
}

Engine& Engine::current() {
  assert(currentEngine != nullptr && "no engine is running");
  return *currentEngine;
}

Engine* Engine::currentOrNull() { return currentEngine; }

// Null and duplicates are ignored. The stable sort keeps systems of equal order() in the order
// they were added; order() is read only here, so a later change has no effect until the next add.
void Engine::addSystem(EngineSystem* system) {
  if (system == nullptr || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
  system->engine_ = this;
  systems_.push_back(system);
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

void Engine::removeSystem(EngineSystem* system) {
  if (system == nullptr) return;
  if (std::erase(systems_, system) > 0 && system->engine_ == this) system->engine_ = nullptr;
}

// A system added during a phase is not in the copy and joins from the next phase.
void Engine::runSystems(void (EngineSystem::*phase)()) {
  // A copy: a system may add or remove systems while running. One removed meanwhile is skipped,
  // since it may already be gone.
  std::vector<EngineSystem*> list = systems_;
  for (EngineSystem* s : list) {
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) (s->*phase)();
  }
}

void Engine::notifyComponentDisabled(Component* c) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onComponentDisabled(c);
}

void Engine::frame(double realDeltaSeconds) {
  if (clock_.inFrame) {
    logError("frame: called from inside a frame; ignored");
    return;
  }
  Engine* outer = currentEngine;
  currentEngine = this;
  clock_.inFrame = true;

  // A broken platform timer (NaN, infinity, going backwards) must not poison the clock.
  if (!std::isfinite(realDeltaSeconds)) realDeltaSeconds = 0.0;
  // With the default maximum of 1/3 s, a stall of 2 s advances even the unscaled clock by only 1/3
  // s.
  double real = std::clamp(realDeltaSeconds, 0.0, clock_.maximumDeltaTime);
  clock_.unscaledDeltaTime = real;
  clock_.unscaledTime += real;
  clock_.deltaTime = real * clock_.timeScale;
  // Kept aside because the fixed steps below overwrite clock_.time with their own time.
  double frameEnd = clock_.time + clock_.deltaTime;

  runSystems(&EngineSystem::onFrameStart);
  scene_->runStart();

  // Fixed steps that fit into the time that has passed; the remainder carries over.
  fixedAccumulator_ += clock_.deltaTime;
  int steps = 0;
  // With 0.05 s accumulated and steps of 0.02, two steps run and 0.01 stays for the next frame.
  // The 1e-9 lets a step count that rounding left a hair short.
  while (fixedAccumulator_ + 1e-9 >= clock_.fixedDeltaTime && clock_.fixedDeltaTime > 0.0) {
    fixedAccumulator_ -= clock_.fixedDeltaTime;
    if (++steps > MAX_FIXED_STEPS_PER_FRAME) {
      fixedAccumulator_ = 0.0;
      break;
    }
    clock_.fixedTime += clock_.fixedDeltaTime;
    clock_.time = clock_.fixedTime;
    clock_.inFixedStep = true;
    scene_->runFixedUpdate();
    runSystems(&EngineSystem::onFixedStep);
    clock_.inFixedStep = false;
  }
  clock_.time = frameEnd;

  scene_->runUpdate();
  runSystems(&EngineSystem::onUpdate);
  scene_->runLateUpdate();
  runSystems(&EngineSystem::onLateUpdate);
  // Destroyed objects go before layout and drawing; the second flush takes those destroyed during
  // the phases in between.
  scene_->flushDestroyed();
  runSystems(&EngineSystem::onLayout);
  runSystems(&EngineSystem::onRender);
  runSystems(&EngineSystem::onEndOfFrame);
  scene_->flushDestroyed();
  ++clock_.frameCount;
  clock_.inFrame = false;
  if (quitRequested_ && !quitSent_) {
    // Set before sending, so an endRun called from a handler does not send Quit twice.
    quitSent_ = true;
    sendApplicationEvent(AppEvent::Quit);
  }
  if (!pendingScene_.empty()) switchScene();

  currentEngine = outer;
}

void Engine::applicationEvent(AppEvent event) {
  if (event == AppEvent::Quit) {
    quit();
    return;
  }
  Engine* outer = currentEngine;
  currentEngine = this;
  sendApplicationEvent(event);
  currentEngine = outer;
}

void Engine::endRun() {
  quit();
  // Inside a frame the end of that frame delivers the Quit, so nothing is sent here.
  if (quitSent_ || clock_.inFrame) return;
  quitSent_ = true;
  Engine* outer = currentEngine;
  currentEngine = this;
  sendApplicationEvent(AppEvent::Quit);
  currentEngine = outer;
}

void Engine::sendApplicationEvent(AppEvent event) {
  logInfo(std::string("application: ") + appEventName(event));
  std::vector<EngineSystem*> list = systems_;
  for (EngineSystem* s : list)
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) s->onApplicationEvent(event);
  scene_->sendApplicationEvent(event);
}

void Engine::setTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = framesPerSecond < 0 ? 0 : framesPerSecond > 1000 ? 1000 : framesPerSecond;
}

const char* appEventName(AppEvent event) {
  switch (event) {
    case AppEvent::Quit: return "quit";
    case AppEvent::Background: return "background";
    case AppEvent::Foreground: return "foreground";
    case AppEvent::FocusLost: return "focus lost";
    case AppEvent::FocusGained: return "focus gained";
  }
  return "?";
}

void Engine::step(int frames, double deltaSeconds) {
  for (int i = 0; i < frames; ++i) frame(deltaSeconds);
}

void Engine::registerScene(const std::string& name, std::function<void(Scene&)> builder) {
  sceneBuilders_[name] = std::move(builder);
}

bool Engine::loadScene(const std::string& name) {
  if (sceneBuilders_.find(name) == sceneBuilders_.end()) {
    logError("loadScene: no scene named " + name);
    return false;
  }
  // Only recorded: a later call in the same frame replaces it, while an unknown name leaves an
  // earlier request standing.
  pendingScene_ = name;
  return true;
}

void Engine::switchScene() {
  std::string name = std::move(pendingScene_);
  // Cleared before the builder runs, so a loadScene made by the builder survives and is served at
  // the end of the next frame.
  pendingScene_.clear();
  for (EngineSystem* s : systems_) s->onSceneUnload();
  // The old scene is gone before the new one is built; the two never exist together.
  scene_.reset();
  scene_ = std::make_unique<Scene>(*this, name);
  clock_.sceneLoadTime = clock_.time;
  sceneBuilders_[name](*scene_);
}

// ---- Time ----------------------------------------------------------------------------------

double Time::deltaTime() {
  const Clock& c = Engine::current().clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
double Time::unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime; }
double Time::fixedDeltaTime() { return Engine::current().clock().fixedDeltaTime; }
double Time::time() { return Engine::current().clock().time; }
double Time::fixedTime() { return Engine::current().clock().fixedTime; }
double Time::unscaledTime() { return Engine::current().clock().unscaledTime; }
double Time::timeSinceLevelLoad() {
  const Clock& c = Engine::current().clock();
  return c.time - c.sceneLoadTime;
}
double Time::timeScale() { return Engine::current().clock().timeScale; }
std::int64_t Time::frameCount() { return Engine::current().clock().frameCount; }
void Time::setTimeScale(double scale) {
  // Negative scales become 0, which stops scaled time; NaN and infinity become 1. The running
  // frame keeps the deltaTime it already computed.
  Engine::current().clock().timeScale = std::isfinite(scale) ? std::max(0.0, scale) : 1.0;
}

}  // namespace engine
