// Listeners that unsubscribe, or whose component is disabled, hear nothing
// more; the listeners beside them still do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "ads/core/BannerListener.h"
#include "ads/core/IAdStatus.h"
#include "engine/objects/SceneObject.h"
#include "foundation/ads/AdsInterop.h"

namespace QEV::ADS {
namespace {

using Core::ContentRating;

// Writes down what it hears in order. The value is kept for the children flag alone; the other two
// handlers note just that they were called.
struct Filters : AdsSettings::Content::IListener {
  void OnTaggedForChildrenChanged(bool tagged) override { heard.push_back(tagged ? "children on" : "children off"); }
  void OnDesignedForFamiliesChanged(bool) override { heard.push_back("families"); }
  void OnRatingFilterChanged(ContentRating) override { heard.push_back("rating"); }
  std::vector<std::string> heard;
};

TEST(Unsubscribe, ContentFilterListeners) {
  Filters removed, kept;
  AdsSettings::Content::AddFiltersListener(&removed);
  AdsSettings::Content::AddFiltersListener(&kept);
  AdsSettings::Content::SetTaggedForChildren(true);
  AdsSettings::Content::RemoveFiltersListener(&removed);
  AdsSettings::Content::SetTaggedForChildren(false);
  AdsSettings::Content::SetContentRating(ContentRating::PG);
  EXPECT_EQ(removed.heard, (std::vector<std::string>{"children on"}));
  // The kept listener hears all three changes, the removed one just the change made before its
  // removal.
  EXPECT_EQ(kept.heard, (std::vector<std::string>{"children on", "children off", "rating"}));
}

// Fixed answers throughout: the test passes this object along and counts the calls.
struct Status : Core::IAdStatus {
  AdType GetAdType() const override { return AdType::Interstitial; }
  Core::AdStatus status() const override { return Core::AdStatus::Loading; }
  std::string GetIdentifier() const override { return "id"; }
  std::string GetNetwork() const override { return "net"; }
  std::string GetMediationInfo() const override { return {}; }
  std::string GetError() const override { return {}; }
  bool IsReady() const override { return false; }
  void ToggleIgnoreMode() override {}
  std::string GetLoadingMode() const override { return {}; }
};

// A namespace-scope counter, because a plain function cannot capture. The function is used so that
// the same address can be given to += and later to -=.
int g_statusCalls = 0;
void StatusHeard(const std::shared_ptr<Core::IAdStatus>&) { ++g_statusCalls; }

TEST(Unsubscribe, AdStatusListeners) {
  int kept = 0;
  AdsManager::OnStatusChanged += &StatusHeard;
  AdsManager::OnStatusChanged += [&](const std::shared_ptr<Core::IAdStatus>&) { ++kept; };
  const auto status = std::make_shared<Status>();
  AdsManager::ChangeAdStatus(status);
  AdsManager::OnStatusChanged -= &StatusHeard;
  AdsManager::ChangeAdStatus(status);
  // Two changes are sent, with the removal between them: the function hears the first and the
  // lambda both.
  EXPECT_EQ(g_statusCalls, 1);
  EXPECT_EQ(kept, 2);
}

struct CountingBannerListener : Core::BannerListener {
  void BannerUpdated(engine::Vector2, engine::Vector2) override { ++updates; }
  int updates = 0;
};

TEST(Unsubscribe, ADisabledBannerListenerHearsNoBannerEvents) {
  adstest::RecordingBackEnd back_end;
  adstest::UseAds(back_end);
  auto* listener = engine::SceneObject::Create("Panel")->AddComponent<CountingBannerListener>();
  // Taken as a baseline, since the count after creation is not what this test is about.
  const int atStart = listener->updates;
  AdsInterop::RefreshBannerAd(AdPosition::Top_Centered, AdSize(320, 50));
  EXPECT_EQ(listener->updates, atStart + 1);

  listener->SetEnabled(false);
  // Four different events follow, a refresh, a show, a hide and an enabling of the type, so that a
  // subscription left behind for one of them would raise the count.
  AdsInterop::RefreshBannerAd(AdPosition::Top_Centered, AdSize(320, 50));
  AdsInterop::ShowBannerAd();
  AdsInterop::HideAd(AdType::Small);
  AdsInterop::EnableAdTypes(AdTypeFlags::Small);
  EXPECT_EQ(listener->updates, atStart + 1);

  listener->SetEnabled(true);  // enabling updates the panel once, then it follows again
  AdsInterop::RefreshBannerAd(AdPosition::Top_Centered, AdSize(320, 50));
  // One update from the first refresh, one from enabling again and one from this refresh make
  // three; the four events sent while disabled are not made up for later.
  EXPECT_EQ(listener->updates, atStart + 3);
}

}  // namespace
}  // namespace QEV::ADS
