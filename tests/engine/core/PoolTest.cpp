// Object pools and the spawner base: reuse instead of rebuilding, delayed returns, returning all.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

constexpr double FRAME_60 = 1.0 / 60.0;

struct Cell : Component, PoolListener {
  int awakes = 0, enables = 0, disables = 0, spawns = 0, returns = 0;
  void awake() override { ++awakes; }
  void onEnable() override { ++enables; }
  void onDisable() override { ++disables; }
  void onSpawnFromPool() override { ++spawns; }
  void onReturnToPool() override { ++returns; }
};

int prefabRuns = 0;
const Prefab CELL = [](GameObject& o) {
  ++prefabRuns;
  o.transform().sizeDelta = {40, 40};
  o.addComponent<Cell>();
  o.createChild("mark");
};

struct Board : SpawnerBase {};

struct PoolTest : ::testing::Test {
  Engine e;
  ObjectPool pool{CELL, "Cell"};
  GameObject* parent = e.scene().createObject("board");
  void SetUp() override { prefabRuns = 0; }
};

TEST_F(PoolTest, ReturnedCopiesAreDeactivatedAndReused) {
  GameObject* a = pool.spawn(parent);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(a->name(), "Cell");
  Cell* cell = a->getComponent<Cell>();
  a->transform().sizeDelta = {7, 7};
  a->transform().anchoredPosition = {3, 4};

  EXPECT_TRUE(pool.despawn(a));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_NE(a->parent(), parent);
  EXPECT_EQ(cell->disables, 1);
  EXPECT_EQ(cell->returns, 1);
  EXPECT_FALSE(pool.despawn(a));  // returning twice does nothing
  EXPECT_EQ(pool.availableCount(), 1);

  GameObject* b = pool.spawn(parent);
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(b->parent(), parent);
  EXPECT_EQ(b->transform().sizeDelta, Vec2(40, 40));  // like a fresh copy of the template
  EXPECT_EQ(b->transform().anchoredPosition, Vec2(0, 0));
  EXPECT_EQ(cell->awakes, 1);
  EXPECT_EQ(cell->enables, 2);
  EXPECT_EQ(cell->spawns, 2);
  EXPECT_EQ(prefabRuns, 1);
  EXPECT_EQ(pool.createdCount(), 1);
  EXPECT_EQ(pool.activeCount(), 1);
}

TEST_F(PoolTest, SpawnsGoLastUnderTheirParent) {
  parent->createChild("first");
  GameObject* a = pool.spawn(parent);
  GameObject* b = pool.spawn(parent);
  EXPECT_EQ(a->siblingIndex(), 1);
  EXPECT_EQ(b->siblingIndex(), 2);
}

TEST_F(PoolTest, DelayedReturnHappensAfterTheDelay) {
  GameObject* a = pool.spawn(parent);
  pool.despawnAfter(a, 0.5);
  e.step(29, FRAME_60);
  EXPECT_TRUE(a->activeSelf());
  e.step(2, FRAME_60);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.availableCount(), 1);
}

TEST_F(PoolTest, ALateReturnDoesNotTakeBackTheNextUse) {
  GameObject* a = pool.spawn(parent);
  pool.despawnAfter(a, 0.5);
  pool.despawn(a);
  GameObject* again = pool.spawn(parent);  // the same copy, spawned anew
  ASSERT_EQ(again, a);
  e.step(60, FRAME_60);
  EXPECT_TRUE(again->activeSelf());
}

TEST_F(PoolTest, SpawnerReturnsEverythingItSpawned) {
  auto* board = parent->addComponent<Board>();
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(board->spawn(pool, parent));
  EXPECT_NE(board->spawn<Cell>(pool, parent), nullptr);
  board->despawn(cells[0]);
  EXPECT_EQ(board->spawnedCount(), 5);
  board->despawnAll();
  EXPECT_EQ(board->spawnedCount(), 0);
  EXPECT_EQ(pool.activeCount(), 0);
  EXPECT_EQ(pool.availableCount(), 6);
  for (GameObject* c : cells) EXPECT_FALSE(c->activeSelf());
  // Reuse builds nothing new.
  for (int i = 0; i < 6; ++i) board->spawn(pool, parent);
  EXPECT_EQ(prefabRuns, 6);
  EXPECT_EQ(pool.createdCount(), 6);
}

TEST_F(PoolTest, SpawnerDoesNotReturnCopiesAnotherSpawnerNowUses) {
  auto* first = parent->addComponent<Board>();
  auto* second = e.scene().createObject("other")->addComponent<Board>();
  GameObject* a = first->spawn(pool, parent);
  first->despawn(a);
  GameObject* b = second->spawn(pool, parent);
  ASSERT_EQ(a, b);
  first->despawnAll();
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(PoolTest, ObjectsFromNoPoolOrADeadPoolAreDestroyed) {
  GameObject* plain = parent->createChild("plain");
  despawn(plain);
  EXPECT_TRUE(plain->isDestroyed());

  GameObject* orphan = nullptr;
  {
    ObjectPool shortLived(CELL, "Short");
    orphan = shortLived.spawn(parent);
  }
  despawn(orphan);
  EXPECT_TRUE(orphan->isDestroyed());
  e.frame(FRAME_60);
  EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(PoolTest, PoolsByNameAndAfterASceneChange) {
  Pools& pools = e.service<Pools>();
  ObjectPool& p = pools.pool("Cell", CELL);
  EXPECT_EQ(&pools.pool("Cell", nullptr), &p);
  EXPECT_EQ(pools.find("Clue"), nullptr);

  p.despawn(p.spawn(parent));
  e.registerScene("next", [](Scene&) {});
  e.loadScene("next");
  e.frame(FRAME_60);
  // The kept copy went with the old scene; the pool builds a new one in the new scene.
  GameObject* fresh = p.spawn(nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(&fresh->scene(), &e.scene());
  EXPECT_EQ(p.createdCount(), 2);
}

TEST_F(PoolTest, PrewarmBuildsAhead) {
  pool.prewarm(parent, 3);
  EXPECT_EQ(pool.availableCount(), 3);
  EXPECT_EQ(parent->childCount(), 0);
  pool.spawn(parent);
  EXPECT_EQ(prefabRuns, 3);
}

}  // namespace
