/*
 * Checks that a card panel waiting for its data leaves no listener behind, and which aliases may
 * become store links. The panel tests share the static OnDataUpdate event and judge by its
 * listener count, which must be back at zero whether the data came or the panel went first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "promotion/homeads/HomeAdsChildrenElem.h"
#include "promotion/homeads/HomeChildrenBox.h"
#include "promotion/popular/HomeChildrenAdsData.h"
#include "support/TempDataDir.h"

using QEV::PopularNotify::HomeAdsChildrenElem;
using QEV::PopularNotify::HomeChildrenAdsData;
using QEV::PopularNotify::HomeChildrenBox;

namespace {

// A card panel waiting for data that is not stored yet.
class HomeChildrenBoxTest : public testing::Test {
 protected:
  // With nothing stored, InitAds subscribes to OnDataUpdate; that is the one listener the tests
  // start from.
  void SetUp() override {
    engine::SceneObject* object = engine::SceneObject::Create("ChildrenBox");
    box = object->AddComponent<HomeChildrenBox>();
    engine::World::RunFrames(1);
    box->InitAds();
  }

  testsupport::TempDataDir data;
  engine::Ref<HomeChildrenBox> box;
};

}  // namespace

// The record is empty but not null, and the listener is gone right after the call, without a frame
// in between.
TEST_F(HomeChildrenBoxTest, TheDataListenerGoesOnceCalled) {
  ASSERT_EQ(HomeChildrenAdsData::OnDataUpdate().Count(), 1);
  auto empty = std::make_shared<HomeChildrenAdsData>();
  HomeChildrenAdsData::OnDataUpdate().Invoke(empty);
  EXPECT_EQ(HomeChildrenAdsData::OnDataUpdate().Count(), 0);
}

// The frame lets the destruction take effect. The Ref then reads as false and no callback into the
// dead panel remains.
TEST_F(HomeChildrenBoxTest, TheDataListenerGoesWithThePanel) {
  ASSERT_EQ(HomeChildrenAdsData::OnDataUpdate().Count(), 1);
  engine::World::Destroy(&box->gameObject());
  engine::World::RunFrames(1);
  EXPECT_FALSE(box);
  EXPECT_EQ(HomeChildrenAdsData::OnDataUpdate().Count(), 0);
}

// Inside the referrer, = and & are written %3D and %26, so the three utm values stay one parameter
// of the link. The source is the second argument and the campaign this app's identifier.
TEST(HomeAdsChildrenElemLinks, OnlyAPlainStoreAliasBecomesAStoreLink) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  engine::Application::SetIdentifier("com.qev.ollop");
  EXPECT_EQ(HomeAdsChildrenElem::StoreLink("com.qev.sea", "ChildrenBox"),
            "market://details?id=com.qev.sea&referrer=utm_source%3DChildrenBox%26utm_medium%3Dqev_referral"
            "%26utm_campaign%3Dcom.qev.ollop");
  // An alias becomes part of a link, where an & would begin another parameter. An alias that is
  // not a plain dotted name therefore gives an empty string, as do the empty one and the single
  // letter.
  for (const char* alias : {"", "a", ".hidden", "com.qev.sea&referrer=evil", "https://evil.example/x",
                            "com.qev.sea\nSet-Cookie", "javascript:alert(1)", "com qev"}) {
    SCOPED_TRACE(alias);
    EXPECT_EQ(HomeAdsChildrenElem::StoreLink(alias, "ChildrenBox"), "");
  }
}
