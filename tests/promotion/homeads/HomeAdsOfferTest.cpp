/*
 * Checks when an offer may turn a scene change towards the HomeADSBox scene. The answer depends on
 * the offer's own force flag and on shared static state: the children's game flag, the platform
 * and the disabled ad types. The tests change these one after another and ask again, so the order
 * of their steps matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/core/AdsManager.h"
#include "engine/android/JavaRegistry.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/SceneManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "promotion/homeads/HomeAdsOffer.h"
#include "promotion/popular/HomeChildrenAdsData.h"
#include "support/TempDataDir.h"

using QEV::OfferReply;
using QEV::PopularNotify::HomeAdsOffer;
using QEV::PopularNotify::HomeChildrenAdsData;

namespace {

// An Android build with the chest's scene in the build.
class HomeAdsOfferTest : public testing::Test {
 protected:
  // The scenes are registered by name with empty callbacks, since the tests look at which scene is
  // the target and not at its contents.
  void SetUp() override {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::SceneManager::Register("Map", [] {});
    engine::SceneManager::Register("HomeADSBox", [] {});
    engine::World::RunFrames(2);
  }

  testsupport::TempDataDir data;
};

}  // namespace

TEST_F(HomeAdsOfferTest, AnUnforcedOfferIsDroppedAndAForcedOneShowsOnceForAChildrensGame) {
  HomeAdsOffer unforced;
  EXPECT_FALSE(unforced.IsEmpty());
  EXPECT_FALSE(unforced.IsValid()) << "no scenes and not forced: the loader drops it";
  EXPECT_EQ(unforced.priority(), -100);

  HomeAdsOffer forced(true);
  EXPECT_TRUE(forced.IsValid());
  EXPECT_FALSE(forced.CanBeShown("Map")) << "not a children's game";
  HomeChildrenAdsData::isChildrenGame(true);
  // A successful show spends the force flag, which is why is_force_show reads false below.
  EXPECT_EQ(forced.TryShow("Map", "OllopRoom"), OfferReply::ShownNoAds);
  EXPECT_EQ(QEV::SceneManagement::SceneLoaderBase::GetTargetSceneName(), "HomeADSBox");
  EXPECT_EQ(forced.TryShow("HomeADSBox", "OllopRoom"), OfferReply::Skipped) << "a children's game: no interstitial";
  EXPECT_FALSE(forced.is_force_show());
  // Gives the started scene change time to run. The refusals that follow come from the spent flag,
  // as forcing the offer again makes the same call succeed.
  engine::World::RunFrames(60);
  EXPECT_FALSE(forced.CanBeShown("Map"));
  EXPECT_EQ(forced.TryShow("Map", "OllopRoom"), OfferReply::Skipped) << "once shown, only a new force shows it";
  forced.is_force_show(true);
  EXPECT_EQ(forced.TryShow("Map", "OllopRoom"), OfferReply::ShownNoAds);
}

// The children's game flag and the force are set first, so the disabled interstitials are what
// refuses the offer. On iOS the offer goes further and calls itself empty.
TEST_F(HomeAdsOfferTest, InterstitialsOffOrIOSMeanNoChest) {
  HomeChildrenAdsData::isChildrenGame(true);
  HomeAdsOffer forced(true);
  QEV::AdsManager::DisableAdTypes(QEV::AdTypeFlags::Interstitial);
  EXPECT_FALSE(forced.CanBeShown("Map"));
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_TRUE(forced.IsEmpty());
}
