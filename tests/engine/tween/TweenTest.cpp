/*
 * Runs tweens against simulated frames and checks values, callbacks and lifetimes down to the
 * exact frame. Most tests build one or more tweens through the factory functions, chain settings
 * on them, step the world and then read the target or the recorded frame numbers. Running tweens
 * live in shared global state, which is why they can be counted, paused, killed or completed by
 * target or id as well as through a handle. Sequences place child tweens on one timeline and then
 * run, loop and end as a unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;
namespace tw = engine::tween;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Gives a reference into a newly created scene object, so it is valid just as long as that object
// exists.
Transform& NewTransform(const std::string& name = "T") { return SceneObject::Create(name)->transform(); }

// Runs frames until `done` or `limit`; returns the frame count then.
template <class Done>
int FramesUntil(Done done, int limit = 2000) {
  // The condition is tested before each step, so one that already holds costs no frame. The result
  // is the world's frame number, not the number of steps taken here, and -1 cannot be mistaken for
  // a frame.
  for (int i = 0; i < limit; ++i) {
    if (done()) return Time::frameCount();
    World::Step(kFrame);
  }
  return -1;
}

}  // namespace

TEST(TweenTiming, AOneSecondMoveEndsOnFrameSixtyNotBefore) {
  Transform& t = NewTransform();
  int completedOn = 0;
  tw::Move(t, {10, 0, 0}, 1.0f).SetEase(tw::Ease::Linear).OnComplete([&] { completedOn = Time::frameCount(); });
  World::RunFrames(59);
  EXPECT_LT(t.position().x, 10.0f);
  // 59 of 60 equal steps give about 9.833. On the last frame the exact end value is written, so
  // the check there needs no tolerance.
  EXPECT_NEAR(t.position().x, 10.0f * 59 / 60, 1e-3);
  EXPECT_EQ(completedOn, 0);
  World::Step(kFrame);
  EXPECT_EQ(t.position().x, 10.0f);
  EXPECT_EQ(completedOn, 60);
}

TEST(TweenTiming, ATweenMadeDuringAFrameCountsFromThatFramesTime) {
  struct Starter : Component {
    void Update() override {
      // The tween is made inside frame 5 and lasts 30 frames, so it ends on 35. Counting frame 5's
      // own time would end it on 34.
      if (Time::frameCount() != 5) return;
      tw::Scale(transform(), 2.0f, 0.5f).OnComplete([this] { endedOn = Time::frameCount(); });
    }
    int endedOn = 0;
  };
  Starter* starter = SceneObject::Create("S")->AddComponent<Starter>();
  World::RunFrames(40);
  EXPECT_EQ(starter->endedOn, 35);
  EXPECT_EQ(starter->transform().localScale(), Vector3(2, 2, 2));
}

TEST(TweenTiming, DelaysStartCallbacksAndChainedTweensLandOnExactFrames) {
  Transform& t = NewTransform();
  int startedOn = 0, upOn = 0, downOn = 0;
  // A jump made of two chained 0.25 s moves after a 0.5 s delay.
  tw::MoveY(t, 2.0f, 0.25f)
      .SetDelay(0.5f)
      .OnStart([&] { startedOn = Time::frameCount(); })
      .OnComplete([&] {
        upOn = Time::frameCount();
        // The second move is made in the completion callback on frame 45 and ends 15 frames later,
        // on 60, so chaining loses no frame.
        tw::MoveY(t, 0.0f, 0.25f).OnComplete([&] { downOn = Time::frameCount(); });
      });
  World::RunFrames(29);
  // During the delay the target is left alone. The delay of 0.5 s ends on frame 30, one frame
  // after this check.
  EXPECT_EQ(t.position().y, 0.0f);
  World::RunFrames(40);
  EXPECT_EQ(startedOn, 30);
  EXPECT_EQ(upOn, 45);
  EXPECT_EQ(downOn, 60);
  EXPECT_EQ(t.position().y, 0.0f);
}

TEST(TweenTiming, SpeedBasedMovesTakeTheirLengthFromTheDistance) {
  Transform& t = NewTransform();
  t.SetPosition({0, 3, 0});
  // With SetSpeedBased the third argument is a speed in units per second: 12 units at 6 per second
  // take 2 s, which is 120 frames. The distance is a length, so the negative direction does not
  // matter.
  tw::Tween move = tw::MoveX(t, -12.0f, 6.0f).SetSpeedBased().SetEase(tw::Ease::Linear);
  World::Step(kFrame);
  EXPECT_FLOAT_EQ(move.Duration(), 2.0f);
  EXPECT_EQ(FramesUntil([&] { return !move.IsActive(); }), 120);
  EXPECT_EQ(t.position(), Vector3(-12, 3, 0));
}

TEST(TweenLoops, YoYoRunsBackOnEveryOtherLoopAndRestartJumpsToTheStart) {
  struct Case {
    tw::LoopType type;
    std::vector<float> xAtEvery30Frames;
  };
  const Case cases[] = {
      {tw::LoopType::YoYo, {5, 10, 5, 0, 5, 10}},
      {tw::LoopType::Restart, {5, 0, 5, 0, 5, 10}},  // a new loop begins on the frame the last ends
  };
  for (const Case& c : cases) {
    Transform& t = NewTransform();
    int completions = 0;
    tw::Tween loop =
        tw::MoveX(t, 10.0f, 1.0f).SetEase(tw::Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completions; });
    for (float expected : c.xAtEvery30Frames) {
      World::RunFrames(30);
      EXPECT_NEAR(t.position().x, expected, 1e-3) << "frame " << Time::frameCount();
    }
    EXPECT_EQ(t.position().x, 10.0f);
    EXPECT_FALSE(loop.IsActive());
    // Completion is reported once for the whole tween and not at the end of each loop.
    EXPECT_EQ(completions, 1);
  }
}

TEST(TweenLoops, EndlessLoopsRunUntilKilled) {
  Transform& t = NewTransform();
  int completions = 0;
  tw::Tween loop = tw::Rotate(t, {0, 0, -360}, 1.0f, tw::RotateMode::Beyond360)
                       .SetEase(tw::Ease::Linear)
                       .SetLoops(-1)
                       .OnComplete([&] { ++completions; });
  World::RunFrames(615);
  EXPECT_TRUE(loop.IsPlaying());
  // 615 frames are 10.25 turns; the whole turns cancel out and a quarter of -360 leaves -90.
  EXPECT_NEAR(t.rotationZ(), -90.0f, 1e-2);
  // A tween without a last loop has no end value to jump to, so Complete stops it and the
  // completion callback stays silent.
  loop.Complete();  // endless: only killed
  EXPECT_FALSE(loop.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST(TweenTargets, ATweenDiesWithItsTargetObjectWithoutAnotherCall) {
  SceneObject* object = SceneObject::Create("Gone");
  SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
  int updates = 0, completions = 0, delayed = 0;
  tw::Tween fade = tw::Fade(*sprite, 0, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  tw::Tween move = tw::Move(object->transform(), {5, 5, 0}, 1.0f).OnComplete([&] { ++completions; });
  // A delayed call has no target of its own, so SetLink ties it to the object. Without the link it
  // would fire on frame 30, after the object is gone.
  tw::Tween call = tw::DelayedCall(0.5f, [&] { ++delayed; }).SetLink(object);
  World::RunFrames(10);
  EXPECT_EQ(updates, 10);

  World::DestroyImmediate(object);
  World::RunFrames(60);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(delayed, 0);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(call.IsActive());
}

TEST(TweenTargets, KillAndCompleteByTargetOrById) {
  SceneObject* object = SceneObject::Create("Target");
  Transform& t = object->transform();
  SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
  std::vector<std::string> ends;
  // The label is copied into the returned callback, which outlives this call, while the list is
  // held by reference and must outlive the tweens.
  auto record = [&ends](std::string what) { return [&ends, what] { ends.push_back(what); }; };

  tw::Move(t, {4, 0, 0}, 1.0f).OnComplete(record("move"));
  tw::Scale(t, 3.0f, 1.0f).OnComplete(record("scale"));
  tw::Fade(*sprite, 0, 1.0f).OnComplete(record("fade"));
  World::RunFrames(10);

  EXPECT_EQ(tw::Complete(&t), 2);  // the transform's two tweens, not the sprite's
  EXPECT_EQ(ends, (std::vector<std::string>{"move", "scale"}));
  EXPECT_EQ(t.position(), Vector3(4, 0, 0));
  EXPECT_EQ(t.localScale(), Vector3(3, 3, 3));

  tw::Move(t, {0, 0, 0}, 1.0f).OnComplete(record("back"));
  // The two are the sprite's fade, which has been running since the start, and the new move back.
  // It is killed before a frame runs, so the position stays at 4 and no callback is recorded.
  EXPECT_EQ(tw::Kill(object), 2);  // every component of the object
  World::RunFrames(70);
  EXPECT_EQ(ends, (std::vector<std::string>{"move", "scale"}));
  EXPECT_EQ(t.position(), Vector3(4, 0, 0));

  tw::DelayedCall(1.0f, record("a")).SetId("menu");
  tw::DelayedCall(1.0f, record("b")).SetId("menu");
  tw::DelayedCall(1.0f, record("c")).SetId("other");
  // Completing runs the callbacks at once, before the next frame, while killing by id drops "c"
  // silently. The 70 frames that follow go past its 1 s delay to prove it.
  EXPECT_EQ(tw::CompleteById("menu"), 2);
  EXPECT_EQ(tw::KillById("other"), 1);
  World::RunFrames(70);
  EXPECT_EQ(ends, (std::vector<std::string>{"move", "scale", "a", "b"}));
  EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST(TweenPause, GlobalPauseHoldsEveryTweenAndPlayResumesWhereTheyStood) {
  Transform& a = NewTransform("A");
  Transform& b = NewTransform("B");
  tw::Tween ownPause = tw::MoveX(b, 10.0f, 1.0f).SetEase(tw::Ease::Linear);
  int endedOn = 0;
  tw::Tween move = tw::MoveX(a, 10.0f, 1.0f).SetEase(tw::Ease::Linear).OnComplete([&] { endedOn = Time::frameCount(); });
  World::RunFrames(30);
  ownPause.Pause();  // paused by its component before the game pause

  // The count covers tweens that this call paused; the one already paused by hand is left out,
  // though it does appear in the list of paused tweens.
  EXPECT_EQ(tw::PauseAll(), 1);
  const std::vector<tw::Tween> paused = tw::PausedTweens();
  EXPECT_EQ(paused, (std::vector<tw::Tween>{ownPause, move}));
  World::RunFrames(100);
  EXPECT_NEAR(a.position().x, 5.0f, 1e-3);
  EXPECT_FALSE(move.IsPlaying());

  // Playing the whole list also resumes the tween paused by hand. A caller that wants to keep such
  // pauses has to leave those tweens out.
  for (const tw::Tween& t : paused) t.Play();
  // Half of the move was done at frame 30 and 100 paused frames followed, so the remaining 30
  // frames end it on 160.
  EXPECT_EQ(FramesUntil([&] { return endedOn != 0; }), 160);
  EXPECT_EQ(endedOn, 160);
  EXPECT_EQ(b.position().x, 10.0f);
}

TEST(TweenPause, PauseAndPlayByTarget) {
  Transform& t = NewTransform();
  tw::Tween move = tw::MoveX(t, 10.0f, 1.0f).SetEase(tw::Ease::Linear);
  World::RunFrames(30);
  EXPECT_EQ(tw::Pause(&t), 1);
  World::RunFrames(30);
  EXPECT_NEAR(t.position().x, 5.0f, 1e-3);
  // Playing by target resumes from the held position: 30 frames ran before the pause, so 30 more
  // finish the move on frame 90.
  EXPECT_EQ(tw::Play(&t), 1);
  World::RunFrames(30);
  EXPECT_EQ(t.position().x, 10.0f);
  EXPECT_FALSE(move.IsActive());
}

TEST(TweenTime, UnscaledTweensAndRealTimeCallsRunWhileTheTimeScaleIsZero) {
  SceneObject* object = SceneObject::Create("Panel");
  Image* image = object->AddComponent<Image>();
  Transform& scaled = NewTransform("Scaled");
  int realOn = 0, gameOn = 0;
  tw::Fill(*image, 0.0f, 1.0f).SetIgnoreTimeScale();
  tw::MoveX(scaled, 10.0f, 1.0f);
  // Delayed calls run on real time by default; passing false as the third argument puts the second
  // one on scaled game time.
  tw::DelayedCall(0.4f, [&] { realOn = Time::frameCount(); });
  tw::DelayedCall(0.4f, [&] { gameOn = Time::frameCount(); }, false);

  Time::SetTimeScale(0);
  World::RunFrames(60);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  EXPECT_EQ(realOn, 24);
  EXPECT_EQ(scaled.position().x, 0.0f);
  EXPECT_EQ(gameOn, 0);

  Time::SetTimeScale(1);
  World::RunFrames(24);
  // 0.4 s is 24 frames. Game time stood still for the first 60 frames, so the scaled call lands on
  // 60 + 24 = 84.
  EXPECT_EQ(gameOn, 84);
}

TEST(TweenSequence, AppendJoinInsertIntervalsAndCallbacksRunOnTheirFrames) {
  SceneObject* object = SceneObject::Create("Arrow");
  Transform& t = object->transform();
  SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
  std::vector<std::pair<std::string, int>> events;
  auto at = [&events](std::string what) { return [&events, what] { events.emplace_back(what, Time::frameCount()); }; };

  // Append places a step at the current end and Join beside the step before it, while Insert takes
  // an absolute time. The move out and the scale fill 0 to 0.5 s, the interval runs to 0.75 s and
  // the move back ends at 1.0 s. The fade inserted at 0.25 s ends at 0.5 s and does not lengthen
  // the timeline.
  tw::NewSequence()
      .Append(tw::MoveX(t, 10.0f, 0.5f).SetEase(tw::Ease::Linear).OnStart(at("out")))
      .Join(tw::Scale(t, 2.0f, 0.5f))
      .AppendInterval(0.25f)
      .AppendCallback(at("callback"))
      .Append(tw::MoveX(t, 0.0f, 0.25f).OnStart(at("back")).OnComplete(at("back done")))
      .Insert(0.25f, tw::Fade(*sprite, 0.0f, 0.25f).SetEase(tw::Ease::Linear))
      .OnComplete(at("sequence"));

  World::RunFrames(14);
  EXPECT_EQ(sprite->color().a, 1.0f);  // inserted at 0.25 s: untouched until then
  World::RunFrames(1);
  EXPECT_NEAR(t.position().x, 5.0f, 1e-3);
  World::RunFrames(8);
  // Frame 23 is 8 frames into a fade that takes the 15 frames from 15 to 30.
  EXPECT_NEAR(sprite->color().a, 1.0f - 8.0f / 15.0f, 1e-3);
  World::RunFrames(7);
  EXPECT_EQ(t.position().x, 10.0f);
  EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(sprite->color().a, 0.0f);
  World::RunFrames(40);
  EXPECT_EQ(t.position().x, 0.0f);
  // Steps due on the same frame run in timeline order: the callback precedes the start of the move
  // appended after it, and a child's completion precedes that of its sequence. A start without
  // delay is reported on frame 1, the first one stepped.
  EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{
                        {"out", 1}, {"callback", 45}, {"back", 45}, {"back done", 60}, {"sequence", 60}}));
}

TEST(TweenSequence, LoopsReplayTheTimelineAndKillByAChildsTargetEndsIt) {
  Transform& arrow = NewTransform("Arrow");
  int ends = 0, updates = 0;
  // There and back, twice.
  tw::Sequence seq = tw::NewSequence()
                         .Append(tw::MoveX(arrow, 2.0f, 0.5f).SetEase(tw::Ease::Linear))
                         .Append(tw::MoveX(arrow, 0.0f, 0.5f).SetEase(tw::Ease::Linear));
  seq.SetLoops(2).OnUpdate([&] { ++updates; }).OnComplete([&] { ++ends; });
  World::RunFrames(75);
  EXPECT_NEAR(arrow.position().x, 1.0f, 1e-3);  // a quarter into the second loop
  World::RunFrames(45);
  EXPECT_EQ(arrow.position().x, 0.0f);
  EXPECT_EQ(ends, 1);
  // The sequence reports one update per frame over two loops of 60 frames, regardless of how many
  // children it has.
  EXPECT_EQ(updates, 120);

  // A walk built as a sequence on the character's transform: killing the
  // transform's tweens stops it without its callback.
  Transform& walker = NewTransform("Walker");
  tw::Sequence walk = tw::NewSequence().Append(tw::Move(walker, {3, 0, 0}, 1.0f));
  walk.OnComplete([&] { ++ends; });
  World::RunFrames(20);
  // The sequence is found through the target of its child and counts as one. Since the child
  // cannot run on without it, the whole sequence ends.
  EXPECT_EQ(tw::Kill(&walker), 1);
  EXPECT_FALSE(walk.IsActive());
  World::RunFrames(60);
  EXPECT_EQ(ends, 1);
}

TEST(TweenSequence, CompletingASequenceRunsItsRemainingStepsInOrder) {
  Transform& t = NewTransform();
  std::vector<std::string> steps;
  tw::Sequence seq = tw::NewSequence()
                         .Append(tw::PunchScale(t, {-0.2f, -0.2f, -0.2f}, 0.25f))
                         .Append(tw::Jump(t, {4, 0, 0}, 3, 1, 0.5f).OnComplete([&] { steps.push_back("landed"); }))
                         .Join(tw::Rotate(t, {0, 0, 0}, 0.5f))
                         .AppendCallback([&] { steps.push_back("callback"); });
  seq.OnComplete([&] { steps.push_back("done"); });
  World::RunFrames(5);
  // Only 5 of the punch's 15 frames have run, so the jump has not begun. Completing still carries
  // each later step to its end value, runs its callbacks and puts the punched scale back to one.
  seq.Complete();
  EXPECT_EQ(steps, (std::vector<std::string>{"landed", "callback", "done"}));
  EXPECT_EQ(t.position(), Vector3(4, 0, 0));
  EXPECT_EQ(t.localScale(), Vector3::one());
  EXPECT_FALSE(seq.IsActive());
}

TEST(TweenShapes, PunchJumpPathAndOneAxisMoves) {
  Transform& punched = NewTransform("Punched");
  // A punch leaves its target and comes back, so the end value equals the starting scale of one.
  tw::PunchScale(punched, {0.5f, 0.5f, 0.5f}, 1.0f, 4, 0);
  World::RunFrames(7);  // the first swing, an eighth in
  EXPECT_GT(punched.localScale().x, 1.2f);
  bool belowStart = false;
  // 7 + 52 frames stop at 59, one short of the end. The small margin in the comparison keeps
  // rounding from counting as a swing below the start.
  for (int i = 0; i < 52; ++i) {
    World::Step(kFrame);
    belowStart |= punched.localScale().x < 1.0f - 1e-4f;
  }
  EXPECT_FALSE(belowStart);  // elasticity 0: never past the start
  World::Step(kFrame);
  EXPECT_EQ(punched.localScale(), Vector3::one());

  Transform& jumper = NewTransform("Jumper");
  tw::Jump(jumper, {-15, -3, 0}, 4, 1, 1.0f).SetEase(tw::Ease::Linear);
  World::RunFrames(30);
  EXPECT_NEAR(jumper.position().x, -7.5f, 1e-3);
  // Halfway through a single jump the straight line is at -1.5 and the arc is at its full height
  // of 4, which together give 2.5.
  EXPECT_NEAR(jumper.position().y, -1.5f + 4, 1e-3);
  World::RunFrames(30);
  EXPECT_EQ(jumper.position(), Vector3(-15, -3, 0));

  Transform& walker = NewTransform("Walker");
  // The transform's current position, here the origin, is the start of the path, so two waypoints
  // make two segments of 3 units.
  tw::Path(walker, {{3, 0, 0}, {3, 3, 0}}, 1.0f).SetEase(tw::Ease::Linear);
  World::RunFrames(30);
  EXPECT_NEAR(walker.position().x, 3.0f, 1e-3);  // half of a 6-unit path: the corner
  EXPECT_NEAR(walker.position().y, 0.0f, 1e-3);
  World::RunFrames(30);
  EXPECT_EQ(walker.position(), Vector3(3, 3, 0));

  Transform& car = NewTransform("Car");
  tw::MoveY(car, 0.8f, 0.2f).SetEase(tw::Ease::OutBack);
  for (int i = 1; i <= 12; ++i) {
    // A move on one axis must write that axis alone. If it wrote the whole position, the x values
    // set here between the steps would be lost and the car would not reach 12.
    car.SetPosition({car.position().x + 1, car.position().y, 0});  // the car drives on meanwhile
    World::Step(kFrame);
  }
  EXPECT_EQ(car.position(), Vector3(12, 0.8f, 0));
}

TEST(TweenShapes, CurvedPathsPassThroughTheirWaypoints) {
  Transform& t = NewTransform();
  bool nearMiddle = false;
  // The curve is sampled once per update, so the test asks for a sample within 0.1 of the middle
  // waypoint and not for an exact hit.
  tw::Path(t, {{2, 2, 0}, {4, 0, 0}}, 1.0f, tw::PathType::CatmullRom).SetEase(tw::Ease::Linear).OnUpdate([&] {
    nearMiddle |= Vector3::Distance(t.position(), {2, 2, 0}) < 0.1f;
  });
  World::RunFrames(60);
  EXPECT_TRUE(nearMiddle);
  EXPECT_EQ(t.position(), Vector3(4, 0, 0));
}

TEST(TweenValues, EveryKindReachesItsEndValue) {
  SceneObject* object = SceneObject::CreateUI("Ui");
  auto* sprite = object->AddComponent<SpriteRenderer>();
  auto* image = object->AddComponent<Image>();
  auto* group = object->AddComponent<CanvasGroup>();
  auto* camera = object->AddComponent<Camera>();
  auto* rect = object->rectTransform();
  float value = 0;
  Vector3 vector;

  tw::ColorTo(*sprite, {0.4f, 0.4f, 0.4f, 0.5f}, 0.5f);
  tw::Fade(*image, 0.25f, 0.5f);
  tw::Fade(*group, 0.0f, 0.5f);
  // The final value of 3 shows that the update callback also runs on the last frame, after the end
  // size of 4 has been written to the camera.
  tw::OrthoSize(*camera, 4.0f, 1.0f).OnUpdate([&] { value = camera->orthographicSize() - 1; });
  tw::AnchorPos(*rect, {0, -44}, 0.5f).SetIgnoreTimeScale();
  // The generic form reads and writes through two functions, so both captured variables must stay
  // alive until the tween ends.
  tw::To([&] { return vector; }, [&](Vector3 v) { vector = v; }, Vector3{1, 2, 3}, 0.5f);
  World::RunFrames(30);
  EXPECT_EQ(sprite->color(), (Color{0.4f, 0.4f, 0.4f, 0.5f}));
  EXPECT_EQ(image->color().a, 0.25f);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, -44));
  EXPECT_EQ(vector, Vector3(1, 2, 3));
  World::RunFrames(30);
  EXPECT_EQ(camera->orthographicSize(), 4.0f);
  EXPECT_EQ(value, 3.0f);
}

TEST(TweenValues, TheDefaultEaseAndTheNamedCurves) {
  Transform& t = NewTransform();
  tw::MoveX(t, 10.0f, 1.0f);  // no ease given: out-quad
  World::RunFrames(30);
  // Out-quad is 1 - (1 - t)², so half the time gives 0.75 of the way.
  EXPECT_NEAR(t.position().x, 7.5f, 1e-3);

  EXPECT_EQ(tw::Evaluate(tw::Ease::Linear, 0.3f), 0.3f);
  for (tw::Ease ease : {tw::Ease::Linear, tw::Ease::OutQuad, tw::Ease::OutBack, tw::Ease::OutElastic}) {
    // Exact comparison at both ends holds even for curves that overshoot in between, so a tween
    // starts and ends on its given values without a jump.
    EXPECT_EQ(tw::Evaluate(ease, 0), 0.0f);
    EXPECT_EQ(tw::Evaluate(ease, 1), 1.0f);
  }
  EXPECT_GT(tw::Evaluate(tw::Ease::OutBack, 0.8f), 1.0f);  // overshoots, then settles
  EXPECT_GT(tw::Evaluate(tw::Ease::OutElastic, 0.1f), 1.0f);
}

TEST(TweenSafety, CallbacksMayKillTheirTweenDestroyTheTargetOrStartNewTweens) {
  SceneObject* object = SceneObject::Create("Box");
  Transform& t = object->transform();
  Transform& other = NewTransform("Other");
  tw::Tween self;
  int starts = 0;
  // The callback captures the handle by reference and first runs on a step, after the assignment
  // has filled it.
  self = tw::MoveX(t, 5.0f, 1.0f).OnUpdate([&] {
    if (Time::frameCount() == 3) self.Kill();
  });
  tw::MoveY(other, 5.0f, 0.1f).OnComplete([&] {
    World::DestroyImmediate(object);
    // This runs on frame 6, in the middle of a tween update. Destroying an object and adding 50
    // tweens there must not disturb the walk over the running ones; the new tweens then end about
    // 6 frames later, well within the 30.
    for (int i = 0; i < 50; ++i) tw::MoveX(other, 1.0f, 0.1f).OnStart([&] { ++starts; });
  });
  World::RunFrames(30);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(starts, 50);
  EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST(TweenSetup, CapacityGrowsWhenFullAndSaysSo) {
  LogCapture log;
  tw::SetCapacity(2, 1);
  Transform& t = NewTransform();
  // The third tween exceeds the capacity of 2. Capacity is no hard limit: the tween is still made
  // and the three of them run to the end.
  for (int i = 0; i < 3; ++i) tw::MoveX(t, 1.0f, 0.1f);
  EXPECT_TRUE(log.Contains("Tween capacity raised to 4 tweeners and 1 sequences"));
  EXPECT_EQ(tw::ActiveCount(), 3);
  World::RunFrames(6);
  EXPECT_EQ(tw::ActiveCount(), 0);
}

TEST(TweenSetup, AStartedSequenceTakesNoMoreTweensAndANestedTweenCannotBeKilledAlone) {
  LogCapture log;
  Transform& t = NewTransform();
  tw::Tween move = tw::MoveX(t, 1.0f, 1.0f);
  tw::Sequence seq = tw::NewSequence().Append(move);
  // Once appended, the tween belongs to the sequence, so the kill has no effect and the handle
  // stays active.
  move.Kill();
  EXPECT_TRUE(move.IsActive());
  World::Step(kFrame);
  // The first step has started the sequence, so this append is refused with a log entry. The
  // duration stays at 1 s where an accepted step would have made it 2 s.
  seq.Append(tw::MoveY(t, 1.0f, 1.0f));
  EXPECT_TRUE(log.Contains("A running tween sequence cannot take more tweens"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}
