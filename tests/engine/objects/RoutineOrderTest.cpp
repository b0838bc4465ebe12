#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {
namespace {

struct Host : Component {};

Routine EveryFrame(std::string name, std::vector<std::string>& out) {
  while (true) {
    co_await NextFrame{};
    out.push_back(name);
  }
}

// A routine that waits on another sees it advanced first when it was started
// after it, whatever free slot each routine got.
TEST(RoutineOrder, RoutinesResumeInTheOrderTheyWereStarted) {
  Host* host = SceneObject::Create("Host")->AddComponent<Host>();
  std::vector<std::string> out;
  RoutineHandle early = host->StartRoutine(EveryFrame("early", out));
  host->StartRoutine(EveryFrame("first", out));
  host->StopRoutine(early);  // frees the lowest slot
  host->StartRoutine(EveryFrame("second", out));
  World::RunFrames(2, 1.0f / 60);
  EXPECT_EQ(out, (std::vector<std::string>{"first", "second", "first", "second"}));
}

Routine Wait(float seconds, bool realtime, int* endedAt) {
  if (realtime) {
    co_await WaitForSecondsRealtime{seconds};
  } else {
    co_await WaitForSeconds{seconds};
  }
  *endedAt = Time::frameCount();
}

// However long the clock has run, a wait of n frames' length ends on frame n,
// and so does one of a length like 0.3 s counted in frames of 0.1 s.
TEST(RoutineOrder, WaitsEndOnTheirFrameLateInALongSession) {
  Host* host = SceneObject::Create("Host")->AddComponent<Host>();
  World::RunFrames(36'000, 1.0f / 60);  // ten minutes
  struct Case {
    float frame;
    float seconds;
    int frames;
  };
  const Case cases[] = {{1.0f / 60, 0.3f, 18}, {1.0f / 60, 2.5f, 150}, {1.0f / 60, 1.7f, 102},
                        {0.1f, 0.3f, 3},       {0.1f, 0.7f, 7},        {0.02f, 0.06f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s in frames of " << c.frame);
    for (bool realtime : {false, true}) {
      int endedAt = -1;
      const int start = Time::frameCount();
      host->StartRoutine(Wait(c.seconds, realtime, &endedAt));
      World::RunFrames(c.frames + 3, c.frame);
      EXPECT_EQ(endedAt - start, c.frames);
    }
  }
}

}  // namespace
}  // namespace engine
