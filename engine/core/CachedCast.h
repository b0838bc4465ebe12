#pragma once
// dynamic_cast for the look-ups that run every frame (components of an
// object, handlers, UI graphics). A dynamic_cast that fails walks the class
// graph comparing type names; here whether a dynamic type is a T is
// remembered, so only the casts that succeed are made.
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class T, class From>
T* CachedCast(From* object) {
  if (!object) return nullptr;
  // Keyed by the type's own record: a type seen through two records (one a
  // shared library) is only asked twice.
  thread_local std::unordered_map<const std::type_info*, bool> isA;
  auto [known, added] = isA.try_emplace(&typeid(*object), false);
  if (added) known->second = dynamic_cast<T*>(object) != nullptr;
  return known->second ? dynamic_cast<T*>(object) : nullptr;
}

}  // namespace engine
