#pragma once
// The room's templates (the level, the hidden objects) are registered
// templates. A scene keeps one inactive instance of each as the template
// whose data it reads and edits; a copy is a fresh build of the same
// template that takes over that data while still inactive, before any of
// its components wake.
#include <string>

#include "engine/objects/SceneObject.h"

namespace QEV {

// Builds the registered template `path` under `parent` and leaves its root
// inactive; null (logged under `who`) when no such template is registered.
engine::SceneObject* InstantiateInactive(const std::string& path, engine::Transform* parent, const char* who);

// Where an object shows in the world: for a UI object on a screen canvas,
// the world point under its rectangle's centre as the main camera sees it
// (z 0); else its position.
engine::Vector3 WorldPositionOnScreen(engine::Transform& transform);

// The first active object with this tag in the loaded scenes, or null.
engine::SceneObject* FindWithTag(const std::string& tag);

}  // namespace QEV
