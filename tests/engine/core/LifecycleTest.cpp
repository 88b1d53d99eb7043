// Order of component calls, activation through parents and deferred destruction.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

struct Recorder : Component {
  explicit Recorder(std::vector<std::string>* log, std::string tag = "c") : out(log), tag(std::move(tag)) {}
  std::vector<std::string>* out;
  std::string tag;
  void awake() override { out->push_back(tag + ".awake"); }
  void onEnable() override { out->push_back(tag + ".enable"); }
  void start() override { out->push_back(tag + ".start"); }
  void fixedUpdate() override { out->push_back(tag + ".fixed"); }
  void update() override { out->push_back(tag + ".update"); }
  void onDisable() override { out->push_back(tag + ".disable"); }
  void onDestroy() override { out->push_back(tag + ".destroy"); }
};

using Log = std::vector<std::string>;

TEST(Lifecycle, CallsComeInOrderAcrossTwoFrames) {
  Log log;  // outlives the engine, whose teardown still records
  Engine e;
  e.scene().createObject("a")->addComponent<Recorder>(&log);
  EXPECT_EQ(log, (Log{"c.awake", "c.enable"}));
  log.clear();
  e.frame(0.02);
  EXPECT_EQ(log, (Log{"c.start", "c.fixed", "c.update"}));
}

TEST(Lifecycle, InactiveParentSilencesChildrenUntilActivated) {
  Log log;  // outlives the engine, whose teardown still records
  Engine e;
  GameObject* parent = e.scene().createObject("p");
  parent->setActive(false);
  GameObject* child = parent->createChild("c");
  child->addComponent<Recorder>(&log);
  e.step(3, 0.02);
  EXPECT_TRUE(log.empty());
  parent->setActive(true);
  EXPECT_EQ(log, (Log{"c.awake", "c.enable"}));
  parent->setActive(false);
  EXPECT_EQ(log.back(), "c.disable");
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST(Lifecycle, DestroyIsDeferredAndStopsUpdates) {
  Log log;  // outlives the engine, whose teardown still records
  Engine e;
  struct Killer : Component {
    GameObject* victim = nullptr;
    bool armed = false;
    void update() override {
      if (armed && victim != nullptr) victim->destroy();
      victim = armed ? nullptr : victim;
    }
  };
  GameObject* killer = e.scene().createObject("k");
  GameObject* victim = e.scene().createObject("v");
  Killer* k = killer->addComponent<Killer>();
  victim->addComponent<Recorder>(&log);
  k->victim = victim;
  e.frame(0.001);  // shorter than a fixed step: frame calls only
  log.clear();
  k->armed = true;
  e.frame(0.001);
  // The killer runs first this frame; the victim gets no update and is deleted at the end.
  EXPECT_EQ(log, (Log{"c.disable", "c.destroy"}));
  EXPECT_EQ(e.scene().find("v"), nullptr);
}

}  // namespace
