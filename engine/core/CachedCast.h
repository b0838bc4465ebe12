#pragma once
// dynamic_cast for the look-ups that run every frame (components of an
// object, handlers, UI graphics). A dynamic_cast that fails walks the class
// graph comparing type names; here whether a dynamic type is a T is
// remembered, so only the casts that succeed are made, and a downcast that
// is known to succeed is a plain static_cast.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class T, class From>
T* CachedCast(From* object) {
  if (!object) return nullptr;
  // Keyed by the type's own record: a type seen through two records (one a
  // shared library) is only asked twice. The few types seen last sit in
  // front of the map: a walk over components meets a handful of types.
  const std::type_info* type = &typeid(*object);
  struct Recent {
    const std::type_info* type = nullptr;
    bool isA = false;
  };
  thread_local Recent recent[8];
  Recent& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) & 7];
  if (slot.type != type) {
    thread_local std::unordered_map<const std::type_info*, bool> isA;
    auto [known, added] = isA.try_emplace(type, false);
    if (added) known->second = dynamic_cast<T*>(object) != nullptr;
    slot = {type, known->second};
  }
  if (!slot.isA) return nullptr;
  if constexpr (std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<T>>) {
    return static_cast<T*>(object);
  } else {
    return dynamic_cast<T*>(object);  // across to an interface
  }
}

}  // namespace engine
