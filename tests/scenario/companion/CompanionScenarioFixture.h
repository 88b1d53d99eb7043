// The game started as gridora starts it (the shared scenario base), with what the companion's
// scenarios add: the live profile past the tutorial, taps and drags at objects found without a
// path, the quick options panel opened from the header, and frames written to GRIDORA_SHOT_DIR.
#pragma once

#include <string>

#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/PlayerInfo.h"
#include "tests/support/GameScenario.h"

namespace companion_scenario {

namespace fs = std::filesystem;

class CompanionScenario : public gridora_test::GameScenario {
 protected:
  explicit CompanionScenario(gridora_test::GameRunOptions pOptions = {}) : GameScenario("companion", pOptions) {}

  void SetUp() override {
    GameScenario::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Past the tutorial: the first start would open the first tutorial level, and the cat's
    // bubble would go on with the tutorial texts.
    player().tutoState = static_cast<std::int16_t>(game::TUTO_STATE::MAGIC_BRUSH);
    seconds(0.3);
  }

  game::PlayerInfo& player() { return profile(); }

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
  engine::GameObject* find(const std::string& pPath) { return engine->scene().find(pPath); }
  void openQuickPanel() {
    tap("Canvas/TopHeader/MenuUI/QuickOptionsButton", 1.2);
    ASSERT_TRUE(shown("Canvas/QuickOptions"));
  }
  // Draws the frame; written out when a folder is given.
  void frame(const std::string& pShotName) { EXPECT_TRUE(run_.screenshot(pShotName)); }
  const fs::path& dir() const { return dataFolder(); }
};

}  // namespace companion_scenario
