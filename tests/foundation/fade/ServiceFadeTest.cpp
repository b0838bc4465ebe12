/*
 * Fades the screen through an overlay built from the "FadeScreen" template and checks what happens
 * with, without and with an incomplete template. A fade to dark tells the listed receivers before
 * alpha moves; a fade to clear moves alpha, switches the overlay off, runs the caller's callback
 * and then tells the receivers. Receivers and callbacks write to one journal, so comparing it
 * whole checks the order as well as the events. Timed fades advance as the world is stepped, while
 * a zero duration finishes inside the call. The agent and the receiver list are static and reached
 * through ServiceFade.
 */
#include "foundation/fade/ServiceFade.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "foundation/core/ServiceContainer.h"

using namespace engine;
using namespace QEV;

namespace fixtures {

// Adds nothing to ServiceFade; the templates put it on their root so that ServiceFade::agent can
// be set.
class Overlay final : public ServiceFade {};

using Journal = std::vector<std::string>;

// A receiver that is an engine component, as most are.
class ComponentReceiver : public Component, public IFadeCallbackReceiver {
 public:
  void OnScreenBeganToGetDark() override { Note("dark"); }
  void OnScreenBecameFullyVisible() override { Note("visible"); }

  // AddComponent creates the receiver without arguments, so the journal is set afterwards; until
  // then Note records nothing.
  Journal* journal = nullptr;
  std::string label;
  bool throws = false;

 private:
  // The entry is written before the throw, so the journal shows that a failing receiver was
  // reached. Label "a" with "dark" gives "a:dark", and an empty label gives plain "dark".
  void Note(const std::string& what) {
    if (journal) journal->push_back(label.empty() ? what : label + ":" + what);
    if (throws) throw std::runtime_error("receiver failed");
  }
};

// A receiver that is no engine object.
class PlainReceiver : public IFadeCallbackReceiver {
 public:
  explicit PlainReceiver(Journal& j, std::string l) : journal(j), label(std::move(l)) {}
  void OnScreenBeganToGetDark() override { journal.push_back(label + ":dark"); }
  void OnScreenBecameFullyVisible() override { journal.push_back(label + ":visible"); }
  Journal& journal;
  std::string label;
};

// Every object of the class counts as the same receiver.
class OnePerClass final : public PlainReceiver {
 public:
  using PlainReceiver::PlainReceiver;
  // typeid on a polymorphic reference yields the dynamic type, so two OnePerClass objects are
  // equal whatever their labels, while a PlainReceiver is not equal to them.
  bool Equals(const IFadeCallbackReceiver& other) const override { return typeid(other) == typeid(*this); }
};

// Makes every comparison with it as the left side fail, to reach the error handling in the list's
// searches.
class BrokenEquality final : public PlainReceiver {
 public:
  using PlainReceiver::PlainReceiver;
  bool Equals(const IFadeCallbackReceiver&) const override { throw std::logic_error("no equality"); }
};

constexpr Color kDefault{0.1f, 0.2f, 0.3f, 1};

// The image has its colour before Overlay is added, and that colour is expected to become
// default_color. The two children are made after Overlay is added, yet the agent is expected to
// list both, so it cannot settle its list at the moment of AddComponent.
void RegisterOverlayTemplate() {
  Resources::RegisterTemplate({"FadeScreen",
                               [](SceneObject& root) {
                                 root.AddComponent<CanvasGroup>()->SetAlpha(0);
                                 root.AddComponent<Image>()->SetColor(kDefault);
                                 root.AddComponent<Overlay>();
                                 for (const char* name : {"Spinner", "Label"}) {
                                   SceneObject* child = SceneObject::CreateUI(name);
                                   child->transform().SetParent(&root.transform(), false);
                                   child->SetActive(false);
                                 }
                               },
                               true});
}

}  // namespace fixtures

using namespace fixtures;

namespace {

struct FadeTest : ::testing::Test {
  void SetUp() override { World::Step(0.1f); }

  // The journal and label are filled in before the receiver is listed, so no event can reach it
  // half set up.
  ComponentReceiver* AddComponentReceiver(const std::string& label = "") {
    auto* receiver = SceneObject::Create("Receiver " + label)->AddComponent<ComponentReceiver>();
    receiver->journal = &journal;
    receiver->label = label;
    ServiceFade::AddReceiver(receiver);
    return receiver;
  }
  // The action keeps a pointer to the fixture and its own copy of the text, so it must not run
  // after the test has ended.
  Action Note(const std::string& what) {
    return [this, what] { journal.push_back(what); };
  }
  // This and alpha() dereference the agent, so they may be used only after a call has built the
  // overlay.
  SceneObject& overlay() const { return ServiceFade::agent->gameObject(); }
  float alpha() const { return ServiceFade::agent->fade_group->alpha(); }

  Journal journal;
};

// Event thresholds: began-to-get-dark above 0.9 with the overlay and above
// 0.99 without; became-fully-visible below 0.1 on both; with no time, the
// overlay turns on above 0.99 and off below 0.01.
TEST_F(FadeTest, ThresholdsOnBothPaths) {
  struct Case {
    float target;
    bool darkWith, visibleWith, darkWithout, visibleWithout;
  };
  // The limits themselves are among the targets because the comparisons are strict: 0.9 does not
  // darken and 0.1 does not count as visible. At 0.99 the overlay path reports dark, as it is
  // above 0.9, while the path without an overlay does not.
  const std::vector<Case> cases = {
      {1.0f, true, false, true, false},     {0.995f, true, false, true, false}, {0.99f, true, false, false, false},
      {0.95f, true, false, false, false},   {0.9f, false, false, false, false}, {0.5f, false, false, false, false},
      {0.1f, false, false, false, false},   {0.05f, false, true, false, true},  {0.01f, false, true, false, true},
      {0.005f, false, true, false, true},   {0.0f, false, true, false, true},
  };
  AddComponentReceiver();
  // The last flag places "visible" relative to the callback. For target 0 the overlay path expects
  // cb, visible, and the path without an overlay expects visible, cb.
  auto expected = [](bool dark, bool visible, bool visibleAfterCallback) {
    Journal j;
    if (dark) j.push_back("dark");
    if (visible && !visibleAfterCallback) j.push_back("visible");
    j.push_back("cb");
    if (visible && visibleAfterCallback) j.push_back("visible");
    return j;
  };

  // No template: told at once, receivers before the caller, never blocked.
  for (const Case& c : cases) {
    journal.clear();
    EXPECT_FALSE(ServiceFade::FadeScreen(c.target, 0.5f, Note("cb")));
    EXPECT_EQ(journal, expected(c.darkWithout, c.visibleWithout, false)) << "without overlay, target " << c.target;
  }

  // Registration has to follow the loop above, which depends on the template being absent.
  RegisterOverlayTemplate();
  for (const Case& c : cases) {
    // Both starting states are needed for targets from 0.01 to 0.99, where the overlay must stay
    // as it was, on or off.
    for (bool startActive : {false, true}) {
      // No target equals 0.3, so the alpha check at the end proves that the fade really set the
      // value.
      ServiceFade::SetAlpha(0.3f);
      overlay().SetActive(startActive);
      journal.clear();
      EXPECT_FALSE(ServiceFade::FadeScreen(c.target, 0, Note("cb")));
      EXPECT_EQ(journal, expected(c.darkWith, c.visibleWith, true)) << "overlay, target " << c.target;
      // The limits are float literals like the targets. A target of 0.99f is thus not above 0.99f,
      // whereas against the double 0.99 it would be.
      const bool active = c.target > 0.99f ? true : c.target < 0.01f ? false : startActive;
      EXPECT_EQ(overlay().activeSelf(), active) << "target " << c.target << " from active " << startActive;
      EXPECT_FLOAT_EQ(alpha(), c.target);
    }
  }
}

TEST_F(FadeTest, OverlayIsMadeOnceBeneathLaterUiServicesAndStartsOff) {
  RegisterOverlayTemplate();
  Resources::RegisterTemplate({"Other", [](SceneObject&) {}, true});
  // This object is on the canvas before the overlay exists, so finding the overlay at index 0
  // shows that it was put in front and not appended.
  ServiceContainer::InstantiateUI(*Resources::LoadTemplate("Other"));

  // SetAlpha is the first use of the overlay here, so it must build it, and alpha 0 must leave it
  // inactive.
  ServiceFade::SetAlpha(0);
  ASSERT_TRUE(ServiceFade::agent);
  Transform& canvas = *ServiceContainer::canvas_container;
  EXPECT_EQ(canvas.GetChild(0), &overlay().transform());
  EXPECT_FALSE(overlay().activeSelf());
  EXPECT_EQ(ServiceFade::agent->default_color, kDefault);
  ASSERT_EQ(ServiceFade::agent->children.size(), 2u);
  EXPECT_EQ(ServiceFade::agent->children[0]->name(), "Spinner");
  EXPECT_EQ(ServiceFade::agent->children[1]->name(), "Label");

  // A second overlay removes itself; the first stays the agent.
  ServiceFade* first = ServiceFade::agent.get();
  ServiceContainer::InstantiateUI(*Resources::LoadTemplate("FadeScreen"), true);
  World::Step(0.1f);
  EXPECT_EQ(ServiceFade::agent.get(), first);
  ServiceFade::FadeScreen(1, 0, nullptr);
  // The three are "Other", the first overlay and the object of the second, which stays although
  // its surplus component is removed. The fade before this must not have built another.
  EXPECT_EQ(canvas.childCount(), 3);
}

TEST_F(FadeTest, FadeToDarkTakesItsDurationInRealTimeWhileTheGameIsPaused) {
  RegisterOverlayTemplate();
  AddComponentReceiver();
  // Scaled time now stands still, so the fade can finish only if it counts real time.
  Time::SetTimeScale(0);
  // True tells the caller that a fade is under way and the callback is still to come; fades that
  // complete inside the call return false.
  EXPECT_TRUE(ServiceFade::FadeScreen(1, 0.5f, Note("cb")));
  EXPECT_EQ(journal, Journal{"dark"});  // before anything moves
  EXPECT_TRUE(overlay().activeSelf());

  // 0.3 of 0.5 seconds have passed, so alpha is still short of 1 and the callback must not have
  // run.
  World::RunFrames(3, 0.1f);
  EXPECT_LT(alpha(), 1);
  EXPECT_EQ(journal, Journal{"dark"});

  // The remaining 0.2 seconds need about two steps. A third is allowed for rounding, and the loop
  // ends as soon as the callback has added the second entry.
  for (int i = 0; i < 3 && journal.size() < 2; ++i) World::Step(0.1f);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_EQ(journal, (Journal{"dark", "cb"}));
  World::RunFrames(3, 0.1f);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(FadeTest, FadeToClearSwitchesOffThenCallsBackThenTellsReceivers) {
  RegisterOverlayTemplate();
  // The screen is darkened before the receiver is listed, so the journal holds only what the fade
  // to clear causes.
  ServiceFade::FadeScreen(1, 0, nullptr);
  AddComponentReceiver();
  ServiceFade::FadeScreen(0, 0.5f, Note("cb"));
  // After 0.2 of 0.5 seconds the overlay must still be on and nobody told. The four frames below
  // bring the total to 0.6 seconds, past the end.
  World::RunFrames(2, 0.1f);
  EXPECT_TRUE(overlay().activeSelf());
  EXPECT_TRUE(journal.empty());
  World::RunFrames(4, 0.1f);
  EXPECT_FALSE(overlay().activeSelf());
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_EQ(journal, (Journal{"cb", "visible"}));
}

TEST_F(FadeTest, ASecondFadeCancelsTheFirstAndItsCallback) {
  RegisterOverlayTemplate();
  ServiceFade::FadeScreen(1, 0.5f, Note("first"));
  World::Step(0.1f);
  ServiceFade::FadeScreen(0, 0.3f, Note("second"));
  // One second outlasts both durations, so a first callback that had survived the second fade
  // would be in the journal.
  World::RunFrames(10, 0.1f);
  EXPECT_EQ(journal, Journal{"second"});
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_FALSE(overlay().activeSelf());

  // StopAction cancels too; SetAlpha stops and sets without events or callback.
  AddComponentReceiver();
  journal.clear();
  // A target of 0.5 lies between the event limits, so an entry in the journal could come only from
  // the callback that StopAction has to drop.
  ServiceFade::FadeScreen(0.5f, 0.5f, Note("stopped"));
  ServiceFade::StopAction();
  ServiceFade::SetAlpha(0.8f);
  World::RunFrames(10, 0.1f);
  EXPECT_TRUE(journal.empty());
  EXPECT_FLOAT_EQ(alpha(), 0.8f);
}

TEST_F(FadeTest, WithoutTheTemplateTheFadeWarnsAndTheOverlayCallsDoNothing) {
  LogCapture log;
  bool called = false;
  EXPECT_FALSE(ServiceFade::FadeScreen(1, 2.0f, [&] { called = true; }));
  EXPECT_TRUE(called);  // at once: a scene switch is never held up
  EXPECT_EQ(log.Count("no template was found at the path \"FadeScreen\""), 1);
  EXPECT_TRUE(log.Contains("ServiceFade"));

  // With no overlay to act on, these calls must return without effect and leave the agent unset.
  ServiceFade::SetAlpha(1);
  ServiceFade::ShowLoadingUI();
  ServiceFade::StopAction();
  EXPECT_FALSE(ServiceFade::agent);
  EXPECT_FALSE(ServiceFade::SceneTransition(false, nullptr, 0.5f));
}

// A timed fade without a group to fade would never call back and would hold
// a scene switch in the dark for ever.
TEST_F(FadeTest, ATemplateWithoutACanvasGroupCompletesEveryFadeAtOnceWithAnError) {
  Resources::RegisterTemplate({"FadeScreen",
                               [](SceneObject& root) {
                                 root.AddComponent<Image>();
                                 root.AddComponent<Overlay>();
                               },
                               true});
  AddComponentReceiver();
  LogCapture log;
  // Without a CanvasGroup the half second is not waited for. The events and callbacks keep the
  // order of a normal fade, and the overlay is still switched on and off.
  EXPECT_FALSE(ServiceFade::FadeScreen(1, 0.5f, Note("dark cb")));
  EXPECT_EQ(journal, (Journal{"dark", "dark cb"}));
  EXPECT_TRUE(overlay().activeSelf());
  EXPECT_FALSE(ServiceFade::FadeScreen(0, 0.5f, Note("clear cb")));
  EXPECT_EQ(journal, (Journal{"dark", "dark cb", "clear cb", "visible"}));
  EXPECT_FALSE(overlay().activeSelf());
  const auto errors = log.OfType(LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].message.find("\"FadeScreen\""), std::string::npos) << errors[0].message;
  // Six seconds are far more than either duration, so a late or repeated callback would show up as
  // a fifth entry.
  World::RunFrames(60, 0.1f);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(FadeTest, ColourLoadingIndicatorAndSceneTransition) {
  RegisterOverlayTemplate();
  const Color red{1, 0, 0, 1};
  ServiceFade::FadeScreen(1, 0, nullptr, red);
  auto* image = overlay().GetComponent<Image>();
  EXPECT_EQ(image->color(), red);
  ServiceFade::FadeScreen(1, 0, nullptr);  // transparent stands for the overlay's own
  EXPECT_EQ(image->color(), kDefault);

  ServiceFade::ShowLoadingUI();
  for (auto& child : ServiceFade::agent->children) EXPECT_TRUE(child->activeSelf());
  ServiceFade::HideLoadingUI();
  for (auto& child : ServiceFade::agent->children) EXPECT_FALSE(child->activeSelf());

  // True opens the scene, taking alpha to 0, and false closes it, taking alpha to 1.
  ServiceFade::SceneTransition(true, Note("opened"), 0);
  EXPECT_FLOAT_EQ(alpha(), 0);
  ServiceFade::SceneTransition(false, Note("closed"), 0);
  EXPECT_FLOAT_EQ(alpha(), 1);
  // This overload is handed a group, and here it must do nothing: alpha stays at 1, although
  // opening would clear it, and "ignored" never reaches the journal.
  EXPECT_FALSE(ServiceFade::SceneTransition(true, Note("ignored"), ServiceFade::agent->fade_group, 0));
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_EQ(journal, (Journal{"opened", "closed"}));
}

TEST_F(FadeTest, AThrowingReceiverIsLoggedAndTheOthersAreStillTold) {
  // The failing receiver is listed first, so "b" is told only if the walk goes on after the
  // exception.
  AddComponentReceiver("a")->throws = true;
  AddComponentReceiver("b");
  LogCapture log;
  ServiceFade::CallEventBeganToGetDark();
  ServiceFade::CallEventBecameFullyVisible();
  EXPECT_EQ(journal, (Journal{"a:dark", "b:dark", "a:visible", "b:visible"}));  // it stays listed
  auto exceptions = log.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 2u);
  // The message is made of the class name, the exception's type without its namespace, and its
  // what() text.
  EXPECT_EQ(exceptions[0].message, "ServiceFade runtime_error - receiver failed");
}

TEST_F(FadeTest, AThrowingCallerCallbackIsLoggedAndTheReceiversAreStillTold) {
  AddComponentReceiver();
  Action throwing = [this] {
    journal.push_back("cb");
    throw std::runtime_error("callback failed");
  };
  LogCapture log;
  ServiceFade::FadeScreen(0, 0.5f, throwing);  // no overlay
  RegisterOverlayTemplate();
  ServiceFade::FadeScreen(0, 0, throwing);
  ServiceFade::FadeScreen(1, 0, nullptr);
  ServiceFade::FadeScreen(0, 0.2f, throwing);
  World::RunFrames(4, 0.1f);
  // The first two entries come from the fade without an overlay, the next two from the instant
  // fade, "dark" from darkening again and the last two from the timed fade. The callback threw on
  // three different paths, hence the three log entries below.
  EXPECT_EQ(journal, (Journal{"visible", "cb", "cb", "visible", "dark", "cb", "visible"}));
  EXPECT_EQ(log.Count("ServiceFade runtime_error - callback failed"), 3);
}

TEST_F(FadeTest, ReceiverListRefusesEqualsAndRemovesByEqualityAndType) {
  ComponentReceiver* component = AddComponentReceiver("c");
  ServiceFade::AddReceiver(component);
  PlainReceiver plain(journal, "p");
  ServiceFade::AddReceiver(&plain);
  ServiceFade::AddReceiver(&plain);
  OnePerClass first(journal, "first");
  OnePerClass second(journal, "second");
  ServiceFade::AddReceiver(&first);
  ServiceFade::AddReceiver(&second);  // equal to the first by its own test
  ServiceFade::CallEventBeganToGetDark();
  // Five further additions after the component leave three receivers in all, told in the order
  // they were added; the repeats and the equal second object were refused.
  EXPECT_EQ(journal, (Journal{"c:dark", "p:dark", "first:dark"}));

  EXPECT_EQ(ServiceFade::FindReceiver<ComponentReceiver>(), component);
  // The lookup goes by type and returns the listed object, so it finds first, not second. A type
  // with nothing listed gives null.
  EXPECT_EQ(ServiceFade::FindReceiver<OnePerClass>(), &first);
  EXPECT_EQ(ServiceFade::FindReceiver<BrokenEquality>(), nullptr);

  ServiceFade::RemoveReceiver(&second);  // removes the listed equal one
  ServiceFade::RemoveReceiver<PlainReceiver>();  // every receiver of that type
  journal.clear();
  ServiceFade::CallEventBecameFullyVisible();
  EXPECT_EQ(journal, Journal{"c:visible"});
  ServiceFade::RemoveReceiver(component);
  journal.clear();
  ServiceFade::CallEventBecameFullyVisible();
  EXPECT_TRUE(journal.empty());
}

TEST_F(FadeTest, ADestroyedComponentReceiverIsSkippedAndDropped) {
  ComponentReceiver* gone = AddComponentReceiver("gone");
  AddComponentReceiver("kept");
  // The receiver is destroyed without being removed from the list, so the list itself has to
  // notice that the component is dead before calling it.
  World::DestroyImmediate(&gone->gameObject());
  World::Step(0.1f);  // its memory is released
  ServiceFade::CallEventBeganToGetDark();
  EXPECT_EQ(journal, Journal{"kept:dark"});
  EXPECT_EQ(ServiceFade::FindReceiver<ComponentReceiver>()->label, "kept");

  // A receiver made after is listed as a new one, whatever address it got.
  journal.clear();
  AddComponentReceiver("new");
  ServiceFade::CallEventBeganToGetDark();
  EXPECT_EQ(journal, (Journal{"kept:dark", "new:dark"}));
}

TEST_F(FadeTest, AThrowingEqualityTestIsLoggedAndTheWalkGoesOn) {
  BrokenEquality broken(journal, "broken");
  PlainReceiver plain(journal, "p");
  ServiceFade::AddReceiver(&broken);
  // Adding and then removing plain each compare against broken, giving one logged exception
  // apiece. The failed comparison must count as unequal, so that removal passes over broken and
  // still reaches plain.
  LogCapture log;
  ServiceFade::AddReceiver(&plain);
  ServiceFade::RemoveReceiver(&plain);
  EXPECT_EQ(log.Count("ServiceFade logic_error - no equality"), 2);
  ServiceFade::CallEventBeganToGetDark();
  EXPECT_EQ(journal, Journal{"broken:dark"});
}

TEST_F(FadeTest, ReceiversMayLeaveWhileTheyAreTold) {
  // Changes the list from inside the walk by removing itself and one receiver that has not been
  // told yet.
  struct Leaver final : PlainReceiver {
    using PlainReceiver::PlainReceiver;
    IFadeCallbackReceiver* other = nullptr;
    void OnScreenBeganToGetDark() override {
      PlainReceiver::OnScreenBeganToGetDark();
      ServiceFade::RemoveReceiver(this);
      ServiceFade::RemoveReceiver(other);
    }
  };
  Leaver leaver(journal, "leaver");
  PlainReceiver next(journal, "next");
  PlainReceiver last(journal, "last");
  leaver.other = &next;
  ServiceFade::AddReceiver(&leaver);
  ServiceFade::AddReceiver(&next);
  ServiceFade::AddReceiver(&last);
  ServiceFade::CallEventBeganToGetDark();
  // A receiver removed during the walk must not be told any more, and the two removals must not
  // make the walk miss the last one.
  EXPECT_EQ(journal, (Journal{"leaver:dark", "last:dark"}));
}

}  // namespace
