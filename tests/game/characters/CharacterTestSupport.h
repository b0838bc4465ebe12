#pragma once
// Skeletal characters built the way the scenes build them, with skeleton
// data of the test's own, on the simulated clock.
#include <string>
#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/characters/PersonBase.h"

namespace charactertest {

constexpr float kFrame = 1.0f / 60.0f;

inline void Frames(int count) { engine::World::RunFrames(count, kFrame); }

// The name of the animation on track 0.
inline std::string Playing(const QEV::PersonBase& person) {
  return person.GetComponent<engine::skeleton::SkeletonAnimation>()->AnimationName();
}

// A character object at `position` with every companion, as content builds them.
inline QEV::PersonBase* MakePerson(const std::string& name, engine::Vector3 position, float speed,
                                   std::vector<engine::skeleton::AnimationInfo> animations) {
  engine::SceneObject* object = engine::SceneObject::Create(name);
  object->transform().SetPosition(position);
  auto* skeleton = object->AddComponent<engine::skeleton::SkeletonAnimation>();
  skeleton->SetSkeletonData(engine::skeleton::SkeletonData::Create(name, std::move(animations)));
  skeleton->SetLoop(true);
  skeleton->SetAnimationName("Idle");
  object->AddComponent<QEV::PersonSkeletonAnimator>();
  object->AddComponent<QEV::PersonMovement>()->_speed = speed;
  object->AddComponent<QEV::PersonSkeletonTalker>();
  return object->AddComponent<QEV::PersonBase>();
}

}  // namespace charactertest
