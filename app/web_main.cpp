// gridora in the browser: the same game scene as the desktop, driven by the browser's frame
// callback instead of a loop. Everything lives on the heap because main() returns at once.
// The page (platform/web/page) mounts the data folder from IndexedDB before main runs.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiSystem.h"
#include "game/sound/AudioOutput.h"
#include "gridora_app.h"
#include "web_probe.h"
#include "platform/headless/audio/HeadlessAudio.h"
#include "platform/sdl/audio/SdlAudio.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebUrlOpener.h"

namespace {

// The folders the page prepares: assets from the packs, saves on IndexedDB.
constexpr const char* ASSETS_FOLDER = "/assets";
constexpr const char* DATA_FOLDER = "/data";

struct WebGame {
  engine::Resources resources{ASSETS_FOLDER};
  platform::web::WebBackend backend;
  platform::web::WebUrlOpener opener;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::AudioBackend> audio;
  std::unique_ptr<gridora_app::FrameLoop> loop;
  game::MenuScene scene;
  double last = 0;
  long frames = 0;
};

WebGame* running = nullptr;

// clang-format off
EM_JS(char*, gridora_page_origin, (), {
  return stringToNewUTF8(location.origin);
});
// clang-format on

}  // namespace

// Called by the page when it is hidden (tab switched, phone locked, app switcher). A hidden page
// gets no frames, so the background event is delivered at once: the game writes the level in play
// as its continue record and saves, and IndexedDB is written before the page may be thrown away.
extern "C" EMSCRIPTEN_KEEPALIVE void gridora_page_hidden() {
  if (running == nullptr || !running->loop) return;
  running->engine->applicationEvent(engine::AppEvent::Background);
  platform::web::syncDataFolder();
}

// Called by the page when it is shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void gridora_page_shown() {
  if (running != nullptr && running->loop) running->engine->applicationEvent(engine::AppEvent::Foreground);
}

namespace {

void frame() {
  double now = emscripten_get_now() / 1000.0;
  // A hidden tab gets no frames; the first one after it must not jump the clock.
  double dt = running->last == 0 ? 1.0 / 60.0 : std::min(now - running->last, 0.25);
  running->last = now;
  platform::web::PageEvents page = platform::web::takePageEvents();
  for (int i = 0; i < page.backPresses; ++i) running->backend.pressBack();
  running->loop->frame(dt);
  gridora_app::recordFrameTime(emscripten_get_now() - now * 1000.0);
  if (++running->frames == 2) platform::web::signalFirstFrame();
}

}  // namespace

int main() {
  running = new WebGame();
  // The content server is the one that served the page, unless the page says otherwise.
  if (std::getenv("GRIDORA_SERVER_URL") == nullptr) {
    char* origin = gridora_page_origin();
    setenv("GRIDORA_SERVER_URL", origin, 0);
    std::free(origin);
  }
  if (!running->resources.valid()) engine::logWarning("gridora: the asset pack is missing; pictures and texts will be missing");
  gridora_app::setAssets(running->resources);
  gridora_app::setDataFolder(DATA_FOLDER);

  engine::render::BackendConfig config;
  if (!running->backend.init(config)) return 1;
  running->engine = std::make_unique<engine::Engine>();
  engine::Engine& engine = *running->engine;
  // Browsers start sound only after a touch; the page resumes SDL's audio context on the first one.
  engine::AudioMixer& mixer = engine.service<game::AudioOutput>().mixer();
  running->audio = std::make_unique<platform::SdlAudio>();
  if (!running->audio->open(mixer)) {
    engine::logWarning("gridora: no audio device; playing silently");
    running->audio = std::make_unique<platform::HeadlessAudio>();
    running->audio->open(mixer);
  }
  engine.service<engine::ui::UiSystem>().setScreenSize(running->backend.outputSize());
  engine.service<engine::ui::UiSystem>().setSafeAreaInsets(running->backend.safeAreaInsets());
  // The game's scene with the page's data folder and link opener, also when it is built again.
  const auto buildWebGame = [](engine::Scene& scene) {
    gridora_app::GamePlatform platform;
    platform.dataFolder = DATA_FOLDER;
    platform.urlOpener = &running->opener;
    running->scene = gridora_app::buildGame(scene, platform);
    gridora_app::setProbedScene(&running->scene);
  };
  for (const auto& c : gridora_app::sceneChoices()) {
    engine.registerScene(c.name, std::string_view(c.name) == "game" ? std::function<void(engine::Scene&)>(buildWebGame) : c.build);
  }
  buildWebGame(engine.scene());
  running->loop = std::make_unique<gridora_app::FrameLoop>(engine, running->backend);
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
