#pragma once
// dynamic_cast for the look-ups that run every frame (components of an
// object, handlers, UI graphics). A dynamic_cast that fails walks the class
// graph comparing type names; here whether a dynamic type is a T is
// remembered with where the T lies in it, so a cast is made once a type: a
// known downcast is a plain static_cast, a known cross-cast a pointer moved
// by the kept amount.
#include <cstddef>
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
  // Across to an interface the cast moves the pointer by an amount that is
  // the same for every object of one dynamic type (a From appears once in
  // it, or the pointer to it could not have been made), so it is kept too.
  struct Known {
    bool isA = false;
    std::ptrdiff_t offset = 0;
  };
  struct Recent {
    const std::type_info* type = nullptr;
    Known known;
  };
  thread_local Recent recent[8];
  Recent& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) & 7];
  if (slot.type != type) {
    thread_local std::unordered_map<const std::type_info*, Known> isA;
    auto [known, added] = isA.try_emplace(type);
    if (added) {
      if (T* cast = dynamic_cast<T*>(object)) {
        known->second.isA = true;
        known->second.offset = reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(object);
      }
    }
    slot = {type, known->second};
  }
  if (!slot.known.isA) return nullptr;
  if constexpr (std::is_base_of_v<std::remove_cv_t<From>, std::remove_cv_t<T>>) {
    return static_cast<T*>(object);
  } else {
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(object) + slot.known.offset);
  }
}

}  // namespace engine
