// Down-casts of components and systems that remember, per dynamic type, where the target type
// sits in the object: the engine asks "is this component a T" many times a frame, and a
// dynamic_cast that fails walks the class tree comparing type names each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <type_traits>

namespace engine {

// Same answer as dynamic_cast<T*>(p) for a polymorphic p whose static type is an unambiguous
// base of the object (one base subobject of its type): the offset from that base to T is fixed
// for each dynamic type, so it is worked out once per type and thread.
template <typename T, typename B>
T* castTo(B* p) {
  static_assert(std::is_polymorphic_v<B>, "castTo works on polymorphic types");
  if (p == nullptr) return nullptr;
  if constexpr (std::is_base_of_v<T, B>) {
    return p;
  } else {
    using Bytes = std::conditional_t<std::is_const_v<B>, const char, char>;
    constexpr std::ptrdiff_t NOT_A_T = PTRDIFF_MIN;
    struct Entry {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;
    };
    constexpr std::size_t SIZE = 64;
    static thread_local Entry table[SIZE];
    const std::type_info* type = &typeid(*p);
    const std::size_t start = (reinterpret_cast<std::uintptr_t>(type) >> 4) % SIZE;
    for (std::size_t i = 0; i < SIZE; ++i) {
      Entry& e = table[(start + i) % SIZE];
      if (e.type == type) {
        if (e.offset == NOT_A_T) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<Bytes*>(p) + e.offset);
      }
      if (e.type == nullptr) {
        T* t = dynamic_cast<T*>(p);
        e.type = type;
        e.offset = t == nullptr ? NOT_A_T : reinterpret_cast<Bytes*>(t) - reinterpret_cast<Bytes*>(p);
        return t;
      }
    }
    return dynamic_cast<T*>(p);
  }
}

}  // namespace engine
