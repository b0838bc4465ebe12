// Full-screen ads and the facade around them: the small banner steps aside
// while one is up, Show(type, network) reaches the back end as asked, and a
// reward asked for while an interstitial shows is settled by that one.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AdsTestSupport.h"
#include "ads/core/AdsManager.h"
#include "ads/core/SmallBannerAdLifecycle.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/ads/AdsInterop.h"

namespace adstest {
namespace {

using QEV::AdsInterop;
using QEV::AdsManager;
using QEV::AdType;

// Records each show with its network; a hook may act inside the show call.
class NetworkBackEnd : public RecordingBackEnd {
 public:
  bool ShowAd(AdType type, const std::optional<std::string>& network) override {
    networks.emplace_back(type, network);
    if (duringShow) duringShow(type);
    return RecordingBackEnd::ShowAd(type, network) || (type == AdType::Rewarded && rewarded_loaded);
  }
  bool rewarded_loaded = false;
  std::function<void(AdType)> duringShow;
  bool duringShowDone = false;
  std::vector<std::pair<AdType, std::optional<std::string>>> networks;
};

struct Outcome {
  int successful = 0;
  int fail = 0;
  engine::Action OnSuccess() {
    return [this] { ++successful; };
  }
  engine::Action OnFail() {
    return [this] { ++fail; };
  }
};

class FullScreenAds : public ::testing::Test {
 protected:
  void SetUp() override {
    UseAds(back_end);
    engine::SceneManager::Register("Level", [] {});
    engine::SceneManager::LoadScene("Level");
  }
  void TearDown() override { AdsInterop::SetManager(nullptr); }

  NetworkBackEnd back_end;
  engine::LogCapture log;
};

TEST_F(FullScreenAds, AFullScreenAdHidesTheSmallBannerAndBringsItBackWhenItCloses) {
  QEV::ADS::Core::SmallBannerAdLifecycle banner;
  banner.RefreshForCurrentScene();
  ASSERT_TRUE(banner.IsVisible());
  back_end.interstitial_loaded = true;
  back_end.rewarded_loaded = true;
  struct Case {
    AdType type;
    std::function<void()> close;
  };
  const Case cases[] = {{AdType::Interstitial, [] { AdsInterop::InterstitialClosed(); }},
                        {AdType::Rewarded, [] { AdsInterop::RewardedClosed(); }}};
  int shows = back_end.Count(AdType::Small, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(QEV::EnumToString(c.type));
    const int hides = back_end.Count(AdType::Small, false);
    ASSERT_TRUE(AdsInterop::ShowAd(c.type));
    EXPECT_FALSE(banner.IsVisible());
    EXPECT_EQ(back_end.Count(AdType::Small, false), hides + 1) << "taken off the screen";
    c.close();
    EXPECT_TRUE(banner.IsVisible());
    EXPECT_EQ(back_end.Count(AdType::Small, true), ++shows) << "back on the screen";
  }
}

TEST_F(FullScreenAds, ShowWithANetworkAsksTheBackEndForThatNetwork) {
  back_end.interstitial_loaded = true;
  back_end.rewarded_loaded = true;
  EXPECT_TRUE(AdsManager::Show(AdType::Interstitial, std::string("admob")));
  AdsInterop::InterstitialClosed();
  EXPECT_TRUE(AdsManager::Show(AdType::Rewarded, std::string("applovin")));
  AdsInterop::RewardedClosed();
  using Asked = std::pair<AdType, std::optional<std::string>>;
  EXPECT_EQ(back_end.networks, (std::vector<Asked>{{AdType::Interstitial, "admob"}, {AdType::Rewarded, "applovin"}}));

  // A refused show for a network queues no close; without a network the
  // facade's own show does, one frame later.
  int closes = 0;
  AdsInterop::OnInterstitialClosed() += engine::Action::Keyed(this, 1, [&] { ++closes; });
  back_end.interstitial_loaded = false;
  EXPECT_FALSE(AdsManager::Show(AdType::Interstitial, std::string("admob")));
  engine::World::Step(1.0f / 60);
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(AdsManager::Show(AdType::Interstitial));
  engine::World::Step(1.0f / 60);
  EXPECT_EQ(closes, 1);

  // Without a network an interstitial ignores the pacing interval.
  back_end.interstitial_loaded = true;
  back_end.networks.clear();
  EXPECT_TRUE(AdsManager::Show(AdType::Interstitial));
  AdsInterop::InterstitialClosed();
  EXPECT_TRUE(AdsManager::Show(AdType::Interstitial)) << "at once again";
  AdsInterop::InterstitialClosed();
  EXPECT_FALSE(AdsManager::Show(AdType::Native));
  EXPECT_EQ(back_end.networks,
            (std::vector<Asked>{{AdType::Interstitial, std::nullopt}, {AdType::Interstitial, std::nullopt}}));
  AdsInterop::OnInterstitialClosed() -= engine::Action::Keyed(this, 1, [] {});
}

TEST_F(FullScreenAds, ARewardAskedForWhileAnInterstitialShowsIsSettledByItsClose) {
  back_end.interstitial_loaded = true;
  ASSERT_TRUE(AdsInterop::ShowAd(AdType::Interstitial));
  Outcome reward;
  EXPECT_TRUE(AdsManager::ShowRewardedElseInterAd(reward.OnSuccess(), reward.OnFail()));
  EXPECT_TRUE(log.Contains("Interstitial ad already displayed, subscribed to current shown."));
  EXPECT_EQ(back_end.Count(AdType::Rewarded, true), 0) << "nothing more is shown";
  EXPECT_EQ(back_end.Count(AdType::Interstitial, true), 1);

  AdsInterop::InterstitialClosed();
  EXPECT_EQ(reward.successful, 1);
  EXPECT_EQ(reward.fail, 0);
  // Settled once: the next interstitial's close is not this reward's.
  ASSERT_TRUE(AdsInterop::ShowAd(AdType::Interstitial));
  AdsInterop::InterstitialClosed();
  EXPECT_EQ(reward.successful, 1);
  EXPECT_EQ(reward.fail, 0);
}

TEST_F(FullScreenAds, AnInterstitialThatNeverCameFailsTheRewardOnItsClose) {
  // Asked for while the interstitial's show call runs, which then refuses:
  // the close that the facade queues for a refused interstitial finds none on
  // screen, so the reward fails.
  Outcome reward;
  back_end.duringShow = [&](AdType type) {
    if (type == AdType::Interstitial && !back_end.duringShowDone) {
      back_end.duringShowDone = true;
      AdsManager::ShowRewardedElseInterAd(reward.OnSuccess(), reward.OnFail());
    }
  };
  EXPECT_FALSE(AdsManager::ShowInterstitial(true));
  EXPECT_EQ(reward.fail, 0);
  engine::World::Step(1.0f / 60);
  EXPECT_EQ(reward.fail, 1);
  EXPECT_EQ(reward.successful, 0);
  EXPECT_TRUE(log.Contains("Rewarded fail after closed interstitial"));

  // Settled once: a later interstitial's close is not this reward's.
  back_end.interstitial_loaded = true;
  ASSERT_TRUE(AdsInterop::ShowAd(AdType::Interstitial));
  AdsInterop::InterstitialClosed();
  EXPECT_EQ(reward.fail, 1);
  EXPECT_EQ(reward.successful, 0);
}

}  // namespace
}  // namespace adstest
