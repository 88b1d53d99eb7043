// The game started as gridora starts it (the shared GameScenario), past the tutorial levels, with
// what the wiring scenarios add: frames that pull the audio backend as a device would, the
// effects sounding now, and a level reached and painted.
#pragma once

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/play/Game.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"
#include "game/puzzle/pencilToggleManager.h"
#include "game/screens/LevelSelection.h"
#include "game/screens/LevelSelectionPainting.h"
#include "game/screens/ScreensManager.h"
#include "game/sound/SoundManager.h"
#include "tests/support/GameScenario.h"
#include "tests/support/Navigation.h"

namespace wiring {

class WiringScenario : public gridora_test::GameScenario {
 protected:
  explicit WiringScenario(gridora_test::GameRunOptions pOptions = {}) : GameScenario("wiring", pOptions) {}

  void SetUp() override {
    GameScenario::SetUp();
    if (IsSkipped() || HasFatalFailure() || scene.save == nullptr) return;
    // Past the tutorial levels (the first start would open one at once).
    profile().tutoState = static_cast<std::int16_t>(game::TUTO_STATE::HYPOTHESIS);
  }

  // Frames of 1/60 s; the audio backend is pulled after each, as a device would.
  void frames(int pCount) {
    for (int frame = 0; frame < pCount; ++frame) {
      engine->step(1, 1.0 / 60.0);
      run_.audio().pull(800);
    }
  }
  void seconds(double pSeconds) { frames(static_cast<int>(pSeconds * 60.0) + 1); }
  void tap(const std::string& pPath, double pAfter = 0.6) {
    run_.schedule("at 0.05 tap @" + pPath + "\n");
    seconds(pAfter);
  }
  void toTitle() {
    seconds(0.5);
    tap("Canvas/LaunchScreen", 1.5);
    ASSERT_TRUE(shown("Canvas/TitleScreen"));
  }

  // The first painting of the first basic gallery, its first level on the board.
  const game::PaintingStructClass* startFirstLevel() {
    if (!gridora_test::openFirstGallery(run_)) return nullptr;
    const game::PaintingStructClass* painting = gridora_test::launchFirstPaintingLevel(run_);
    if (painting != nullptr) gridora_test::waitForPencils(run_);
    return painting;
  }

  // Taps each pencil, then its cells, to the solution, leaving out the last pLeftOut cells.
  void paintSolution(int pLeftOut = 0) {
    const game::Board& board = *scene.game->board;
    const game::LevelStructClass& level = board.currentLevel();
    int cells = 0;
    for (int y = 0; y < level.getNumberOfLines(); ++y)
      for (int x = 0; x < level.numberOfColumns; ++x) cells += level.getSlot(y, x) >= 0 ? 1 : 0;
    const std::string script = gridora_test::solutionScript(run_, 0.05, cells - pLeftOut);
    run_.schedule(script);
    seconds(gridora_test::scriptLength(script) + 0.2);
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
  // Frames until the effect sounds, at most pSeconds; false when it never did.
  bool soundsWithin(game::SOUND_ID pId, double pSeconds) {
    if (sounding().count(pId)) return true;
    for (int frame = 0; frame <= static_cast<int>(pSeconds * 60.0); ++frame) {
      engine->step(1, 1.0 / 60.0);
      const bool heard = sounding().count(pId) > 0;
      run_.audio().pull(800);
      if (heard) return true;
    }
    return false;
  }
  // Silences every effect player.
  void hush() {
    if (game::SoundManager* manager = game::SoundManager::Instance)
      for (const auto& player : manager->listOfAudioSource) player->stop();
  }
  // The loudest sample the backend would hand a device over the next tenth of a second.
  float loudness() {
    const std::vector<float> samples = run_.audio().pull(4800);
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
  }
};

}  // namespace wiring
