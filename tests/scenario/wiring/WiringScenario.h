// The menu scene exactly as gridora builds it (packed assets, a fresh data folder, stored
// settings, the silent audio backend on the engine's mixer), driven through the engine loop with
// scripted taps, plus the few steps the wiring scenarios share: reaching a level and painting it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StoredSettings.h"
#include "engine/io/UrlOpener.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/play/Game.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"
#include "game/puzzle/pencilToggleManager.h"
#include "game/scene/MenuScene.h"
#include "game/screens/GallerySelection.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionPainting.h"
#include "game/screens/ScreensManager.h"
#include "game/sound/AudioOutput.h"
#include "game/sound/SoundManager.h"
#include "platform/headless/audio/HeadlessAudio.h"

namespace wiring {

class WiringScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* assets = std::getenv("GRIDORA_ASSETS");
    resources = engine::Resources(engine::Resources::locate(assets != nullptr ? assets : ""));
    if (!resources.valid()) GTEST_SKIP() << "no assets folder";
    dir = std::filesystem::temp_directory_path() /
          ("gridora-wiring-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::setLogEcho(false);
    engine = std::make_unique<engine::Engine>();
    audio.open(engine->service<game::AudioOutput>().mixer());
    engine::ui::uiSystem().setScreenSize({540, 960});
    settings = std::make_unique<engine::StoredSettings>((dir / "settings.json").string());
    game::MenuSceneSetup setup;
    setup.resources = &resources;
    setup.dataFolder = dir;
    setup.settings = settings.get();
    setup.urlOpener = &links;
    scene = game::buildMenuScene(engine->scene(), setup);
    ASSERT_NE(scene.screens, nullptr);
    ASSERT_NE(scene.game, nullptr);
    // Past the tutorial levels (the first start would open one at once).
    profile().tutoState = static_cast<std::int16_t>(game::TUTO_STATE::HYPOTHESIS);
  }
  void TearDown() override {
    if (player_ && engine) engine->removeSystem(player_.get());
    player_.reset();
    audio.close();
    engine.reset();
    settings.reset();
    std::filesystem::remove_all(dir);
    engine::setLogEcho(true);
  }

  void play(const std::string& pScript) {
    std::string error;
    auto script = engine::ui::InputScript::parse(pScript, error);
    ASSERT_TRUE(script.has_value()) << error << "\n" << pScript;
    if (player_) engine->removeSystem(player_.get());
    player_ = std::make_unique<engine::ui::ScriptPlayer>(std::move(*script));
    engine->addSystem(player_.get());
  }
  double scriptLength(const std::string& pScript) {
    std::string error;
    auto parsed = engine::ui::InputScript::parse(pScript, error);
    return parsed ? parsed->endTime() : 0.0;
  }
  // Frames of 1/60 s; the audio backend is pulled after each, as a device would.
  void seconds(double pSeconds) {
    for (int frame = static_cast<int>(pSeconds * 60.0) + 1; frame > 0; --frame) frames(1);
  }
  void frames(int pCount) {
    for (int frame = 0; frame < pCount; ++frame) {
      engine->step(1, 1.0 / 60.0);
      audio.pull(800);
    }
  }
  // Frames until the effect sounds, at most pSeconds; false when it never did.
  bool soundsWithin(game::SOUND_ID pId, double pSeconds) {
    if (sounding().count(pId)) return true;
    for (int frame = 0; frame <= static_cast<int>(pSeconds * 60.0); ++frame) {
      engine->step(1, 1.0 / 60.0);
      const bool heard = sounding().count(pId) > 0;
      audio.pull(800);
      if (heard) return true;
    }
    return false;
  }
  void tap(const std::string& pPath, double pThen = 0.6) {
    play("at 0.05 tap @" + pPath + "\n");
    seconds(pThen);
  }
  bool shown(const std::string& pPath) {
    engine::GameObject* o = engine->scene().find(pPath);
    return o != nullptr && o->activeInHierarchy();
  }
  game::PlayerInfo& profile() { return *scene.save->playerInfo; }
  game::LocalInfo& device() { return *scene.save->localInfo; }

  // From the launch screen to the title menu.
  void toTitle() {
    seconds(0.5);
    tap("Canvas/LaunchScreen", 1.2);
    ASSERT_TRUE(shown("Canvas/TitleScreen"));
  }

  // The level selection of the first basic gallery, from the title menu.
  game::LevelSelection* toFirstGallery() {
    tap("Canvas/TitleScreen/Area/ClassicButtons/BasicButton", 2.0);
    game::ButtonGallery* first = nullptr;
    for (auto* g : scene.screens->galleryMenu->getComponentsInChildren<game::ButtonGallery>())
      if (first == nullptr && g->isUsable()) first = g;
    if (first == nullptr) return nullptr;
    tap(first->gameObject().path(), 1.0);
    return scene.screens->levelSelectionMenu->getComponent<game::LevelSelection>();
  }

  // The first painting's first level on the board, from the title menu.
  const game::PaintingStructClass* startFirstLevel() {
    game::LevelSelection* selection = toFirstGallery();
    if (selection == nullptr) return nullptr;
    game::Painting* painting = nullptr;
    for (auto* p : scene.screens->levelSelectionMenu->getComponentsInChildren<game::Painting>())
      if (painting == nullptr && p->paintingStruct != nullptr) painting = p;
    if (painting == nullptr) return nullptr;
    const game::PaintingStructClass* launched = painting->paintingStruct;
    selection->ToggleSelectedLevel(painting, 0);
    seconds(1.0);
    waitForPencils();
    return launched;
  }

  // The pencils grow in one after the other when a level starts; a touch needs them full size.
  void waitForPencils() {
    const game::Board& board = *scene.game->board;
    auto in = [&board] {
      return std::all_of(board.listOfTogglePencils.begin(), board.listOfTogglePencils.end(),
                         [](const game::pencilToggleManager* p) { return p->gameObject().transform().localScale.x >= 0.999f; });
    };
    for (int frame = 0; frame < 300 && !in(); ++frame) frames(1);
  }

  // Taps each pencil, then its cells, to the solution (leaving out the last pLeftOut cells).
  void paintSolution(int pLeftOut = 0) {
    const game::Board& board = *scene.game->board;
    const game::LevelStructClass& level = board.currentLevel();
    std::ostringstream script;
    double t = 0.05;
    int cells = 0;
    for (int y = 0; y < level.getNumberOfLines(); ++y)
      for (int x = 0; x < level.numberOfColumns; ++x) cells += level.getSlot(y, x) >= 0 ? 1 : 0;
    const int painted = cells - pLeftOut;
    cells = 0;
    for (std::size_t colour = 0; colour < level.colors.size(); ++colour) {
      script << "at " << t << " tap @" << board.listOfTogglePencils[colour]->gameObject().path() << "\n";
      t += 0.15;
      for (int y = 0; y < level.getNumberOfLines(); ++y)
        for (int x = 0; x < level.numberOfColumns; ++x) {
          if (level.getSlot(y, x) != static_cast<int>(colour) || cells >= painted) continue;
          ++cells;
          script << "at " << t << " tap @" << board.getSlot(y, x)->gameObject().path() << "\n";
          t += 0.1;
        }
    }
    play(script.str());
    seconds(scriptLength(script.str()) + 0.2);
  }

  // The effects the sound manager's players are playing now (each effect has its own clip).
  std::set<game::SOUND_ID> sounding() const {
    std::set<game::SOUND_ID> out;
    const game::SoundManager* manager = game::SoundManager::Instance;
    if (manager == nullptr) return out;
    for (const auto& player : manager->listOfAudioSource) {
      if (!player->isPlaying()) continue;
      for (std::size_t id = 0; id < manager->soundElements.size(); ++id)
        if (manager->soundElements[id].audioClip != nullptr && manager->soundElements[id].audioClip == player->clip())
          out.insert(static_cast<game::SOUND_ID>(id));
    }
    return out;
  }
  // Silences every effect player (the headless backend only advances them when pulled).
  void hush() {
    if (game::SoundManager* manager = game::SoundManager::Instance)
      for (const auto& player : manager->listOfAudioSource) player->stop();
  }
  // The loudest sample the backend would hand a device over the next tenth of a second.
  float loudness() {
    const std::vector<float> samples = audio.pull(4800);
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
  }

  engine::Resources resources;
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  platform::HeadlessAudio audio;
  std::unique_ptr<engine::StoredSettings> settings;
  engine::RecordingUrlOpener links;
  std::unique_ptr<engine::ui::ScriptPlayer> player_;
  game::MenuScene scene;
};

}  // namespace wiring
