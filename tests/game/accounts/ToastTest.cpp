// Toasts: asked from another thread, the panel shows the message on the main thread at the next
// frame (never on the asking thread); it hides again after a while; a system toast goes to the
// OS bridge when one is registered.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/ui/UiFactory.h"
#include "game/services/OsBridge.h"
#include "game/services/PlatformHooks.h"
#include "game/services/Toasts.h"

namespace {

// A text that notes the thread it is changed on, through the component's frame call.
class ThreadWatch final : public engine::Component {
 public:
  engine::ui::Text* text = nullptr;
  std::string seen;
  std::thread::id seenOn;

 protected:
  // Compares the text with the last one seen on each frame, so seenOn names the thread that ran
  // the frame in which a new text was first noticed.
  void lateUpdate() override {
    if (text != nullptr && text->text != seen) {
      seen = text->text;
      seenOn = std::this_thread::get_id();
    }
  }
};

class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* root = engine.scene().createObject("Toasts");
    // The root stays inactive while the components are added and their fields set, so they are
    // switched on only when the panel and the text are in place.
    root->setActive(false);
    panel = root->createChild("Panel");
    text = engine::ui::addText(*panel->createChild("Text"), "", 30);
    manager = root->addComponent<game::ToastMgr>();
    manager->panel = panel;
    manager->toastText = text;
    watch = root->addComponent<ThreadWatch>();
    watch->text = text;
    root->setActive(true);
  }

  engine::Engine engine;
  engine::GameObject* panel = nullptr;
  engine::ui::Text* text = nullptr;
  game::ToastMgr* manager = nullptr;
  ThreadWatch* watch = nullptr;
};

// The worker asks through PlatformHooks and not through the manager, so the test covers the whole
// way from the hook to the panel.
TEST_F(ToastTest, AToastFromAnotherThreadShowsOnTheMainThreadAtTheNextFrame) {
  EXPECT_FALSE(panel->activeSelf());
  std::thread worker([] { game::PlatformHooks::showToast("saved from a worker"); });
  // Joining first makes sure the request has been made before the checks, and that no other thread
  // is running while the panel is read.
  worker.join();
  EXPECT_FALSE(panel->activeSelf()) << "nothing changes on the asking thread";
  EXPECT_EQ(text->text, "");

  engine.step(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(manager->shownMessage(), "saved from a worker");
  // The test body runs the frames itself, so its own thread is the main thread here.
  EXPECT_EQ(watch->seenOn, std::this_thread::get_id());
}

TEST_F(ToastTest, ManyThreadsEachGetTheirToastShown) {
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i)
    workers.emplace_back([this, i] { manager->Show("toast " + std::to_string(i)); });
  for (std::thread& w : workers) w.join();
  engine.step(1);
  EXPECT_TRUE(panel->activeSelf());
  // The threads may run in any order, so only the common start of the four messages can be
  // checked, not which of them is showing.
  EXPECT_EQ(manager->shownMessage().rfind("toast ", 0), 0u);
}

TEST_F(ToastTest, TheToastHidesAfterItsTime) {
  manager->Show("hello");
  EXPECT_TRUE(panel->activeSelf()) << "on the main thread the toast shows at once";
  // SHOW_SECONDS * 10 frames of 0.1 s cover the display time, and five more add half a second of
  // margin against rounding.
  engine.step(static_cast<int>(game::ToastMgr::SHOW_SECONDS * 10) + 5, 0.1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(manager->shownMessage(), "");
}

// With the manager destroyed, the hook must no longer lead to it; a request from a worker then has
// to end without touching the dead object.
TEST_F(ToastTest, AToastAskedAfterTheManagerIsGoneIsDroppedSafely) {
  manager->gameObject().destroy();
  engine.step(1);
  std::thread worker([] { game::PlatformHooks::showToast("too late"); });
  worker.join();
  engine.step(1);
  // There is no state left to compare: reaching this line without a crash is the result.
  SUCCEED();
}

TEST(SystemToast, GoesToTheOsBridgeOnlyWhenOneIsRegistered) {
  struct Bridge final : game::IOsBridge {
    std::vector<std::string> toasts;
    std::string packageName() const override { return "org.gridora.game"; }
    bool startShare(const game::ShareIntent&) override { return false; }
    void makeToast(const std::string& pMessage) override { toasts.push_back(pMessage); }
  } bridge;
  // Asked before a bridge exists, this message must be dropped and not kept for later; the final
  // comparison would reveal it in the list.
  game::AndroidUtils::MakeToast("nobody listens");
  game::IOsBridge::setCurrent(&bridge);
  game::AndroidUtils::MakeToast("hello phone");
  game::IOsBridge::setCurrent(nullptr);
  EXPECT_EQ(bridge.toasts, std::vector<std::string>{"hello phone"});
}

}  // namespace
