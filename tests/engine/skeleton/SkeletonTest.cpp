/*
 * Drives animation tracks through simulated frames and checks which entry is playing, how far it
 * has run and which events it raised. The fixture writes a small skeleton data file, loads it into
 * a component on a new object and subscribes to the component's state, so the handlers append
 * strings such as "drop_box end @30" to one shared list. The tests set or queue animations, step
 * the world and compare that list with exact frame numbers. Frame counts add up within a test, so
 * changing one step count shifts the expectations after it.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

namespace engine::skeleton {
namespace {

// Durations turn into frame counts at this step: 0.5 s is 30 frames, 0.8 s is 48 and 1.0 s is 60.
constexpr float kFrame = 1.0f / 60;

class SkeletonTest : public ::testing::Test {
 protected:
  // The order matters: the data root has to point at the temporary folder and the file has to
  // exist before Load looks for it, and the data is set before the state is fetched and subscribed
  // to.
  SkeletonTest() {
    std::filesystem::create_directories(dir_ / "Skeletons");
    Resources::SetDataRoot(dir_.path().string());
    // The file on disk carries the .json extension while Load gets the path without it. "walk_box"
    // is a prefix of "walk_box0", so a lookup must compare whole names, and "pose" covers a length
    // of zero.
    Write("Skeletons/Papa.json",
          R"({"animations": {"walk_box": 1.0, "drop_box": 0.5, "walk_box0": 0.8, "Idle": 1.3, "pose": 0}})");
    object_ = SceneObject::Create("Papa");
    skeleton_ = object_->AddComponent<SkeletonAnimation>();
    skeleton_->SetSkeletonData(SkeletonData::Load("Skeletons/Papa"));
    state_ = skeleton_->state();
    state_->Complete += [this](TrackEntry& e) { events_.push_back(e.animationName() + " complete @" + Frame()); };
    state_->End += [this](TrackEntry& e) { events_.push_back(e.animationName() + " end @" + Frame()); };
  }
  void Write(const std::string& path, const std::string& text) { std::ofstream(dir_ / path) << text; }
  static std::string Frame() { return std::to_string(Time::frameCount()); }
  // An empty track gives an empty string, so a test can compare names without checking for null
  // first.
  std::string Current(int track = 0) const {
    auto entry = state_->GetCurrent(track);
    return entry ? entry->animationName() : "";
  }

  testsupport::TempDir dir_;
  SceneObject* object_ = nullptr;
  SkeletonAnimation* skeleton_ = nullptr;
  AnimationState* state_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(SkeletonTest, AQueuedAnimationStartsOnTheFrameTheCurrentOneEnds) {
  ASSERT_TRUE(state_);
  state_->SetAnimation(0, "drop_box", false);
  auto queued = state_->AddAnimation(0, "walk_box0", true, 0);
  ASSERT_TRUE(queued);
  World::RunFrames(29);
  EXPECT_EQ(Current(), "drop_box");
  EXPECT_TRUE(events_.empty());
  World::Step(kFrame);  // 0.5 s
  EXPECT_EQ(Current(), "walk_box0");
  // The new entry starts at exactly zero on the frame of the switch; that frame's time went to the
  // entry that ended.
  EXPECT_EQ(queued->trackTime(), 0.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"drop_box complete @30", "drop_box end @30"}));

  // The looping one completes a pass every 0.8 s and stays.
  World::RunFrames(48);
  // 48 frames are one 0.8 s pass, and 30 + 48 = 78. Completing a pass raises Complete but no End,
  // because the loop keeps the track.
  EXPECT_EQ(events_.back(), "walk_box0 complete @78");
  EXPECT_TRUE(queued->isComplete());
  EXPECT_FLOAT_EQ(queued->animationTime(), 0.0f);
  World::RunFrames(12);
  // After 60 frames the track time is 1.0 s and keeps growing, while the animation time wraps at
  // the pass length: 1.0 - 0.8 = 0.2.
  EXPECT_FLOAT_EQ(queued->animationTime(), 0.2f);
  EXPECT_FLOAT_EQ(queued->trackTime(), 1.0f);

  // Queued behind a loop, an entry waits for the end of the pass then
  // running, plus its delay: 1.6 s + 0.25 s of track time.
  events_.clear();
  state_->AddAnimation(0, "Idle", false, 0.25f);
  World::RunFrames(50);  // track time 1.8333
  EXPECT_EQ(Current(), "walk_box0");
  World::RunFrames(1);  // 1.85
  EXPECT_EQ(Current(), "Idle");
  // The second pass ends at 1.6 s, 96 frames after frame 30, hence 126. The switch at 1.85 s takes
  // 111 frames, hence 141.
  EXPECT_EQ(events_, (std::vector<std::string>{"walk_box0 complete @126", "walk_box0 end @141"}));
}

TEST_F(SkeletonTest, TimeFollowsScaledTimeAndTheQueueOnAnEmptyTrackWaitsItsDelay) {
  auto entry = state_->AddAnimation(0, "walk_box", false, 0.5f);
  EXPECT_EQ(Current(), "walk_box") << "an empty track takes it at once";
  World::RunFrames(30);
  EXPECT_EQ(entry->trackTime(), 0.0f) << "it waits its delay first";
  World::RunFrames(30);
  EXPECT_FLOAT_EQ(entry->trackTime(), 0.5f);

  Time::SetTimeScale(0);
  World::RunFrames(60);
  EXPECT_FLOAT_EQ(entry->trackTime(), 0.5f);
  Time::SetTimeScale(0.5f);
  World::RunFrames(59);
  // 59 half-speed frames add 59/120 s to the 0.5 s already played, about 0.992 s, just short of
  // the 1.0 s length.
  EXPECT_FALSE(entry->isComplete());
  World::Step(kFrame);
  EXPECT_TRUE(entry->isComplete()) << "a second of track time at half speed: 60 frames";
  EXPECT_EQ(events_, std::vector<std::string>{"walk_box complete @180"});
  World::RunFrames(30);
  EXPECT_FLOAT_EQ(entry->animationTime(), 1.0f) << "an entry that does not loop holds its end";
  EXPECT_EQ(Current(), "walk_box");
  EXPECT_EQ(events_.size(), 1u) << "it completes once";

  // A disabled skeleton, or one on an inactive object, stands still.
  Time::SetTimeScale(1);
  // The component is enabled again before the object is deactivated, so the two ways of stopping
  // are tried one after the other and neither hides a failure of the other.
  const float before = entry->trackTime();
  skeleton_->SetEnabled(false);
  World::RunFrames(10);
  skeleton_->SetEnabled(true);
  object_->SetActive(false);
  World::RunFrames(10);
  EXPECT_EQ(entry->trackTime(), before);
}

TEST_F(SkeletonTest, SetClearAndTheAnimationName) {
  skeleton_->SetLoop(true);
  skeleton_->SetAnimationName("walk_box");
  auto walking = state_->GetCurrent(0);
  ASSERT_TRUE(walking);
  EXPECT_TRUE(walking->loop());
  EXPECT_EQ(skeleton_->AnimationName(), "walk_box");
  World::RunFrames(6);
  skeleton_->SetAnimationName("walk_box");
  EXPECT_EQ(state_->GetCurrent(0), walking) << "the same name and loop flag goes on";
  // Changing the loop flag makes the same name count as a new request, so the next
  // SetAnimationName ends the running entry and puts a new one in its place.
  skeleton_->SetLoop(false);
  skeleton_->SetAnimationName("walk_box");
  EXPECT_NE(state_->GetCurrent(0), walking);
  EXPECT_EQ(events_, std::vector<std::string>{"walk_box end @6"});

  // Set replaces the current entry and drops the queue; queued entries that
  // never played raise nothing.
  events_.clear();
  state_->SetAnimation(1, "Idle", true);
  // This entry is queued behind "walk_box" and then dropped by the SetAnimation below, so its name
  // must not turn up in the events.
  state_->AddAnimation(0, "drop_box", false, 0);
  state_->SetAnimation(0, "pose", false);
  EXPECT_EQ(Current(), "pose");
  World::Step(kFrame);
  EXPECT_EQ(events_, (std::vector<std::string>{"walk_box end @6", "pose complete @7"}))
      << "an animation of no length is complete at its first step";

  events_.clear();
  state_->ClearTrack(0);
  // The name is read from track 0 and is not a remembered setting: "walk_box" was the last name
  // set, yet a cleared track reports an empty one.
  EXPECT_EQ(skeleton_->AnimationName(), "");
  EXPECT_EQ(Current(1), "Idle");
  state_->ClearTracks();
  EXPECT_FALSE(state_->GetCurrent(1));
  EXPECT_EQ(events_, (std::vector<std::string>{"pose end @7", "Idle end @7"}));
  skeleton_->SetAnimationName("Idle");
  skeleton_->SetAnimationName("");
  EXPECT_EQ(Current(), "");

  // A track time set by hand counts the passes before it as done.
  auto idle = state_->SetAnimation(0, "Idle", true);
  events_.clear();
  // Two passes of 1.3 s fit into 2.9 s and leave 0.3 s. The next Complete is due at 3.9 s, so one
  // more step raises nothing.
  idle->SetTrackTime(2.9f);
  EXPECT_NEAR(idle->animationTime(), 0.3f, 1e-5);
  World::Step(kFrame);
  EXPECT_TRUE(events_.empty());
}

TEST_F(SkeletonTest, UnknownNamesAreLoggedAndChangeNothing) {
  LogCapture log;
  auto walking = state_->SetAnimation(0, "walk_box", true);
  EXPECT_FALSE(state_->SetAnimation(0, "dance", true));
  EXPECT_FALSE(state_->AddAnimation(0, "Idel", true, 0));
  skeleton_->SetAnimationName("fly");
  EXPECT_EQ(state_->GetCurrent(0), walking);
  EXPECT_EQ(log.Count("AnimationState.SetAnimation: the skeleton \"Papa\" has no animation \"dance\""), 1);
  EXPECT_TRUE(log.Contains("AnimationState.AddAnimation: the skeleton \"Papa\" has no animation \"Idel\""));
  EXPECT_TRUE(log.Contains("has no animation \"fly\""));
  // 60 frames bring "walk_box" to the end of its first pass, the moment at which a wrongly queued
  // entry would take over.
  World::RunFrames(60);
  EXPECT_EQ(Current(), "walk_box") << "nothing was queued";
  EXPECT_THROW(state_->SetAnimation(-1, "walk_box", true), ArgumentException);
  EXPECT_FALSE(state_->GetCurrent(7));
}

TEST_F(SkeletonTest, DataLoadsOnceAndBadFilesAreLogged) {
  LogCapture log;
  const auto data = SkeletonData::Load("Skeletons/Papa");
  EXPECT_EQ(data, skeleton_->skeletonData());
  ASSERT_TRUE(data->FindAnimation("drop_box"));
  EXPECT_EQ(data->FindAnimation("drop_box")->duration, 0.5f);
  EXPECT_EQ(data->animations().front().name, "walk_box") << "in file order";
  // A file that does not exist gives null without logging a problem, unlike a malformed one.
  EXPECT_FALSE(SkeletonData::Load("Skeletons/Nobody"));
  EXPECT_TRUE(log.Problems().empty());

  // The three texts cover a list in place of the animation map, JSON cut short and a root that is
  // not an object. They share one path, and the cleared log shows that a repeated failure is
  // reported again.
  for (const char* text : {R"({"animations": [1]})", R"({"animations": )", "[]"}) {
    Write("Skeletons/Bad.json", text);
    log.Clear();
    EXPECT_FALSE(SkeletonData::Load("Skeletons/Bad")) << text;
    EXPECT_TRUE(log.Contains("SkeletonData: the skeleton data \"Skeletons/Bad\" is malformed")) << text;
  }
  Write("Skeletons/Odd.json", R"({"animations": {"a": -1, "b": "long", "c": 0.25}})");
  log.Clear();
  const auto odd = SkeletonData::Load("Skeletons/Odd");
  ASSERT_TRUE(odd);
  ASSERT_EQ(odd->animations().size(), 1u);
  EXPECT_EQ(odd->animations()[0].name, "c");
  // One problem is logged for the negative duration and one for the text; the valid entry beside
  // them is still loaded.
  EXPECT_EQ(log.Problems().size(), 2u);
}

TEST_F(SkeletonTest, AStateCanBeMadeBeforeTheObjectIsActive) {
  SceneObject* hidden = SceneObject::Create("Mouse");
  hidden->SetActive(false);
  auto* mouse = hidden->AddComponent<SkeletonAnimation>();
  mouse->SetSkeletonData(SkeletonData::Create("Mouse", {{"walk", 0.5f}, {"idle", 1}}));
  EXPECT_FALSE(mouse->valid());
  mouse->SetLoop(true);
  mouse->SetAnimationName("idle");  // waits for the state
  EXPECT_EQ(mouse->AnimationName(), "idle");
  // Initialize makes the state although the object is inactive, and the name set earlier is
  // applied to track 0 at that point.
  mouse->Initialize();
  ASSERT_TRUE(mouse->valid());
  EXPECT_EQ(mouse->state()->GetCurrent(0)->animationName(), "idle");
  mouse->state()->SetAnimation(0, "walk", false);
  mouse->state()->AddAnimation(0, "idle", true, 0);
  hidden->SetActive(true);
  World::RunFrames(30);
  EXPECT_EQ(mouse->AnimationName(), "idle");

  // New data starts the state afresh where it is, so held pointers stay good.
  AnimationState* held = mouse->state();
  mouse->SetSkeletonData(SkeletonData::Create("Mouse2", {{"run", 1}}));
  EXPECT_EQ(mouse->state(), held);
  EXPECT_FALSE(held->GetCurrent(0));
  EXPECT_TRUE(held->SetAnimation(0, "run", true));
  EXPECT_THROW(SkeletonData::Create("Bad", {{"x", -1}}), ArgumentException);
}

}  // namespace
}  // namespace engine::skeleton
