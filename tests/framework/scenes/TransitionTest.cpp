/*
 * Drives scene switches and simulated transitions frame by frame through SceneLoaderBase and
 * checks what holds at each stage: the overlay's alpha, the active scene, the obscured count, the
 * progress reports and the fade receivers' events. A test requests a switch first and then runs
 * frames with Frame, RunUntil or Finish, so the checks between those calls pin the order of the
 * stages. A simulated transition darkens the screen in the same way but changes no scene and runs
 * the given action instead. The fixture is SceneSwitchTest under another name.
 */
#include "framework/scenes/TransitionHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/core/Time.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/fade/IFadeCallbackReceiver.h"

namespace scenetest {
namespace {

using QEV::TransitionMethod;

using TransitionTest = SceneSwitchTest;

// Work of a few frames that the next switch must finish.
class FakeLoadable : public QEV::ILoadable {
 public:
  // With n frames the work yields n times before it sets done; with 0 it would finish without
  // yielding.
  explicit FakeLoadable(int frames_) : frames(frames_) {}
  std::string identifier() override { return "fake"; }
  bool isDone() override { return done; }
  float progress() override { return done ? 1.0f : 0.0f; }
  std::string GetProgressBytesString() override { return {}; }
  // Each call makes a new routine over this same object through a raw pointer, so the object must
  // outlive the routine. The tests hold it in a shared_ptr.
  engine::EnumeratorPtr GetEnumerator() override { return Work(this).Share(); }
  void Dispose() override { done = true; }

  int frames;
  bool started = false;
  bool done = false;
  std::string sceneWhenDone;

 private:
  static engine::Routine Work(FakeLoadable* self) {
    self->started = true;
    for (int i = 0; i < self->frames; ++i) co_await engine::NextFrame{};
    // Noted before done is set, so it names the scene that was still active when the work ended.
    self->sceneWhenDone = engine::SceneManager::GetActiveScene().name();
    self->done = true;
  }
};

// Keeps the two fade callbacks in the order of their arrival. It is registered by its address, so
// a test has to remove it before it goes out of scope.
class FadeJournal : public QEV::IFadeCallbackReceiver {
 public:
  void OnScreenBeganToGetDark() override { events.push_back("dark"); }
  void OnScreenBecameFullyVisible() override { events.push_back("visible"); }
  std::vector<std::string> events;
};

// The first report is 0.01, then rising values from 0.1, ending with 1.
void ExpectLoadProgress(const std::vector<float>& progress) {
  // A failed ASSERT leaves only this helper, not the calling test. It keeps front() and back() off
  // an empty vector.
  ASSERT_GE(progress.size(), 3u);
  EXPECT_FLOAT_EQ(progress.front(), 0.01f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // Starts at 1 because the first report, 0.01, lies below the floor of 0.1 that holds for the
  // rest.
  for (size_t i = 1; i < progress.size(); ++i) {
    EXPECT_GE(progress[i], 0.1f);
    EXPECT_GE(progress[i], progress[i - 1]);
  }
}

TEST_F(TransitionTest, ADefaultSwitchFadesHalfASecondEachWayAndEndsAsTheFadeBackBegins) {
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  int frames = 0;
  // The predicate counts its own calls, and frames * kFrame turns that count into seconds. The
  // tolerance of three frames allows for the steps around the fade itself.
  ASSERT_TRUE(RunUntil([&] { return ++frames, obscured == 1; }));
  EXPECT_NEAR(frames * kFrame, 0.5f, 3 * kFrame);

  ASSERT_TRUE(RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }));
  EXPECT_EQ(Active(), "Map");
  EXPECT_LT(Alpha(), 1.0f);  // the fade back has begun ...
  EXPECT_GT(Alpha(), 0.9f);  // ... just now
  ExpectLoadProgress(progress);

  frames = 0;
  ASSERT_TRUE(RunUntil([&] { return ++frames, Alpha() == 0; }));
  EXPECT_NEAR(frames * kFrame, 0.5f, 3 * kFrame);
  // Still 1 after the fade back: the whole switch reports the dark screen once.
  EXPECT_EQ(obscured, 1);
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "InitScene");
}

TEST_F(TransitionTest, SettersInTheFrameOfTheCallSetTheFadeTimesInRealTime) {
  engine::Time::SetTimeScale(0);  // the fades ignore the game's time scale
  // The setters are chained with no frame run in between, so both durations are in place before
  // the fade begins.
  SceneLoaderBase::SwitchToScene("Map")->FadeInDuration(2).FadeOutDuration(0);
  for (int i = 0; i < 114; ++i) Frame();  // 1.9 s
  EXPECT_EQ(obscured, 0);
  EXPECT_LT(Alpha(), 1.0f);
  EXPECT_GT(Alpha(), 0.9f);
  // About 0.1 s of the two seconds is left, some 6 frames, so 12 are enough.
  ASSERT_TRUE(RunUntil([this] { return obscured == 1; }, 12));

  ASSERT_TRUE(RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }));
  EXPECT_EQ(Active(), "Map");
  EXPECT_FLOAT_EQ(Alpha(), 0);  // clear at once
}

TEST_F(TransitionTest, WithoutAFadeTheReceiversHearBothEndsAndLoadablesStayRegistered) {
  FadeJournal journal;
  QEV::ServiceFade::AddReceiver(&journal);
  auto loadable = std::make_shared<FakeLoadable>(1);
  SceneLoaderBase::AddLoadable(loadable);

  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map", TransitionMethod::None));
  Frame();
  // One frame after the call the receivers have heard the dark end only; the visible end must wait
  // for the scene.
  EXPECT_EQ(journal.events, (std::vector<std::string>{"dark"}));
  EXPECT_EQ(obscured, 1);
  ASSERT_TRUE(Finish());
  QEV::ServiceFade::RemoveReceiver(&journal);

  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(journal.events, (std::vector<std::string>{"dark", "visible"}));
  // The -1 tells a missing overlay from a clear one, for which the other tests get 0.
  EXPECT_EQ(Alpha(), -1);  // no overlay was ever needed
  // Work sets started on its first step, so false means that this kind of switch never ran the
  // loadable. It also stays in the list for a later switch.
  EXPECT_FALSE(loadable->started);
  EXPECT_EQ(SceneLoaderBase::Loadables(), (std::vector<QEV::LoadablePtr>{loadable}));
}

TEST_F(TransitionTest, RegisteredLoadablesAreFinishedBeforeTheSceneLoads) {
  auto loadable = std::make_shared<FakeLoadable>(20);
  SceneLoaderBase::AddLoadable(loadable);
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  ASSERT_TRUE(Finish());
  EXPECT_TRUE(loadable->done);
  // This proves the order, which done alone would not: the work ended while the old scene was
  // still active.
  EXPECT_EQ(loadable->sceneWhenDone, "InitScene");
  EXPECT_EQ(Active(), "Map");
}

TEST_F(TransitionTest, AnAdditiveSwitchEndsWithItsSceneActive) {
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map", TransitionMethod::Default, -1, engine::LoadSceneMode::Additive));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  // Map is the active scene after a plain switch too; only the old scene still being loaded shows
  // that this one was additive.
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("InitScene").isLoaded());
}

TEST_F(TransitionTest, TheEmptySceneSwitchUnloadsTheCurrentSceneBeforeLoading) {
  std::vector<std::string> changes;
  // Kept as a named object so that Remove below can take out this same listener, which refers to
  // local variables.
  const engine::Delegate<void(engine::Scene, engine::Scene)> listener(
      [&](engine::Scene from, engine::Scene to) { changes.push_back(from.name() + "->" + to.name()); });
  engine::SceneManager::activeSceneChanged().Add(listener);
  auto offer = std::make_shared<FakeOffer>(0, OfferReply::Skipped);
  std::string activeWhenAsked;
  offer->onShow = [&] { activeWhenAsked = Active(); };
  SceneLoaderBase::AddOffer(offer);

  ASSERT_TRUE(SceneLoaderBase::SwitchViaEmpty("Map"));
  ASSERT_TRUE(Finish());
  engine::SceneManager::activeSceneChanged().Remove(listener);

  EXPECT_EQ(changes, (std::vector<std::string>{"InitScene->None", "None->Map"}));
  // The offer is asked while the empty scene is active, yet it is told the two real ends of the
  // switch. The previous scene name skips the empty scene in the same way.
  EXPECT_EQ(offer->asked, (std::vector<std::pair<std::string, std::string>>{{"InitScene", "Map"}}));
  EXPECT_EQ(activeWhenAsked, "None");
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "InitScene");
  EXPECT_EQ(obscured, 1);
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.front(), 0.01f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(TransitionTest, ASimulatedTransitionRunsScreenChangedOnceInTheDark) {
  // Set beforehand to show that a simulated transition leaves the target scene as it was.
  SceneLoaderBase::SetTargetScene("Stairs");
  int changed = 0;
  // Both start values would fail the checks below, so an action that never ran cannot pass
  // unnoticed.
  float alphaThen = -1;
  bool loadingThen = true;
  ASSERT_TRUE(SceneLoaderBase::SimulateTransition(engine::Action([&] {
                                                    ++changed;
                                                    alphaThen = Alpha();
                                                    loadingThen = SceneLoaderBase::IsLoadingLevel();
                                                  }),
                                                  nullptr));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(changed, 1);
  EXPECT_GT(alphaThen, 0.9f);
  // The loader already counts as free while the action runs, although the screen is still dark.
  EXPECT_FALSE(loadingThen);
  EXPECT_EQ(obscured, 1);
  EXPECT_EQ(Active(), "InitScene");
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Stairs");
  EXPECT_TRUE(progress.empty());
  EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(TransitionTest, ASimulatedTransitionWithAdsGoesOnWithTheClosedEvent) {
  BootToFirstScene();
  std::vector<std::string> journal;
  // Like the ads facade when no ad is due: the closed event on the next frame.
  const engine::Action showAds([&] {
    journal.push_back("ads");
    // The event comes after showAds has returned, so the transition really has to wait for it.
    QEV::NextFrameCall::Add(engine::Action(&QEV::AdsInterop::InterstitialClosed));
  });
  const engine::Action changed([&] { journal.push_back(Alpha() > 0.9f ? "changed in the dark" : "changed"); });
  ASSERT_TRUE(SceneLoaderBase::SimulateTransition(changed, showAds));
  // Stops as soon as the ads are asked for. The change has not run by then and the loader is still
  // busy, because the closed event is outstanding.
  ASSERT_TRUE(RunUntil([&] { return !journal.empty(); }));
  EXPECT_EQ(journal, (std::vector<std::string>{"ads"}));
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  ASSERT_TRUE(Finish());
  EXPECT_EQ(journal, (std::vector<std::string>{"ads", "changed in the dark"}));
}

TEST_F(TransitionTest, AThrowingShowAdsIsLoggedAndTheTransitionGoesOn) {
  BootToFirstScene();
  int changed = 0;
  // No closed event will follow this exception, so the transition must go on without one.
  ASSERT_TRUE(SceneLoaderBase::SimulateTransition(engine::Action([&] { ++changed; }),
                                                  engine::Action([] { throw std::runtime_error("no ads"); })));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(log.Count("SceneLoader: ShowAds Error:"), 1);
  // 130 frames of 0.5 s make 65 s. A wait for the closed event left running after the exception
  // would log its message within that span.
  for (int i = 0; i < 130; ++i) Frame(0.5f);  // past the ad time-out
  EXPECT_FALSE(log.Contains("No closed event"));
}

TEST_F(TransitionTest, AThrowingScreenChangedIsLoggedAndTheLoaderIsFree) {
  ASSERT_TRUE(SceneLoaderBase::SimulateTransition(engine::Action([] { throw std::runtime_error("swap failed"); }),
                                                  nullptr));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(log.Count("SceneLoader: OnScreenChanged Error:"), 1);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  // Accepted only if the exception left the loader in no busy state.
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

}  // namespace
}  // namespace scenetest
