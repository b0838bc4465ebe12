/*
 * Checks the mediation part of the panel: the coloured text of a single network's row, and the
 * lists of rows built for each ad type. The fixture fills the back end before it opens the window,
 * since the views are read from it while the window is built. Later changes reach the rows through
 * a status report, a direct CreateMediationView or the timed refresh. A type with statuses has a
 * view, one view is shown at a time, and the header and the switch follow it.
 */
#include <gtest/gtest.h>

#include "ads/core/AdsManager.h"
#include "devpanel/HiddenWindow.h"
#include "devpanel/PointerClickHandler.h"
#include "engine/ui/Text.h"
#include "support/TempDataDir.h"
#include "DevPanelTestSupport.h"

namespace devpaneltest {
namespace {

using Window = QEV::HiddenInformation::HiddenWindow;
using QEV::AdType;

// Ready and error are optional, so a status made without them is not ready and its row has no
// bracketed error.
std::shared_ptr<TestStatus> Status(AdType type, const std::string& id, AdStatus state, bool ready = false,
                                   const std::string& error = {}) {
  return std::make_shared<TestStatus>(type, id, state, ready, error);
}

TEST(StatusRows, ColourStateEntryAndErrorOfEachNetwork) {
  const auto loading = Status(AdType::Interstitial, "A", AdStatus::Loading, true);
  const auto failed = Status(AdType::Interstitial, "B", AdStatus::Error, false, "no\nfill\r\n");
  const auto idle = Status(AdType::Interstitial, "C", AdStatus::Idle, false);
  const auto first = Status(AdType::Interstitial, "D", AdStatus::FirstStart, true);
  // The index counts from 0 and the row from 1. A loading network that is ready is green.
  EXPECT_EQ(Window::GetStatusInfo(loading.get(), 0, "A"), "<color=#008000ff>1. A</color>:Loading(A info)");
  // Line breaks are taken out with nothing put in their place, so "no", "fill" and the trailing
  // break become "nofill" and the row keeps to one line.
  EXPECT_EQ(Window::GetStatusInfo(failed.get(), 1, "B"), "<color=#ff0000ff>2. B</color>:Error(B info)[nofill]");
  // With no status yet the row is grey and pending, and the info part is left out, as there is no
  // object to ask for it.
  EXPECT_EQ(Window::GetStatusInfo(nullptr, 2, "C"), "<color=#646464ff>3. C</color>:Pending");
  // Idle prints no state name, so the info follows the label directly. Not being ready makes the
  // row red even without an error.
  EXPECT_EQ(Window::GetStatusInfo(idle.get(), 3, "C"), "<color=#ff0000ff>4. C</color>(C info)");
  // FirstStart is grey although this status is ready, so here the state decides the colour before
  // readiness does.
  EXPECT_EQ(Window::GetStatusInfo(first.get(), 4, "D"), "<color=#646464ff>5. D</color>:FirstStart(D info)");
}

// A built window over a mediation with two interstitial networks and one
// small-banner network.
class MediationViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(LoadGameScene(), nullptr);
    backEnd_.Set(AdType::Small, {Status(AdType::Small, "S1", AdStatus::Idle)}, {"S1"});
    backEnd_.Set(AdType::Interstitial,
                 {Status(AdType::Interstitial, "I1", AdStatus::Loading, true), Status(AdType::Interstitial, "I2", AdStatus::Error)},
                 {"I1", "I2"});
    // Interstitial is left out of the map and so counts as disabled, which gives the switch a
    // different position for each of the two types.
    backEnd_.enabled[AdType::Small] = true;
    QEV::AdsInterop::SetManager(&backEnd_);
    window_ = QEV::HiddenInformation::WindowHolder::Hold<Window>("Game");
    engine::World::RunFrames(3);
    ASSERT_TRUE(window_->built());
  }
  // Fixture members are destroyed after TearDown, so the global pointer is cleared while backEnd_
  // still exists.
  void TearDown() override { QEV::AdsInterop::SetManager(nullptr); }

  // Tests ask for the view again at each check and keep no reference, because a rebuild may
  // replace the view.
  Window::MediationView& View(AdType type) {
    Window::MediationView* view = window_->FindView(type);
    EXPECT_NE(view, nullptr);
    return *view;
  }

  testsupport::TempDataDir dir_;
  TestMediation backEnd_;
  Window* window_ = nullptr;
};

TEST_F(MediationViewTest, OneRowPerNetworkTheFirstTypeShownAndStepsWrapAround) {
  // Only Small and Interstitial were given statuses, so the other types have no view.
  ASSERT_EQ(window_->views().size(), 2u);
  EXPECT_EQ(window_->currentAdsType, AdType::Small);
  EXPECT_EQ(window_->adsHeaderType->text(), "Small Ad");
  EXPECT_TRUE(window_->enabledTypeToggle->isOn());
  EXPECT_TRUE(View(AdType::Small).container->activeSelf());
  EXPECT_FALSE(View(AdType::Interstitial).container->activeSelf());
  EXPECT_EQ(View(AdType::Interstitial).elements[1]->text(), "<color=#ff0000ff>2. I2</color>:Error(I2 info)");
  EXPECT_EQ(View(AdType::Interstitial).container->name(), "AdsInterstitial");

  window_->OnSwapLeft();  // Small wraps to Interstitial
  EXPECT_EQ(window_->currentAdsType, AdType::Interstitial);
  EXPECT_EQ(window_->adsHeaderType->text(), "Interstitial Ad");
  EXPECT_FALSE(window_->enabledTypeToggle->isOn());
  EXPECT_TRUE(View(AdType::Interstitial).container->activeSelf());
  window_->OnSwapAdsRight();  // Interstitial wraps to Small
  EXPECT_EQ(window_->currentAdsType, AdType::Small);

  // The switch asks the back end for the shown type; a tap on a row toggles its network.
  window_->enabledTypeToggle->SetIsOn(false);
  // One call in all: the two steps above moved the switch from on to off and back, and neither was
  // passed on as a request.
  ASSERT_EQ(backEnd_.setEnabledCalls.size(), 1u);
  EXPECT_EQ(backEnd_.setEnabledCalls[0], std::make_pair(AdType::Small, false));
  // The "ADS: " line follows the enabled types through their event.
  QEV::AdsInterop::EnableAdTypes(QEV::AdTypeFlags::Interstitial | QEV::AdTypeFlags::Rewarded);
  // The text follows the flags given to AdsInterop and not the back end's own map, where Small was
  // the type set to enabled.
  EXPECT_EQ(window_->adsEnabledInfo->text(), "ADS: Interstitial, Rewarded");
  // The cast holds because Set stores nothing but TestStatus objects. It reaches the counter that
  // the interface does not have.
  auto small = std::static_pointer_cast<TestStatus>(backEnd_.statuses[AdType::Small][0]);
  engine::PointerEventData data;
  // Child 0 is the row of S1. Its handler is called directly, so neither a raycast nor a frame is
  // needed.
  View(AdType::Small).transform->GetChild(0)->gameObject().GetComponent<QEV::HiddenInformation::PointerClickHandler>()->OnPointerClick(data);
  EXPECT_EQ(small->ignoreToggles, 1);
}

TEST_F(MediationViewTest, StatusReportsUpdateTheirRowOrRebuildTheView) {
  // A listed network: its row follows.
  QEV::AdsManager::ChangeAdStatus(Status(AdType::Interstitial, "I2", AdStatus::Idle, true));
  // The back end still lists I2 as an error that is not ready, so the green idle row can only come
  // from the report itself.
  EXPECT_EQ(View(AdType::Interstitial).elements[1]->text(), "<color=#008000ff>2. I2</color>(I2 info)");
  // A network the view does not list: the view is rebuilt from the back end.
  backEnd_.Set(AdType::Interstitial,
               {Status(AdType::Interstitial, "I1", AdStatus::Idle), Status(AdType::Interstitial, "I2", AdStatus::Idle),
                Status(AdType::Interstitial, "I3", AdStatus::Timeout)},
               {"I1", "I2", "I3"});
  // I3 is now in the back end but not in the view, which has no row to update. The rebuild brings
  // all three rows.
  QEV::AdsManager::ChangeAdStatus(Status(AdType::Interstitial, "I3", AdStatus::Timeout));
  ASSERT_EQ(View(AdType::Interstitial).elements.size(), 3u);
  EXPECT_EQ(View(AdType::Interstitial).elements[2]->text(), "<color=#ff0000ff>3. I3</color>:Timeout(I3 info)");
  EXPECT_FALSE(View(AdType::Interstitial).container->activeSelf());  // still not the shown type
}

TEST_F(MediationViewTest, StatusAndOrderListsOfDifferentLengthsAreBoundsCheckedAndRebuilt) {
  // Three statuses over an order of two, then a report for the order's
  // second entry where the view holds one status only.
  backEnd_.Set(AdType::Interstitial,
               {Status(AdType::Interstitial, "I1", AdStatus::Idle), Status(AdType::Interstitial, "I2", AdStatus::Idle),
                Status(AdType::Interstitial, "X", AdStatus::Idle)},
               {"I1", "I2"});
  window_->CreateMediationView(AdType::Interstitial);
  // The number of rows follows the statuses, three, and not the order, which has two entries.
  ASSERT_EQ(View(AdType::Interstitial).elements.size(), 3u);
  // Index 2 lies past the end of the order, so the label stays empty while the info still comes
  // from the status.
  EXPECT_EQ(View(AdType::Interstitial).elements[2]->text(), "<color=#ff0000ff>3. </color>(X info)");

  backEnd_.Set(AdType::Interstitial, {Status(AdType::Interstitial, "I1", AdStatus::Idle)}, {"I1", "I2"});
  window_->CreateMediationView(AdType::Interstitial);
  // I2 is at index 1 of the order, but the view has a single row at index 0. Without a bounds
  // check the update would write past the end of the rows.
  QEV::AdsManager::ChangeAdStatus(Status(AdType::Interstitial, "I2", AdStatus::Loading));
  EXPECT_EQ(View(AdType::Interstitial).elements.size(), 1u);

  // The 10 s refresh rebuilds a view whose order changed.
  backEnd_.Set(AdType::Interstitial, {Status(AdType::Interstitial, "N1", AdStatus::Idle)}, {"N1"});
  // 600 frames are 10 s. No report is sent here, so N1 can reach the view only through the timed
  // refresh.
  engine::World::RunFrames(600);
  EXPECT_EQ(View(AdType::Interstitial).identifiers, (std::vector<std::string>{"N1"}));
}

TEST_F(MediationViewTest, ATypeWhoseStatusesAreGoneLeavesTheViewsAndTheNextOneIsShown) {
  // The order still lists S1, so the lack of statuses alone is enough to drop the view.
  backEnd_.statuses[AdType::Small].clear();
  window_->CreateMediationView(AdType::Small);
  EXPECT_EQ(window_->FindView(AdType::Small), nullptr);
  // Small was the type on show, so its removal must also move the selection; otherwise it would
  // name a type without a view.
  EXPECT_EQ(window_->currentAdsType, AdType::Interstitial);
  EXPECT_TRUE(View(AdType::Interstitial).container->activeSelf());
  EXPECT_EQ(window_->adsHeaderType->text(), "Interstitial Ad");
}

}  // namespace
}  // namespace devpaneltest
