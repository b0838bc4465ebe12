/*
 * Checks when buttons and toggles react to a press and in what order listeners hear of it. A table
 * of setups is applied to a newly made control and its parent, once with a button and once with a
 * toggle, so both follow the same rules. The other tests record listener calls in a list and
 * compare the exact sequence, for a single toggle and for a group that keeps one of its toggles
 * on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/objects/World.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

// A control on `object`, whose parent is `parent`, set up for one case.
struct PressCase {
  const char* name;
  // The setup takes the base type of the control, so one case serves both buttons and toggles. It
  // runs after the control has been created and parented.
  std::function<void(Selectable& control, SceneObject& object, SceneObject& parent)> setup;
  bool reacts;
};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid.
const std::vector<PressCase>& PressCases() {
  static const std::vector<PressCase> cases = {
      {"plain", [](Selectable&, SceneObject&, SceneObject&) {}, true},
      {"not interactable", [](Selectable& c, SceneObject&, SceneObject&) { c.SetInteractable(false); }, false},
      {"disabled", [](Selectable& c, SceneObject&, SceneObject&) { c.SetEnabled(false); }, false},
      {"object inactive", [](Selectable&, SceneObject& o, SceneObject&) { o.SetActive(false); }, false},
      {"parent inactive", [](Selectable&, SceneObject&, SceneObject& p) { p.SetActive(false); }, false},
      {"locked by a group above",
       [](Selectable&, SceneObject&, SceneObject& p) { p.AddComponent<CanvasGroup>()->SetInteractable(false); },
       false},
      {"locking group disabled",
       [](Selectable&, SceneObject&, SceneObject& p) {
         // A locking group counts only while it is enabled, so the control below it reacts again
         // although the group's own flag is still off.
         auto* group = p.AddComponent<CanvasGroup>();
         group->SetInteractable(false);
         group->SetEnabled(false);
       },
       true},
  };
  return cases;
}

// Both pointers are outputs and are overwritten on each call. The parent is linked before the
// component is added, and T has to derive from Selectable for the setups to accept it.
template <class T>
T* MakeControl(SceneObject*& object, SceneObject*& parent) {
  parent = SceneObject::CreateUI("Panel");
  object = SceneObject::CreateUI("Control");
  object->transform().SetParent(&parent->transform(), false);
  return object->AddComponent<T>();
}

}  // namespace

TEST(Controls, PressReactsOnlyWhenActiveEnabledAndInteractable) {
  for (const auto& c : PressCases()) {
    SCOPED_TRACE(c.name);
    SceneObject *object = nullptr, *parent = nullptr;

    auto* button = MakeControl<Button>(object, parent);
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    c.setup(*button, *object, *parent);
    button->Press();
    EXPECT_EQ(clicks, c.reacts ? 1 : 0);

    auto* toggle = MakeControl<Toggle>(object, parent);
    c.setup(*toggle, *object, *parent);
    toggle->Press();
    // A new toggle is off, so being on after one press means exactly that the press was accepted.
    EXPECT_EQ(toggle->isOn(), c.reacts);
  }
}

TEST(Toggle, TellsListenersOnlyOfRealChanges) {
  auto* toggle = SceneObject::CreateUI("Toggle")->AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle->onValueChanged.Add([&heard](bool on) { heard.push_back(on); });

  toggle->SetIsOn(false);  // already off
  EXPECT_TRUE(heard.empty());
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  EXPECT_EQ(heard, std::vector<bool>{true});

  // The value changes without a listener call. The next press therefore turns the toggle from off
  // to on and is heard as true.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(heard, std::vector<bool>{true});

  toggle->Press();
  toggle->Press();
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

TEST(ToggleGroup, KeepsOneOnAndTellsTheOnesTurnedOff) {
  auto* group = SceneObject::CreateUI("Group")->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> heard;
  for (const char* name : {"A", "B", "C"}) {
    auto* toggle = SceneObject::CreateUI(name)->AddComponent<Toggle>();
    // The name is captured as a pointer, which is fine here because it points at a string literal
    // that outlives the loop.
    toggle->onValueChanged.Add([&heard, name](bool on) { heard.push_back(std::string(name) + (on ? "+" : "-")); });
    toggle->SetGroup(group);
    toggles.push_back(toggle);
  }
  toggles[0]->Press();
  toggles[2]->Press();
  EXPECT_EQ(heard, (std::vector<std::string>{"A+", "A-", "C+"})) << "the others go off before the new one is told";
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});

  // Pressing the chosen toggle would turn it off and leave the group with none on, which the group
  // refuses until switch-off is allowed.
  toggles[2]->Press();
  EXPECT_TRUE(toggles[2]->isOn()) << "the chosen one stays on without switch-off";
  group->SetAllowSwitchOff(true);
  toggles[2]->Press();
  EXPECT_FALSE(group->AnyTogglesOn());

  toggles[1]->SetIsOn(true);
  // Destroying the object leaves a dangling pointer in the local list, so the second entry must
  // not be used after this. The group itself has to forget the toggle, or it would still report
  // one as on.
  World::DestroyImmediate(&toggles[1]->gameObject());
  EXPECT_FALSE(group->AnyTogglesOn()) << "a destroyed toggle leaves the group";
  toggles[0]->SetIsOn(true);
  group->SetAllTogglesOff();
  EXPECT_FALSE(toggles[0]->isOn());
}
