/*
 * Stores the members of objects and classes in maps by name and dispatches calls to them. Each
 * object and class definition guards its own maps with its own mutex, which is released before any
 * stored function runs. A class handle resolves its definition once, when made, and forwards every
 * call to it.
 */
#include "engine/android/JavaClass.h"

#include "engine/android/JavaRegistry.h"

namespace engine::android {
namespace {

// Finds under the lock, calls outside it, so members may call back into
// the same object.
template <class Map>
typename Map::mapped_type Lookup(std::mutex& mutex, const Map& map, const std::string& key) {
  std::lock_guard lock(mutex);
  auto it = map.find(key);
  // The function is copied out, so it stays alive through the call even if another thread replaces
  // the member meanwhile. A missing name gives an empty function, which the callers turn into an
  // exception.
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

JavaObject& JavaObject::AddMethod(std::string name, Method method) {
  std::lock_guard lock(mutex_);
  methods_[std::move(name)] = std::move(method);
  return *this;
}

JavaObject& JavaObject::SetField(std::string name, Value value) {
  std::lock_guard lock(mutex_);
  fields_[std::move(name)] = std::move(value);
  return *this;
}

Value JavaObject::Invoke(const std::string& method, const Args& args) {
  Method body = Lookup(mutex_, methods_, method);
  if (!body) throw BridgeException("bridge: no method " + className_ + "." + method);
  // The body receives the object itself, so one function can serve many instances.
  return body(*this, args);
}

Value JavaObject::Field(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = fields_.find(name);
  if (it == fields_.end()) throw BridgeException("bridge: no field " + className_ + "." + name);
  // Reading a field runs no member code, so the copy can be made with the lock still held.
  return it->second;
}

ClassDefinition& ClassDefinition::AddStaticMethod(std::string method, StaticMethod body) {
  std::lock_guard lock(mutex_);
  methods_[std::move(method)] = std::move(body);
  return *this;
}

ClassDefinition& ClassDefinition::SetStaticField(std::string field, Value value) {
  std::lock_guard lock(mutex_);
  fields_[std::move(field)] = std::move(value);
  return *this;
}

ClassDefinition& ClassDefinition::SetConstructor(Constructor make) {
  std::lock_guard lock(mutex_);
  constructor_ = std::move(make);
  return *this;
}

Value ClassDefinition::InvokeStatic(const std::string& method, const Args& args) const {
  StaticMethod body = Lookup(mutex_, methods_, method);
  if (!body) throw BridgeException("bridge: no static method " + name_ + "." + method);
  return body(args);
}

Value ClassDefinition::StaticField(const std::string& field) const {
  std::lock_guard lock(mutex_);
  auto it = fields_.find(field);
  if (it == fields_.end()) throw BridgeException("bridge: no static field " + name_ + "." + field);
  return it->second;
}

ObjectRef ClassDefinition::Construct(const Args& args) const {
  // Copied out under the lock and called after it, as Lookup does for methods, so a constructor
  // may use its own class definition.
  Constructor make;
  {
    std::lock_guard lock(mutex_);
    make = constructor_;
  }
  if (!make) throw BridgeException("bridge: no constructor of " + name_);
  ObjectRef object = make(args);
  if (!object) throw BridgeException("bridge: the constructor of " + name_ + " gave no object");
  return object;
}

// Relies on name_ being declared before definition_, since the lookup reads name_. The result is
// never refreshed: a handle made before its class is registered stays invalid, and one made
// earlier keeps the old definition after a replacement.
JavaClass::JavaClass(std::string name) : name_(std::move(name)), definition_(JavaRegistry::Find(name_)) {}

const ClassDefinition& JavaClass::Definition() const {
  // Every call through the handle passes here, so an invalid handle fails on use, not when it is
  // made.
  if (!definition_) throw BridgeException("bridge: class not found: " + name_);
  return *definition_;
}

Value JavaClass::InvokeStatic(const std::string& method, const Args& args) const {
  return Definition().InvokeStatic(method, args);
}

Value JavaClass::StaticField(const std::string& field) const { return Definition().StaticField(field); }

ObjectRef JavaClass::NewObject(const Args& args) const { return Definition().Construct(args); }

}  // namespace engine::android
