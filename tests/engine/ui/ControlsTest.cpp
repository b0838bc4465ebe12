#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// A control on `object`, whose parent is `parent`, set up for one case.
struct PressCase {
  const char* name;
  std::function<void(Selectable& control, SceneObject& object, SceneObject& parent)> setup;
  bool reacts;
};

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
         auto* group = p.AddComponent<CanvasGroup>();
         group->SetInteractable(false);
         group->SetEnabled(false);
       },
       true},
  };
  return cases;
}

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

  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(heard, std::vector<bool>{true});

  toggle->Press();
  toggle->Press();
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}
