// The remote order's address and merge, and the remote values that own some
// ads settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "ads/core/AdsSettings.h"
#include "ads/core/AdsSettingsData.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/RemoteSettings.h"
#include "foundation/store/MakerServers.h"
#include "foundation/utils/Utils.h"

namespace adsremotetest {
namespace {

using QEV::MakerServers;
using QEV::ADS::AdsSettings;
using QEV::ADS::AdsSettingsData;

// "AdMob_low{x},QEVTarget_Endless|B:0,1|I:|R:-" : identifiers (settings in
// braces when set), then the three index lists ("-" for none).
std::string Describe(const AdsSettingsData& data) {
  std::string text;
  if (data.providers) {
    for (const auto& entry : *data.providers) {
      if (!text.empty()) text += ",";
      text += entry->identifier();
      if (!entry->settings.empty()) text += "{" + entry->settings + "}";
    }
  } else {
    text = "-";
  }
  for (auto [name, list] : {std::pair{"B", &data.Banner}, std::pair{"I", &data.Interstitial},
                            std::pair{"R", &data.Rewarded}}) {
    text += std::string("|") + name + ":";
    if (!*list) {
      text += "-";
      continue;
    }
    for (size_t i = 0; i < (*list)->size(); ++i) text += (i ? "," : "") + std::to_string((*list)->at(i));
  }
  return text;
}

AdsSettingsData Record(const std::string& json, bool merge_record) {
  AdsSettingsData data;
  if (merge_record) data.SetEmptyForOverwrite();
  if (!json.empty()) {
    EXPECT_TRUE(data.OverwriteFromJson(json)) << json;
  }
  return data;
}

TEST(AdsRemoteOrderTest, TheMergeKeepsTheServersOrderUnderTheBuiltInRules) {
  struct Case {
    const char* what;
    const char* local;
    const char* remote;
    bool overwrite_if_empty;
    const char* merged;
  };
  const Case cases[] = {
      {"empty settings come from the equal built-in entry",
       R"({"providers": [{"net": "AdMob", "label": "low", "settings": "x"}, {"net": "AdMob", "settings": "y"}],
           "Banner": [0], "Interstitial": [0], "Rewarded": [0]})",
       R"({"providers": [{"net": "AdMob"}, {"net": "AdMob", "label": "low"}, {"net": "Kidoz"}],
           "Banner": [1, 0], "Interstitial": [2], "Rewarded": [0]})",
       false, "AdMob{y},AdMob_low{x},Kidoz|B:1,0|I:2|R:0"},
      {"an empty or missing built-in list switches the type off",
       R"({"providers": [{"net": "AdMob"}], "Banner": [0], "Interstitial": []})",
       R"({"providers": [{"net": "AdMob", "settings": "s"}], "Banner": [0], "Interstitial": [0], "Rewarded": [0]})",
       false, "AdMob{s}|B:0|I:|R:"},
      {"the house network without its last entry gets it where it is used",
       R"({"providers": [{"net": "AdMob"}], "Banner": [0], "Interstitial": [0], "Rewarded": [0]})",
       R"({"providers": [{"net": "AdMob"}, {"net": "QEVTarget", "label": "Main"}],
           "Banner": [1, 0], "Interstitial": [0], "Rewarded": [0]})",
       false, "AdMob,QEVTarget_Main,QEVTarget_Endless|B:1,0,2|I:0|R:0"},
      {"an order without the house network stays as it is",
       R"({"providers": [{"net": "AdMob"}], "Banner": [0], "Interstitial": [0], "Rewarded": [0]})",
       R"({"providers": [{"net": "Kidoz"}, {"net": "AdMob"}], "Banner": [0, 1], "Interstitial": [1], "Rewarded": [0]})",
       false, "Kidoz,AdMob|B:0,1|I:1|R:0"},
      {"an order that has the last entry already stays as it is",
       R"({"providers": [{"net": "AdMob"}], "Banner": [0], "Interstitial": [0], "Rewarded": [0]})",
       R"({"providers": [{"net": "QEVTarget", "label": "Main"}, {"net": "QEVTarget", "label": "Endless"}],
           "Banner": [0], "Interstitial": [0, 1], "Rewarded": [1]})",
       false, "QEVTarget_Main,QEVTarget_Endless|B:0|I:0,1|R:1"},
      {"built-in settings without providers take the order as sent, house entry added",
       R"({"providers": []})",
       R"({"providers": [{"net": "QEVTarget"}], "Banner": [0], "Interstitial": [], "Rewarded": [0]})", false,
       "QEVTarget,QEVTarget_Endless|B:0,1|I:|R:0,1"},
      {"an order without providers takes the built-in one when asked",
       R"({"providers": [{"net": "QEVTarget", "label": "Top", "settings": "t"}], "Banner": [0], "Rewarded": [0]})",
       R"({"Location": "DE"})", true, "QEVTarget_Top{t},QEVTarget_Endless|B:0,1|I:|R:0,1"},
      {"an order without providers stays without when not asked", R"({"providers": [{"net": "AdMob"}]})",
       R"({"Location": "DE"})", false, "-|B:-|I:-|R:-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AdsSettingsData local = Record(c.local, false);
    AdsSettingsData merged = Record(c.remote, true);
    merged.Overwrite(local, c.overwrite_if_empty);
    EXPECT_EQ(Describe(merged), c.merged);
  }
}

TEST(AdsRemoteOrderTest, TheOrderTakesWhatItLeavesUnsetFromTheBuiltInSettings) {
  AdsSettingsData local = Record(R"({"admob_app_id": "local-admob", "applovin_app_id": "local-lovin",
      "children_tagged": 0, "for_families": 1, "ask_consent": 2, "debugMode": true, "interstitial_delay": 45,
      "banner_refresh": 60, "loadingMode": 4, "Location": "FR", "allow_endless": 0, "banner_size": 2})",
                                 false);
  AdsSettingsData order = Record(R"({"providers": [], "admob_app_id": "", "applovin_app_id": "remote-lovin",
      "for_families": 0, "debugMode": false, "banner_refresh": 20, "Location": "DE"})",
                                 true);
  order.Overwrite(local, false);
  EXPECT_EQ(order.admob_app_id, "local-admob");
  EXPECT_EQ(order.applovin_app_id, "remote-lovin");
  EXPECT_FALSE(order.ironsource_app_id.has_value());
  EXPECT_EQ(order.children_tagged, 0);
  EXPECT_EQ(order.for_families, 0);
  EXPECT_EQ(order.ask_consent, 2);
  EXPECT_TRUE(order.debugMode);
  EXPECT_FLOAT_EQ(order.interstitial_delay, 45.0f);
  EXPECT_EQ(order.banner_refresh, 20);
  EXPECT_EQ(order.loadingMode, QEV::ADS::Core::LoadingManagerMode::HighestPerformance);
  // What the order says about itself stays its own.
  EXPECT_EQ(order.Location, "DE");
  EXPECT_EQ(order.allow_endless, 1);
  EXPECT_EQ(order.banner_size, QEV::ADS::Core::AdSizeName::Standard);
}

TEST(AdsRemoteOrderTest, OutsideTextIsCheckedAndNeverThrows) {
  engine::LogCapture log;
  struct Case {
    const char* text;
    bool has_order;
  };
  for (const Case c : {Case{"", false}, Case{"{\"providers\": [", false}, Case{"[1, 2]", false},
                       Case{"{\"Location\": \"DE\"}", false}, Case{"{\"providers\": \"AdMob\"}", false},
                       Case{"{\"providers\": []}", true}}) {
    SCOPED_TRACE(c.text);
    AdsSettingsData data;
    EXPECT_EQ(data.Overwrite(std::string(c.text)), c.has_order);
  }
  // A text naming providers replaces the list; one of the wrong shape leaves none.
  AdsSettingsData data = Record(R"({"providers": [{"net": "AdMob"}]})", false);
  EXPECT_FALSE(data.Overwrite(R"({"providers": {"net": "Kidoz"}})"));
  EXPECT_FALSE(data.providers.has_value());

  // Numbers that name no value of their enum, and indexes past the providers,
  // are logged and dropped; the rest of the order is taken.
  log.Clear();
  AdsSettingsData order;
  order.SetEmptyForOverwrite();
  ASSERT_TRUE(order.Overwrite(R"({"loadingMode": 9, "ratingFilter": 7, "banner_size": 1,
      "providers": [{"net": "AdMob", "load_mode": 8, "lvl": 2}, {"net": "Kidoz", "load_mode": 2}],
      "Banner": [1, 2, -1, 0], "Interstitial": [5]})"));
  EXPECT_EQ(static_cast<int>(order.loadingMode), AdsSettingsData::kLoadingModeNotSet);
  EXPECT_EQ(order.ratingFilter, QEV::ADS::Core::ContentRating::None);
  EXPECT_EQ(order.banner_size, QEV::ADS::Core::AdSizeName::Standard);
  EXPECT_EQ(order.providers->at(0)->load_mode, QEV::ADS::Core::LoadingNetMode::Unknown);
  EXPECT_EQ(order.providers->at(0)->lvl(), 2);
  EXPECT_EQ(order.providers->at(1)->load_mode, QEV::ADS::Core::LoadingNetMode::SingleRequest);
  EXPECT_EQ(Describe(order), "AdMob,Kidoz|B:1,0|I:|R:-");
  EXPECT_EQ(log.Count("unknown value"), 4);
  EXPECT_EQ(log.Count("points at no provider"), 3);
}

TEST(AdsRemoteOrderTest, TheAddressIsSignedWithTheSettingsSaltAndKeepsItsKeyOrder) {
  engine::LogCapture log;
  engine::Application::SetIdentifier("com.qev.ollop trip");
  ASSERT_TRUE(MakerServers::PointAllAt("https://promo.test"));
  const std::string salt = MakerServers::Salt("adsOrder");
  ASSERT_EQ(salt.size(), 13u);
  const std::string hash = QEV::Utils::Md5Sum("com.qev.ollop trip0" + salt);
  engine::Application::SetSystemLanguage(engine::SystemLanguage::German);

  EXPECT_EQ(AdsSettingsData::BuildRemoteUrl("", engine::RuntimePlatform::Android),
            "https://promo.test/Scr/cas.php?platform=0&bundle=com.qev.ollop%20trip&hash=" + hash + "&lang=German");
  EXPECT_EQ(AdsSettingsData::BuildRemoteUrl("DE&x=1", engine::RuntimePlatform::Android),
            "https://promo.test/Scr/cas.php?platform=0&bundle=com.qev.ollop%20trip&hash=" + hash +
                "&lang=German&country=DE%26x%3D1");
  EXPECT_TRUE(log.Problems().empty());

  // Any other platform still gets an address, with its own digit and an error.
  const std::string other = AdsSettingsData::BuildRemoteUrl("", engine::RuntimePlatform::LinuxPlayer);
  EXPECT_NE(other.find("?platform=9&bundle="), std::string::npos);
  EXPECT_NE(other.find("&hash=" + QEV::Utils::Md5Sum("com.qev.ollop trip9" + salt) + "&"), std::string::npos);
  EXPECT_EQ(log.Count("Not supported platform for QEV mediation LinuxPlayer"), 1);
  // Nothing logged carries the salt.
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find(salt), std::string::npos);

  engine::Application::SetIdentifier("");
  EXPECT_THROW(AdsSettingsData::BuildRemoteUrl("", engine::RuntimePlatform::Android), std::exception);
}

// --- Remote settings ---

class AdsRemoteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    data = std::make_shared<AdsSettingsData>();
    AdsSettings::SetSettings(data);
  }
  std::shared_ptr<AdsSettingsData> data;
  engine::LogCapture log;
};

TEST_F(AdsRemoteSettingsTest, TheFirstRefreshCutsTheIntervalToWholeSecondsAndReadsTheBlacklist) {
  data->interstitial_delay = 30.5f;
  data->banner_refresh = 45;
  engine::RemoteSettings::Set("blacklist_ads", std::string(",,AdMob,"));
  EXPECT_EQ(AdsSettings::Remote::networksBlacklist(), (std::vector<std::string>{"AdMob"}));
  EXPECT_FLOAT_EQ(data->interstitial_delay, 30.0f);
  EXPECT_EQ(data->banner_refresh, 45);

  // An update replaces what the service defines; an empty blacklist is none.
  engine::RemoteSettings::ReplaceAll({{"delay_ad_intertitial", 90}, {"refresh_banner", 5}, {"blacklist_ads", ""}});
  EXPECT_FLOAT_EQ(AdsSettings::GetInterstitialInterval(), 90.0f);
  EXPECT_EQ(AdsSettings::GetBannerRefreshDelay(), 10);
  EXPECT_TRUE(AdsSettings::Remote::networksBlacklist().empty());
  EXPECT_EQ(AdsSettings::Remote::GetInterstitialInterval(1), 90);
  EXPECT_EQ(AdsSettings::Remote::GetRefreshBannerDelay(1), 5);
  // The local setters give way while the remote values own them.
  AdsSettings::SetInterstitialInterval(15.0f);
  AdsSettings::BannerRefreshDelay(50);
  EXPECT_FLOAT_EQ(AdsSettings::GetInterstitialInterval(), 90.0f);
  EXPECT_EQ(AdsSettings::GetBannerRefreshDelay(), 10);
  EXPECT_EQ(log.OfType(engine::LogType::Warning).size(), 2u);
}

TEST_F(AdsRemoteSettingsTest, SwitchesReadTheirKeysWithTheirDefaultsAndAnUpdateAsksTheBackEndAgain) {
  using QEV::AdType;
  for (AdType type : {AdType::Small, AdType::Interstitial, AdType::Rewarded, AdType::Native}) {
    EXPECT_TRUE(AdsSettings::Remote::IsAdTypeEnabled(type, true));
    EXPECT_FALSE(AdsSettings::Remote::IsAdTypeEnabled(type, false));
  }
  EXPECT_FALSE(AdsSettings::Remote::IsCollectResponseInfo());
  EXPECT_FALSE(AdsSettings::Remote::IsCollectAdAllowedInfo());
  EXPECT_FALSE(AdsSettings::Remote::IsAllowedAdNoNetwork());

  // Without a back end an update only refreshes.
  engine::RemoteSettings::ReplaceAll({{"use_ad_banner", true}});
  EXPECT_TRUE(log.Problems().empty());

  struct CountingBackEnd : adstest::RecordingBackEnd {
    void SetEnabled(AdType, bool) override { ++asked; }
    int asked = 0;
  } back_end;
  QEV::AdsInterop::SetManager(&back_end);
  engine::RemoteSettings::ReplaceAll({{"use_ad_banner", false},
                                      {"use_ad_interstitial", true},
                                      {"use_ad_rewarded", false},
                                      {"analytics_response_info", true},
                                      {"analytics_ad_allowed", true},
                                      {"allow_ad_no_net", true}});
  EXPECT_FALSE(AdsSettings::Remote::IsAdTypeEnabled(AdType::Small, true));
  EXPECT_TRUE(AdsSettings::Remote::IsAdTypeEnabled(AdType::Interstitial, false));
  EXPECT_FALSE(AdsSettings::Remote::IsAdTypeEnabled(AdType::Rewarded, true));
  EXPECT_TRUE(AdsSettings::Remote::IsAdTypeEnabled(AdType::Native, true));
  EXPECT_TRUE(AdsSettings::Remote::IsCollectResponseInfo());
  EXPECT_TRUE(AdsSettings::Remote::IsCollectAdAllowedInfo());
  EXPECT_TRUE(AdsSettings::Remote::IsAllowedAdNoNetwork());
  // Each of the four types was told once.
  EXPECT_EQ(back_end.asked, 4);
  QEV::AdsInterop::SetManager(nullptr);
}

}  // namespace
}  // namespace adsremotetest
