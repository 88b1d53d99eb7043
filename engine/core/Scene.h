// The tree of scene objects and the bookkeeping that drives their components each frame.
#pragma once

#include "engine/core/AppEvents.h"

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine, std::string name = "scene");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }
  // The root is always active and never destroyed; top-level objects are its children.
  GameObject& root() { return *root_; }
  GameObject* createObject(std::string name) { return root_->createChild(std::move(name)); }
  // Object by path from the root, e.g. "Canvas/Board/Cell_3".
  GameObject* find(std::string_view path) const { return root_->find(path); }

  // Frame phases, called by the engine.
  void runStart();
  void runFixedUpdate();
  void runUpdate();
  void runLateUpdate();
  // Deletes everything marked for destruction (repeats while destructors mark more).
  void flushDestroyed();
  // Destroys every object under the root at once.
  void clear();
  // Hands the event to every active and enabled component.
  void sendApplicationEvent(AppEvent event);

  // Components that are active and enabled (started or waiting to start).
  int liveComponentCount() const;

 private:
  friend class GameObject;
  friend class Component;

  void registerLive(Component* c);
  void unregisterLive(Component* c);
  void queueDestroy(GameObject* o);
  void queueDestroy(Component* c);
  void compact();
  void destroyNow(GameObject* o);

  template <typename Fn>
  void forEachUpdatable(Fn&& fn);

  Engine& engine_;
  std::string name_;
  std::unique_ptr<GameObject> root_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> starting_;
  std::vector<Component*> updatable_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  int iterating_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
