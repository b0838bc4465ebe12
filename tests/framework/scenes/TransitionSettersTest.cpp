// The setters of a transition, a simulated transition's loadables, a scene
// that cannot be built, and a loadable that becomes necessary mid-switch.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/ui/Graphic.h"
#include "framework/scenes/LoadableObject.h"

namespace scenetest {
namespace {

using QEV::TransitionMethod;

// Work of a few frames that notes the scene it ran in.
class FramesWork : public QEV::LoadableObject {
 public:
  FramesWork(std::string id, int frames_) : LoadableObject(std::move(id)), frames(frames_) {}
  // Reports only 0 or 1, with no steps between: work of 5 frames stays at 0 until done_frames
  // reaches 5.
  float progress() override { return done_frames >= frames ? 1.0f : 0.0f; }
  engine::EnumeratorPtr GetInstruction() override { return Work(this).Share(); }

  int frames;
  int done_frames = 0;
  bool started = false;
  std::string ranIn;

 private:
  // The routine holds a plain pointer, so the work has to outlive it; the tests keep a shared
  // pointer until the switch is over.
  static engine::Routine Work(FramesWork* self) {
    self->started = true;
    self->ranIn = engine::SceneManager::GetActiveScene().name();
    // The count is kept in the object, not in the routine, so progress() can read it. It rises
    // after each resume: with frames at 3, the third resume makes it 3 and ends the loop.
    for (; self->done_frames < self->frames; ++self->done_frames) co_await engine::NextFrame{};
  }
};

// Tests here begin in MainMenu after a complete first switch, because the overlay that they
// inspect is made by the first fade. The boot also clears the recorded events, so counts start
// from 0.
class TransitionSetters : public SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    BootToFirstScene();
    ASSERT_TRUE(QEV::ServiceFade::agent);
    // The overlay template adds a single child, "Loading", which is inactive at first;
    // LoadingChild() relies on it being at index 0.
    ASSERT_EQ(QEV::ServiceFade::agent->children.size(), 1u);
  }

  static engine::SceneObject& LoadingChild() { return *QEV::ServiceFade::agent->children[0]; }
  static engine::Color OverlayColor() { return QEV::ServiceFade::agent->background->color(); }

  // Runs the running switch to its end, noting each frame's state through `each`.
  static void FinishNoting(const std::function<void()>& each) {
    // RunUntil checks its condition before each step, so `each` also sees the state before the
    // first frame. The 60 frames afterwards cover the fade back, when the loader is already idle.
    ASSERT_TRUE(RunUntil([&] {
      each();
      return !SceneLoaderBase::IsLoadingLevel();
    }));
    for (int i = 0; i < 60; ++i) {
      Frame();
      each();
    }
  }
};

TEST_F(TransitionSetters, VisibleLoadingShowsTheLoadingChildrenOnlyWhileTheSceneLoads) {
  // The second round goes to Stairs because the first one ends in Map.
  for (bool visible : {true, false}) {
    SCOPED_TRACE(visible ? "visible" : "hidden");
    // Ten frames of work stretch the loading phase, so a visible child can be caught in it.
    auto work = std::make_shared<FramesWork>("work", 10);
    work->LoadForNextScene();
    auto handler = SceneLoaderBase::SwitchToScene(visible ? "Map" : "Stairs");
    ASSERT_TRUE(handler);
    handler->VisibleLoading(visible);
    int shownWhileWorking = 0, shownAfter = 0;
    FinishNoting([&] {
      if (!LoadingChild().activeSelf()) return;
      // The conditional picks which counter to raise. A frame counts as "after" only when the work
      // is done and the loader is idle; any other frame with the child shown counts as loading.
      ++(work->isDone() && SceneLoaderBase::IsLoadingLevel() == false ? shownAfter : shownWhileWorking);
    });
    EXPECT_TRUE(work->isDone());
    EXPECT_EQ(shownWhileWorking > 0, visible);
    EXPECT_EQ(shownAfter, 0) << "hidden once the fade back begins";
  }
}

TEST_F(TransitionSetters, HandleILoadableFalseLeavesTheLoadablesForTheNextSwitch) {
  auto work = std::make_shared<FramesWork>("work", 2);
  work->LoadForNextScene();
  // Setting this on the returned handler is early enough, as the switch takes its first step on
  // the next frame.
  SceneLoaderBase::SwitchToScene("Map")->HandleILoadable(false);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  EXPECT_FALSE(work->started);
  EXPECT_EQ(SceneLoaderBase::Loadables(), (std::vector<QEV::LoadablePtr>{work}));

  SceneLoaderBase::SwitchToScene("Stairs");
  ASSERT_TRUE(Finish());
  EXPECT_TRUE(work->isDone());
  // The second switch leaves from Map, so that is the scene in which the work left over from the
  // first one runs.
  EXPECT_EQ(work->ranIn, "Map") << "finished in the dark, before the scene loaded";
}

TEST_F(TransitionSetters, AllowScreenObscuredEventFalseKeepsTheEventQuiet) {
  SceneLoaderBase::SwitchToScene("Map")->AllowScreenObscuredEvent(false);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(obscured, 0);
  // The setting belongs to one transition: the next switch raises the event again, bringing the
  // total from 0 to 1.
  SceneLoaderBase::SwitchToScene("Stairs");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(obscured, 1);
}

TEST_F(TransitionSetters, FadeColorTintsTheOverlayBothWaysAndTheNextSwitchHasItsOwnColour) {
  const engine::Color own = OverlayColor();
  const engine::Color red(1, 0, 0, 1);
  // If the overlay's own colour were red already, the test could not tell a tinted fade from a
  // plain one.
  ASSERT_NE(own, red);
  struct Case {
    const char* name;
    // Each switch is kept as a function, so it starts only when the loop reaches it; a second one
    // started during the first would be refused.
    std::function<TransitionHandlerPtr()> start;
  };
  const Case cases[] = {
      {"main", [] { return SceneLoaderBase::SwitchToScene("Map"); }},
      {"via empty", [] { return SceneLoaderBase::SwitchViaEmpty("Stairs"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransitionHandlerPtr handler = c.start();
    ASSERT_TRUE(handler);
    handler->FadeColor(red);
    Frame();  // the first step: from here on the overlay is this switch's
    int visibleFrames = 0, otherColour = 0;
    FinishNoting([&] {
      // Colour matters only while the overlay can be seen, so clear or inactive frames are left
      // out.
      if (Alpha() <= 0 || !QEV::ServiceFade::agent->gameObject().activeSelf()) return;
      ++visibleFrames;
      if (OverlayColor() != red) ++otherColour;
    });
    // Guards the next check, which would hold trivially if no visible frame had been seen.
    EXPECT_GT(visibleFrames, 30);
    EXPECT_EQ(otherColour, 0) << "the fade back keeps the colour of the fade to dark";
  }
  // The last case ended in Stairs, so this is a real change of scene, now without a colour of its
  // own.
  SceneLoaderBase::SwitchToScene("Map");
  Frame();
  Frame();
  EXPECT_EQ(OverlayColor(), own);
  ASSERT_TRUE(Finish());
}

TEST_F(TransitionSetters, ASimulatedTransitionFinishesAWaitingLoadableInTheDark) {
  auto work = std::make_shared<FramesWork>("work", 5);
  work->LoadForNextScene();
  bool doneWhenChanged = false;
  float alphaWhenWorkEnded = -1;
  // The action stands where a scene load would be, and noting isDone() inside it proves that the
  // work ended first.
  ASSERT_TRUE(SceneLoaderBase::SimulateTransition([&] { doneWhenChanged = work->isDone(); }, nullptr));
  ASSERT_TRUE(RunUntil([&] {
    // A negative value means not yet noted. Only the first frame with the work done is kept, as
    // the alpha falls again during the fade back.
    if (work->isDone() && alphaWhenWorkEnded < 0) alphaWhenWorkEnded = Alpha();
    return !SceneLoaderBase::IsLoadingLevel();
  }));
  EXPECT_TRUE(work->isDone());
  EXPECT_TRUE(doneWhenChanged);
  EXPECT_EQ(work->ranIn, "MainMenu");
  EXPECT_FLOAT_EQ(alphaWhenWorkEnded, 1.0f);
  EXPECT_EQ(Active(), "MainMenu");
  EXPECT_TRUE(SceneLoaderBase::Loadables().empty());
}

TEST_F(TransitionSetters, ALoadableMadeNecessaryDuringASwitchToItsSceneJoinsThatSwitch) {
  auto work = std::make_shared<FramesWork>("work", 3);
  auto other = std::make_shared<FramesWork>("other", 3);
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  Frame();  // under way: the target is set, the scene not yet left
  // "Map" is the running switch's target, so this work goes straight to the loadables, while the
  // one for "Stairs" is held back as an offer.
  work->SetNecessaryFor({"Map"});
  other->SetNecessaryFor({"Stairs"});
  EXPECT_EQ(SceneLoaderBase::Loadables(), (std::vector<QEV::LoadablePtr>{work}));
  EXPECT_EQ(SceneLoaderBase::FindOffer<FramesWork>(), other) << "only the one for another scene waits as an offer";

  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  EXPECT_TRUE(work->isDone());
  EXPECT_EQ(work->ranIn, "MainMenu");
  EXPECT_FALSE(other->started);

  // Nothing more is asked of the held work: a switch to its scene is enough to run it, in Map,
  // before that scene is left.
  SceneLoaderBase::SwitchToScene("Stairs");
  ASSERT_TRUE(Finish());
  EXPECT_TRUE(other->isDone());
  EXPECT_EQ(other->ranIn, "Map");
}

// A scene whose builder throws is never shown half built; the switch goes to
// the first scene instead, or, when that is the scene, ends where it is.
class BrokenSceneSwitch : public SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    // The builder creates an object before it throws, so leftovers of the failed scene could be
    // found by the name "Half".
    engine::SceneManager::Register("Broken", [] {
      engine::SceneObject::Create("Half");
      throw std::runtime_error("builder broke");
    });
  }
};

TEST_F(BrokenSceneSwitch, GoesToTheFirstSceneInsteadWhetherLoadedAsynchronouslyOrNot) {
  for (const char* async : {"true", "false"}) {
    SCOPED_TRACE(async);
    UseSettings(std::string(R"({"async_load": )") + async + "}");
    // Each round starts in Map, since the one before ended in MainMenu and arriving there again
    // would prove nothing.
    engine::SceneManager::LoadScene("Map");
    // Clearing the log lets each round expect exactly one message.
    log.Clear();
    ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Broken"));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Active(), "MainMenu");
    EXPECT_EQ(engine::SceneObject::Find("Half"), nullptr);
    EXPECT_EQ(log.Count("SceneLoader: Scene \"Broken\" could not be loaded, so the switch goes to \"MainMenu\" instead."), 1);
  }
}

TEST_F(BrokenSceneSwitch, ABrokenFirstSceneEndsTheSwitchAndFreesTheLoader) {
  // The broken scene is also the first scene, so there is nowhere to fall back to and the switch
  // has to end without loading it.
  UseSettings(R"({"first_scene_name": "Broken"})");
  engine::SceneManager::LoadScene("Map");
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Broken"));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(log.Count("SceneLoader: Scene \"Broken\" could not be loaded, so the switch ends in"), 1);
  EXPECT_EQ(engine::SceneObject::Find("Half"), nullptr);
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Stairs")) << "the loader takes the next switch";
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
}

}  // namespace
}  // namespace scenetest
