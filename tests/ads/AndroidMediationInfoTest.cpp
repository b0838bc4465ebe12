/*
 * Checks the Android variant of the provider entry, which is built from a single reported name,
 * answers every identity question with it, and throws on calls that would need settings of its
 * own.
 */
#include <gtest/gtest.h>

#include "ads/android/MediationInfo.h"

using QEV::ADS::Android::MediationInfo;
using QEV::ADS::Android::NotImplementedException;

namespace {
struct Args {
  int id = 0;
};
// Sits in the namespace of Args because the JSON library finds it by argument-dependent lookup.
[[maybe_unused]] void from_json(const nlohmann::json& j, Args& a) { j.at("id").get_to(a.id); }
}  // namespace

TEST(AndroidMediationInfo, TheReportedNameStandsForEveryIdentityAndTheRestIsRefused) {
  MediationInfo info("SomeNetwork");
  EXPECT_EQ(info.network(), "SomeNetwork");
  EXPECT_EQ(info.label(), "SomeNetwork");
  EXPECT_EQ(info.identifier(), "SomeNetwork");
  EXPECT_EQ(info.arguments(), "");
  EXPECT_EQ(info.lvl(), 0);
  EXPECT_FALSE(info.IsDemo());
  EXPECT_THROW(info.SetLoadingModeDefault(QEV::ADS::Core::LoadingNetMode{}), NotImplementedException);
  EXPECT_THROW(info.ParseArgs<Args>(), NotImplementedException);
}
