#pragma once
// Classes and objects of the Android runtime, reached by name.
//
// The runtime side: a `ClassDefinition` (static methods, static fields, a
// constructor) is what gets registered; a `JavaObject` is an instance whose
// members are found by name; a `JavaProxy` is a C++ object that implements a
// Java interface and receives its calls by method name.
//
// The caller side: `JavaClass` is a handle to a class by name. A class that
// is not registered (a plugin missing from the build) gives an invalid
// handle, and every call on it throws BridgeException.
//
// Members may be called from any thread; registering classes and members is
// meant for start-up (or a test's set-up).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/android/JavaValue.h"

namespace engine::android {

class JavaObject {
 public:
  using Method = std::function<Value(JavaObject& self, const Args& args)>;

  explicit JavaObject(std::string className) : className_(std::move(className)) {}
  virtual ~JavaObject() = default;
  JavaObject(const JavaObject&) = delete;
  JavaObject& operator=(const JavaObject&) = delete;

  const std::string& className() const { return className_; }

  // Gives the object a member; a second one of the same name replaces it.
  JavaObject& AddMethod(std::string name, Method method);
  JavaObject& SetField(std::string name, Value value);

  // Receives a call. A method it does not have throws BridgeException.
  virtual Value Invoke(const std::string& method, const Args& args);
  // Reads a field. A field it does not have throws BridgeException.
  virtual Value Field(const std::string& name) const;

  // The typed forms: the arguments as bridge values, the result as R.
  template <class R = void, class... A>
  R Call(const std::string& method, A&&... args) {
    return ResultAs<R>(Invoke(method, Args{Value(std::forward<A>(args))...}));
  }
  template <class R>
  R Get(const std::string& name) const {
    return Field(name).template As<R>();
  }

 private:
  std::string className_;
  mutable std::mutex mutex_;
  std::map<std::string, Method> methods_;
  std::map<std::string, Value> fields_;
};

// A C++ implementation of a Java interface, handed to the runtime as an
// object: the runtime's calls on the interface arrive at Invoke by method
// name. Override Invoke; the base answers like an object without members.
class JavaProxy : public JavaObject {
 public:
  explicit JavaProxy(std::string interfaceName) : JavaObject(std::move(interfaceName)) {}
  const std::string& interfaceName() const { return className(); }
};

class ClassDefinition {
 public:
  using StaticMethod = std::function<Value(const Args& args)>;
  using Constructor = std::function<ObjectRef(const Args& args)>;

  // `name` is fully qualified: "com.example.plugin.Tools", "android.os.Build$VERSION".
  explicit ClassDefinition(std::string name) : name_(std::move(name)) {}
  ClassDefinition(const ClassDefinition&) = delete;
  ClassDefinition& operator=(const ClassDefinition&) = delete;

  const std::string& name() const { return name_; }

  // A second member of the same name replaces the first.
  ClassDefinition& AddStaticMethod(std::string method, StaticMethod body);
  ClassDefinition& SetStaticField(std::string field, Value value);
  ClassDefinition& SetConstructor(Constructor make);

  // A member the class does not have throws BridgeException; so does a
  // constructor that gives no object.
  Value InvokeStatic(const std::string& method, const Args& args) const;
  Value StaticField(const std::string& field) const;
  ObjectRef Construct(const Args& args) const;

 private:
  std::string name_;
  mutable std::mutex mutex_;
  std::map<std::string, StaticMethod> methods_;
  std::map<std::string, Value> fields_;
  Constructor constructor_;
};

class JavaClass {
 public:
  // Looks the class up in the registry; the handle keeps what it found.
  explicit JavaClass(std::string name);

  bool IsValid() const { return definition_ != nullptr; }
  const std::string& name() const { return name_; }

  Value InvokeStatic(const std::string& method, const Args& args) const;
  Value StaticField(const std::string& field) const;
  // A new instance of the class.
  ObjectRef NewObject(const Args& args) const;

  // The typed forms: the arguments as bridge values, the result as R.
  template <class R = void, class... A>
  R CallStatic(const std::string& method, A&&... args) const {
    return ResultAs<R>(InvokeStatic(method, Args{Value(std::forward<A>(args))...}));
  }
  template <class R>
  R GetStatic(const std::string& field) const {
    return StaticField(field).template As<R>();
  }
  template <class... A>
  ObjectRef New(A&&... args) const {
    return NewObject(Args{Value(std::forward<A>(args))...});
  }

 private:
  const ClassDefinition& Definition() const;

  std::string name_;
  std::shared_ptr<const ClassDefinition> definition_;
};

}  // namespace engine::android
