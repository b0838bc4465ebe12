#include "framework/settings/LinkerComponents.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Camera.h"

namespace QEV {
namespace {

using engine::SceneObject;

// A scene built with the game-side types behaves as one built with their bases,
// and code that looks for a base finds the game-side component.
TEST(LinkerComponents, WorkAsTheirBasesAndAreFoundAsThem) {
  engine::Screen::SetResolution(2048, 1536);
  SceneObject* cameraObject = SceneObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  cameraObject->AddComponent<Linker::SmartAspectRatio>();
  // 4:3 is fitted half way from the design width: 5 × 16/9 / ((16/9 - 4/3) / 2 + 4/3).
  EXPECT_NEAR(camera->orthographicSize(), 5 * (16.0f / 9) / ((16.0f / 9 - 4.0f / 3) / 2 + 4.0f / 3), 1e-4f);

  SceneObject* aligned = SceneObject::Create("Aligned");
  aligned->SetActive(false);
  auto* alignment = aligned->AddComponent<Linker::Alignment>();
  alignment->hAlign = Alignment::hAlignment::right;
  aligned->SetActive(true);
  EXPECT_NEAR(aligned->transform().position().x, camera->orthographicSize() * 4 / 3, 1e-4f);
  EXPECT_EQ(aligned->GetComponent<Alignment>(), alignment);

  SceneObject* tap = SceneObject::Create("Tap");
  auto* handler = tap->AddComponent<Linker::PointerClickHandler>();
  int clicks = 0;
  tap->GetComponent<PointerClickHandler>()->OnClick([&](const engine::PointerEventData*) { ++clicks; });
  handler->Click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace QEV
