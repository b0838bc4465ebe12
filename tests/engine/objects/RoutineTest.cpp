/*
 * Checks when routines run, wait, nest and stop, with World stepped by hand. A Host component
 * starts a routine, which runs inside StartRoutine up to its first wait; later frames resume it
 * once that wait is over. Routines report by writing to locals of the test through references, so
 * those locals must live as long as the routine may run. The handle from StartRoutine tells
 * through RoutineScheduler whether the routine is still running, which the tests check after a
 * stop, a deactivation, a destruction or a throw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/routines/RoutineScheduler.h"

using namespace engine;

namespace {

struct Host : Component {};

Host* MakeHost() { return SceneObject::Create("Host")->AddComponent<Host>(); }

// The coroutine keeps a reference to the vector, not a copy, so the caller's vector must outlive
// the routine.
Routine Steps(std::vector<int>& out) {
  out.push_back(1);
  co_await NextFrame{};
  out.push_back(2);
  co_await WaitForSeconds{0.25f};
  out.push_back(3);
}

// Counts down on its own, then ends: a hand-written waitable.
class Countdown : public Enumerator {
 public:
  explicit Countdown(int n) : start_(n), left_(n) {}
  // Countdown(2) answers true twice and false on the third call. The call that ends it still
  // lowers left_, to -1, so Reset is needed before it can count again.
  bool MoveNext() override { return left_-- > 0; }
  void Reset() override { left_ = start_; }

 private:
  int start_, left_;
};

// The flag turns true only when the object is destroyed, which shows that a suspended routine's
// locals were really released and not just left waiting.
struct Guarded {
  explicit Guarded(bool& flag) : flag_(flag) {}
  ~Guarded() { flag_ = true; }
  bool& flag_;
};

}  // namespace

TEST(Routines, RunAtOnceToTheFirstWaitThenOnTheirFrames) {
  std::vector<int> out;
  MakeHost()->StartRoutine(Steps(out));
  EXPECT_EQ(out, std::vector<int>{1});
  World::Step(0.1f);
  EXPECT_EQ(out, (std::vector<int>{1, 2}));
  // The 0.25 s wait began in the step before, so these two frames bring it to just 0.2 s.
  World::Step(0.1f);
  World::Step(0.1f);
  EXPECT_EQ(out.size(), 2u);
  World::Step(0.1f);  // 0.3 s after the wait began
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
}

TEST(Routines, ScaledWaitsStopWhileTimeIsFrozenRealOnesDoNot) {
  Host* host = MakeHost();
  bool scaled = false, real = false;
  // The flag is a parameter, not a capture: parameters are kept in the coroutine's own frame,
  // while captures live in the lambda object, a temporary that is gone once this statement ends.
  host->StartRoutine([](bool& done) -> Routine {
    co_await WaitForSeconds{0.1f};
    done = true;
  }(scaled));
  host->StartRoutine([](bool& done) -> Routine {
    co_await WaitForSecondsRealtime{0.1f};
    done = true;
  }(real));
  Time::SetTimeScale(0);
  // Ten frames make 0.5 s of real time but no scaled time, so only the real wait can pass its 0.1
  // s.
  World::RunFrames(10, 0.05f);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1);
  // Time runs again: 3 x 0.05 s = 0.15 s, enough for the scaled wait.
  World::RunFrames(3, 0.05f);
  EXPECT_TRUE(scaled);
}

TEST(Routines, NestedRoutinesStartAtOnceAndTheParentResumesWhenTheyEnd) {
  std::vector<std::string> out;
  auto child = [](std::vector<std::string>& o) -> Routine {
    o.push_back("child start");
    co_await NextFrame{};
    o.push_back("child end");
  };
  // Capturing child by reference works because both lambdas are named locals that live through the
  // steps below.
  auto parent = [&child](std::vector<std::string>& o) -> Routine {
    o.push_back("parent start");
    co_await child(o);
    o.push_back("parent end");
    co_await std::make_shared<Countdown>(2);
    o.push_back("after countdown");
  };
  MakeHost()->StartRoutine(parent(out));
  EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
  World::Step(0.1f);
  // The child's end and the parent's resumption fall in the same step; no extra frame lies between
  // them.
  EXPECT_EQ(out.back(), "parent end");
  World::Step(0.1f);
  // The countdown of two holds the parent through this step and lets it go in the next.
  EXPECT_EQ(out.back(), "parent end");
  World::Step(0.1f);
  EXPECT_EQ(out.back(), "after countdown");
}

TEST(Routines, StoppingRunsDestructorsAndStaleHandlesAreIgnored) {
  Host* host = MakeHost();
  bool released = false;
  auto forever = [](bool& flag) -> Routine {
    Guarded guard(flag);
    while (true) co_await NextFrame{};
  };
  RoutineHandle handle = host->StartRoutine(forever(released));
  EXPECT_TRUE(RoutineScheduler::IsRunning(handle));
  host->StopRoutine(handle);
  // The suspended coroutine is destroyed inside StopRoutine, so its guard has run before the call
  // returns.
  EXPECT_TRUE(released);
  EXPECT_FALSE(RoutineScheduler::IsRunning(handle));

  // A fresh flag is needed: released is already true and could not show a wrong stop of the second
  // routine.
  bool second = false;
  RoutineHandle reused = host->StartRoutine(forever(second));
  host->StopRoutine(handle);  // stale: must not stop the routine in the reused slot
  EXPECT_TRUE(RoutineScheduler::IsRunning(reused));
  EXPECT_FALSE(second);
}

TEST(Routines, DieWithTheirComponent) {
  Host* host = MakeHost();
  bool released = false;
  RoutineHandle handle = host->StartRoutine([](bool& flag) -> Routine {
    Guarded guard(flag);
    // The wait is far longer than the test, so only the component's destruction can set the flag.
    co_await WaitForSeconds{100};
  }(released));
  World::DestroyImmediate(&host->gameObject());
  EXPECT_TRUE(released);
  EXPECT_FALSE(RoutineScheduler::IsRunning(handle));
}

// Going inactive in the hierarchy (itself or through a parent) stops the
// routines of every component on it, disabled ones included, and they stay
// stopped when the object comes back; disabling the component alone does not.
TEST(Routines, StopWhenTheirObjectGoesInactiveAndDoNotComeBack) {
  struct Case {
    const char* what;
    bool throughParent;
    bool componentDisabledFirst;
  };
  // The cases hide the host itself, hide its parent, or disable the component first and then hide
  // the host.
  for (const Case c : {Case{"object", false, false}, Case{"parent", true, false}, Case{"disabled", false, true}}) {
    SceneObject* parent = SceneObject::Create("Parent");
    Host* host = MakeHost();
    host->transform().SetParent(&parent->transform());
    bool released = false;
    std::vector<int> out;
    RoutineHandle guarded = host->StartRoutine([](bool& flag) -> Routine {
      Guarded guard(flag);
      while (true) co_await NextFrame{};
    }(released));
    RoutineHandle steps = host->StartRoutine(Steps(out));
    if (c.componentDisabledFirst) {
      host->SetEnabled(false);
      // Disabling the component does not pause its routines: this frame takes Steps from 1 to 2
      // and into its 0.25 s wait.
      World::Step(0.1f);
      EXPECT_TRUE(RoutineScheduler::IsRunning(guarded)) << c.what;
      EXPECT_EQ(out, (std::vector<int>{1, 2})) << c.what;
    }
    (c.throughParent ? *parent : host->gameObject()).SetActive(false);
    EXPECT_TRUE(released) << c.what;
    EXPECT_FALSE(RoutineScheduler::IsRunning(guarded)) << c.what;
    EXPECT_FALSE(RoutineScheduler::IsRunning(steps)) << c.what;
    EXPECT_EQ(RoutineScheduler::RunningCount(host->id()), 0) << c.what;
    (c.throughParent ? *parent : host->gameObject()).SetActive(true);
    // Five frames make 0.5 s, longer than the 0.25 s wait, so a routine that had survived would
    // have added to out by now.
    for (int i = 0; i < 5; ++i) World::Step(0.1f);
    // Steps had reached 2 only in the case that ran a frame before hiding; in the others it had
    // just pushed 1.
    EXPECT_EQ(out.size(), c.componentDisabledFirst ? 2u : 1u) << c.what;
  }
}

// A routine that hides its own object ends at its next wait; what it does up
// to there still happens.
TEST(Routines, ARoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
  Host* host = MakeHost();
  std::vector<int> out;
  RoutineHandle handle = host->StartRoutine([](Host& h, std::vector<int>& o) -> Routine {
    co_await NextFrame{};
    // The coroutine is executing here, so the stop can only take effect once it suspends at the
    // next wait.
    h.gameObject().SetActive(false);
    o.push_back(1);
    co_await NextFrame{};
    o.push_back(2);
  }(*host, out));
  World::Step(0.1f);
  EXPECT_EQ(out, std::vector<int>{1});
  EXPECT_FALSE(RoutineScheduler::IsRunning(handle));
  host->gameObject().SetActive(true);
  World::Step(0.1f);
  EXPECT_EQ(out, std::vector<int>{1});
}

TEST(Routines, AThrowingRoutineIsLoggedAndEnds) {
  LogCapture log;
  RoutineHandle handle = MakeHost()->StartRoutine([]() -> Routine {
    // The wait moves the throw out of StartRoutine and into the frame below.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  }());
  World::Step(0.1f);
  EXPECT_EQ(log.Count("routine failed"), 1);
  EXPECT_FALSE(RoutineScheduler::IsRunning(handle));
}

TEST(Routines, InactiveObjectsCannotStartRoutines) {
  Host* host = MakeHost();
  host->gameObject().SetActive(false);
  LogCapture log;
  std::vector<int> out;
  // The handle tests false and out stays empty: a refused routine does not even run up to its
  // first wait.
  EXPECT_FALSE(host->StartRoutine(Steps(out)));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(log.OfType(LogType::Error).size(), 1u);
}

TEST(Routines, EndOfFrameAndPredicateWaits) {
  Host* host = MakeHost();
  int stage = 0;
  bool gate = false;
  host->StartRoutine([](int& s, bool& g) -> Routine {
    co_await WaitForEndOfFrame{};
    s = 1;
    // The predicate holds gate by reference, so it sees the test open it later. With the gate
    // shut, the second step leaves stage at 1.
    co_await WaitUntil{[&g] { return g; }};
    s = 2;
  }(stage, gate));
  EXPECT_EQ(stage, 0);
  World::Step(0.1f);
  EXPECT_EQ(stage, 1);
  World::Step(0.1f);
  EXPECT_EQ(stage, 1);
  gate = true;
  World::Step(0.1f);
  EXPECT_EQ(stage, 2);
}

// A wait of n frames' length ends on the n-th frame after it began, whenever
// it began: summed frame lengths must not push it a frame late.
TEST(Routines, WaitsEndOnTheExactFrameAt60Fps) {
  struct Case {
    int startFrame;
    float seconds;
    int frames;
  };
  // Each frame count is seconds x 60: 2.5 s gives 150 and 1/3 s gives 20.
  const Case cases[] = {{0, 1.0f, 60}, {7, 1.0f, 60}, {133, 0.5f, 30}, {200, 2.5f, 150}, {59, 1.0f / 3, 20}};
  Host* host = MakeHost();
  // The clock is not reset between cases. A startFrame already passed, as 7 is after the 62 frames
  // of the first case, means starting at the current frame.
  for (const Case& c : cases) {
    while (Time::frameCount() < c.startFrame) World::Step(1.0f / 60);
    int scaledAt = -1, realAt = -1;
    host->StartRoutine([](float s, int& at) -> Routine {
      co_await WaitForSeconds{s};
      at = Time::frameCount();
    }(c.seconds, scaledAt));
    host->StartRoutine([](float s, int& at) -> Routine {
      co_await WaitForSecondsRealtime{s};
      at = Time::frameCount();
    }(c.seconds, realAt));
    const int begun = Time::frameCount();
    // The two spare frames let a wait that ends late report its real frame instead of staying at
    // -1.
    World::RunFrames(c.frames + 2);
    EXPECT_EQ(scaledAt - begun, c.frames) << "scaled wait of " << c.seconds << " s from frame " << c.startFrame;
    EXPECT_EQ(realAt - begun, c.frames) << "real wait of " << c.seconds << " s from frame " << c.startFrame;
  }
}
