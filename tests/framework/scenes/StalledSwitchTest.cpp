// Whatever transition the loader takes as the running one runs to its end or
// is released: no state of a switch keeps the loader busy for ever.
//
// Frames of 1/64 s keep every sum of frame times exact in float, so each
// time-out is asserted to its frame: a state entered on frame k that may
// last T real seconds ends on frame k + 64 T.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SceneTestSupport.h"
#include "engine/core/Time.h"
#include "framework/scenes/ILoadable.h"

namespace scenetest {
namespace {

using QEV::TransitionMethod;
using QEV::SceneManagement::TransitionHandler;
using QEV::SceneManagement::TransitionHandlerMain;

constexpr float kExactFrame = 1.0f / 64;
constexpr const char* kUsed = "SceneLoader: A transition runs only once, so this one is not run again.";

class StalledSwitchTest : public SceneSwitchTest {
 protected:
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(kExactFrame);
  }
  // Runs frames until `done` holds; the number of frames run, or -1.
  static int FramesUntil(const std::function<bool()>& done, int limit = 20000) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frame(kExactFrame);
      if (done()) return frame;
    }
    return -1;
  }
};

// A transition of a caller's own that never gets on after its first step.
class StuckTransition final : public TransitionHandler {
 public:
  StuckTransition() : TransitionHandler(1) {}
  int prepared = 0;

 protected:
  void PrepareTransition() override { ++prepared; }
  engine::EnumeratorPtr LoadAction() override { return nullptr; }
};

// Work that never ends.
class EndlessLoadable : public QEV::ILoadable {
 public:
  std::string identifier() override { return "endless"; }
  bool isDone() override { return false; }
  float progress() override { return 0; }
  std::string GetProgressBytesString() override { return {}; }
  engine::EnumeratorPtr GetEnumerator() override { return Work().Share(); }
  void Dispose() override {}

 private:
  static engine::Routine Work() {
    for (;;) co_await engine::NextFrame{};
  }
};

TEST_F(StalledSwitchTest, ATransitionAppliedAFrameAfterItWasMadeStartsOnTheNextFrame) {
  auto handler = std::make_shared<TransitionHandlerMain>(0.5f, TransitionMethod::Tween, engine::LoadSceneMode::Single);
  SceneLoaderBase::SetTargetScene("Map");
  Frames(1);  // its own first step found no running transition
  ASSERT_EQ(SceneLoaderBase::ApplyTransition(handler), handler);
  EXPECT_FLOAT_EQ(Alpha(), -1);
  Frames(1);
  // The first step has begun the fade: 1/64 s of a 0.5 s fade.
  EXPECT_FLOAT_EQ(Alpha(), 1.0f / 32);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(obscured, 1);

  // Used once: applying it again would register a transition that never runs.
  EXPECT_EQ(SceneLoaderBase::ApplyTransition(handler), nullptr);
  EXPECT_EQ(log.Count(kUsed), 1);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
}

TEST_F(StalledSwitchTest, AFadeThatNeverCallsBackIsTimedOutAndTheSwitchGoesOnInTheDark) {
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  Frames(2);
  // Another user of the shared overlay cancels the switch's fade, and with it
  // the callback the switch waits for.
  QEV::ServiceFade::FadeScreen(0.5f, 0, nullptr);
  // First step on frame 1; the fade's 0.5 s and 5 s more: frame 1 + 352.
  EXPECT_EQ(FramesUntil([this] { return obscured == 1; }), 351);
  EXPECT_EQ(log.Count("SceneLoader: The screen did not get dark within 5.5 s, so the switch goes on."), 1);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

TEST_F(StalledSwitchTest, ATransitionThatNeverGetsOnIsReleasedAfterItsTimeOut) {
  auto stuck = std::make_shared<StuckTransition>();
  ASSERT_EQ(SceneLoaderBase::ApplyTransition(stuck), stuck);
  // First step on frame 1; its 1 s fade time and 5 s more: frame 1 + 384.
  EXPECT_EQ(FramesUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }), 385);
  EXPECT_EQ(stuck->prepared, 1);
  EXPECT_EQ(log.Count("SceneLoader: The switch did not get on within 6 s, so it is ended."), 1);

  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

TEST_F(StalledSwitchTest, ALoadThatNeverEndsIsEndedAfterItsTimeOutWithTheScreenClear) {
  SceneLoaderBase::AddLoadable(std::make_shared<EndlessLoadable>());
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  // Dark after the 0.5 s fade: the fade routine's last step on frame 33 asks
  // the offers and starts the load.
  ASSERT_EQ(FramesUntil([this] { return obscured == 1; }), 33);
  ASSERT_FALSE(progress.empty());
  // 120 s of loading: frame 33 + 7680.
  EXPECT_EQ(FramesUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }), 7680);
  EXPECT_EQ(log.Count("SceneLoader: The switch did not end within 120 s of loading, so it is ended."), 1);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_EQ(Active(), "InitScene");
}

}  // namespace
}  // namespace scenetest
