/*
 * Drives the static scene loader through whole switches, one simulated frame at a time, and checks
 * where each one ends. A test starts a switch or pokes the loader, then Finish() steps frames
 * until the loader is idle and gives the fade back another second. The outcome is read from the
 * active scene, the overlay's alpha, the captured log and the progress and obscured events that
 * the fixture records. The fixture leaves the game in InitScene without running the loader's
 * start-up entry, so the tests that need StaticAwake call it themselves.
 */
#include "framework/scenes/SceneLoaderBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "SceneTestSupport.h"
#include "engine/core/Screen.h"

namespace scenetest {
namespace {

using QEV::TransitionMethod;
using QEV::SceneManagement::SimulationTransitionHandler;
using QEV::SceneManagement::TransitionHandlerMain;

constexpr const char* kStillRunning =
    "SceneLoader: There is still a transition to the scene, so the next transition is impossible!";
constexpr const char* kNullScene = "SceneLoader: Switch to Null scene is impossible!";

using SceneLoaderTest = SceneSwitchTest;

// A refused call returns the handler of the running switch rather than null, so a caller can't
// tell a refusal from the pointer being set. The four refused calls cover each way in, and each
// logs one message, hence the count of 4.
TEST_F(SceneLoaderTest, ASwitchDuringASwitchIsRefusedAndChangesNothing) {
  const TransitionHandlerPtr first = SceneLoaderBase::SwitchToScene("Map");
  ASSERT_TRUE(first);
  int refusedRan = 0;
  const engine::Action refused([&] { ++refusedRan; });
  // Shares its action with the SimulateTransition call below, so refusedRan staying 0 covers both
  // refused simulations.
  auto own = std::make_shared<SimulationTransitionHandler>(refused, nullptr, -1);

  EXPECT_EQ(SceneLoaderBase::SwitchToScene("Stairs"), first);
  EXPECT_EQ(SceneLoaderBase::SwitchViaEmpty("Stairs"), first);
  EXPECT_EQ(SceneLoaderBase::SimulateTransition(refused, nullptr), first);
  EXPECT_EQ(SceneLoaderBase::ApplyTransition(own), first);
  EXPECT_EQ(log.Count(kStillRunning), 4);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Map");

  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(obscured, 1);  // the refused ones never darkened the screen
  EXPECT_EQ(refusedRan, 0);

  // A refused transition stays inert even when poked later.
  own->ContinueSwitchSceneAfterAd();
  // Sixty frames are one second, time for a wrongly revived transition to show itself.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(refusedRan, 0);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
}

TEST_F(SceneLoaderTest, NoneAndEmptyNamesAreRefused) {
  // A target set beforehand shows that a refused name doesn't overwrite it.
  SceneLoaderBase::SetTargetScene("Stairs");
  EXPECT_EQ(SceneLoaderBase::SwitchToScene("None"), nullptr);
  EXPECT_EQ(SceneLoaderBase::SwitchToScene(""), nullptr);
  EXPECT_EQ(SceneLoaderBase::SwitchViaEmpty(""), nullptr);
  EXPECT_EQ(log.Count(kNullScene), 3);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Stairs");
}

struct MissingTargetCase {
  bool async;
  bool viaEmpty;
};

class MissingTargetTest : public SceneSwitchTest, public ::testing::WithParamInterface<MissingTargetCase> {};

// The settings written here name no first scene, so the fallback to MainMenu comes from the
// default. The log must still name the scene that was asked for.
TEST_P(MissingTargetTest, ATargetNotInTheBuildEndsInTheFirstScene) {
  UseSettings(GetParam().async ? R"({"async_load": true})" : R"({"async_load": false})");
  const auto handler = GetParam().viaEmpty ? SceneLoaderBase::SwitchViaEmpty("Nowhere")
                                           : SceneLoaderBase::SwitchToScene("Nowhere");
  ASSERT_TRUE(handler);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "MainMenu");
  EXPECT_TRUE(log.Contains("\"Nowhere\" is not in the build"));
  EXPECT_FLOAT_EQ(Alpha(), 0);

  // Arriving in Map proves that the fallback released the loader; a returned handler alone would
  // not, as a refused call returns one too.
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

// All four pairs of the two flags: asynchronous or not, direct or through the empty scene.
INSTANTIATE_TEST_SUITE_P(LoadKinds, MissingTargetTest,
                         ::testing::Values(MissingTargetCase{true, false}, MissingTargetCase{false, false},
                                           MissingTargetCase{true, true}, MissingTargetCase{false, true}));

TEST_F(SceneLoaderTest, WhenNeitherTargetNorFirstSceneIsInTheBuildTheSwitchEndsWhereItIs) {
  // "Lost" isn't among the registered scenes either, so the fallback fails as well and the game
  // stays in InitScene.
  UseSettings(R"({"first_scene_name": "Lost"})");
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Nowhere"));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "InitScene");
  EXPECT_TRUE(log.Contains("SceneLoader: Neither \"Nowhere\" nor the first scene \"Lost\" is in the build"));
  EXPECT_FLOAT_EQ(Alpha(), 0);
  ASSERT_FALSE(progress.empty());
  // Progress is still brought to 1 although no scene was loaded.
  EXPECT_FLOAT_EQ(progress.back(), 1);

  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Map"));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

TEST_F(SceneLoaderTest, DefaultMethodInTheSettingsFadesAndNegativeDurationsTakeTheSettings) {
  UseSettings(R"({"transition_method": "Default", "transition_duration": 0.75})");
  EXPECT_EQ(SceneLoaderBase::transition_method(), TransitionMethod::Tween);
  // The duration of -3 is negative, so the 0.75 s from the settings applies. The cast gives access
  // to the type and fade times of the concrete handler.
  auto handler = std::dynamic_pointer_cast<TransitionHandlerMain>(SceneLoaderBase::SwitchToScene("Map", {}, -3));
  ASSERT_TRUE(handler);
  EXPECT_EQ(handler->transition_type, TransitionMethod::Tween);
  EXPECT_FLOAT_EQ(handler->fade_in_duration, 0.75f);
  // The setters follow the same rule: -2 and -0.1 both leave 0.75 in place.
  handler->FadeInDuration(-2).FadeOutDuration(-0.1f);
  EXPECT_FLOAT_EQ(handler->fade_in_duration, 0.75f);
  EXPECT_FLOAT_EQ(handler->fade_out_duration, 0.75f);
  // One frame is 1/60 s of a 0.75 s fade, so the alpha must lie strictly between clear and dark; a
  // jump would give 0 or 1.
  Frame();
  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(Alpha(), 1);
}

TEST_F(SceneLoaderTest, StartedInTheStartSceneItShowsBlackAndSwitchesToTheFirstSceneAtTheEndOfTheFirstFrame) {
  // The counter is compared with its value before the call, so earlier clears don't matter.
  const int clears = engine::Screen::clearCount();
  SceneLoaderBase::StaticAwake();
  EXPECT_EQ(engine::Screen::clearCount(), clears + 1);
  EXPECT_EQ(engine::Screen::lastClearColor(), engine::Color::black());
  // StaticAwake clears the screen at once, but the switch itself begins only with the next frame.
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  Frame();
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "MainMenu");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "MainMenu");
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "InitScene");
}

TEST_F(SceneLoaderTest, StartedInAnyOtherSceneNoSwitchHappens) {
  // Loads through the engine directly, so the loader has no switch of its own running.
  engine::SceneManager::LoadScene("Map");
  const int clears = engine::Screen::clearCount();
  SceneLoaderBase::StaticAwake();
  // The start scene's switch shows after a single frame, so 30 frames are ample to catch an
  // unwanted one.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(engine::Screen::clearCount(), clears);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(Active(), "Map");
}

TEST_F(SceneLoaderTest, CompleteAbortsOnlyTheRegisteredSwitch) {
  const TransitionHandlerPtr first = SceneLoaderBase::SwitchToScene("Map");
  // Two frames bring the fade under way, so that Complete() has a partly dark overlay to clear.
  Frame();
  Frame();
  ASSERT_GT(Alpha(), 0);
  first->Complete();
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_FLOAT_EQ(Alpha(), 0);
  // Two seconds are enough for the aborted switch to reach the dark and load Map if any of it were
  // still running.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(Active(), "InitScene");
  EXPECT_EQ(obscured, 0);

  const TransitionHandlerPtr second = SceneLoaderBase::SwitchToScene("Stairs");
  // The first handler is no longer the registered one, so ending it again, by its own method or
  // through the loader, must leave the second switch running.
  first->Complete();
  SceneLoaderBase::CompleteTransition(first.get());
  EXPECT_EQ(SceneLoaderBase::GetTransitionHandler(), second);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
}

TEST_F(SceneLoaderTest, SceneActivityIgnoresCaseAndNoneMeansTheStartScene) {
  EXPECT_TRUE(SceneLoaderBase::IsSceneActive("initscene"));
  // "None" stands for InitScene here, not for the absence of a scene, so it is false once Map is
  // active.
  EXPECT_TRUE(SceneLoaderBase::IsSceneActive("None"));
  EXPECT_TRUE(SceneLoaderBase::IsSceneActive("NONE"));
  EXPECT_FALSE(SceneLoaderBase::IsSceneActive("Map"));
  engine::SceneManager::LoadScene("Map");
  EXPECT_TRUE(SceneLoaderBase::IsSceneActive("MAP"));
  EXPECT_FALSE(SceneLoaderBase::IsSceneActive("None"));
}

TEST_F(SceneLoaderTest, AnOfferSceneIsNeverThePreviousScene) {
  // The third argument is what OfferScene() returns, and that name is the one refused as a
  // previous scene.
  SceneLoaderBase::AddOffer(std::make_shared<FakeOffer>(-100, OfferReply::Skipped, "HomeADSBox"));
  EXPECT_FALSE(SceneLoaderBase::TrySetPreviousSceneName("HomeADSBox"));
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "None");
  EXPECT_TRUE(SceneLoaderBase::TrySetPreviousSceneName("Map"));
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "Map");
}

TEST_F(SceneLoaderTest, AThrowingProgressListenerIsLoggedAndStaysSubscribed) {
  int calls = 0;
  const engine::Delegate<void(float)> thrower([&](float) {
    ++calls;
    throw std::runtime_error("bar broke");
  });
  // The listener captures a local by reference, so it has to be removed before the test returns.
  SceneLoaderBase::OnLoadProgressChange().Add(thrower);
  SceneLoaderBase::ChangeLoadProgress(0.5f);
  SceneLoaderBase::ChangeLoadProgress(0.6f);
  SceneLoaderBase::OnLoadProgressChange().Remove(thrower);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log.Count("SceneLoader: OnLoadProgressChange Error:"), 2);
  // The fixture's own listener receives both values, so the exception doesn't spoil the event for
  // others.
  EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.6f}));
}

}  // namespace
}  // namespace scenetest
