/*
 * Checks that a warning panel fires its animator's Show and Hide triggers when it opens, closes
 * and comes back from under another panel. A small controller is attached to the usual test
 * template, and the tests read the resulting state by name. That template has to be registered
 * before the first Show, which builds the panel from it.
 */
#include <gtest/gtest.h>

#include "WarningPanelTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/World.h"
#include "framework/ui/WarningPanel.h"
#include "support/TempDataDir.h"

using engine::Animator;
using engine::World;
using QEV::WarningPanel;

namespace {

// Show leads from rest or from hidden to shown; Hide from anywhere to hidden.
constexpr const char* kController = R"({
  "clips": {"idle": 1.0, "shown": 0.5, "hidden": 0.5},
  "parameters": {"Show": "trigger", "Hide": "trigger"},
  "layers": [{"name": "Base Layer", "default": "idle",
              "states": {"idle": {"loop": true}, "shown": {}, "hidden": {}},
              "transitions": [{"from": "idle", "to": "shown", "conditions": ["Show"]},
                              {"from": "hidden", "to": "shown", "conditions": ["Show"]},
                              {"from": "*", "to": "hidden", "conditions": ["Hide"]}]}]})";

// The test template with an animator on its root.
void RegisterAnimatedTemplate() {
  testsupport::RegisterWarningPanelTemplate();
  // A copy is taken because the next call registers another template under the same name. The
  // lambda keeps its own copy too, so the original build step can still be run later.
  const engine::Template base = *engine::Resources::LoadTemplate("WarningPanel");
  engine::Resources::RegisterTemplate({"WarningPanel",
                                       [base](engine::SceneObject& root) {
                                         // The base build comes first: it creates the WarningPanel
                                         // that is given the animator below.
                                         base.build(root);
                                         auto* animator = root.AddComponent<Animator>();
                                         animator->SetController(
                                             engine::AnimatorController::Parse("WarningPanel", kController));
                                         root.GetComponent<WarningPanel>()->animator = engine::Ref<Animator>(animator);
                                       },
                                       true, true});
}

// Layer 0 is the controller's one layer. No frame is needed between a trigger and this check.
bool InState(WarningPanel& panel, const char* state) {
  return panel.animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

}  // namespace

TEST(WarningPanelAnimator, ShowAndHideTriggersFollowTheOpenCloseAndComeBackOfAPanel) {
  testsupport::TempDataDir data;
  RegisterAnimatedTemplate();
  WarningPanel& first = WarningPanel::Show("first", false);
  EXPECT_TRUE(InState(first, "shown"));

  WarningPanel& second = WarningPanel::Show("second", false);
  // The Ref turns false once the panel is destroyed; the plain reference must not be used after
  // that.
  const engine::Ref<WarningPanel> secondRef(&second);
  EXPECT_FALSE(first.gameObject().activeSelf());
  // Show leads to "shown" only from idle or hidden. Leaving "shown" here means that finding it
  // again later proves a new Show trigger and not a leftover state.
  first.animator->Play("idle", 0, 0);  // at rest while covered
  second.HideMessage();
  EXPECT_TRUE(InState(second, "hidden"));
  World::RunFrames(30);  // the 0.5 s close
  EXPECT_FALSE(secondRef);
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_TRUE(InState(first, "shown")) << "a panel that comes back shows itself again";

  first.HideMessage();
  EXPECT_TRUE(InState(first, "hidden"));
}
