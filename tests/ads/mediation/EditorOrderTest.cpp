// The editor's test orders, chosen by the preference "useadineditormode".
#include <gtest/gtest.h>

#include "ads/core/AdsSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "support/TempDataDir.h"

namespace {

using QEV::ADS::AdsSettings;
using QEV::ADS::AdsSettingsData;

TEST(EditorOrderTest, EachModeGivesItsTestEntriesToTheTypesTheBuiltInOrderUses) {
  testsupport::TempDataDir dir;
  auto built_in = std::make_shared<AdsSettingsData>();
  built_in->providers.emplace();
  built_in->providers->push_back(std::make_shared<QEV::ADS::Mediation::MediationInfo>("AdMob"));
  built_in->Banner = std::vector<int>{};
  built_in->Interstitial = std::vector<int>{0};
  built_in->Rewarded = std::vector<int>{0};
  AdsSettings::SetSettings(built_in);

  struct Case {
    int mode;
    size_t count;
    const char* first;
    int last_level;
  };
  for (const Case c : {Case{0, 1, "Dummy", 0}, Case{1, 30, "Dummy1_0", 2}, Case{2, 3, "QEVTarget_DEMO", 0}}) {
    SCOPED_TRACE(c.mode);
    engine::Prefs::SetInt(AdsSettings::editor_ad_mode_prefs, c.mode);
    const auto record = AdsSettings::CreateForEditor();
    ASSERT_TRUE(record->providers);
    ASSERT_EQ(record->providers->size(), c.count);
    EXPECT_EQ(record->providers->front()->identifier(), c.first);
    EXPECT_EQ(record->providers->back()->lvl(), c.last_level);
    EXPECT_TRUE(record->Banner->empty());
    EXPECT_EQ(record->Interstitial->size(), c.count);
    EXPECT_EQ(record->Rewarded->size(), c.count);
    // What the editor order leaves unset is merged in from the built-in settings.
    EXPECT_EQ(record->ask_consent, built_in->ask_consent);
    EXPECT_EQ(record->interstitial_delay, built_in->interstitial_delay);
  }
  // An unknown mode has no test entries: the merge takes the built-in order.
  engine::Prefs::SetInt(AdsSettings::editor_ad_mode_prefs, 7);
  const auto unknown = AdsSettings::CreateForEditor();
  ASSERT_TRUE(unknown->providers);
  EXPECT_EQ(unknown->providers->front()->identifier(), "AdMob");

  // Without a built-in order every type gets the test entries, with an error.
  AdsSettings::SetSettings(std::make_shared<AdsSettingsData>());
  engine::Prefs::SetInt(AdsSettings::editor_ad_mode_prefs, 0);
  engine::LogCapture log;
  const auto record = AdsSettings::CreateForEditor();
  EXPECT_EQ(record->Banner->size(), 1u);
  EXPECT_TRUE(log.Contains("AdsSettings have no providers."));
}

}  // namespace
