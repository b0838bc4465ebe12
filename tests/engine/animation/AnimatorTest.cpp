/*
 * Tests the animator by loading a controller from JSON, changing parameters or playing states, and
 * stepping the world in frames of 1/60 s. The fixture writes the controller to a temporary data
 * root and builds the object tree Child, Box, Dust that its clip paths name. Parameter changes and
 * Play act at once, while time, exit times and pending triggers move on with the frames, so the
 * checks count frames exactly. The tests read results from the state info, from the transforms the
 * clips write, and from captured log messages.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Routine.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// A thrower: idle and walk loop, the throw carries the box and goes back to
// idle at its end; "fast" plays the walk clip at double speed.
constexpr const char* kThrower = R"({
  "clips": {
    "idle": 0.5,
    "walk": {"length": 1.0, "loop": true},
    "throw": {"length": 1.0, "curves": [
      {"path": "Box", "property": "localPosition.y", "keys": [[0, 1], [0.5, 3], [1.0, -8]]},
      {"path": "Box", "property": "localEulerAngles.z", "keys": [[0, 0], [1.0, 90]]},
      {"path": "Box", "property": "localScale.x", "keys": [[0, 1], [1.0, 2]]},
      {"path": "Box/Dust", "property": "active", "keys": [[0, 0], [0.5, 1]]}]},
    "catch": 0
  },
  "parameters": {"isMove": "bool", "throwBox": "trigger", "Catch": "trigger",
                 "count": {"type": "int", "default": 1}, "pace": {"type": "float", "default": 1}},
  "layers": [{
    "default": "idle",
    "states": {"idle": {"loop": true}, "walk": {"loop": true}, "fast": {"clip": "walk", "speed": 2, "loop": true},
               "throw": {}, "catch": {}},
    "transitions": [
      {"from": "idle", "to": "walk", "conditions": ["isMove"]},
      {"from": "walk", "to": "idle", "conditions": ["!isMove"]},
      {"from": "*", "to": "throw", "conditions": ["throwBox"]},
      {"from": "throw", "to": "idle", "exitTime": 1.0},
      {"from": "idle", "to": "catch", "conditions": ["Catch"]},
      {"from": "catch", "to": "idle", "exitTime": 1.0},
      {"from": "idle", "to": "fast", "conditions": ["count > 2", "pace < 0.5"]},
      {"from": "fast", "to": "idle", "conditions": ["count == 0"]}]
  }, {
    "name": "Face",
    "states": {"blink": {"clip": "idle"}}
  }]
})";

// The cutscene waiter's shape: play a state during a frame, wait until it is
// current, then while it is current below normalized time 1.
Routine PlayAndWait(Animator* animator, int* played, int* started, int* ended) {
  // The routine's first step runs inside StartRoutine, outside a frame; yielding first makes Play
  // happen in the middle of the next frame.
  co_yield NextFrame{};
  *played = Time::frameCount();
  // Without the explicit time 0 a state that is already current would go on from where it was, and
  // the wait would end early.
  animator->Play("walk", 0, 0);  // from the start, though it was walking already
  while (!animator->GetCurrentAnimatorStateInfo(0).IsName("walk")) co_yield NextFrame{};
  *started = Time::frameCount();
  // The walk loops and isMove stays set, so it is not left by itself: the end shows only as a
  // normalized time of 1 or more. The name check ends the wait too if another state takes over.
  for (;;) {
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (!info.IsName("walk") || info.normalizedTime >= 1.0f) break;
    co_yield NextFrame{};
  }
  *ended = Time::frameCount();
}

// An empty component, there only to have something to start a routine on.
struct Host : Component {};

// The tree matches the clip paths, which are relative to the animator's object: "Box" is a child
// of Child and "Box/Dust" a child of that. The data root and the file must be in place before the
// controller is loaded.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    std::filesystem::create_directories(dir_ / "Animators");
    Resources::SetDataRoot(dir_.path().string());
    Write("Animators/Thrower.json", kThrower);
    object_ = SceneObject::Create("Child");
    box_ = SceneObject::Create("Box");
    box_->transform().SetParent(&object_->transform(), false);
    dust_ = SceneObject::Create("Dust");
    dust_->transform().SetParent(&box_->transform(), false);
    animator_ = object_->AddComponent<Animator>();
    animator_->SetController(AnimatorController::Load("Animators/Thrower"));
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file can be loaded right after.
  void Write(const std::string& path, const std::string& text) { std::ofstream(dir_ / path) << text; }
  // Gives the state as it is at the call, so tests ask again after each step instead of keeping
  // the result.
  AnimatorStateInfo State(int layer = 0) const { return animator_->GetCurrentAnimatorStateInfo(layer); }

  testsupport::TempDir dir_;
  SceneObject* object_ = nullptr;
  SceneObject* box_ = nullptr;
  SceneObject* dust_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, NormalizedTimeCountsPassesToTheFrame) {
  ASSERT_TRUE(animator_->controller());
  EXPECT_TRUE(State().IsName("idle"));
  // The first layer has no name in the JSON and answers to "Base Layer"; a state can be asked for
  // with or without its layer's name.
  EXPECT_TRUE(State().IsName("Base Layer.idle"));
  EXPECT_TRUE(State(1).IsName("Face.blink")) << "a layer without a default starts in its first state";

  animator_->SetBool("isMove", true);  // walking stays walking
  EXPECT_EQ(State().normalizedTime, 0.0f);
  EXPECT_EQ(State().length, 1.0f);
  World::RunFrames(59);
  EXPECT_LT(State().normalizedTime, 1.0f);
  World::Step(1.0f / 60);
  // An exact comparison on purpose: sixty added float steps of 1/60 could end just below 1, and
  // code waiting for normalizedTime >= 1, such as PlayAndWait, would then finish a frame late.
  EXPECT_EQ(State().normalizedTime, 1.0f) << "a 1 s state completes its pass on frame 60";
  World::RunFrames(90);
  // 60 + 90 frames are 2.5 s of a 1 s state: the whole part counts finished passes and the
  // fraction is the place in the current one.
  EXPECT_FLOAT_EQ(State().normalizedTime, 2.5f);
  EXPECT_TRUE(State().IsName("walk"));

  animator_->Play("walk");  // already current: goes on
  EXPECT_FLOAT_EQ(State().normalizedTime, 2.5f);
  animator_->Play("walk", 0, 0.25f);
  EXPECT_FLOAT_EQ(State().normalizedTime, 0.25f);

  // Double speed: half the length, a pass every 30 frames.
  animator_->Play("fast");
  // The walk clip's 1 s divided by the speed of 2.
  EXPECT_EQ(State().length, 0.5f);
  World::RunFrames(29);
  EXPECT_LT(State().normalizedTime, 1.0f);
  World::Step(1.0f / 60);
  EXPECT_EQ(State().normalizedTime, 1.0f);

  // A state that does not loop keeps counting past its end.
  animator_->Play("blink", 1, 0);
  World::RunFrames(60);
  // The blink plays the 0.5 s idle clip, so 60 frames make two passes. Playing it from time 0
  // above discards the time it had gathered since the start of the test.
  EXPECT_EQ(State(1).normalizedTime, 2.0f) << "exact at a pass end";
  EXPECT_FALSE(State(1).loop);
}

TEST_F(AnimatorTest, AStatePlayedDuringAFrameIsSeenEndingOnItsLastFrame) {
  animator_->SetBool("isMove", true);
  // Leaves the walk partway through, so the routine's Play has a running state to restart, and
  // sets the frame count to 3.
  World::RunFrames(3);
  // A step the routine never reaches stays at -1, which no frame number matches.
  int played = -1, started = -1, ended = -1;
  auto* host = SceneObject::Create("Cutscene")->AddComponent<Host>();
  host->StartRoutine(PlayAndWait(animator_, &played, &started, &ended));
  // Ten frames more than the state needs, so an end that comes late shows as a wrong number rather
  // than as -1.
  World::RunFrames(70);
  EXPECT_EQ(played, 4);
  EXPECT_EQ(started, 4) << "the state is current at once";
  EXPECT_EQ(ended, 64) << "a 1 s state ends 60 frames after the frame it was played in";
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTheGameIsPaused) {
  SceneObject* ui = SceneObject::Create("Panel");
  auto* unscaled = ui->AddComponent<Animator>();
  // The two animators share the controller but not their parameters or state, so isMove is set on
  // each.
  unscaled->SetController(animator_->controller());
  unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  animator_->SetBool("isMove", true);
  unscaled->SetBool("isMove", true);

  Time::SetTimeScale(0);
  World::RunFrames(30);
  EXPECT_EQ(State().normalizedTime, 0.0f) << "scaled time stands still";
  EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

  Time::SetTimeScale(0.5f);
  World::RunFrames(60);
  // At half scale 60 frames count as 0.5 s for the scaled animator. The unscaled one gains the
  // full second, going from 0.5 to 1.5.
  EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);

  // Disabled, or on an inactive object, an animator stands still.
  animator_->SetEnabled(false);
  // One animator is stopped through its component, the other through its object; both must keep
  // their time.
  ui->SetActive(false);
  World::RunFrames(60);
  EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
}

TEST_F(AnimatorTest, ParametersTakeTransitionsAtOnceAndExitTimesOnTheFrame) {
  animator_->SetBool("isMove", true);
  EXPECT_TRUE(State().IsName("walk")) << "the current state answers for a parameter at once";
  EXPECT_TRUE(animator_->GetBool("isMove"));
  animator_->SetBool("isMove", false);
  EXPECT_TRUE(State().IsName("idle"));

  // The trigger goes from any state, is used up, and the throw's exit time
  // brings the idle back on the frame its second ends.
  animator_->SetBool("isMove", true);
  animator_->SetTrigger("throwBox");
  // Has no effect during the throw, but keeps the idle state from going on to the walk once the
  // throw is over.
  animator_->SetBool("isMove", false);
  EXPECT_TRUE(State().IsName("throw"));
  World::RunFrames(59);
  EXPECT_TRUE(State().IsName("throw"));
  World::Step(1.0f / 60);
  EXPECT_TRUE(State().IsName("idle"));
  // The new state starts at 0 and takes over no time from the one before.
  EXPECT_EQ(State().normalizedTime, 0.0f);
  World::RunFrames(5);
  // The throw can start from any state, so a trigger still set would have started it again from
  // idle.
  EXPECT_TRUE(State().IsName("idle")) << "the trigger was used up";

  // A trigger with no way out of the current state waits for one; a layer
  // takes one transition a check.
  animator_->SetBool("isMove", true);
  animator_->SetTrigger("Catch");
  // Only idle has a transition for Catch, so the trigger stays set while walking.
  EXPECT_TRUE(State().IsName("walk"));
  animator_->SetBool("isMove", false);
  // Clearing isMove takes walk to idle, and that is the one transition of this check; Catch has to
  // wait for the next frame.
  EXPECT_TRUE(State().IsName("idle"));
  World::Step(1.0f / 60);
  EXPECT_TRUE(State().IsName("catch")) << "the pending trigger goes once idle can take it";
  // Being complete, it already meets its exit time of 1.0, yet it stays current until the next
  // frame, so code that polls once a frame can see it.
  EXPECT_EQ(State().normalizedTime, 1.0f) << "a clip of no length is complete at once";
  World::Step(1.0f / 60);
  EXPECT_TRUE(State().IsName("idle"));
  // Walking first keeps the trigger pending; from idle it would be taken at once and there would
  // be nothing left to reset.
  animator_->SetBool("isMove", true);
  animator_->SetTrigger("Catch");
  animator_->ResetTrigger("Catch");
  animator_->SetBool("isMove", false);
  World::Step(1.0f / 60);
  EXPECT_TRUE(State().IsName("idle")) << "a reset trigger is gone";

  // Number conditions, all of which must hold.
  animator_->SetInteger("count", 3);
  // count > 2 holds with 3, but pace is still at its default of 1 and fails "pace < 0.5".
  EXPECT_TRUE(State().IsName("idle"));
  animator_->SetFloat("pace", 0.25f);
  EXPECT_TRUE(State().IsName("fast"));
  EXPECT_EQ(animator_->GetInteger("count"), 3);
  EXPECT_EQ(animator_->GetFloat("pace"), 0.25f);
  animator_->SetInteger("count", 0);
  EXPECT_TRUE(State().IsName("idle"));

  // A disabled animator keeps the value and takes the transition when it runs again.
  animator_->SetEnabled(false);
  animator_->SetBool("isMove", true);
  EXPECT_TRUE(State().IsName("idle"));
  animator_->SetEnabled(true);
  World::Step(1.0f / 60);
  EXPECT_TRUE(State().IsName("walk"));
}

TEST_F(AnimatorTest, ClipsMoveTurnScaleAndShowChildren) {
  // Switched on first, so that the curve's 0 at time 0 has something to change.
  dust_->SetActive(true);
  animator_->SetTrigger("throwBox");
  // A reference, so each check below reads the box's current values.
  const Transform& box = box_->transform();
  EXPECT_EQ(box.localPosition().y, 1.0f) << "the pose of time 0 at once";
  EXPECT_FALSE(dust_->activeSelf());

  World::RunFrames(30);
  // Frame 30 is 0.5 s: y is on its key of 3, the angle is halfway from 0 to 90, the scale halfway
  // from 1 to 2, and the dust's key of 1 is reached.
  EXPECT_FLOAT_EQ(box.localPosition().y, 3.0f);
  EXPECT_FLOAT_EQ(box.localEulerAngles().z, 45.0f);
  EXPECT_FLOAT_EQ(box.localScale().x, 1.5f);
  EXPECT_EQ(box.localScale().y, 1.0f) << "only the animated axis is written";
  EXPECT_TRUE(dust_->activeSelf());

  World::RunFrames(15);
  // 0.75 s lies midway between the keys at 0.5 and 1.0, so y is 3 + (-8 - 3) * 0.5 = -2.5.
  EXPECT_NEAR(box.localPosition().y, -2.5f, 1e-4);
  World::RunFrames(15);
  EXPECT_TRUE(State().IsName("idle"));
  // The throw's last pose is written on the frame it is left; without that the box would stop one
  // frame short of -8.
  EXPECT_FLOAT_EQ(box.localPosition().y, -8.0f) << "the idle clip has no curves: the box stays where the throw left it";
  World::RunFrames(10);
  EXPECT_FLOAT_EQ(box.localPosition().y, -8.0f);
}

// The animator keeps the children its clip's paths name from one frame to
// the next; each change that makes a path name another child is seen at the
// next pose, and a child that was destroyed is never touched again.
TEST_F(AnimatorTest, PathsNameTheChildTheyNameNowAfterRenamesMovesAndDestroys) {
  animator_->SetTrigger("throwBox");
  // The box rises during the first 30 frames of the throw. The whole test uses 18, so the posed
  // object's y changes on each frame and an unchanged y means it was not posed.
  World::RunFrames(10);
  SceneObject* other = SceneObject::Create("Other");
  other->transform().SetParent(&object_->transform(), false);
  // Whether one more frame moves each object (the throw moves the box every frame).
  auto posedNext = [&] {
    // Both heights are taken before the frame; the result says first whether the box moved, then
    // whether the other did.
    const float box = box_->transform().localPosition().y, moved = other->transform().localPosition().y;
    World::RunFrames(1);
    return std::make_pair(box_->transform().localPosition().y != box, other->transform().localPosition().y != moved);
  };
  EXPECT_EQ(posedNext(), std::make_pair(true, false));

  // Both names change before the next frame, so the path "Box" passes straight from one object to
  // the other.
  box_->SetName("Crate");
  other->SetName("Box");
  EXPECT_EQ(posedNext(), std::make_pair(false, true)) << "renamed";

  box_->SetName("Box");
  EXPECT_EQ(posedNext(), std::make_pair(true, false)) << "the first of two children of the name";

  // Neither name nor parent changes here, so the order of the children alone must be enough to
  // make the animator look again.
  other->transform().SetAsFirstSibling();
  EXPECT_EQ(posedNext(), std::make_pair(false, true)) << "the siblings' order changed";

  // It keeps the name "Box" but is no longer under Child, where the path starts.
  other->transform().SetParent(nullptr);
  EXPECT_EQ(posedNext(), std::make_pair(true, false)) << "the other left for the top";

  other->transform().SetParent(&object_->transform(), false);
  // Put in front so the path names it again: it must be the object being posed when it is
  // destroyed.
  other->transform().SetAsFirstSibling();
  EXPECT_EQ(posedNext(), std::make_pair(false, true));
  // Destroyed while its pose is kept: its memory goes at the end of the
  // frame, and the poses after must not reach it (the sanitizer build
  // would see them).
  World::DestroyImmediate(other);
  const float box = box_->transform().localPosition().y;
  // Two frames, so that at least one pose comes after the memory is gone. From here on only the
  // box may be read, as the pointer to the other object is dangling.
  World::RunFrames(2);
  EXPECT_NE(box_->transform().localPosition().y, box) << "destroyed: the path finds the box again";
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing) {
  LogCapture log;
  animator_->SetBool("isMove", true);
  // Six frames bring the walk to 0.1, the value that must be unchanged after all the wrong calls.
  World::RunFrames(6);
  animator_->Play("short_999");
  EXPECT_TRUE(log.Contains("Animator.Play: \"Child\" has no state \"short_999\""));
  animator_->Play("walk", 4);
  EXPECT_TRUE(log.Contains("Animator.Play: \"Child\" has no layer 4"));
  animator_->SetBool("isRun", true);
  EXPECT_TRUE(log.Contains("Animator.SetBool: \"Child\" has no parameter \"isRun\""));
  animator_->SetBool("throwBox", true);
  EXPECT_TRUE(log.Contains("the parameter \"throwBox\" of \"Child\" is a trigger, not a bool"));
  // Reading an int as a bool gives false although count is 1, and logs an error that is counted
  // below.
  EXPECT_FALSE(animator_->GetBool("count"));
  EXPECT_EQ(State(3).name, "");
  EXPECT_TRUE(log.Contains("Animator.GetCurrentAnimatorStateInfo: \"Child\" has no layer 3"));
  // Setting "throwBox" as a bool must not have fired the trigger, or the throw would be current.
  EXPECT_TRUE(State().IsName("walk"));
  EXPECT_FLOAT_EQ(State().normalizedTime, 0.1f);
  // One error for each wrong call: two of Play, two of SetBool, one of GetBool and one state
  // query.
  EXPECT_EQ(log.OfType(LogType::Error).size(), 6u);

  // Without a controller there is no state, and playing one is an error.
  auto* bare = SceneObject::Create("Bare")->AddComponent<Animator>();
  EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).name, "");
  // An empty name must not match the empty state, or a wait for a state could succeed without a
  // controller.
  EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).IsName(""));
  // Cleared so that the message checked next can only come from Play.
  log.Clear();
  bare->Play("idle");
  EXPECT_TRUE(log.Contains("Animator.Play: \"Bare\" has no controller"));
}

TEST_F(AnimatorTest, ControllersLoadOnceAndBadFilesAreLogged) {
  LogCapture log;
  const auto controller = AnimatorController::Load("Animators/Thrower");
  EXPECT_EQ(controller, animator_->controller()) << "the same object on a second load";
  // Asserted, because the next line reads through the pointer.
  ASSERT_TRUE(controller->FindClip("throw"));
  EXPECT_EQ(controller->FindClip("throw")->length, 1.0f);
  EXPECT_EQ(controller->FindClip("nope"), nullptr);
  EXPECT_EQ(controller->layers()[1].name, "Face");
  EXPECT_FALSE(AnimatorController::Load("Animators/Missing"));
  EXPECT_TRUE(log.Problems().empty()) << "a missing file is for the caller to report";

  // Each entry pairs a malformed controller with a part of the message that must explain it. An
  // entry should have just one fault, so that the reason it names is the one that is met.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"clips": {"a": 1})", "it is no JSON"},
      {R"({"clips": {"a": -1}})", "the clip \"a\"'s length is negative"},
      {R"({"clips": {"a": {"length": 1, "curves": [{"property": "color", "keys": [[0, 1]]}]}}})",
       "no known \"property\""},
      {R"({"clips": {"a": {"length": 1, "curves": [{"property": "active", "keys": [[1, 1], [0, 0]]}]}}})",
       "not in time order"},
      {R"({"parameters": {"p": "string"}})", "the parameter \"p\" has no known type"},
      {R"({"clips": {"a": 1}, "layers": [{"states": {"s": {}}}]})", "the state \"s\" has no clip \"s\""},
      {R"({"clips": {"a": 1}, "layers": [{"states": {"a": {}}, "default": "b"}]})", "the default of the layer"},
      {R"({"clips": {"a": 1}, "layers": [{"states": {"a": {}}, "transitions": [{"from": "a", "to": "a"}]}]})",
       "neither conditions nor an exit time"},
      {R"({"clips": {"a": 1}, "parameters": {"n": "int"},
           "layers": [{"states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "conditions": ["n"]}]}]})",
       "does not fit the parameter's type"},
      {R"({"clips": {"a": 1}, "parameters": {"n": "int"},
           "layers": [{"states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "conditions": ["n >= 2"]}]}]})",
       "no known comparison"},
      {R"({"clips": {"a": 1},
           "layers": [{"states": {"a": {}}, "transitions": [{"from": "a", "to": "a", "conditions": ["m"]}]}]})",
       "names no parameter"},
  };
  for (const auto& [text, reason] : bad) {
    // Each case reuses the same path, so this also relies on failed loads not being kept:
    // otherwise later texts would never be parsed.
    Write("Animators/Bad.json", text);
    // Without this a reason logged for an earlier case could satisfy the checks of this one.
    log.Clear();
    EXPECT_FALSE(AnimatorController::Load("Animators/Bad")) << text;
    EXPECT_TRUE(log.Contains("AnimatorController: the controller \"Animators/Bad\" is malformed")) << text;
    EXPECT_TRUE(log.Contains(reason)) << text << " should say " << reason;
  }
}

}  // namespace
}  // namespace engine
