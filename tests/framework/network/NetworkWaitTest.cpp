/*
 * Drives the wait for a usable network, and the cover shown while offline, by setting the
 * reachability by hand and stepping simulated frames. The wait is a stepper: each MoveNext answers
 * whether to go on waiting, and its panel appears on the second step at the earliest. What the
 * user presses there changes the WiFi-only setting, which the next step reads. The cover refreshes
 * on its own as frames pass, so those tests only count frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "framework/network/NetworkReachabilityHandler.h"
#include "framework/network/NoInternetPlug.h"
#include "framework/network/WaitAllowInternet.h"
#include "framework/ui/WarningPanelTestSupport.h"
#include "support/TempDataDir.h"

using engine::Application;
using engine::World;
using QEV::NetworkReachabilityHandler;
using QEV::WaitAllowInternet;
using QEV::WarningPanel;
using Reachability = engine::Application::NetworkReachability;

namespace {

class WaitAllowInternetTest : public testing::Test {
 protected:
  // The panel is built from a registered template, so this has to happen before a wait can show
  // one.
  void SetUp() override { testsupport::RegisterWarningPanelTemplate(); }
  // One step of the wait, then a frame.
  bool Step(WaitAllowInternet& wait) {
    // The answer is taken before the frame runs, so it reflects the state the test has just set.
    // True means still waiting.
    const bool waiting = wait.MoveNext();
    World::Step(1.0f / 60);
    return waiting;
  }
  testsupport::TempDataDir data;
};

}  // namespace

TEST_F(WaitAllowInternetTest, OnWiFiItEndsAtOnceAndShowsNothing) {
  Application::SetInternetReachability(Reachability::ReachableViaLocalAreaNetwork);
  auto wait = NetworkReachabilityHandler::WaitAllowLoading();
  // A single step is enough: local network access needs no panel and no second look.
  EXPECT_FALSE(Step(*wait));
  EXPECT_FALSE(WarningPanel::IsShown());
}

TEST_F(WaitAllowInternetTest, OfflineItWaitsWithAPanelFromTheSecondStepUntilTheNetworkComes) {
  Application::SetInternetReachability(Reachability::NotReachable);
  auto wait = NetworkReachabilityHandler::WaitAllowLoading();
  EXPECT_EQ(wait->currentReachability(), 255);
  EXPECT_TRUE(Step(*wait));
  EXPECT_FALSE(WarningPanel::IsShown()) << "never on the first step";
  EXPECT_TRUE(Step(*wait));
  ASSERT_TRUE(WarningPanel::IsShown());
  EXPECT_TRUE(wait->dialogVisible());
  // Keeps hold of this panel so that later checks can tell whether the agent is still the same
  // one, and whether it was disposed once the network came back.
  engine::Ref<WarningPanel> panel = WarningPanel::agent;
  EXPECT_EQ(panel->warning_text->text(), "Waiting for network connection");
  EXPECT_TRUE(Step(*wait));
  EXPECT_EQ(WarningPanel::agent, panel) << "one panel for the wait";

  Application::SetInternetReachability(Reachability::ReachableViaLocalAreaNetwork);
  EXPECT_FALSE(Step(*wait));
  EXPECT_TRUE(panel->disposed);
  EXPECT_FALSE(wait->dialogVisible());
}

TEST_F(WaitAllowInternetTest, OfflineInRussian) {
  Application::SetSystemLanguage(engine::SystemLanguage::Russian);
  // The text follows the system language, so it has to be set first.
  EXPECT_EQ(NetworkReachabilityHandler::LangTextWaitNetworcConnection(), "Ожидание сетевого подключения");
}

TEST_F(WaitAllowInternetTest, MobileDataUnderWiFiOnlyOffersToLiftTheRestriction) {
  Application::SetInternetReachability(Reachability::ReachableViaCarrierDataNetwork);
  struct Case {
    const char* name;
    bool clearBox;  // untick the box before pressing
    bool accept;    // accept, else cancel
    bool waitEnds;  // on the next step
  };
  // Cancel switches WiFi-only off even though the box is still ticked, and the wait ends. Accept
  // stores what the box says: cleared also ends the wait, while ticked keeps the restriction, and
  // so the wait goes on over mobile data.
  for (const Case c : {Case{"cancel", false, false, true}, Case{"accept cleared", true, true, true},
                       Case{"accept ticked", false, true, false}}) {
    SCOPED_TRACE(c.name);
    // Set again on every pass, because the first two cases leave the setting off.
    NetworkReachabilityHandler::SetIsUseWiFiOnly(true);
    auto wait = NetworkReachabilityHandler::WaitAllowLoading();
    EXPECT_TRUE(Step(*wait));
    EXPECT_FALSE(WarningPanel::IsShown());
    EXPECT_TRUE(Step(*wait));
    ASSERT_TRUE(WarningPanel::IsShown());
    WarningPanel& panel = *WarningPanel::agent;
    EXPECT_EQ(panel.warning_text->text(), "Recommended to use WiFi only");
    EXPECT_EQ(panel.toggle_text->text(), "Using WiFi only");
    // Starts as false, so that a true value can only have come from the panel.
    bool ticked = false;
    ASSERT_TRUE(panel.TryGetToggleValue(ticked));
    EXPECT_TRUE(ticked);
    if (c.clearBox) panel.toggle->Press();
    (c.accept ? panel.accept_button : panel.cancel_button)->Press();
    EXPECT_TRUE(panel.disposed);
    // The setting changes during the press itself, before the wait takes another step.
    EXPECT_EQ(NetworkReachabilityHandler::isUseWiFiOnly(), !c.waitEnds);
    EXPECT_EQ(Step(*wait), !c.waitEnds);
    if (!c.waitEnds) {
      // Once the user has chosen to stay on WiFi only, the wait doesn't ask a second time.
      EXPECT_TRUE(Step(*wait)) << "keeps waiting silently";
      EXPECT_FALSE(WarningPanel::IsShown());
    }
    World::RunFrames(30);
  }
}

TEST_F(WaitAllowInternetTest, TheCallersFunctionsSilenceOrEndTheWait) {
  Application::SetInternetReachability(Reachability::NotReachable);
  // The first function says whether to go on waiting, the second whether a message may be shown.
  // Four steps go well past the second one, where the panel would otherwise appear.
  auto silent = NetworkReachabilityHandler::WaitAllowLoading([] { return true; }, [] { return false; });
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Step(*silent));
  EXPECT_FALSE(WarningPanel::IsShown());

  // A false answer from the first function ends the wait on its first step although the network is
  // still missing. The second function may be null.
  auto stop = NetworkReachabilityHandler::WaitAllowLoading([] { return false; }, nullptr);
  EXPECT_FALSE(Step(*stop));
}

TEST_F(WaitAllowInternetTest, APanelDestroyedBySomeoneElseIsOnlyForgotten) {
  Application::SetInternetReachability(Reachability::NotReachable);
  WaitAllowInternet wait;
  Step(wait);
  Step(wait);
  ASSERT_TRUE(WarningPanel::IsShown());
  // Destroys the panel behind the wait's back. HideMessage must then cope with a panel that is
  // already gone and just stop reporting it as visible.
  World::DestroyImmediate(&WarningPanel::agent->gameObject());
  wait.HideMessage();
  EXPECT_FALSE(wait.dialogVisible());
}

TEST(NoInternetPlug, ShowsItsPlugWithinASecondOfGoingOfflineAndHidesItAfter) {
  testsupport::TempDataDir data;
  Application::SetInternetReachability(Reachability::ReachableViaLocalAreaNetwork);
  engine::SceneObject* cover = engine::SceneObject::Create("Plug");
  engine::SceneObject* holder = engine::SceneObject::Create("Holder");
  // Adding the component to an inactive object delays its start, so its fields can be filled in
  // before it first refreshes.
  holder->SetActive(false);
  auto* plug = holder->AddComponent<QEV::Utility::NoInternetPlug>();
  plug->plug = engine::Ref<engine::SceneObject>(cover);
  holder->SetActive(true);
  EXPECT_FALSE(cover->activeSelf()) << "refreshed at once";

  Application::SetInternetReachability(Reachability::NotReachable);
  // 59 frames of 1/60 second fall just short of one second, so the cover must still be hidden. The
  // next frame completes the second and triggers the refresh.
  World::RunFrames(59);
  EXPECT_FALSE(cover->activeSelf());
  World::Step(1.0f / 60);
  EXPECT_TRUE(cover->activeSelf()) << "one second of game time";

  // Mobile data counts as being online here, unlike in the wait under WiFi only.
  Application::SetInternetReachability(Reachability::ReachableViaCarrierDataNetwork);
  World::RunFrames(60);
  EXPECT_FALSE(cover->activeSelf());

  holder->SetActive(false);
  EXPECT_FALSE(plug->refreshing());
  Application::SetInternetReachability(Reachability::NotReachable);
  // Two seconds would be enough for two refreshes, so a cover that stays hidden shows that
  // deactivating the holder stopped them.
  World::RunFrames(120);
  EXPECT_FALSE(cover->activeSelf()) << "no refresh while disabled";
}

TEST(NoInternetPlug, ForAssetBundlesOnlyDoesNothingWithoutThem) {
  Application::SetInternetReachability(Reachability::NotReachable);
  engine::SceneObject* cover = engine::SceneObject::Create("Plug");
  engine::SceneObject* holder = engine::SceneObject::Create("Holder");
  holder->SetActive(false);
  auto* plug = holder->AddComponent<QEV::Utility::NoInternetPlug>();
  plug->plug = engine::Ref<engine::SceneObject>(cover);
  plug->forAssetBundlesOnly = true;
  holder->SetActive(true);
  World::RunFrames(120);
  // The cover was created active and is left as it was. As it would be showing while offline
  // anyway, the check of refreshing() is the one that tells that nothing runs.
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_FALSE(plug->refreshing());
}
