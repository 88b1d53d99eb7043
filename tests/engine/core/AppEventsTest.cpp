// Application events: the quit reaches systems and then components once, at the end of the frame
// that asked for it (or when the run ends without another frame); background and focus events
// reach them at once; a disabled component hears nothing.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AppEvent;
using Log = std::vector<std::string>;

struct Listener : engine::Component {
  explicit Listener(Log* pLog, std::string pTag) : out(pLog), tag(std::move(pTag)) {}
  Log* out;
  std::string tag;
  bool quitInUpdate = false;
  void update() override {
    if (quitInUpdate) engine::Engine::current().quit();
  }
  void onApplicationEvent(AppEvent pEvent) override { out->push_back(tag + ":" + engine::appEventName(pEvent)); }
};

struct SystemListener : engine::EngineSystem {
  explicit SystemListener(Log* pLog) : out(pLog) {}
  Log* out;
  void onApplicationEvent(AppEvent pEvent) override { out->push_back(std::string("system:") + engine::appEventName(pEvent)); }
};

class AppEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogEcho(false);
    engine.addSystem(&system);
    a = engine.scene().createObject("a")->addComponent<Listener>(&log, "a");
    b = engine.scene().createObject("b")->addComponent<Listener>(&log, "b");
    engine.step(1);
  }
  void TearDown() override {
    engine.removeSystem(&system);
    engine::setLogEcho(true);
  }
  Log log;
  SystemListener system{&log};
  engine::Engine engine;
  Listener* a = nullptr;
  Listener* b = nullptr;
};

TEST_F(AppEventsTest, AQuitAskedDuringAFrameIsSentOnceAtItsEnd) {
  a->quitInUpdate = true;
  engine.step(1);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(log, (Log{"system:quit", "a:quit", "b:quit"}));
  engine.step(1);
  engine.endRun();
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(AppEventsTest, EndingTheRunSendsTheQuitThatNoFrameSent) {
  engine.endRun();
  engine.endRun();
  EXPECT_EQ(log, (Log{"system:quit", "a:quit", "b:quit"}));
}

TEST_F(AppEventsTest, WindowEventsReachTheActiveComponentsAtOnce) {
  b->setEnabled(false);
  const struct {
    AppEvent event;
    const char* line;
  } cases[] = {{AppEvent::Background, "a:background"},
               {AppEvent::Foreground, "a:foreground"},
               {AppEvent::FocusLost, "a:focus lost"},
               {AppEvent::FocusGained, "a:focus gained"}};
  for (const auto& c : cases) {
    log.clear();
    engine.applicationEvent(c.event);
    EXPECT_EQ(log, (Log{std::string("system:") + engine::appEventName(c.event), c.line}));
  }
  EXPECT_FALSE(engine.quitRequested());
  // Quit through the same door waits for the end of the frame.
  log.clear();
  engine.applicationEvent(AppEvent::Quit);
  EXPECT_TRUE(log.empty());
  engine.step(1);
  EXPECT_EQ(log, (Log{"system:quit", "a:quit"}));
}

}  // namespace
