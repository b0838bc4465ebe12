// The ads settings record and its JSON wire format, the settings' lookups
// and listeners, and the provider entries with their blacklists.
#include "ads/core/AdsSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettingsData.h"
#include "ads/core/MediationInfo.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/resources/Resources.h"
#include "support/TempDataDir.h"

namespace adssettingstest {
namespace {

using QEV::ADS::AdsSettings;
using QEV::ADS::AdsSettingsData;
using QEV::ADS::Core::ContentRating;
using QEV::ADS::Core::LoadingManagerMode;
using QEV::ADS::Core::LoadingNetMode;
using QEV::ADS::Mediation::MediationInfo;

// Gives each test its own data root, a settings record installed in the static AdsSettings, and a
// log capture. The fixture keeps a pointer to the installed record, so a test can change a field
// before a lookup or read back what a setter stored in it.
class AdsSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetIsEditor(false);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Resources::SetDataRoot((dir.path() / "resources").string());
    // The directory has to exist before WriteResource runs: an ofstream creates a missing file but
    // not a missing folder, and its failure would pass unnoticed.
    std::filesystem::create_directories(dir.path() / "resources");
    data = std::make_shared<AdsSettingsData>();
    data->debugMode = true;
    AdsSettings::SetSettings(data);
  }
  // Takes the resource name without its extension, so "AdsSettingsLinuxPlayer" becomes
  // resources/AdsSettingsLinuxPlayer.json. The temporary stream closes at the end of the
  // statement, so the text is on disk before the next lookup.
  void WriteResource(const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / "resources" / (name + ".json")) << text;
  }

  testsupport::TempDataDir dir;
  std::shared_ptr<AdsSettingsData> data;
  engine::LogCapture log;
};

// --- The record's JSON ---

TEST_F(AdsSettingsTest, JsonReplacesPresentKeysKeepsAbsentOnesAndIgnoresUnknownOnes) {
  AdsSettingsData record;
  // These values differ from an untouched record, so the checks can tell a kept field from a reset
  // one. The JSON leaves out admob_app_id and banner_refresh, which must survive, and gives
  // Location as null, which must clear it.
  record.admob_app_id = "kept-app";
  record.Location = "kept-location";
  record.banner_refresh = 45;
  // Enumerations travel as numbers, so load_mode 3 reads as SingleCache and ratingFilter 3 as T. A
  // provider's settings are a string that itself holds escaped JSON, not a nested object. The
  // second provider has only its net, which leaves its load_mode at Unknown.
  ASSERT_TRUE(record.OverwriteFromJson(R"({
    "Interstitial": [1, 0],
    "providers": [{"net": "AdMob", "label": "low", "settings": "{\"id\":\"x\"}", "lvl": 2, "load_mode": 3,
                   "blacklist_os": "<21"}, {"net": "Kidoz"}],
    "Location": null,
    "ask_consent": 2, "children_tagged": 0, "ratingFilter": 3, "loadingMode": 4, "banner_size": 2,
    "debugMode": true, "interstitial_delay": 12.5,
    "someday_key": {"a": 1}
  })"));
  EXPECT_EQ(record.Interstitial, (std::vector<int>{1, 0}));
  EXPECT_FALSE(record.Banner.has_value());
  ASSERT_TRUE(record.providers.has_value());
  ASSERT_EQ(record.providers->size(), 2u);
  const MediationInfo& first = *record.providers->at(0);
  EXPECT_EQ(first.identifier(), "AdMob_low");
  EXPECT_EQ(first.lvl(), 2);
  EXPECT_EQ(first.load_mode, LoadingNetMode::SingleCache);
  EXPECT_EQ(first.blacklist_os, "<21");
  EXPECT_EQ(record.providers->at(1)->identifier(), "Kidoz");
  EXPECT_EQ(record.providers->at(1)->load_mode, LoadingNetMode::Unknown);
  EXPECT_FALSE(record.Location.has_value());
  EXPECT_EQ(record.admob_app_id, "kept-app");
  EXPECT_EQ(record.banner_refresh, 45);
  EXPECT_EQ(record.ask_consent, 2);
  EXPECT_EQ(record.children_tagged, 0);
  EXPECT_EQ(record.for_families, 0);
  EXPECT_EQ(record.ratingFilter, ContentRating::T);
  EXPECT_EQ(record.loadingMode, LoadingManagerMode::HighestPerformance);
  EXPECT_EQ(record.banner_size, QEV::ADS::Core::AdSizeName::Adaptive);
  EXPECT_TRUE(record.debugMode);
  EXPECT_FLOAT_EQ(record.interstitial_delay, 12.5f);
  EXPECT_TRUE(record.analyticsCollection);
  // The unknown key, the null and the sparse provider entry must all pass without a logged
  // problem.
  EXPECT_TRUE(log.Problems().empty());
}

// A bad value costs only its own field: the call still returns true and names the key in the log.
// Only a text that is not a JSON object makes it return false.
TEST_F(AdsSettingsTest, JsonOfTheWrongShapeKeepsTheFieldsAndSaysSo) {
  AdsSettingsData record;
  struct Case {
    const char* json;
    const char* key;
  };
  // The numeric cases sit outside what the fields accept: 2147483648 is one more than the largest
  // 32-bit signed integer, 18446744073709551615 is the largest unsigned 64-bit one, and 1e300 is
  // far above the float maximum of about 3.4e38. In the Banner list the first element is valid,
  // yet the whole list is refused and no partial one is stored.
  for (const Case c : {Case{R"({"debugMode": 1})", "debugMode"}, Case{R"({"ask_consent": 300})", "ask_consent"},
                       Case{R"({"banner_refresh": "60"})", "banner_refresh"},
                       Case{R"({"Banner": [0, "x"]})", "Banner"}, Case{R"({"providers": [1]})", "providers"},
                       Case{R"({"banner_refresh": 18446744073709551615})", "banner_refresh"},
                       Case{R"({"banner_refresh": 2147483648})", "banner_refresh"},
                       Case{R"({"interstitial_delay": 1e300})", "interstitial_delay"}}) {
    SCOPED_TRACE(c.json);
    // Several cases share the key banner_refresh, so without clearing, the messages of earlier
    // cases would add to the count of 1.
    log.Clear();
    EXPECT_TRUE(record.OverwriteFromJson(c.json));
    EXPECT_EQ(log.Count(std::string("'") + c.key + "'"), 1);
  }
  // One record went through all the cases, so these are still the values of a default record, 30
  // for both delays.
  EXPECT_FALSE(record.debugMode);
  EXPECT_EQ(record.ask_consent, 0);
  EXPECT_EQ(record.banner_refresh, 30);
  EXPECT_EQ(record.interstitial_delay, 30.0f);
  EXPECT_FALSE(record.Banner.has_value());
  EXPECT_FALSE(record.providers.has_value());

  log.Clear();
  EXPECT_FALSE(record.OverwriteFromJson("[1, 2]"));
  EXPECT_FALSE(record.OverwriteFromJson("{not json"));
  EXPECT_EQ(log.OfType(engine::LogType::Error).size(), 2u);
}

TEST_F(AdsSettingsTest, JsonRoundTripKeepsEveryFieldAndTheMergeRecordMarksFieldsUnset) {
  AdsSettingsData original;
  original.SetDemoSettings(engine::RuntimePlatform::Android);
  original.target_ad_root = "https://ads.example/";
  original.ratingFilter = ContentRating::PG;
  // Called last because it replaces values with markers for "not set": 5 for the three consent and
  // audience fields, a negative number for the two delays and 255 for loadingMode. The round trip
  // must carry these markers unchanged.
  original.SetEmptyForOverwrite();
  AdsSettingsData copy;
  copy.Overwrite(original.ToJson());
  // Comparing the whole JSON covers every field that ToJson writes, including ones without a check
  // of their own below.
  EXPECT_EQ(copy.ToJson(), original.ToJson());
  EXPECT_EQ(copy.ask_consent, 5);
  EXPECT_EQ(copy.children_tagged, 5);
  EXPECT_EQ(copy.for_families, 5);
  EXPECT_LT(copy.interstitial_delay, 0.0f);
  EXPECT_LT(copy.banner_refresh, 0);
  EXPECT_EQ(static_cast<int>(copy.loadingMode), 255);
  EXPECT_EQ(original.ToJson()["loadingMode"], 255);
}

TEST_F(AdsSettingsTest, PlatformRecordsComeFromTheResourcesOrAStandIn) {
  EXPECT_EQ(AdsSettingsData::GetPlatformName(engine::RuntimePlatform::IPhonePlayer), "IOS");
  EXPECT_EQ(AdsSettingsData::GetPlatformName(engine::RuntimePlatform::LinuxPlayer), "LinuxPlayer");
  EXPECT_EQ(AdsSettingsData::GetPlatformName(engine::RuntimePlatform::WebGLPlayer), "");

  // Missing on a phone: the demonstration record.
  auto android = AdsSettingsData::GetForPlatform(engine::RuntimePlatform::Android);
  ASSERT_TRUE(android->providers.has_value());
  ASSERT_EQ(android->providers->size(), 1u);
  EXPECT_TRUE(android->providers->at(0)->IsDemo());
  EXPECT_EQ(android->providers->at(0)->identifier(), "AdMob_DEMO");
  EXPECT_EQ(android->Rewarded, (std::vector<int>{0}));
  EXPECT_EQ(android->admob_app_id, "ca-app-pub-3940256099942544~3347511713");

  // Missing elsewhere: an empty one.
  auto desktop = AdsSettingsData::GetForPlatform(engine::RuntimePlatform::LinuxPlayer);
  ASSERT_TRUE(desktop->providers.has_value());
  EXPECT_TRUE(desktop->providers->empty());
  // The list must be present but empty. An optional without a value does not equal an empty
  // vector, so this also rules out an unset field.
  EXPECT_EQ(desktop->Interstitial, std::vector<int>{});

  WriteResource("AdsSettingsLinuxPlayer", R"({"interstitial_delay": 45, "providers": []})");
  EXPECT_FLOAT_EQ(AdsSettingsData::GetForPlatform(engine::RuntimePlatform::LinuxPlayer)->interstitial_delay, 45.0f);
}

TEST_F(AdsSettingsTest, TheBuiltInRecordsReadCleanly) {
  // This file sits in tests/ads of the project.
  const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  // Swaps the fixture's temporary root for the project's own content. The three parent_path steps
  // go from the file to tests/ads, then to tests, then to the project root.
  engine::Resources::SetDataRoot((root / "content" / "resources").string());
  for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::LinuxPlayer}) {
    SCOPED_TRACE(engine::ToString(platform));
    ASSERT_TRUE(engine::Resources::Exists("AdsSettings" + AdsSettingsData::GetPlatformName(platform)));
    auto record = AdsSettingsData::GetForPlatform(platform);
    EXPECT_TRUE(record->providers.has_value());
    EXPECT_EQ(record->children_tagged, 1);
  }
  EXPECT_TRUE(log.Problems().empty());
}

// --- Settings ---

TEST_F(AdsSettingsTest, BannerRefreshIsClampedAndOwnedByTheRemoteValue) {
  struct Case {
    int value;
    int stored;
  };
  // The stored delay stays within 10 and 32767: 5 is raised to 10, 40000 is lowered to 32767, and
  // 10 and 45 pass unchanged.
  for (const Case c : {Case{5, 10}, Case{10, 10}, Case{45, 45}, Case{40000, 32767}}) {
    AdsSettings::SetBannerRefreshDelay(c.value);
    EXPECT_EQ(AdsSettings::GetBannerRefreshDelay(), c.stored) << c.value;
  }
  // The last pass of the loop left 32767 in place. Once the remote key exists, the setter refuses
  // 60, and the getter still gives 32767, not the remote value 1.
  engine::RemoteSettings::Set("refresh_banner", 1);
  AdsSettings::BannerRefreshDelay(60);
  EXPECT_EQ(AdsSettings::BannerRefreshDelay(), 32767);
  EXPECT_TRUE(log.Contains("Banner Refresh failed to change as defined by RemoteSettings."));
}

TEST_F(AdsSettingsTest, InterstitialIntervalIsRefusedWhenDefinedRemotely) {
  AdsSettings::SetInterstitialInterval(60.0f);
  EXPECT_FLOAT_EQ(AdsSettings::GetInterstitialInterval(), 60.0f);
  // A remote value of 0 still counts as defined, so it is the key's presence that blocks the
  // setter. The earlier 60 stays, and the count of 1 shows that the first, accepted call logged no
  // refusal.
  engine::RemoteSettings::Set("delay_ad_intertitial", 0);
  AdsSettings::SetInterstitialInterval(15.0f);
  EXPECT_FLOAT_EQ(AdsSettings::GetInterstitialInterval(), 60.0f);
  EXPECT_EQ(log.Count("Interstitial Interval failed to change as defined by RemoteSettings."), 1);
}

// Implements both listener interfaces and writes into one list, so a test can check the order of
// calls across the two registrations.
struct Options : AdsSettings::IOptionsListener, AdsSettings::Content::IListener {
  std::vector<std::string> heard;
  bool throws = false;
  void Hear(const std::string& what) {
    // Records before throwing, so a listener that breaks still shows what reached it.
    heard.push_back(what);
    if (throws) throw std::runtime_error("listener broke");
  }
  void OnConsentChanged(bool c) override { Hear(std::string("consent ") + (c ? "on" : "off")); }
  void OnNativeDebugChanged(bool d) override { Hear(std::string("debug ") + (d ? "on" : "off")); }
  void OnMuteAdSoundsChanged(bool m) override { Hear(std::string("mute ") + (m ? "on" : "off")); }
  void OnTaggedForChildrenChanged(bool t) override { Hear(std::string("children ") + (t ? "on" : "off")); }
  void OnDesignedForFamiliesChanged(bool f) override { Hear(std::string("families ") + (f ? "on" : "off")); }
  void OnRatingFilterChanged(ContentRating r) override { Hear("rating " + std::to_string(static_cast<int>(r))); }
};

TEST_F(AdsSettingsTest, ListenersHearEachChangeOnceInOrderEvenWhenOneThrows) {
  Options broken, good;
  broken.throws = true;
  // The throwing listener comes first, so an exception that escaped would keep the good one from
  // hearing anything. It is added a second time at the end, and that repeat must not make it hear
  // a change twice.
  for (Options* o : {&broken, &good, &broken}) {
    AdsSettings::AddOptionsListener(o);
    AdsSettings::Content::AddFiltersListener(o);
  }
  AdsSettings::SetConsent(false);
  AdsSettings::SetNativeDebug(true);
  AdsSettings::OnMuteAdSoundsChanged(true);
  AdsSettings::Content::SetTaggedForChildren(false);
  AdsSettings::Content::SetDesignedForFamilies(true);
  AdsSettings::Content::SetContentRating(ContentRating::G);
  const std::vector<std::string> all{"consent off", "debug on",      "mute on",
                                     "children off", "families on", "rating 1"};
  EXPECT_EQ(broken.heard, all);
  EXPECT_EQ(good.heard, all);
  EXPECT_EQ(data->ask_consent, 0);
  EXPECT_FALSE(AdsSettings::Content::IsTaggedForChildren());
  EXPECT_TRUE(AdsSettings::Content::IsDesignedForFamilies());
  EXPECT_EQ(AdsSettings::Content::GetContentRating(), ContentRating::G);
  EXPECT_TRUE(log.Contains("Consent changed to False"));
  EXPECT_TRUE(log.Contains("Native debug mode changed to True"));

  // One removal is enough although the listener was added twice. Its list stays at six entries
  // while the good listener hears the next change.
  AdsSettings::RemoveOptionsListener(&broken);
  AdsSettings::SetNativeDebug(false);
  EXPECT_EQ(broken.heard.size(), all.size());
  EXPECT_EQ(good.heard.back(), "debug off");
}

// In ask_consent, 0 is consent refused, 1 is consent given and 2 means that start-up is waiting
// for an answer. Only an answer given in state 2 may start the ads.
TEST_F(AdsSettingsTest, ConsentOnlyStartsTheAdsWhenStartUpWaitedForIt) {
  int created = 0;
  QEV::AdsManager::RegisterBackEnd(QEV::AdsManager::BackEndKind::AndroidBridge,
                                   {[&](QEV::AdTypeFlags) -> std::unique_ptr<QEV::IAdsManager> {
                                      // Counting the factory's calls is enough to see a start, so
                                      // it hands back no manager.
                                      ++created;
                                      return nullptr;
                                    },
                                    nullptr, nullptr});
  // The record was not in state 2, so the answer is stored as 1 and nothing starts, even after two
  // frames.
  AdsSettings::SetConsent(true);
  engine::World::RunFrames(2);
  EXPECT_EQ(data->ask_consent, 1);
  EXPECT_EQ(created, 0);
  EXPECT_FALSE(log.Contains("Initialize on set first consent state"));

  data->ask_consent = 2;
  EXPECT_TRUE(AdsSettings::IsWaitConsentToInitialize());
  AdsSettings::SetConsent(true);
  EXPECT_TRUE(AdsSettings::GetConsent());
  EXPECT_TRUE(log.Contains("Initialize on set first consent state"));
  // SetConsent logs the start at once but does not create the back end within the call. The
  // factory runs only as frames pass, hence the check on both sides of RunFrames.
  EXPECT_EQ(created, 0);
  engine::World::RunFrames(2);
  EXPECT_EQ(created, 1);
}

TEST_F(AdsSettingsTest, AppIdsAndProvidersAreFoundByName) {
  AdsSettings::SetAppIdForNetwork("AdMob", "admob-app");
  AdsSettings::SetAppIdForNetwork("QEVTarget", "https://house.example/");
  // A name without an app id field is dropped silently, so its lookup below gives an empty string.
  AdsSettings::SetAppIdForNetwork("Kidoz", "ignored");
  EXPECT_EQ(AdsSettings::FindAppIDForNetwork("AdMob"), "admob-app");
  EXPECT_EQ(AdsSettings::FindAppIDForNetwork("QEVTarget"), "https://house.example/");
  EXPECT_EQ(AdsSettings::FindAppIDForNetwork("AppLovin"), "");
  EXPECT_EQ(AdsSettings::FindAppIDForNetwork("Kidoz"), "");
  EXPECT_EQ(AdsSettings::FindDemoAppIDForNetwork("AdMob", engine::RuntimePlatform::IPhonePlayer),
            "ca-app-pub-3940256099942544~1458002511");
  EXPECT_EQ(AdsSettings::FindDemoAppIDForNetwork("Kidoz", engine::RuntimePlatform::Android), "");
  EXPECT_TRUE(log.Contains("Not found Demo Kidoz App Id for Android"));

  // The record's provider list is still unset here, and the lookup must answer null instead of
  // reading it. The list is then emplaced before anything is pushed, since using an optional
  // without a value is undefined.
  EXPECT_EQ(AdsSettings::FindMediationInfo("AdMob"), nullptr);
  data->providers.emplace();
  data->providers->push_back(std::make_shared<MediationInfo>("AdMob", "low", ""));
  data->providers->push_back(std::make_shared<MediationInfo>("AdMob"));
  auto found = AdsSettings::FindMediationInfo("AdMob");
  ASSERT_NE(found, nullptr);
  // The lookup compares whole identifiers. The first entry belongs to the same network but is
  // called AdMob_low, so the search passes it and returns the second.
  EXPECT_EQ(found.get(), data->providers->at(1).get());
  EXPECT_EQ(AdsSettings::FindMediationInfo("AdMob_high"), nullptr);

  EXPECT_EQ(AdsSettings::GetDefaultBannerSize(), QEV::AdSize::Standard_banner_320x50);
  data->banner_size = QEV::ADS::Core::AdSizeName::Adaptive;
  EXPECT_EQ(AdsSettings::GetDefaultBannerSize(), QEV::AdSize::Adaptive_banner);
}

// --- Provider entries ---

TEST(MediationInfoTest, IdentityLoadingModeAndArguments) {
  MediationInfo plain("AdMob");
  MediationInfo low("AdMob", "low", "{\"unit\":\"u1\",\"slots\":3}", 4);
  EXPECT_EQ(plain.identifier(), "AdMob");
  EXPECT_EQ(low.identifier(), "AdMob_low");
  EXPECT_EQ(plain.ToString(), "AdMob with no settings");
  EXPECT_EQ(low.ToString(), "AdMob_low with {\"unit\":\"u1\",\"slots\":3}");
  EXPECT_TRUE(low.Equals(&low));
  EXPECT_FALSE(low.Equals(&plain));
  EXPECT_FALSE(low.Equals(nullptr));
  // The hash depends on the identifier alone, so the level and arguments do not change it.
  EXPECT_EQ(std::hash<MediationInfo>{}(low), std::hash<std::string>{}("AdMob_low"));
  EXPECT_EQ(low.ParseArgs<nlohmann::json>()["slots"], 3);
  // Arguments are parsed when asked for, and text that is not JSON reaches the caller as the
  // parser's own exception.
  EXPECT_THROW(MediationInfo("AdMob", "", "DEMO").ParseArgs<nlohmann::json>(), nlohmann::json::exception);

  low.SetLoadingModeDefault(LoadingNetMode::SingleRequest);
  // A later default must not replace the mode that the first call stored.
  low.SetLoadingModeDefault(LoadingNetMode::Default);
  EXPECT_EQ(low.load_mode, LoadingNetMode::SingleRequest);

  const MediationInfo house = MediationInfo::CreateQEVTargetLow();
  EXPECT_EQ(house.identifier(), "QEVTarget_Endless");
  EXPECT_EQ(house.arguments(), "");
}

TEST(MediationInfoTest, NetworkBlacklistMatchesIdentifiersOrPrefixes) {
  const MediationInfo plain("AdMob");
  const MediationInfo low("AdMob", "low", "");
  struct Case {
    std::vector<std::string> blacklist;
    bool plain_blocked;
    bool low_blocked;
  };
  // A trailing star matches the start of the identifier, so "AdMob*" blocks both entries. Without
  // a star the whole identifier must match once surrounding spaces are trimmed, so " AdMob "
  // leaves AdMob_low alone. "AdMobX*" is longer than what either identifier shares with it and
  // blocks neither.
  for (const Case& c : {Case{{"AdMob*"}, true, true}, Case{{" AdMob "}, true, false}, Case{{"AdMob_low"}, false, true},
                        Case{{"Kidoz", "AdM*"}, true, true}, Case{{"AdMobX*"}, false, false}, Case{{}, false, false}}) {
    // back() on an empty vector is undefined, so the empty case needs its own text.
    SCOPED_TRACE(c.blacklist.empty() ? "<none>" : c.blacklist.back());
    EXPECT_EQ(plain.IsBlocked(c.blacklist, -1.0f), c.plain_blocked);
    EXPECT_EQ(low.IsBlocked(c.blacklist, -1.0f), c.low_blocked);
  }
}

TEST(MediationInfoTest, SystemBlacklistComparesVersions) {
  struct Case {
    const char* blacklist;
    float version;
    bool blocked;
  };
  // Entries are separated by commas, and one match is enough to block. "<" and ">" exclude the
  // version they name, so 21 passes "<21" and 9.5 passes ">9.5", while a bare number must be
  // equal, so 8.1 passes "8". An unreadable or empty entry is skipped without ending the search:
  // "<abc, 12" still blocks 12. A version of -1 is never compared, or "<21" would block it.
  for (const Case c : {Case{"<21", 19.0f, true}, Case{"<21", 21.0f, false}, Case{"8", 8.0f, true},
                       Case{"8", 8.1f, false}, Case{">9.5", 10.0f, true}, Case{">9.5", 9.5f, false},
                       Case{"7.1, 8", 8.0f, true}, Case{"<abc, 12", 12.0f, true}, Case{"<abc", 1.0f, false},
                       Case{",, ,", 5.0f, false}, Case{"<21", -1.0f, false}, Case{"", 19.0f, false}}) {
    SCOPED_TRACE(std::string(c.blacklist) + " on " + std::to_string(c.version));
    MediationInfo entry("AdMob");
    entry.blacklist_os = c.blacklist;
    // The network list is empty, so the result comes from the system blacklist alone.
    EXPECT_EQ(entry.IsBlocked({}, c.version), c.blocked);
  }
}

}  // namespace
}  // namespace adssettingstest
