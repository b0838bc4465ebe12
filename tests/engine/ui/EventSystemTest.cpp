/*
 * Checks that the current event system is the one enabled longest ago among those on active
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

TEST(EventSystem, CurrentIsTheFirstEnabledOne) {
  EXPECT_EQ(EventSystem::current(), nullptr);

  SceneObject* inactive = SceneObject::Create("Inactive");
  inactive->SetActive(false);
  inactive->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), nullptr);

  auto* first = SceneObject::Create("First")->AddComponent<EventSystem>();
  auto* second = SceneObject::Create("Second")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), first);

  first->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), second);
  first->SetEnabled(true);  // enabled again, now after the second
  EXPECT_EQ(EventSystem::current(), second);

  // Destruction takes effect at once, with no frame run in between: first, waiting behind second
  // since it was enabled again, becomes current immediately.
  World::DestroyImmediate(&second->gameObject());
  EXPECT_EQ(EventSystem::current(), first);
  World::DestroyImmediate(&first->gameObject());
  EXPECT_EQ(EventSystem::current(), nullptr);
}
