#pragma once
// Every engine object (scene objects, components, assets) lives in one slot
// table. Code reaches objects through `Ref<T>`, a small value of slot index and
// generation: once an object is destroyed its generation moves on and every
// handle to it tests false instead of dangling.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

struct ObjectId {
  uint32_t index = 0;  // 0 is the null id
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return index != 0; }
};

namespace detail {
// One entry of the slot table: the object in it (null while free) and the
// generation its live handles carry.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Where the slot table stands now (Object.cpp keeps it); read by every
// handle, so the look-up below stays inline.
struct SlotView {
  const Slot* slots = nullptr;
  uint32_t count = 0;
};
inline constinit SlotView slotView{};

// The live object behind an id, or null when it was destroyed. Slot 0 is
// never used, so the null id finds nothing.
inline Object* FindObject(ObjectId id) {
  if (id.index >= slotView.count) return nullptr;
  const Slot& slot = slotView.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}
// Takes ownership of a new object and gives it an id.
void RegisterObject(std::unique_ptr<Object> object);
// Ends an object's life: its handles go dead at once; the memory is released
// at the next sweep, so code still running inside the object stays safe.
void ReleaseObject(Object* object);
// Frees the memory of released objects. The frame calls it at its end.
void SweepReleasedObjects();
}  // namespace detail

class Object {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    ++namesVersion_;
  }
  // Moves on with every rename, for caches of what a name finds.
  static uint64_t namesVersion() { return namesVersion_; }

  // Creates an object of type T owned by the slot table.
  template <class T, class... Args>
  static T* New(Args&&... args) {
    static_assert(std::is_base_of_v<Object, T>);
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    detail::RegisterObject(std::move(object));
    return raw;
  }

 protected:
  Object() = default;

 private:
  friend void detail::RegisterObject(std::unique_ptr<Object>);
  friend void detail::ReleaseObject(Object*);
  ObjectId id_;
  std::string name_;
  static inline uint64_t namesVersion_ = 1;
};

// A checked handle. Tests false once the object is gone; never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) id_ = static_cast<const Object*>(object)->id();
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  T* get() const {
    if (!id_) return nullptr;
    return static_cast<T*>(detail::FindObject(id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

  // Same object (or both null/dead-by-identity); a dead handle equals nullptr.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return id_ == other.id();
  }
  bool operator==(std::nullptr_t) const { return !alive(); }

  // A handle of a derived type when the object is one, else null.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  ObjectId id_;
};

}  // namespace engine
