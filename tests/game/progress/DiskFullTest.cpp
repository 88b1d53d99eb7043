// A nearly full disk: the player is told once that progress cannot be saved, the game keeps
// trying, and the temporary files a cut-short write left behind are removed at the next start.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/ui/UiFactory.h"
#include "game/services/Toasts.h"
#include "tests/game/progress/ProgressFixture.h"

namespace gridora_test {
namespace {

class DiskFullTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    engine::GameObject* root = engine.scene().createObject("Toasts");
    root->setActive(false);
    panel = root->createChild("Panel");
    text = engine::ui::addText(*panel->createChild("Text"), "", 30);
    toasts = root->addComponent<game::ToastMgr>();
    toasts->panel = panel;
    toasts->toastText = text;
    root->setActive(true);
  }
  // Whether a toast was shown since the last call.
  bool toastShown() {
    const bool shown = !text->text.empty();
    text->text.clear();
    return shown;
  }

  engine::Engine engine;
  engine::GameObject* panel = nullptr;
  engine::ui::Text* text = nullptr;
  game::ToastMgr* toasts = nullptr;
};

TEST_F(DiskFullTest, ThePlayerIsToldOnceAndTheGameKeepsTrying) {
  start();
  profile().coins = 1;
  save->Save();
  EXPECT_FALSE(toastShown());

  ops.failWrites = true;  // the disk is full
  for (int level = 0; level < 3; ++level) {
    profile().coins = 10 + level;
    save->Save();
    save->tick(5.1);  // past the guard that holds saves back after a failure
    EXPECT_EQ(toastShown(), level == 0) << "level " << level;
  }
  ops.failWrites = false;  // space again: the next save goes through
  profile().coins = 20;
  save->Save();
  EXPECT_FALSE(toastShown());
  start();
  EXPECT_EQ(profile().coins, 20);

  // A new failure after a good save is told again.
  ops.failWrites = true;
  save->Save();
  EXPECT_TRUE(toastShown());
  ops.failWrites = false;
}

TEST_F(DiskFullTest, StaleTemporaryFilesAreRemovedAtStart) {
  start();
  save->Save();
  std::ofstream(dir / "SavedGridora.txt.writing") << "half a save";
  std::ofstream(dir / "TextGridora.txt.writing") << "half";
  start();
  EXPECT_FALSE(fileExists("SavedGridora.txt.writing"));
  EXPECT_FALSE(fileExists("TextGridora.txt.writing"));
  EXPECT_TRUE(fileExists("SavedGridora.txt"));
}

}  // namespace
}  // namespace gridora_test
