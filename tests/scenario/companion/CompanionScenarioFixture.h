// The whole menu scene as gridora builds it, driven by scripted taps and drags through the engine
// loop, with the frame drawn by the headless backend (written to GRIDORA_SHOT_DIR when set).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/UrlOpener.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/scene/MenuScene.h"
#include "platform/headless/HeadlessBackend.h"

namespace companion_scenario {

namespace fs = std::filesystem;

class CompanionScenario : public ::testing::Test {
 protected:
  void SetUp() override { start({540, 960}); }

  void start(engine::Vec2 pScreen) {
    const char* assets = std::getenv("GRIDORA_ASSETS");
    resources = engine::Resources(engine::Resources::locate(assets != nullptr ? assets : ""));
    if (!resources.valid()) GTEST_SKIP() << "no assets folder";
    dir = fs::temp_directory_path() / ("gridora-companion-scenario-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::setLogEcho(false);
    engine = std::make_unique<engine::Engine>();
    engine::ui::uiSystem().setScreenSize(pScreen);
    engine::render::BackendConfig config;
    config.width = static_cast<int>(pScreen.x);
    config.height = static_cast<int>(pScreen.y);
    ASSERT_TRUE(backend.init(config));
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
    game::MenuSceneSetup setup;
    setup.resources = &resources;
    setup.dataFolder = dir;
    setup.settings = settings.get();
    setup.urlOpener = &links;
    scene = game::buildMenuScene(engine->scene(), setup);
    ASSERT_NE(scene.screens, nullptr);
    // Past the tutorial: the first start would open the first tutorial level, and the cat's
    // bubble would go on with the tutorial texts.
    player().tutoState = static_cast<std::int16_t>(game::TUTO_STATE::MAGIC_BRUSH);
    seconds(0.3);
  }

  void TearDown() override {
    if (player_ && engine) engine->removeSystem(player_.get());
    player_.reset();
    engine.reset();
    settings.reset();
    fs::remove_all(dir);
    engine::setLogEcho(true);
  }

  game::PlayerInfo& player() { return *scene.save->playerInfo; }

  // Plays the script to its end through the same path as the app's --script.
  void play(const std::string& pScript, double pAfter = 0.6) {
    std::string error;
    auto script = engine::ui::InputScript::parse(pScript, error);
    ASSERT_TRUE(script.has_value()) << error;
    if (player_) engine->removeSystem(player_.get());
    player_ = std::make_unique<engine::ui::ScriptPlayer>(std::move(*script));
    engine->addSystem(player_.get());
    for (int i = 0; i < 60 * 60 && !player_->finished(); ++i) engine->frame(1.0 / 60.0);
    seconds(pAfter);
  }
  void tap(const std::string& pPath, double pAfter = 0.6) { play("at 0.05 tap @" + pPath + "\n", pAfter); }
  // A tap at the centre of an object found without a path (pooled tiles share their names).
  void tapObject(const engine::GameObject& pObject, double pAfter = 0.6) {
    const engine::Vec2 at = device(engine::ui::screenCenter(pObject));
    play("at 0.05 tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n", pAfter);
  }
  void drag(engine::Vec2 pFromScreen, engine::Vec2 pToScreen, double pSeconds, double pAfter = 0.6) {
    const engine::Vec2 a = device(pFromScreen), b = device(pToScreen);
    play("at 0.05 drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) + " " +
             std::to_string(b.y) + " " + std::to_string(pSeconds) + "\n",
         pAfter);
  }
  static engine::Vec2 device(engine::Vec2 pScreen) { return engine::ui::screenToDevice(pScreen); }
  void seconds(double pSeconds) { engine->step(static_cast<int>(pSeconds * 60.0) + 1, 1.0 / 60.0); }
  engine::GameObject* find(const std::string& pPath) { return engine->scene().find(pPath); }
  bool shown(const std::string& pPath) {
    engine::GameObject* o = find(pPath);
    return o != nullptr && o->activeInHierarchy();
  }
  void toTitle() {
    tap("Canvas/LaunchScreen", 2.0);
    ASSERT_TRUE(shown("Canvas/TitleScreen"));
  }
  void openQuickPanel() {
    tap("Canvas/TopHeader/MenuUI/QuickOptionsButton", 1.2);
    ASSERT_TRUE(shown("Canvas/QuickOptions"));
  }
  // Draws the frame; written out when a folder is given.
  void frame(const std::string& pShotName) {
    backend.present(engine::ui::uiSystem().drawList());
    if (const char* folder = std::getenv("GRIDORA_SHOT_DIR")) {
      EXPECT_TRUE(backend.saveScreenshot((fs::path(folder) / pShotName).string()));
    }
  }

  engine::Resources resources;
  fs::path dir;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::StoredSettings> settings;
  engine::RecordingUrlOpener links;
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<engine::ui::ScriptPlayer> player_;
  game::MenuScene scene;
};

}  // namespace companion_scenario
