// Base of every scene object and component: a stable id and a liveness token, so that
// tweens, delayed calls and routines can hold a Ref that turns null once the target is gone.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t instanceId() const { return id_; }
  std::weak_ptr<void> lifetime() const { return alive_; }

 private:
  std::uint64_t id_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// Non-owning reference that becomes null when the object is deleted.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : ptr_(object), token_(object ? object->lifetime() : std::weak_ptr<void>{}) {}  // NOLINT

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace engine
