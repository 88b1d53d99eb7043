// A node of the scene tree: name, active flag, rect transform, components and children.
// Parents own their children; destruction is deferred to the end of the frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeCast.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class GameObject;

// Builds the contents of a freshly created object: our form of a reusable template.
using Prefab = std::function<void(GameObject&)>;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  RectTransform& transform() { return transform_; }
  const RectTransform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
  GameObject* createChild(std::string name);
  // Creates a child and runs the prefab on it.
  GameObject* instantiate(const Prefab& prefab, std::string name);
  // Moves this object under another parent (at the end, or at index). Not allowed for the root
  // or into one's own subtree.
  void setParent(GameObject* newParent, int index = -1);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }
  // Child by relative path "a/b/c"; nullptr when absent.
  GameObject* find(std::string_view path) const;
  // Names from the scene root down to this object, joined with '/'.
  std::string path() const;
  bool isAncestorOf(const GameObject* other) const;

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Components.
  template <typename T, typename... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }
  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = castTo<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_) {
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* component(int index) const { return components_.at(static_cast<size_t>(index)).get(); }

  // Marks this object and its subtree for destruction at the end of the frame.
  void destroy();
  bool isDestroyed() const { return destroyed_; }

 private:
  friend class Scene;
  GameObject(Scene& scene, GameObject* parent, std::string name);

  void attach(std::unique_ptr<Component> component);
  void propagateActive(bool active);
  void markDestroyed();
  template <typename T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = castTo<T>(c.get())) out.push_back(t);
    }
    for (const auto& ch : children_) ch->collect<T>(out, includeInactive);
  }

  Scene* scene_;
  GameObject* parent_;
  std::string name_;
  RectTransform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

// Deferred destruction of an object or component; null is ignored.
inline void destroy(GameObject* object) {
  if (object != nullptr) object->destroy();
}
inline void destroy(Component* component) {
  if (component != nullptr) component->destroy();
}

}  // namespace engine
