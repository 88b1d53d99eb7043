// gridora: the game's entry point. Parses the command line, picks a backend and a start scene,
// and runs the frame loop.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/UiSystem.h"
#include "LevelEntry.h"
#include "game/puzzle/MagicCoin.h"
#include "game/services/FirstIn.h"
#include "gridora_atlas.h"
#include "game/sound/AudioOutput.h"
#include "gridora_app.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/audio/HeadlessAudio.h"
#ifdef GRIDORA_WITH_SDL
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/audio/SdlAudio.h"
#endif

#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Turns the command line into one run of the program. parseArgs fills Options, and main then fixes
// the global settings (assets, data folder, coin seed) before anything is built, since scenes read
// them while building. An atlas request ends the run there; otherwise main sets up the backend,
// engine, sound, start scene and script player in that order, and FrameLoop drives them until quit
// or the frame limit. The way out is also ordered: the game saves, the last picture is taken, then
// the script player, sound and backend are let go. Refused arguments, scripts and levels give exit
// code 2.
struct Options {
  bool headless = false;
  // Negative means that --frames was not given. The parser refuses negative numbers, so a user
  // can't ask for this value, while 0 is valid and runs no frame in the main loop.
  long frames = -1;
  int width = 540;
  int height = 960;
  std::string screenshot;
  std::string script;
  std::string scene;
  std::string assets;
  std::string level;
  std::string data;
  bool startup = false;
  std::string atlas;
  // Holds the request's own defaults until an --atlas option replaces them; main adds the folder
  // just before the run.
  gridora_app::AtlasRequest atlasRequest;
  // Empty means not given, which differs from four zeros: zeros ask for no insets, while an empty
  // value leaves the choice to the backend.
  std::optional<engine::EdgeInsets> safeArea;
  std::optional<long> seed;
};

// Accepts the text only if all of it is a number. from_chars stops without an error at the first
// foreign character, so "12x" is caught by comparing the end pointer; empty and overflowing texts
// are caught by the error code. A minus sign passes, so callers check the range. On "12x" out has
// already been changed.
bool parseWhole(std::string_view v, long& out) {
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc{} && p == v.data() + v.size();
}

// "a,b,c" to its parts (empty parts dropped).
std::vector<std::string> splitList(std::string_view v) {
  std::vector<std::string> out;
  while (!v.empty()) {
    size_t comma = v.find(',');
    std::string_view part = v.substr(0, comma);
    if (!part.empty()) out.emplace_back(part);
    // Without a comma, substr has already taken the rest, so this is the last part. After a
    // trailing comma the loop ends because v is empty: "zh,,en," gives zh and en.
    if (comma == std::string_view::npos) break;
    v.remove_prefix(comma + 1);
  }
  return out;
}

bool parseSize(std::string_view v, int& w, int& h) {
  size_t x = v.find('x');
  long lw = 0, lh = 0;
  // The missing 'x' must be tested first, because npos + 1 wraps to 0 and the second substr would
  // read the whole text. A second 'x' fails too: "540x960x2" leaves "960x2", which is no whole
  // number. The range is checked on the long values, so the casts below can't cut anything off,
  // and w and h keep their old values on failure.
  if (x == std::string_view::npos || !parseWhole(v.substr(0, x), lw) || !parseWhole(v.substr(x + 1), lh) || lw < 16 || lh < 16 ||
      lw > 8192 || lh > 8192)
    return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

// "T,R,B,L" in pixels, each from 0 to 2000.
bool parseInsets(std::string_view v, engine::EdgeInsets& out) {
  const std::vector<std::string> parts = splitList(v);
  long e[4] = {};
  // splitList drops empty parts, so "0,,0,0" arrives as three and is refused here instead of being
  // read with shifted sides.
  if (parts.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (!parseWhole(parts[i], e[i]) || e[i] < 0 || e[i] > 2000) return false;
  out = {static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2]), static_cast<float>(e[3])};
  return true;
}

void usage() {
  std::printf(
      "usage: gridora [options]\n"
      "  --headless           no window: draw offscreen (input only from --script); the game then\n"
      "                       starts on its menu scene\n"
      "  --startup            headless too, start with the start-up scene (publisher SDK, splash)\n"
      "  --frames N           stop after N frames (headless default: 60, or the script's length)\n"
      "  --size WxH           window or offscreen size in pixels (default 540x960)\n"
      "  --safe-area T,R,B,L  safe-area insets in pixels to lay out against (default: none in a\n"
      "                       window, a typical phone's or tablet's for the offscreen size)\n"
      "  --screenshot OUT.png write the last frame as PNG\n"
      "  --script FILE        play timed taps, drags and keys from FILE\n"
      "  --level FILE         play one level document on the board\n"
      "  --seed N             draw magic coins from seed N, so a scripted run repeats exactly\n"
      "  --demo NAME          start with a demo scene instead of the game:\n");
  // Printed from the table that main searches, so a scene added there appears in the help by
  // itself.
  for (const auto& c : gridora_app::sceneChoices()) std::printf("                         %-6s %s\n", c.name, c.description);
  std::printf("  --assets DIR         assets folder (default: found next to the program)\n"
              "  --data DIR           where progress and settings are kept (default: ~/.local/share/gridora)\n"
              "  --atlas DIR          draw every screen, popup and play state into DIR with the layout check's findings\n"
              "  --atlas-states A,B   only these atlas states (names in DIR/states.txt)\n"
              "  --atlas-sizes S,T    atlas screen sizes (default 540x960,1080x2400,1536x2048)\n"
              "  --atlas-languages L  zh, en or zh,en (default)\n"
              "  --atlas-no-pictures  the findings only\n");
}

// Reads from left to right and stops at the first argument it can't use, after printing why. A
// repeated option replaces its earlier value. Scene names, files and folders are only stored here;
// main finds out later whether they exist.
bool parseArgs(int argc, char** argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    std::string_view v;
    // Moves i on to the value, so the loop then steps past it. The next argument is taken whatever
    // it looks like: "--script --headless" names a file called --headless. v points into argv,
    // which lasts for the whole run.
    auto value = [&]() {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "gridora: %s needs a value\n", argv[i]);
        return false;
      }
      v = argv[++i];
      return true;
    };
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--startup") {
      out.startup = true;
    } else if (a == "--frames") {
      if (!value()) return false;
      if (!parseWhole(v, out.frames) || out.frames < 0) {
        std::fprintf(stderr, "gridora: --frames wants a whole number >= 0, got '%.*s'\n", (int)v.size(), v.data());
        return false;
      }
    } else if (a == "--seed") {
      long seed = 0;
      if (!value()) return false;
      if (!parseWhole(v, seed) || seed < 0) {
        std::fprintf(stderr, "gridora: --seed wants a whole number >= 0, got '%.*s'\n", (int)v.size(), v.data());
        return false;
      }
      out.seed = seed;
    } else if (a == "--size") {
      if (!value()) return false;
      if (!parseSize(v, out.width, out.height)) {
        std::fprintf(stderr, "gridora: --size wants WxH between 16 and 8192, got '%.*s'\n", (int)v.size(), v.data());
        return false;
      }
    } else if (a == "--safe-area") {
      if (!value()) return false;
      engine::EdgeInsets insets;
      if (!parseInsets(v, insets)) {
        std::fprintf(stderr, "gridora: --safe-area wants T,R,B,L in pixels from 0 to 2000, got '%.*s'\n", (int)v.size(), v.data());
        return false;
      }
      out.safeArea = insets;
    } else if (a == "--atlas") {
      if (!value()) return false;
      out.atlas = std::string(v);
    } else if (a == "--atlas-states") {
      if (!value()) return false;
      out.atlasRequest.states = splitList(v);
    } else if (a == "--atlas-sizes") {
      if (!value()) return false;
      // The sizes given replace the default ones and are not added to them.
      out.atlasRequest.sizes.clear();
      for (const std::string& part : splitList(v)) {
        int w = 0, h = 0;
        if (!parseSize(part, w, h)) {
          std::fprintf(stderr, "gridora: --atlas-sizes wants WxH,WxH between 16 and 8192, got '%s'\n", part.c_str());
          return false;
        }
        out.atlasRequest.sizes.push_back({static_cast<float>(w), static_cast<float>(h)});
      }
    } else if (a == "--atlas-languages") {
      if (!value()) return false;
      out.atlasRequest.english.clear();
      for (const std::string& part : splitList(v)) {
        if (part != "zh" && part != "en") {
          std::fprintf(stderr, "gridora: --atlas-languages wants zh and/or en, got '%s'\n", part.c_str());
          return false;
        }
        // Languages are kept as flags in the order given, true for English: "zh,en" becomes false,
        // true.
        out.atlasRequest.english.push_back(part == "en");
      }
    } else if (a == "--atlas-no-pictures") {
      out.atlasRequest.pictures = false;
    } else if (a == "--screenshot") {
      if (!value()) return false;
      out.screenshot = std::string(v);
    } else if (a == "--script") {
      if (!value()) return false;
      out.script = std::string(v);
    } else if (a == "--demo" || a == "--scene") {
      if (!value()) return false;
      out.scene = std::string(v);
    } else if (a == "--level") {
      if (!value()) return false;
      out.level = std::string(v);
    } else if (a == "--assets") {
      if (!value()) return false;
      out.assets = std::string(v);
    } else if (a.starts_with("--assets=")) {
      // The 9 is the length of "--assets=", so "--assets=art" gives "art". Only --assets and
      // --data take this joined form, and the number must follow any change of the name.
      out.assets = std::string(a.substr(9));
    } else if (a == "--data") {
      if (!value()) return false;
      out.data = std::string(v);
    } else if (a.starts_with("--data=")) {
      out.data = std::string(a.substr(7));
    } else if (a == "--help" || a == "-h") {
      usage();
      return false;
    } else {
      std::fprintf(stderr, "gridora: unknown option %s (see --help)\n", argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parseArgs(argc, argv, opt)) return 2;

  // The first entry of the table is the default, and the start-up scene is considered only for
  // that entry, so the table's order matters.
  const gridora_app::SceneChoice* choice = &gridora_app::sceneChoices().front();
  if (!opt.scene.empty()) {
    choice = nullptr;
    for (const auto& c : gridora_app::sceneChoices()) {
      if (opt.scene == c.name) choice = &c;
    }
    if (choice == nullptr) {
      std::fprintf(stderr, "gridora: no scene named '%s' (see --help)\n", opt.scene.c_str());
      return 2;
    }
  }

  // Must stay alive until main ends, because setAssets keeps only its address.
  engine::Resources resources(engine::Resources::locate(opt.assets));
  if (!resources.valid()) engine::logWarning("gridora: no assets folder found; pictures and texts will be missing");
  gridora_app::setAssets(resources);
  gridora_app::setDataFolder(opt.data);
  if (opt.seed) {
    // Where coins land is the run's only chance; a fixed seed makes a scripted run's pictures repeat.
    auto draws = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(*opt.seed));
    // The generator is held by a shared pointer so that copies of this function go on drawing from
    // one sequence. Both ends are included: 1 and 3 can give 1, 2 or 3. An empty or reversed range
    // returns the low end without a draw, as the distribution requires its low bound not to exceed
    // the high one.
    game::MagicCoins::randomRange = [draws](int pLo, int pHi) {
      if (pHi <= pLo) return pLo;
      return std::uniform_int_distribution<int>(pLo, pHi)(*draws);
    };
  }
  if (!opt.atlas.empty()) {
    // A normal run goes on without assets after the warning above, but the atlas is refused.
    if (!resources.valid()) return 1;
    opt.atlasRequest.folder = opt.atlas;
    return gridora_app::runAtlas(resources, opt.atlasRequest);
  }

  std::unique_ptr<engine::render::Backend> backend;
  // Set exactly when the headless backend is in use, which owns the object; the code below tests
  // this pointer, not the option, to tell the two kinds of run apart.
  platform::headless::HeadlessBackend* headless = nullptr;
  // Screenshots of a window are read back at its next present.
  std::function<void(const std::string&)> windowShot;
#ifdef GRIDORA_WITH_SDL
  if (!opt.headless) {
    auto sdl = std::make_unique<platform::sdl::SdlBackend>();
    platform::sdl::SdlBackend* raw = sdl.get();
    // Moving the unique_ptr in the next line does not move the backend itself, so the captured
    // pointer stays good for as long as backend holds it.
    windowShot = [raw](const std::string& file) { raw->requestScreenshot(file); };
    backend = std::move(sdl);
  }
#endif
  // Also reached without --headless when the program is built without SDL.
  if (!backend) {
    auto h = std::make_unique<platform::headless::HeadlessBackend>();
    headless = h.get();
    backend = std::move(h);
  }
  engine::render::BackendConfig config;
  config.width = opt.width;
  config.height = opt.height;
  config.safeAreaInsets = opt.safeArea;
  // Has to succeed before the output size and insets are read for the interface below.
  if (!backend->init(config)) return 1;

  engine::Engine engine;
  // Sound: a real device with the window, the silent backend headless (or when no device opens).
  std::unique_ptr<engine::AudioBackend> audio;
#ifdef GRIDORA_WITH_SDL
  if (!opt.headless) audio = std::make_unique<platform::SdlAudio>();
#endif
  engine::AudioMixer& mixer = engine.service<game::AudioOutput>().mixer();
  // The device is opened on the engine's own mixer, so the game plays through the same mixer
  // whether or not a device can be heard. A failed device is dropped and the silent backend takes
  // its place, so audio is set from here on and close() needs no test.
  if (audio && !audio->open(mixer)) {
    engine::logWarning("gridora: no audio device; playing silently");
    audio.reset();
  }
  if (!audio) {
    audio = std::make_unique<platform::HeadlessAudio>();
    audio->open(mixer);
  }
  auto& ui = engine.service<engine::ui::UiSystem>();
  // The interface needs its real size before a scene is built; FrameLoop sets it again at each
  // frame to follow a resized window.
  ui.setScreenSize(backend->outputSize());
  ui.setSafeAreaInsets(backend->safeAreaInsets());
  for (const auto& c : gridora_app::sceneChoices()) engine.registerScene(c.name, c.build);
  // The game's scene is registered a second time under the menu's name, so loading either name
  // builds the same scene.
  engine.registerScene(game::FirstIn::MENU_SCENE, gridora_app::buildGameScene);
  // A player's run passes through the start-up scene; headless runs (tests, pictures, scripts)
  // start on the menu scene unless asked.
  const bool startup = choice == &gridora_app::sceneChoices().front() && (!opt.headless || opt.startup);
  // A level file comes before the start-up scene and before any scene chosen with --demo.
  if (!opt.level.empty()) {
    if (!gridora_app::buildLevelScene(engine.scene(), opt.level)) return 2;
  } else if (startup) {
    gridora_app::buildStartupScene(engine.scene());
  } else {
    choice->build(engine.scene());
  }

  std::unique_ptr<engine::ui::ScriptPlayer> player;
  if (!opt.script.empty()) {
    std::string error;
    auto script = engine::ui::InputScript::load(opt.script, error);
    if (!script) {
      std::fprintf(stderr, "gridora: script %s: %s\n", opt.script.c_str(), error.c_str());
      return 2;
    }
    player = std::make_unique<engine::ui::ScriptPlayer>(std::move(*script));
    // The headless backend writes the file at once, while a window can only note the request and
    // serve it later.
    if (headless != nullptr) {
      player->onScreenshot = [headless](const std::string& file) { headless->saveScreenshot(file); };
    } else {
      player->onScreenshot = windowShot;
    }
    // The engine is given a plain pointer while player keeps ownership, so it has to be removed
    // again before player goes.
    engine.addSystem(player.get());
  }

  gridora_app::installTerminationHandler();
  gridora_app::FrameLoop loop(engine, *backend);
  if (headless != nullptr) {
    // Without --frames: the script's length, or one second.
    long limit = opt.frames >= 0 ? opt.frames : player ? 36000 : 60;
    int extra = 0;
    for (long f = 0; f < limit; ++f) {
      // The fixed step makes a headless run independent of the machine's speed: frame 60 always
      // stands at one second.
      if (!loop.frame(1.0 / 60.0)) break;
      // The count goes up only once the script has finished, thanks to the short-circuit. The loop
      // breaks at the eleventh such frame, so the last inputs get ten more frames to take effect.
      // With --frames the given number decides alone.
      if (opt.frames < 0 && player && player->finished() && ++extra > 10) break;
    }
  } else {
    auto last = std::chrono::steady_clock::now();
    for (long f = 0; opt.frames < 0 || f < opt.frames; ++f) {
      auto now = std::chrono::steady_clock::now();
      // A window runs on real time, measured with the steady clock so that a change of the system
      // time can't make a step jump or go backwards.
      double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (!loop.frame(dt)) break;
      // Held back by the frame-rate cap: give the processor back until the next frame is due.
      if (!loop.drewLastFrame()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The window closed, quit was asked, or the frames ran out: the game saves what it holds.
  engine.endRun();

  int rc = 0;
  if (!opt.screenshot.empty()) {
    if (headless != nullptr) {
      // Only a headless save reports failure here, which turns the exit code to 1; the run is
      // still shut down in full.
      if (!headless->saveScreenshot(opt.screenshot)) rc = 1;
    } else if (windowShot) {
      windowShot(opt.screenshot);
      loop.frame(0.0);
    }
  }
  // player is declared after engine and is therefore destroyed first, so the engine must drop its
  // pointer here.
  if (player) engine.removeSystem(player.get());
  // Closed while the engine, which holds the mixer the sound reads from, still exists.
  audio->close();
  backend->shutdown();
  return rc;
}
