/*
 * Checks how a click handler sets itself up on a UI object: it finds the button beside it, turns
 * presses into calls of a virtual method, centres the pivot and moves an animator to unscaled
 * time. On an active object this happens as the component is added; on an inactive one it waits
 * for activation, which gives a test time to change fields first.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "framework/ui/components/ButtonClickHandler.h"

using engine::Button;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

namespace {

struct CountingButton : QEV::ButtonClickHandler {
  int clicks = 0;
  void OnButtonClick() override { ++clicks; }
};

// A button rectangle with its pivot in the lower left, inside a parent.
SceneObject* MakeButton() {
  SceneObject* parent = SceneObject::CreateUI("Panel");
  parent->rectTransform()->SetSizeDelta({800, 600});
  SceneObject* object = SceneObject::CreateUI("Button");
  object->transform().SetParent(&parent->transform(), false);
  RectTransform* rect = object->rectTransform();
  rect->SetPivot({0, 0});
  rect->SetSizeDelta({200, 100});
  rect->SetAnchoredPosition({10, 20});
  object->AddComponent<Button>();
  return object;
}

}  // namespace

TEST(ButtonClickHandler, BindsTheButtonAndCentresThePivotInPlace) {
  SceneObject* object = MakeButton();
  // Taken before the handler exists. Moving the pivot from (0, 0) to the middle of a 200 by 100
  // rectangle has to shift the anchored position by (100, 50), from (10, 20) to (110, 70), or the
  // rectangle would jump.
  const engine::Rect before = object->rectTransform()->worldRect();
  auto* handler = object->AddComponent<CountingButton>();

  EXPECT_EQ(handler->button.get(), object->GetComponent<Button>());
  EXPECT_EQ(handler->rectTransform.get(), object->rectTransform());
  EXPECT_EQ(object->rectTransform()->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(object->rectTransform()->worldRect(), before) << "the rectangle must not move";

  handler->button->Press();
  handler->button->Press();
  EXPECT_EQ(handler->clicks, 2);
}

TEST(ButtonClickHandler, KeepsThePivotWhenToldAndLogsAMissingButton) {
  SceneObject* object = MakeButton();
  // Inactive first, so that center_pivot is cleared before the set-up reads it. On an active
  // object the pivot would already be centred by then.
  object->SetActive(false);
  auto* handler = object->AddComponent<CountingButton>();
  handler->center_pivot = false;
  object->SetActive(true);
  EXPECT_EQ(object->rectTransform()->pivot(), Vector2(0, 0));
  EXPECT_EQ(object->rectTransform()->anchoredPosition(), Vector2(10, 20));

  // The capture must begin before the component is added, because the message is logged during
  // that call.
  engine::LogCapture log;
  SceneObject* bare = SceneObject::CreateUI("NoButton");
  auto* lonely = bare->AddComponent<CountingButton>();
  EXPECT_FALSE(lonely->button);
  EXPECT_TRUE(log.Contains("ButtonClickHandler: no button on NoButton"));
  EXPECT_EQ(bare->rectTransform()->pivot(), Vector2(0.5f, 0.5f));
}

TEST(ButtonClickHandler, PutsItsAnimatorOnUnscaledTimeSoItMovesWhilePaused) {
  SceneObject* object = MakeButton();
  object->SetActive(false);
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Parse(
      "Pulse", R"({"clips": {"pulse": 1}, "layers": [{"states": {"pulse": {"loop": true}}}]})"));
  object->AddComponent<CountingButton>();
  EXPECT_EQ(animator->updateMode(), engine::AnimatorUpdateMode::Normal) << "set when the handler is created";
  object->SetActive(true);
  EXPECT_EQ(animator->updateMode(), engine::AnimatorUpdateMode::UnscaledTime);

  engine::Time::SetTimeScale(0);
  engine::World::RunFrames(30);
  // 30 default frames of 1/60 s make 0.5 s, half of the one-second clip. An animator left on game
  // time would still stand at 0 with the time scale at 0.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}
