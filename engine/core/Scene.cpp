// Per-frame driving of components and the deferred destruction of objects.
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
void nullOut(std::vector<Component*>& list, Component* c) {
  auto it = std::find(list.begin(), list.end(), c);
  if (it != list.end()) *it = nullptr;
}
}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
  root_ = std::unique_ptr<GameObject>(new GameObject(*this, nullptr, "root"));
}

Scene::~Scene() {
  clear();
  for (auto& c : root_->components_) {
    if (!c->destroyed_) c->destroy();
  }
  flushDestroyed();
}

int Scene::liveComponentCount() const {
  auto alive = [](const Component* c) { return c != nullptr; };
  return static_cast<int>(std::count_if(updatable_.begin(), updatable_.end(), alive) +
                          std::count_if(pendingStart_.begin(), pendingStart_.end(), alive));
}

void Scene::registerLive(Component* c) {
  if (c->destroyed_) return;
  if (!c->started_) {
    if (!c->pendingStart_) {
      c->pendingStart_ = true;
      pendingStart_.push_back(c);
    }
  } else if (c->updateIndex_ < 0) {
    c->updateIndex_ = static_cast<std::int32_t>(updatable_.size());
    updatable_.push_back(c);
  }
}

void Scene::unregisterLive(Component* c) {
  if (c->pendingStart_) {
    c->pendingStart_ = false;
    nullOut(pendingStart_, c);
  }
  nullOut(starting_, c);
  if (c->updateIndex_ >= 0) {
    updatable_[static_cast<size_t>(c->updateIndex_)] = nullptr;
    c->updateIndex_ = -1;
    needsCompact_ = true;
  }
}

void Scene::runStart() {
  if (pendingStart_.empty()) return;
  starting_.swap(pendingStart_);
  pendingStart_.clear();
  for (size_t i = 0; i < starting_.size(); ++i) {
    Component* c = starting_[i];
    if (c == nullptr) continue;
    c->pendingStart_ = false;
    c->started_ = true;
    c->start();
    // start() may have disabled or destroyed it; only live ones join the frame calls.
    if (starting_[i] != nullptr && c->live_ && !c->destroyed_ && c->updateIndex_ < 0) {
      c->updateIndex_ = static_cast<std::int32_t>(updatable_.size());
      updatable_.push_back(c);
    }
  }
  starting_.clear();
}

template <typename Fn>
void Scene::forEachUpdatable(Fn&& fn) {
  ++iterating_;
  // Components that join during the loop are appended and get their first call next frame.
  const size_t n = updatable_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updatable_[i];
    if (c != nullptr) fn(c);
  }
  --iterating_;
  compact();
}

void Scene::runFixedUpdate() {
  forEachUpdatable([](Component* c) { c->fixedUpdate(); });
}

void Scene::runUpdate() {
  forEachUpdatable([](Component* c) { c->update(); });
}

void Scene::runLateUpdate() {
  forEachUpdatable([](Component* c) { c->lateUpdate(); });
}

void Scene::sendApplicationEvent(AppEvent event) {
  forEachUpdatable([event](Component* c) { c->onApplicationEvent(event); });
}

void Scene::compact() {
  if (!needsCompact_ || iterating_ > 0) return;
  size_t out = 0;
  for (Component* c : updatable_) {
    if (c == nullptr) continue;
    c->updateIndex_ = static_cast<std::int32_t>(out);
    updatable_[out++] = c;
  }
  updatable_.resize(out);
  needsCompact_ = false;
}

void Scene::queueDestroy(GameObject* o) { destroyQueue_.push_back(o); }
void Scene::queueDestroy(Component* c) { componentDestroyQueue_.push_back(c); }

void Scene::destroyNow(GameObject* o) {
  std::vector<GameObject*> subtree{o};
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (auto& ch : subtree[i]->children_) subtree.push_back(ch.get());
  }
  std::vector<Component*> comps;
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) comps.push_back(c.get());
  }
  for (Component* c : comps) {
    if (c->live_) {
      c->live_ = false;
      c->onDisable();
    }
  }
  for (Component* c : comps) {
    if (c->awoken_) c->onDestroy();
    engine_.notifyComponentDisabled(c);
  }
  GameObject* parent = o->parent_;
  auto& siblings = parent->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == o; });
  if (it != siblings.end()) siblings.erase(it);
}

void Scene::flushDestroyed() {
  // Destructors may destroy more; a few rounds settle it, a runaway chain is cut off.
  for (int round = 0; round < 64; ++round) {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    std::vector<GameObject*> objects;
    objects.swap(destroyQueue_);
    // Nothing is deleted yet, so every pointer is valid while we filter: keep only the
    // top-most destroyed objects, and components whose object survives.
    std::erase_if(comps, [](Component* c) { return c->gameObject_->destroyed_ && c->gameObject_->parent_ != nullptr; });
    std::erase_if(objects, [](GameObject* g) { return g->parent_ != nullptr && g->parent_->destroyed_; });
    for (Component* c : comps) {
      if (c->live_) {
        c->live_ = false;
        c->onDisable();
      }
      if (c->awoken_) c->onDestroy();
      engine_.notifyComponentDisabled(c);
      auto& list = c->gameObject_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    for (GameObject* g : objects) destroyNow(g);
  }
  logError("flushDestroyed: objects kept destroying others for 64 rounds; stopped");
}

void Scene::clear() {
  for (auto& ch : root_->children_) ch->destroy();
  flushDestroyed();
}

}  // namespace engine
