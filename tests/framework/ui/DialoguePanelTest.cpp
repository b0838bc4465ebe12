/*
 * Exercises a dialogue panel that opens and closes by scaling its pannel, with a blocker behind it
 * that closes it when tapped. Dialogue builds the objects, links them to the component and runs
 * one frame, so each test starts from a closed panel and an empty change list. The first two tests
 * drive the panel itself and its timing; the last two pass or fail on how it gives way to another
 * view in OrderedViewsManager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WarningPanelTestSupport.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/views/OrderedViewsManager.h"
#include "framework/settings/LinkerDialoguePanel.h"
#include "framework/ui/DialoguePanel.h"
#include "framework/ui/WarningPanel.h"
#include "support/TempDataDir.h"

using engine::SceneObject;
using engine::Time;
using engine::Vector3;
using engine::World;
using QEV::DialoguePanel;

namespace {

// A scene's dialogue: the component on a holder, its panel and blocker below.
struct Dialogue {
  explicit Dialogue(bool externalLinks = false) {
    holder = SceneObject::CreateUI("Settings");
    // Inactive until pannel, blocker and the link flag are set, so the component is first
    // activated with its references in place.
    holder->SetActive(false);
    SceneObject* pannel = SceneObject::CreateUI("Pannel");
    pannel->transform().SetParent(&holder->transform(), false);
    blocker = SceneObject::CreateUI("Blocker");
    blocker->transform().SetParent(&holder->transform(), false);
    panel = holder->AddComponent<QEV::Linker::DialoguePanel>();
    panel->pannel = engine::Ref<engine::RectTransform>(pannel->rectTransform());
    panel->blocker = engine::Ref<SceneObject>(blocker);
    panel->contains_external_links = externalLinks;
    // The listener keeps this, so a Dialogue must stay where it was built and not be copied.
    panel->OnVisibleChanged.Add([this](bool shown) { changes.push_back(shown); });
    holder->SetActive(true);
    World::Step(1.0f / 60);  // the first frame closes it
    changes.clear();
  }
  float scale() const { return panel->pannel->localScale().x; }
  bool open() const { return panel->pannel->gameObject().activeSelf() && blocker->activeSelf(); }

  SceneObject* holder = nullptr;
  SceneObject* blocker = nullptr;
  DialoguePanel* panel = nullptr;
  std::vector<bool> changes;
};

}  // namespace

TEST(DialoguePanel, StartsClosedAndOpensAtOnceWithoutTween) {
  Dialogue d;
  EXPECT_FALSE(d.open());
  EXPECT_EQ(d.scale(), 0);
  d.panel->ShowPannel(true, false);
  EXPECT_TRUE(d.open());
  EXPECT_EQ(d.scale(), 1);
  // This close is tweened: pannel_shown drops at once, but false is reported only when the scaling
  // ends, so changes still holds just the opening.
  d.panel->TogglePannel();
  EXPECT_FALSE(d.panel->pannel_shown);
  EXPECT_EQ(d.changes, (std::vector<bool>{true}));
}

TEST(DialoguePanel, ScalesInUnscaledTimeAndIgnoresBlockerTapsMeanwhile) {
  Dialogue d;
  Time::SetTimeScale(0);
  d.panel->ShowPannel(true);
  EXPECT_TRUE(d.open());
  EXPECT_EQ(d.changes, (std::vector<bool>{true}));
  // Twelve steps of a frame's length, the first one at once.
  EXPECT_FLOAT_EQ(d.scale(), 1.0f / 12);
  // Ten more steps make 11/12, about 0.917; the step after them is the twelfth and reaches 1.
  World::RunFrames(10);
  EXPECT_LT(d.scale(), 0.99f);
  World::Step(1.0f / 60);
  EXPECT_FLOAT_EQ(d.scale(), 1) << "0.2 s of real time while paused";
  World::Step(1.0f / 60);

  engine::PointerEvents::ExecuteClick(*d.blocker);
  EXPECT_TRUE(d.panel->pannel_shown) << "a tap within the scaling and one frame is ignored";
  World::Step(1.0f / 60);
  engine::PointerEvents::ExecuteClick(*d.blocker);
  EXPECT_FALSE(d.panel->pannel_shown);
  EXPECT_TRUE(d.open()) << "closing scales down first";
  // The tap took the first closing step, so ten frames make eleven and the objects are still
  // active. The twelfth deactivates them and reports false.
  World::RunFrames(10);
  EXPECT_TRUE(d.open());
  World::Step(1.0f / 60);
  EXPECT_FALSE(d.open());
  EXPECT_EQ(d.scale(), 0);
  EXPECT_EQ(d.changes, (std::vector<bool>{true, false}));
}

TEST(DialoguePanel, ClosesUnderAWarningPanelAndStaysClosedWhenItGoes) {
  testsupport::TempDataDir data;
  testsupport::RegisterWarningPanelTemplate();
  Dialogue d(true);
  d.panel->ShowPannel(true);
  EXPECT_EQ(QEV::OrderedViewsManager::last()->value(), d.panel);
  World::RunFrames(12);

  QEV::WarningPanel& warning = QEV::WarningPanel::Show("over it", false);
  EXPECT_FALSE(d.panel->pannel_shown);
  World::RunFrames(12);
  EXPECT_FALSE(d.open());
  warning.HideMessage();
  // Well past the warning's hide animation, so a panel that came back afterwards would be seen
  // here.
  World::RunFrames(60);
  EXPECT_FALSE(d.open());
  EXPECT_EQ(QEV::OrderedViewsManager::last(), nullptr);
}

TEST(DialoguePanel, WithoutCloseOnOverlapItHidesAndComesBack) {
  Dialogue d(true);
  // With the flag off, an overlapping view hides the panel only for as long as it is there.
  d.panel->disable_on_overlap_view = false;
  d.panel->ActivateView();
  struct Cover : QEV::IOrderedView {
    void OnVisibilityChanged(bool) override {}
  } cover;
  QEV::OrderedViewsManager::AddView(&cover, 0);
  EXPECT_FALSE(d.open());
  // The list holds a pointer to a local object, so cover has to leave before the test returns.
  QEV::OrderedViewsManager::RemoveView(&cover);
  EXPECT_TRUE(d.open());
  d.panel->DeactivateView();
  EXPECT_FALSE(d.open());
  EXPECT_EQ(QEV::OrderedViewsManager::last(), nullptr);
}
