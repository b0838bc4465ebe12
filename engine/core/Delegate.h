#pragma once
// Comparable callbacks. A delegate is a callable plus a key that says what it
// calls, so lists can refuse duplicates and remove listeners by value:
// - a free function: equal to every delegate of the same function;
// - an object and a member function: equal for the same pair; when the object
//   is an engine object the delegate holds a handle and goes dead with it;
// - a callable with an owner key: equal for the same owner and tag; with an
//   engine object as owner it goes dead with that object;
// - any other callable: equal only to its own copies.
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

struct DelegateKey {
  const void* target = nullptr;
  std::array<unsigned char, 16> method{};
  uint64_t serial = 0;
  bool operator==(const DelegateKey&) const = default;
};

namespace detail {
uint64_t NextDelegateSerial();
}

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  Delegate() = default;
  Delegate(std::nullptr_t) {}

  Delegate(R (*function)(Args...)) {
    if (!function) return;
    fn_ = function;
    std::memcpy(key_.method.data(), &function, sizeof(function));
  }

  // A member function of an object. Engine objects are held by handle.
  template <class T>
  Delegate(T* object, R (T::*method)(Args...)) {
    if (!object || !method) return;
    static_assert(sizeof(method) <= 16, "member pointer larger than the key");
    std::memcpy(key_.method.data(), &method, sizeof(method));
    key_.target = object;
    if constexpr (std::is_base_of_v<Object, T>) {
      Ref<T> handle(object);
      owner_ = Ref<Object>(handle);
      hasOwner_ = true;
      fn_ = [handle, method](Args... args) -> R { return (handle.get()->*method)(std::forward<Args>(args)...); };
    } else {
      fn_ = [object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); };
    }
  }

  // Any other callable: a delegate of its own, equal only to its copies.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
  Delegate(F&& callable) : fn_(std::forward<F>(callable)) {
    key_.serial = detail::NextDelegateSerial();
  }

  // A callable identified by its owner and a tag: two delegates made for the
  // same owner and tag are equal. An engine-object owner bounds its life.
  template <class Owner, class F>
  static Delegate Keyed(Owner* owner, uintptr_t tag, F&& callable) {
    Delegate d;
    d.fn_ = Function(std::forward<F>(callable));
    d.key_.target = owner;
    std::memcpy(d.key_.method.data(), &tag, sizeof(tag));
    d.key_.serial = 1;  // keyed delegates never equal member-function ones
    if constexpr (std::is_base_of_v<Object, Owner>) {
      if (owner) {
        d.owner_ = Ref<Object>(static_cast<Object*>(owner));
        d.hasOwner_ = true;
      }
    }
    return d;
  }

  // A callable that must not run once `owner` is destroyed.
  template <class F>
  static Delegate Owned(Object* owner, F&& callable) {
    Delegate d(std::forward<F>(callable));
    if (owner) {
      d.owner_ = Ref<Object>(owner);
      d.hasOwner_ = true;
    }
    return d;
  }

  // Set, and its owner (if any) still alive.
  bool IsAlive() const { return fn_ && (!hasOwner_ || owner_.alive()); }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool IsNull() const { return !fn_; }

  // Calls the callable. A dead delegate does nothing (and gives R{}).
  R operator()(Args... args) const {
    if (!IsAlive()) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    return fn_(std::forward<Args>(args)...);
  }

  bool operator==(const Delegate& other) const {
    if (!fn_ || !other.fn_) return !fn_ && !other.fn_;
    return key_ == other.key_;
  }
  bool operator==(std::nullptr_t) const { return !fn_; }

  const DelegateKey& key() const { return key_; }

 private:
  Function fn_;
  DelegateKey key_;
  Ref<Object> owner_;
  bool hasOwner_ = false;
};

using Action = Delegate<void()>;

}  // namespace engine
