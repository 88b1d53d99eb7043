// Scene tree operations and component activation.
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

// Keeps the object tree and decides when component callbacks run. An object counts as active only
// if it and its ancestors are, and activeInHierarchy_ caches that answer, so changes of flag or
// parent are pushed down through propagateActive to each component's activate or deactivate.
// Destruction has two halves: flags are set and live components unregistered at once, while the
// scene's queue deals with the object later. Callbacks may alter the tree in the middle of these
// walks, which is why state is checked again after them.
GameObject::GameObject(Scene& scene, GameObject* parent, std::string name)
    : scene_(&scene), parent_(parent), name_(std::move(name)) {
  activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
}

GameObject::~GameObject() = default;

GameObject* GameObject::createChild(std::string name) {
  auto child = std::unique_ptr<GameObject>(new GameObject(*scene_, this, std::move(name)));
  GameObject* raw = child.get();
  // A child of a destroyed object is born destroyed, so components attached to it never wake.
  if (destroyed_) raw->destroyed_ = true;
  children_.push_back(std::move(child));
  return raw;
}

GameObject* GameObject::instantiate(const Prefab& prefab, std::string name) {
  GameObject* o = createChild(std::move(name));
  // The child is already in the tree, so under an active parent components wake one by one as the
  // prefab adds them.
  if (prefab) prefab(*o);
  return o;
}

void GameObject::setParent(GameObject* newParent, int index) {
  if (newParent == nullptr) newParent = &scene_->root();
  if (parent_ == nullptr) {
    logError("setParent: the scene root has no parent");
    return;
  }
  if (newParent == this || isAncestorOf(newParent)) {
    logError("setParent: an object cannot move into its own subtree: " + path());
    return;
  }
  if (destroyed_) {
    // It is queued (or its old ancestor is); moving it out would leave it undeleted.
    logError("setParent: a destroyed object cannot move: " + path());
    return;
  }
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase; erasing a filled slot would delete this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  auto& target = newParent->children_;
  // The index counts after removal: moving A of A, B, C to index 1 under the same parent gives B,
  // A, C.
  if (index < 0 || index > static_cast<int>(target.size())) index = static_cast<int>(target.size());
  target.insert(target.begin() + index, std::move(self));
  parent_ = newParent;
  if (newParent->destroyed_) {
    // It goes with its new parent at the end of the frame: stop its calls now.
    markDestroyed();
    return;
  }
  bool nowActive = activeSelf_ && newParent->activeInHierarchy_;
  if (nowActive != activeInHierarchy_) propagateActive(nowActive);
}

int GameObject::siblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::setSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& s = parent_->children_;
  int from = siblingIndex();
  // The list holds at least this object, so the upper bound is never below 0.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == index) return;
  std::unique_ptr<GameObject> self = std::move(s[static_cast<size_t>(from)]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
}

void GameObject::setAsLastSibling() {
  if (parent_ != nullptr) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// Takes the first living child of each name and does not backtrack: with two children "a" where
// only the second holds "b", "a/b" gives null. Empty parts are skipped, so "a//b" equals "a/b" and
// an empty path returns this object.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& ch : cur->children_) {
      if (!ch->destroyed_ && ch->name_ == part) {
        next = ch.get();
        break;
      }
    }
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
  // The root contributes no name, so paths start at its children and suit find() called on the
  // root.
  if (parent_ == nullptr) return {};
  std::string up = parent_->path();
  return up.empty() ? name_ : up + "/" + name_;
}

bool GameObject::isAncestorOf(const GameObject* other) const {
  for (const GameObject* o = other ? other->parent_ : nullptr; o != nullptr; o = o->parent_) {
    if (o == this) return true;
  }
  return false;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  if (parent_ == nullptr && !active) {
    logError("setActive: the scene root stays active");
    return;
  }
  activeSelf_ = active;
  bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
  bool nowActive = active && parentActive;
  // Under an inactive parent only the flag changes; the callbacks follow when the parent becomes
  // active.
  if (nowActive != activeInHierarchy_) propagateActive(nowActive);
}

void GameObject::propagateActive(bool active) {
  activeInHierarchy_ = active;
  // Indices rather than iterators: a component's callback may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (activeInHierarchy_ != active) return;  // a callback changed our state again; it has handled the rest
    if (active) {
      c->activate();
    } else {
      c->deactivate();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* ch = children_[i].get();
    // A child switched off by its own flag stays inactive, and its subtree with it.
    if (ch->activeSelf_ && ch->activeInHierarchy_ != active) ch->propagateActive(active);
  }
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Set and stored before activation, because awake may already use gameObject() or look up its
  // siblings. On an active object, awake has run by the time addComponent returns.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  if (destroyed_) {
    c->destroyed_ = true;
    return;
  }
  if (activeInHierarchy_) c->activate();
}

void GameObject::destroy() {
  if (destroyed_) return;
  if (parent_ == nullptr) {
    logError("destroy: the scene root cannot be destroyed");
    return;
  }
  markDestroyed();
  // Only the top of the subtree is queued; the descendants are owned by it and are just marked.
  scene_->queueDestroy(this);
}

void GameObject::markDestroyed() {
  destroyed_ = true;
  for (auto& c : components_) {
    if (!c->destroyed_) {
      c->destroyed_ = true;
      scene_->unregisterLive(c.get());
    }
  }
  for (auto& ch : children_) ch->markDestroyed();
}

// ---- Component -------------------------------------------------------------------------

RectTransform& Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool enabled) {
  if (enabledSelf_ == enabled) return;
  enabledSelf_ = enabled;
  if (destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    activate();
  } else {
    deactivate();
  }
}

void Component::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  gameObject_->scene().unregisterLive(this);
  gameObject_->scene().queueDestroy(this);
}

void Component::activate() {
  if (destroyed_) return;
  if (!awoken_) {
    // Set before the call, so a nested activation from within awake cannot run it again. A
    // disabled component still gets awake, but not onEnable.
    awoken_ = true;
    awake();
    // awake may have destroyed the component or deactivated its object; onEnable must not follow
    // then.
    if (destroyed_ || !gameObject_->activeInHierarchy()) return;
  }
  if (enabledSelf_ && !live_) {
    live_ = true;
    gameObject_->scene().registerLive(this);
    onEnable();
  }
}

void Component::deactivate() {
  if (!live_) return;
  // Cleared before onDisable, so a nested deactivation returns at once. A component that never
  // went live gets no onDisable.
  live_ = false;
  gameObject_->scene().unregisterLive(this);
  onDisable();
  gameObject_->scene().engine().notifyComponentDisabled(this);
}

}  // namespace engine
