// Object pools: copies of a template (a Prefab) that are deactivated and kept when returned, and
// reused by the next spawn instead of being built again; and the spawner base that remembers
// what it spawned so that it can return it all at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/System.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ObjectPool;

// Components of a pooled copy may implement this to reset themselves between uses.
class PoolListener {
 public:
  virtual ~PoolListener() = default;
  virtual void onSpawnFromPool() {}
  virtual void onReturnToPool() {}
};

// Marker that every pooled copy carries: its pool and how many times it has been spawned.
class PooledObject final : public Component {
 public:
  ObjectPool* pool() const { return pool_.get(); }
  bool inPool() const { return inPool_; }
  // Changes on every spawn, so a late return meant for an earlier use can be told apart.
  std::uint64_t generation() const { return generation_; }

 private:
  friend class ObjectPool;
  Ref<ObjectPool> pool_;
  bool inPool_ = false;
  std::uint64_t generation_ = 0;
};

class ObjectPool : public Object {
 public:
  ObjectPool(Prefab prefab, std::string name);
  ~ObjectPool() override;

  const std::string& name() const { return name_; }

  // A copy of the template as the last child of parent (the scene root when null), active, with
  // the template's transform. Reuses a returned copy when there is one.
  GameObject* spawn(GameObject* parent);
  // Deactivates the copy and keeps it for reuse. Objects of another pool go back to theirs, and
  // objects from no pool are destroyed. Returns false when nothing was done (already returned).
  bool despawn(GameObject* object);
  // Returns the copy after a delay in scaled seconds, unless it was returned (and perhaps spawned
  // again) meanwhile.
  void despawnAfter(GameObject* object, double seconds);
  // Builds copies up front so that the first spawns only reuse.
  void prewarm(GameObject* anyObjectInScene, int count);

  int availableCount() const;
  int activeCount() const { return active_; }
  int createdCount() const { return created_; }

 private:
  GameObject* storage(Scene& scene);

  Prefab prefab_;
  std::string name_;
  Ref<GameObject> storage_;
  std::vector<Ref<GameObject>> free_;
  RectTransform restTransform_;
  bool haveRest_ = false;
  int created_ = 0;
  int active_ = 0;
};

// Returns a pooled object to its own pool, or destroys an object that came from none.
void despawn(GameObject* object);

// Pools shared by name within an engine: Engine::service<Pools>().pool("Cell", prefab).
class Pools final : public EngineSystem {
 public:
  // The pool of that name, made with the prefab on first use (later prefabs are ignored).
  ObjectPool& pool(const std::string& name, const Prefab& prefab);
  ObjectPool* find(const std::string& name) const;

 private:
  std::map<std::string, std::unique_ptr<ObjectPool>> pools_;
};

// Base of components that spawn from pools and give back everything they spawned.
class SpawnerBase : public Component {
 public:
  GameObject* spawn(ObjectPool& pool, GameObject* parent);
  template <typename T>
  T* spawn(ObjectPool& pool, GameObject* parent) {
    GameObject* o = spawn(pool, parent);
    return o != nullptr ? o->getComponent<T>() : nullptr;
  }
  // Returns one spawned object now or after a delay.
  void despawn(GameObject* object);
  void despawnAfter(GameObject* object, double seconds);
  // Returns every object this spawner spawned that is still out.
  void despawnAll();
  // Objects spawned by this spawner that are still out.
  int spawnedCount() const;

 private:
  struct Spawned {
    Ref<GameObject> object;
    std::uint64_t generation = 0;
  };
  bool stillOurs(const Spawned& s) const;
  std::vector<Spawned> spawned_;
};

}  // namespace engine
