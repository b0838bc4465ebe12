#pragma once
// The classes that the Android runtime offers to the bridge. The desktop
// player registers none, so every class handle there is invalid; tests
// register fakes. The engine's own player class carries the current activity
// in its static field "currentActivity", the way the runtime hands it out.
//
// Safe to call from any thread.
#include <memory>
#include <string>

#include "engine/android/JavaClass.h"

namespace engine::android {

class JavaRegistry {
 public:
  // The engine's player class.
  static constexpr const char* kPlayerClass = "org.ollop.engine.PlayerActivity";

  // Makes an empty class under `name` (replacing one of that name) and gives
  // it for filling in.
  static std::shared_ptr<ClassDefinition> Register(const std::string& name);
  // Null when no class of that name is registered.
  static std::shared_ptr<ClassDefinition> Find(const std::string& name);

  // Registers the player class when needed and sets its "currentActivity".
  static void SetCurrentActivity(ObjectRef activity);
  // The player class's "currentActivity"; null when there is none.
  static ObjectRef currentActivity();
};

}  // namespace engine::android
