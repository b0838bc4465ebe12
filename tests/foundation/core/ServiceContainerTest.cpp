/*
 * Requests agents, the shared service object and its UI canvas, and checks that they are built
 * once, outlive scene loads, refuse duplicates and leave nothing behind when a template is
 * unsuitable. CheckAgent, CheckUIAgent and CheckCanvas create what is absent and reuse what is
 * there, through static handles such as agent, container and canvas_container. Ordinary removals
 * are judged after a World::Step, while DestroyImmediate acts at once. Two further tests cover the
 * startup gate, a static switch, and the fallback of editor preferences.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Startup.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/core/AgentObject.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/core/EditorHolders.h"

using namespace engine;
using namespace QEV;

namespace fixtures {
// Each derived class instantiates its own AgentObject, so the two types have separate agents. The
// log tests look for the qualified name "fixtures::PanelAgent", so renaming or moving that class
// breaks them.
class PlainAgent : public AgentObject<PlainAgent> {};
class PanelAgent : public AgentObject<PanelAgent> {};
// Serves only as a type argument for AwakeStatic::Done.
class StartupEntry {};
}  // namespace fixtures

using fixtures::PanelAgent;
using fixtures::PlainAgent;

namespace {
// Only "Panels/Good" puts a PanelAgent on its root. The other two build a bare object, one for the
// UI route and one for the plain route.
void RegisterPanelTemplates() {
  Resources::RegisterTemplate({"Panels/Good", [](SceneObject& root) { root.AddComponent<PanelAgent>(); }, true});
  Resources::RegisterTemplate({"Panels/Empty", [](SceneObject&) {}, true});
  Resources::RegisterTemplate({"Panels/Plain", [](SceneObject&) {}, true});
}
}  // namespace

TEST(ServiceContainer, FirstAgentRequestBuildsTheServiceObjectOnce) {
  PlainAgent::CheckAgent();
  SceneObject* container = SceneObject::Find("ServiceContainer");
  ASSERT_NE(container, nullptr);
  // The container has to belong to the persistent scene, or loading another scene would take it
  // away.
  EXPECT_EQ(container->sceneHandle(), SceneManager::persistentScene().handle());
  Transform* events = container->transform().Find("EventSystem");
  ASSERT_NE(events, nullptr);
  EXPECT_NE(events->gameObject().GetComponent<EventSystem>(), nullptr);
  auto* module = events->gameObject().GetComponent<StandaloneInputModule>();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(module->forceModuleActive());
  EXPECT_EQ(PlainAgent::agent.get(), container->GetComponent<PlainAgent>());

  // With the agent already set, a second check must add neither a second component nor a second
  // EventSystem child.
  PlainAgent::CheckAgent();
  EXPECT_EQ(container->GetComponents<PlainAgent>().size(), 1u);
  EXPECT_EQ(container->transform().childCount(), 1);
}

TEST(ServiceContainer, SurvivesSceneLoadsAndComesBackWhenDestroyedAnyway) {
  // The scene's builder is empty, so whatever exists after the load was carried over.
  SceneManager::Register("Level", [] {});
  SceneObject* first = ServiceContainer::gameObject();
  ASSERT_TRUE(SceneManager::LoadScene("Level"));
  EXPECT_EQ(ServiceContainer::gameObject(), first);

  LogCapture log;
  // Destroy has to refuse the container: the handle still holds after a step, and the message was
  // logged exactly once.
  PlainAgent::Destroy(first);
  World::Step(0.1f);
  EXPECT_EQ(log.Count("It is impossible to destroy a service container!"), 1);
  EXPECT_TRUE(ServiceContainer::container);

  // DestroyImmediate bypasses that refusal, so the next gameObject() call must build a complete
  // container again. Do not compare the result with first, as a new object may get the old
  // address.
  World::DestroyImmediate(first);
  SceneObject* again = ServiceContainer::gameObject();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(ServiceContainer::container);
  EXPECT_NE(again->transform().Find("EventSystem"), nullptr);
}

TEST(ServiceContainer, CanvasIsAnOverlayJustBelowTheTopSortingOrder) {
  ServiceContainer::CheckCanvas();
  ASSERT_TRUE(ServiceContainer::canvas_container);
  SceneObject& canvasObject = ServiceContainer::canvas_container->gameObject();
  EXPECT_EQ(canvasObject.name(), "ServiceCanvas");
  auto* canvas = canvasObject.GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas->sortingOrder(), 32766);
  EXPECT_EQ(canvasObject.transform().parent(), &ServiceContainer::gameObject()->transform());
}

TEST(ServiceContainer, InstantiateUIFirstGoesBeneathLaterServices) {
  Resources::RegisterTemplate({"Ui/A", [](SceneObject&) {}, true});
  ServiceContainer::CheckCanvas();
  Transform& canvas = *ServiceContainer::canvas_container;
  const Template& t = *Resources::LoadTemplate("Ui/A");
  // Without the flag an object is appended, with true it goes to index 0. The three calls
  // therefore leave the order first, last, later.
  SceneObject* last = ServiceContainer::InstantiateUI(t);
  SceneObject* first = ServiceContainer::InstantiateUI(t, true);
  SceneObject* later = ServiceContainer::InstantiateUI(t, false);
  EXPECT_EQ(canvas.GetChild(0), &first->transform());
  EXPECT_EQ(canvas.GetChild(1), &last->transform());
  EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1), &later->transform());
}

TEST(AgentObject, MissingTemplateWarnsWithTheTypeNameThenAValidPathWorks) {
  RegisterPanelTemplates();
  LogCapture log;
  // The failed lookup must leave the agent unset, so that the same type can be requested again
  // with another path.
  EXPECT_FALSE(PanelAgent::CheckUIAgent("Panels/Missing"));
  ASSERT_EQ(log.OfType(LogType::Warning).size(), 1u);
  const std::string warning = log.OfType(LogType::Warning)[0].message;
  EXPECT_NE(warning.find("fixtures::PanelAgent"), std::string::npos);
  EXPECT_NE(warning.find("Panels/Missing"), std::string::npos);
  EXPECT_FALSE(PanelAgent::agent);

  EXPECT_TRUE(PanelAgent::CheckUIAgent("Panels/Good"));
  ASSERT_TRUE(PanelAgent::agent);
  EXPECT_EQ(PanelAgent::agent->transform().parent(), ServiceContainer::canvas_container.get());
  EXPECT_TRUE(PanelAgent::CheckUIAgent("Panels/Missing"));  // set already: no lookup
}

TEST(AgentObject, TemplateWithoutTheAgentIsAnErrorAndLeavesNothing) {
  RegisterPanelTemplates();
  ServiceContainer::CheckCanvas();
  const int before = ServiceContainer::canvas_container->childCount();
  LogCapture log;
  // One request goes through the canvas and the other through the container, which is why the
  // child counts of both are checked below.
  EXPECT_FALSE(PanelAgent::CheckUIAgent("Panels/Empty"));
  EXPECT_FALSE(PanelAgent::CheckAgent("Panels/Plain"));
  auto errors = log.OfType(LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].message.find("fixtures::PanelAgent"), std::string::npos);
  EXPECT_NE(errors[0].message.find("Panels/Empty"), std::string::npos);
  EXPECT_EQ(ServiceContainer::canvas_container->childCount(), before);
  EXPECT_EQ(ServiceContainer::container->transform().childCount(), 2);  // EventSystem, ServiceCanvas
}

TEST(AgentObject, ASecondAgentRemovesItselfAndTheFirstStays) {
  PlainAgent::CheckAgent();
  Ref<PlainAgent> first = PlainAgent::agent;
  SceneObject* other = SceneObject::Create("Other");
  other->AddComponent<PlainAgent>();
  // The first agent must keep its place from the moment the second is added; the surplus component
  // is gone only after the step.
  EXPECT_EQ(PlainAgent::agent, first);
  World::Step(0.1f);
  EXPECT_EQ(other->GetComponent<PlainAgent>(), nullptr);
  EXPECT_TRUE(Ref<SceneObject>(other));  // the component went, not its object
  EXPECT_EQ(PlainAgent::agent, first);

  World::DestroyImmediate(first.get());
  EXPECT_FALSE(PlainAgent::agent);
  EXPECT_FALSE(PlainAgent::HasAgent());
}

TEST(AwakeStatic, GateStopsEntriesOnlyOnceTheSettingsTurnedItOff) {
  EXPECT_NO_THROW(AwakeStatic::Done<fixtures::StartupEntry>());  // nothing loaded yet

  std::vector<std::string> ran;
  // Done throws while the gate is closed, so the push_back after it is not reached.
  Startup::Register(StartupPhase::AfterSceneLoad, "Gated", [&ran] {
    AwakeStatic::Done<fixtures::StartupEntry>();
    ran.push_back("gated");
  });
  Startup::Register(StartupPhase::AfterSceneLoad, "Next", [&ran] { ran.push_back("next"); });

  AwakeStatic::enabled = false;  // what loading settings with the gate off does
  LogCapture log;
  // Run has to catch the skip, log its reason once and go on to the next entry.
  Startup::Run(StartupPhase::AfterSceneLoad);
  EXPECT_EQ(ran, std::vector<std::string>{"next"});
  EXPECT_EQ(log.Count("by QEV Settings."), 1);

  try {
    // Called outside Startup::Run, the exception reaches the caller. It carries the reason, with
    // an empty stack trace and source.
    AwakeStatic::Done<fixtures::StartupEntry>();
    FAIL() << "the closed gate must throw";
  } catch (const AwakeStatic::SkipAwakeStatic& e) {
    EXPECT_EQ(e.Message(), "by QEV Settings.");
    EXPECT_EQ(e.StackTrace(), "");
    EXPECT_EQ(e.Source(), "");
  }
}

TEST(EditorHolders, DeviceBuildGivesDefaults) {
  // The second argument is the fallback, and it must come back unchanged.
  EXPECT_EQ(GetEditorPrefs::Int("useadineditormode", 7), 7);
}
