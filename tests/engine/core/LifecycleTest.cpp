// Order of component calls, activation through parents, lookups by type and deferred destruction.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::LogCapture;

using Log = std::vector<std::string>;

// Writes each callback into a log that several recorders can share, so a single vector shows the
// order of calls across components and objects. The tag tells them apart. The log is not owned and
// must live longer than the engine.
struct Recorder : Component {
  explicit Recorder(Log* log, std::string tag = "c") : out(log), tag(std::move(tag)) {}
  Log* out;
  std::string tag;
  std::function<void(Recorder&)> onUpdate;
  void awake() override { out->push_back(tag + ".awake"); }
  void onEnable() override { out->push_back(tag + ".enable"); }
  void start() override { out->push_back(tag + ".start"); }
  void fixedUpdate() override { out->push_back(tag + ".fixed"); }
  void update() override {
    out->push_back(tag + ".update");
    // Runs after the entry is written, so a hook that destroys something still leaves its own
    // update in the log.
    if (onUpdate) onUpdate(*this);
  }
  void lateUpdate() override { out->push_back(tag + ".late"); }
  void onDisable() override { out->push_back(tag + ".disable"); }
  void onDestroy() override { out->push_back(tag + ".destroy"); }
};

// Frames shorter than a fixed step, so that only frame calls happen.
constexpr double SHORT_FRAME = 0.001;

TEST(Lifecycle, CallsComeInOrderAcrossTwoFrames) {
  Log log;  // outlives the engine, whose teardown still records
  Engine e;
  e.scene().createObject("a")->addComponent<Recorder>(&log);
  // Awake and enable happen inside addComponent, before any frame; start waits for the first
  // frame.
  EXPECT_EQ(log, (Log{"c.awake", "c.enable"}));
  log.clear();
  e.frame(0.02);
  EXPECT_EQ(log, (Log{"c.start", "c.fixed", "c.update", "c.late"}));
  log.clear();
  e.frame(0.05);  // two fixed steps fit; the remaining 0.01 s carries over
  EXPECT_EQ(log, (Log{"c.fixed", "c.fixed", "c.update", "c.late"}));
  log.clear();
  // The 0.01 s left from the previous frame and this 0.01 s make one whole fixed step of 0.02 s.
  e.frame(0.01);
  EXPECT_EQ(log, (Log{"c.fixed", "c.update", "c.late"}));
}

TEST(Lifecycle, TeardownDisablesThenDestroys) {
  Log log;
  {
    Engine e;
    e.scene().createObject("a")->addComponent<Recorder>(&log);
    e.frame(SHORT_FRAME);
    // Cleared inside the block, so that only the calls made by the engine's destructor remain to
    // be compared.
    log.clear();
  }
  EXPECT_EQ(log, (Log{"c.disable", "c.destroy"}));
}

TEST(Lifecycle, InactiveParentSilencesChildrenUntilActivated) {
  Log log;
  Engine e;
  GameObject* parent = e.scene().createObject("p");
  parent->setActive(false);
  GameObject* child = parent->createChild("c");
  child->addComponent<Recorder>(&log);
  // Each frame is long enough for a fixed step, so the empty log rules out fixed calls as well as
  // frame calls.
  e.step(3, 0.02);
  EXPECT_TRUE(log.empty());
  parent->setActive(true);
  EXPECT_EQ(log, (Log{"c.awake", "c.enable"}));
  parent->setActive(false);
  EXPECT_EQ(log.back(), "c.disable");
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by its parent; only the combined state changes.
  EXPECT_TRUE(child->activeSelf());
}

TEST(Lifecycle, EnablingWhileInactiveWaitsForActivation) {
  Log log;
  Engine e;
  GameObject* parent = e.scene().createObject("p");
  parent->setActive(false);
  auto* r = parent->createChild("c")->addComponent<Recorder>(&log);
  r->setEnabled(false);
  r->setEnabled(true);
  // Switching before awake is not recorded or replayed later; only the last state counts at
  // activation.
  r->setEnabled(false);
  EXPECT_TRUE(log.empty());
  parent->setActive(true);  // awakes, but a disabled component is not enabled
  EXPECT_EQ(log, (Log{"c.awake"}));
  EXPECT_FALSE(r->isActiveAndEnabled());
  r->setEnabled(true);
  EXPECT_EQ(log, (Log{"c.awake", "c.enable"}));
  e.frame(SHORT_FRAME);
  EXPECT_EQ(log, (Log{"c.awake", "c.enable", "c.start", "c.update", "c.late"}));
}

TEST(Lifecycle, StartComesOnceAcrossDisableAndEnable) {
  Log log;
  Engine e;
  auto* r = e.scene().createObject("a")->addComponent<Recorder>(&log);
  r->setEnabled(false);  // before its first frame: no start yet
  e.frame(SHORT_FRAME);
  EXPECT_EQ(log, (Log{"c.awake", "c.enable", "c.disable"}));
  r->setEnabled(true);
  // The start missed while disabled comes now. The next disable and enable add their own two calls
  // but no second start.
  e.frame(SHORT_FRAME);
  r->setEnabled(false);
  r->setEnabled(true);
  e.frame(SHORT_FRAME);
  EXPECT_EQ(log, (Log{"c.awake", "c.enable", "c.disable", "c.enable", "c.start", "c.update", "c.late", "c.disable",
                      "c.enable", "c.update", "c.late"}));
}

TEST(Lifecycle, DestroyIsDeferredAndStopsUpdates) {
  Log log;
  Engine e;
  GameObject* killer = e.scene().createObject("k");
  GameObject* victim = e.scene().createObject("v");
  auto* k = killer->addComponent<Recorder>(&log, "k");
  victim->addComponent<Recorder>(&log, "v");
  e.frame(SHORT_FRAME);
  log.clear();
  // The captured pointer stays valid through the call because destroy() only marks the object;
  // deletion waits for the end of the frame.
  k->onUpdate = [victim](Recorder&) { victim->destroy(); };
  e.frame(SHORT_FRAME);
  // The killer runs first; the victim gets no more calls and is deleted at the end of the frame.
  EXPECT_EQ(log, (Log{"k.update", "k.late", "v.disable", "v.destroy"}));
  EXPECT_EQ(e.scene().find("v"), nullptr);
}

TEST(Lifecycle, DestroyingItselfDuringUpdateLetsOthersRun) {
  Log log;
  Engine e;
  auto* a = e.scene().createObject("a")->addComponent<Recorder>(&log, "a");
  e.scene().createObject("b")->addComponent<Recorder>(&log, "b");
  e.frame(SHORT_FRAME);
  log.clear();
  // The running hook belongs to the component it destroys, so deleting at once would free the
  // function during its own call. The object still loses its late update in this frame.
  a->onUpdate = [](Recorder& self) { self.gameObject().destroy(); };
  e.frame(SHORT_FRAME);
  EXPECT_EQ(log, (Log{"a.update", "b.update", "b.late", "a.disable", "a.destroy"}));
}

TEST(Lifecycle, ComponentDestroyKeepsTheObject) {
  Log log;
  Engine e;
  GameObject* o = e.scene().createObject("o");
  auto* a = o->addComponent<Recorder>(&log, "a");
  o->addComponent<Recorder>(&log, "b");
  e.frame(SHORT_FRAME);
  log.clear();
  a->destroy();
  EXPECT_EQ(o->getComponent<Recorder>()->tag, "b");  // a destroyed component is not found any more
  e.frame(SHORT_FRAME);
  // The component leaves lookups at once, but its disable and destroy calls come after the other
  // component's late update.
  EXPECT_EQ(log, (Log{"b.update", "b.late", "a.disable", "a.destroy"}));
  EXPECT_EQ(o->componentCount(), 1);
  EXPECT_EQ(e.scene().find("o"), o);
}

TEST(Lifecycle, ObjectsCreatedInCallbacksJoinCorrectly) {
  Log log;
  Engine e;
  struct Maker : Recorder {
    using Recorder::Recorder;
    void awake() override {
      // Called first so that the maker's own awake is logged before anything its child does.
      Recorder::awake();
      // Built during awake: awakes and enables at once.
      gameObject().createChild("early")->addComponent<Recorder>(out, "early");
    }
    void update() override {
      Recorder::update();
      // The lookup limits this to one child; without it each frame would add another.
      if (gameObject().find("late") == nullptr) gameObject().createChild("late")->addComponent<Recorder>(out, "late");
    }
  };
  e.scene().createObject("maker")->addComponent<Maker>(&log, "m");
  EXPECT_EQ(log, (Log{"m.awake", "early.awake", "early.enable", "m.enable"}));
  log.clear();
  e.frame(SHORT_FRAME);
  // Calls follow the order of enabling (early was enabled inside m's awake, before m). The one
  // made during update starts on the next frame and gets no call in this one.
  EXPECT_EQ(log, (Log{"early.start", "m.start", "early.update", "m.update", "late.awake", "late.enable", "early.late",
                      "m.late"}));
  log.clear();
  e.frame(SHORT_FRAME);
  // The late child was enabled last, so from now on it comes last in each phase.
  EXPECT_EQ(log, (Log{"late.start", "early.update", "m.update", "late.update", "early.late", "m.late", "late.late"}));
}

TEST(Lifecycle, ReparentingFollowsTheNewParentsActivity) {
  Log log;
  Engine e;
  GameObject* hidden = e.scene().createObject("hidden");
  hidden->setActive(false);
  GameObject* shown = e.scene().createObject("shown");
  GameObject* o = shown->createChild("o");
  o->addComponent<Recorder>(&log);
  e.frame(SHORT_FRAME);
  log.clear();
  o->setParent(hidden);
  // The call comes from setParent itself, without waiting for a frame.
  EXPECT_EQ(log, (Log{"c.disable"}));
  EXPECT_FALSE(o->activeInHierarchy());
  e.frame(SHORT_FRAME);
  EXPECT_EQ(log, (Log{"c.disable"}));
  o->setParent(shown);
  // Coming back only enables the component: awake and start have already run and are not repeated.
  EXPECT_EQ(log, (Log{"c.disable", "c.enable"}));
  EXPECT_EQ(e.scene().find("shown/o"), o);
}

TEST(Lifecycle, ReparentingIntoADestroyedParentDestroysToo) {
  Log log;
  Engine e;
  GameObject* doomed = e.scene().createObject("doomed");
  GameObject* o = e.scene().createObject("o");
  o->addComponent<Recorder>(&log);
  e.frame(SHORT_FRAME);
  log.clear();
  doomed->destroy();
  // The destroyed state passes to an object moved under a destroyed parent at once, so it is
  // deleted together with that parent at the end of the frame.
  o->setParent(doomed);
  EXPECT_TRUE(o->isDestroyed());
  e.frame(SHORT_FRAME);
  EXPECT_EQ(log, (Log{"c.disable", "c.destroy"}));
  EXPECT_EQ(e.scene().root().childCount(), 0);
}

TEST(Lifecycle, ADestroyedObjectCannotMoveOut) {
  engine::LogCapture capture;
  Engine e;
  GameObject* p = e.scene().createObject("p");
  GameObject* o = p->createChild("o");
  p->destroy();
  // Destroying the parent marked the child too, so this move is refused and logged. Were it
  // allowed, a destroyed object would sit outside the tree that is about to be deleted.
  o->setParent(nullptr);
  EXPECT_TRUE(capture.contains("a destroyed object cannot move"));
  EXPECT_EQ(o->parent(), p);
  e.frame(SHORT_FRAME);
  EXPECT_EQ(e.scene().root().childCount(), 0);
}

TEST(Lifecycle, LookupByType) {
  Log log;
  Engine e;
  struct Other : Component {};
  GameObject* top = e.scene().createObject("top");
  GameObject* mid = top->createChild("mid");
  GameObject* leaf = mid->createChild("leaf");
  auto* r = leaf->addComponent<Recorder>(&log);
  auto* other = top->addComponent<Other>();
  EXPECT_EQ(top->getComponentInChildren<Recorder>(), r);
  EXPECT_EQ(leaf->getComponentInParent<Other>(), other);
  EXPECT_EQ(leaf->getComponent<Other>(), nullptr);
  mid->setActive(false);
  // The leaf is active itself, but its inactive parent hides it from the lookup unless inactive
  // objects are asked for with true.
  EXPECT_EQ(top->getComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(top->getComponentInChildren<Recorder>(true), r);
  // Asking for the base type finds components of any derived type: here the Recorder on the leaf
  // and the Other on top.
  EXPECT_EQ(top->getComponentsInChildren<Component>(true).size(), 2u);
  EXPECT_EQ(e.scene().find("top/mid/leaf"), leaf);
  EXPECT_EQ(leaf->path(), "top/mid/leaf");
}

TEST(Lifecycle, BrokenFrameDurationsDoNotPoisonTheClock) {
  Engine e;
  e.frame(std::numeric_limits<double>::quiet_NaN());
  e.frame(-1.0);
  e.frame(std::numeric_limits<double>::infinity());
  // NaN, negative and infinite durations all count as zero time. A single NaN added to the clock
  // would stay in each later sum.
  EXPECT_EQ(e.clock().time, 0.0);
  e.frame(10.0);  // clamped to the longest frame
  EXPECT_DOUBLE_EQ(e.clock().time, e.clock().maximumDeltaTime);
  // The three broken frames are still counted, together with the clamped one.
  EXPECT_EQ(e.clock().frameCount, 4);
}

TEST(Lifecycle, AFrameCannotRunInsideAFrame) {
  LogCapture capture;
  Engine e;
  struct Nested : Component {
    // Were the nested frame run, it would call this update again and recurse without end; it is
    // refused with a log line instead.
    void update() override { gameObject().scene().engine().frame(0.01); }
  };
  e.scene().createObject("n")->addComponent<Nested>();
  e.frame(0.01);
  e.frame(0.01);
  // Only the two outer calls count as frames.
  EXPECT_EQ(e.clock().frameCount, 2);
  EXPECT_TRUE(capture.contains("called from inside a frame"));
}

}  // namespace
