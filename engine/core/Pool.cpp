// Pools keep returned copies deactivated under a hidden holder object of the scene.
#include "engine/core/Pool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"

#include <algorithm>

namespace engine {
namespace {

void notify(GameObject& o, bool spawned) {
  for (PoolListener* l : o.getComponentsInChildren<PoolListener>(true)) {
    if (spawned) {
      l->onSpawnFromPool();
    } else {
      l->onReturnToPool();
    }
  }
}

}  // namespace

ObjectPool::ObjectPool(Prefab prefab, std::string name) : prefab_(std::move(prefab)), name_(std::move(name)) {}

ObjectPool::~ObjectPool() {
  // Copies still out keep living; their marker's pool turns null and despawn destroys them.
  if (GameObject* s = storage_.get()) s->destroy();
}

GameObject* ObjectPool::storage(Scene& scene) {
  GameObject* s = storage_.get();
  // The holder is made on first need and replaced once it is gone or belongs to another scene, so
  // a returned copy stays within its own scene.
  if (s == nullptr || s->isDestroyed() || &s->scene() != &scene) {
    s = scene.createObject("Pool " + name_);
    s->setActive(false);
    storage_ = Ref<GameObject>(s);
  }
  return s;
}

// Entries whose object has died stay in free_ until spawn pops them, so the vector's size would
// count too many.
int ObjectPool::availableCount() const {
  return static_cast<int>(std::count_if(free_.begin(), free_.end(), [](const Ref<GameObject>& r) {
    return r && !r->isDestroyed();
  }));
}

GameObject* ObjectPool::spawn(GameObject* parent) {
  if (parent == nullptr) {
    Engine* e = Engine::currentOrNull();
    if (e == nullptr) {
      logError("ObjectPool::spawn: no engine is running");
      return nullptr;
    }
    parent = &e->scene().root();
  }
  if (parent->isDestroyed()) {
    logError("ObjectPool::spawn: the parent " + parent->path() + " is destroyed");
    return nullptr;
  }
  GameObject* o = nullptr;
  // Takes the most recently returned copy first. Unusable entries are dropped as they are popped,
  // and an emptied list falls through to building a new copy.
  while (!free_.empty() && o == nullptr) {
    GameObject* candidate = free_.back().get();
    free_.pop_back();
    // A copy left behind in an unloaded scene, or destroyed by someone, cannot come back.
    if (candidate != nullptr && !candidate->isDestroyed() && &candidate->scene() == &parent->scene()) o = candidate;
  }
  PooledObject* marker = nullptr;
  if (o != nullptr) {
    marker = o->getComponent<PooledObject>();
    o->setParent(parent);
    // Written after setParent so that the template's placement has the last word, and before
    // setActive so that the copy is in place when it becomes active. Only the root's transform and
    // name are restored here; other state is up to the PoolListener components.
    if (haveRest_) o->transform() = restTransform_;
    o->setName(name_);
    o->setActive(true);
  } else {
    o = parent->instantiate(prefab_, name_);
    // Recorded once, from the first copy built, before the spawn listeners or the caller can move
    // it.
    if (!haveRest_) {
      restTransform_ = o->transform();
      haveRest_ = true;
    }
    marker = o->addComponent<PooledObject>();
    marker->pool_ = Ref<ObjectPool>(this);
    ++created_;
  }
  // The marker is updated before the listeners run, so they already see the new use. The first
  // spawn has generation 1.
  marker->inPool_ = false;
  ++marker->generation_;
  ++active_;
  notify(*o, true);
  return o;
}

bool ObjectPool::despawn(GameObject* object) {
  if (object == nullptr || object->isDestroyed()) return false;
  PooledObject* marker = object->getComponent<PooledObject>();
  // Without a living pool there is nowhere to keep the object, so it is destroyed.
  if (marker == nullptr || marker->pool() == nullptr) {
    object->destroy();
    return true;
  }
  if (marker->pool() != this) return marker->pool()->despawn(object);
  // A second return must stop here: it would lower active_ twice and put the copy in free_ twice,
  // letting two later spawns hand out the same object.
  if (marker->inPool_) return false;
  // Set before notify, so a listener that despawns the same object again gets false instead of
  // recursing.
  marker->inPool_ = true;
  --active_;
  // Listeners run before the copy is deactivated and moved, while it still sits under the parent
  // it was used in.
  notify(*object, false);
  object->setActive(false);
  object->setParent(storage(object->scene()));
  free_.emplace_back(object);
  return true;
}

void ObjectPool::despawnAfter(GameObject* object, double seconds) {
  if (object == nullptr || object->isDestroyed()) return;
  PooledObject* marker = object->getComponent<PooledObject>();
  if (marker == nullptr || marker->pool() == nullptr || marker->pool() != this) {
    if (marker != nullptr && marker->pool() != nullptr) {
      marker->pool()->despawnAfter(object, seconds);
    } else {
      // The object owns this call, which ends with it, so the lambda can hold a plain pointer.
      invokeAfter(object, seconds, [object] { object->destroy(); });
    }
    return;
  }
  Ref<GameObject> ref(object);
  // Remembers which use the delay was meant for. If generation 3 is returned early and the copy is
  // spawned again as 4, the delayed call finds 4 and leaves it alone.
  std::uint64_t generation = marker->generation_;
  // Owned by the pool: the call dies with it; the checks skip a copy that came back meanwhile.
  invokeAfter(this, seconds, [this, ref, generation] {
    GameObject* o = ref.get();
    if (o == nullptr || o->isDestroyed()) return;
    PooledObject* m = o->getComponent<PooledObject>();
    if (m != nullptr && !m->inPool_ && m->generation_ == generation) despawn(o);
  });
}

void ObjectPool::prewarm(GameObject* anyObjectInScene, int count) {
  if (anyObjectInScene == nullptr) return;
  std::vector<GameObject*> made;
  // All copies are taken out before any goes back; returning each at once would make the loop
  // reuse a single copy. With one copy free and a count of 3, two are built. The listeners run for
  // these spawns and returns too.
  for (int i = 0; i < count; ++i) made.push_back(spawn(anyObjectInScene));
  for (GameObject* o : made) despawn(o);
}

void despawn(GameObject* object) {
  if (object == nullptr || object->isDestroyed()) return;
  PooledObject* marker = object->getComponent<PooledObject>();
  if (marker != nullptr && marker->pool() != nullptr) {
    marker->pool()->despawn(object);
  } else {
    object->destroy();
  }
}

// ---- Pools ---------------------------------------------------------------------------------

ObjectPool& Pools::pool(const std::string& name, const Prefab& prefab) {
  // Indexing inserts an empty slot for a new name, which the next line fills. The pool lives
  // behind a unique_ptr, so the returned reference stays good as more names are added.
  auto& slot = pools_[name];
  if (!slot) slot = std::make_unique<ObjectPool>(prefab, name);
  return *slot;
}

ObjectPool* Pools::find(const std::string& name) const {
  auto it = pools_.find(name);
  return it == pools_.end() ? nullptr : it->second.get();
}

// ---- SpawnerBase ---------------------------------------------------------------------------

GameObject* SpawnerBase::spawn(ObjectPool& pool, GameObject* parent) {
  GameObject* o = pool.spawn(parent);
  if (o == nullptr) return nullptr;
  // Forget entries that came back by other ways, so the list does not grow without end.
  std::erase_if(spawned_, [this](const Spawned& s) { return !stillOurs(s); });
  // The generation is stored with the object because the same copy may later be out again on
  // behalf of someone else.
  spawned_.push_back({Ref<GameObject>(o), o->getComponent<PooledObject>()->generation()});
  return o;
}

bool SpawnerBase::stillOurs(const Spawned& s) const {
  GameObject* o = s.object.get();
  if (o == nullptr || o->isDestroyed()) return false;
  PooledObject* m = o->getComponent<PooledObject>();
  return m != nullptr && !m->inPool() && m->generation() == s.generation;
}

// The engine:: prefix is needed: the member hides the free function, and the plain name would call
// itself. The entry stays in spawned_, where stillOurs rejects it until a later spawn removes it.
void SpawnerBase::despawn(GameObject* object) { engine::despawn(object); }

void SpawnerBase::despawnAfter(GameObject* object, double seconds) {
  if (object == nullptr) return;
  PooledObject* m = object->getComponent<PooledObject>();
  if (m != nullptr && m->pool() != nullptr) {
    m->pool()->despawnAfter(object, seconds);
  } else {
    invokeAfter(object, seconds, [object] { object->destroy(); });
  }
}

void SpawnerBase::despawnAll() {
  std::vector<Spawned> list;
  // Returning an object runs listeners, which may spawn through this component again. The swap
  // keeps the loop on its own list, and objects spawned meanwhile are recorded in the emptied
  // spawned_ and stay out.
  list.swap(spawned_);
  for (const Spawned& s : list) {
    // Tested at each step, since returning an earlier object may already have returned or
    // destroyed this one.
    if (stillOurs(s)) engine::despawn(s.object.get());
  }
}

int SpawnerBase::spawnedCount() const {
  return static_cast<int>(std::count_if(spawned_.begin(), spawned_.end(), [this](const Spawned& s) { return stillOurs(s); }));
}

}  // namespace engine
