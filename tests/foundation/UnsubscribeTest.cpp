// Listeners that unsubscribe hear nothing more; the listeners beside them
// still do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/app/ApplicationEventAgent.h"
#include "support/TempDataDir.h"

namespace QEV {
namespace {

std::vector<std::string> g_heard;
// The listeners to be removed are free functions: the same address names an equal listener again,
// which a freshly written lambda could not do.
void FocusHeard(bool focused) { g_heard.push_back(focused ? "focus" : "blur"); }
void QuitHeard() { g_heard.push_back("quit"); }
void BannerRefreshHeard(AdPosition, AdSize) { g_heard.push_back("refresh"); }
void SinkHeard(const std::string& name, const AnalyticsFields*) { g_heard.push_back(name); }

TEST(Unsubscribe, FocusAndQuitListeners) {
  testsupport::TempDataDir data;
  int others = 0;
  ApplicationEventAgent::OnFocus += &FocusHeard;
  ApplicationEventAgent::OnQuit += &QuitHeard;
  ApplicationEventAgent::OnFocus += [&](bool) { ++others; };
  ApplicationEventAgent::OnQuit += [&] { ++others; };
  // This is sent while both focus listeners are subscribed, so it must be the only event
  // FocusHeard records.
  engine::World::SendApplicationFocus(false);
  ApplicationEventAgent::OnFocus -= &FocusHeard;
  ApplicationEventAgent::OnQuit -= &QuitHeard;
  engine::World::SendApplicationFocus(true);
  engine::World::SendApplicationQuit();
  EXPECT_EQ(g_heard, (std::vector<std::string>{"blur"}));
  // Two focus changes and one quit reach the lambdas that stayed, one count each.
  EXPECT_EQ(others, 3);
}

TEST(Unsubscribe, BannerRefreshListeners) {
  int others = 0;
  AdsInterop::OnRefreshBannerAd += &BannerRefreshHeard;
  AdsInterop::OnRefreshBannerAd += [&](AdPosition, AdSize) { ++others; };
  AdsInterop::RefreshBannerAd(AdPosition::Top_Centered, AdSize(320, 50));
  AdsInterop::OnRefreshBannerAd -= &BannerRefreshHeard;
  AdsInterop::RefreshBannerAd(AdPosition::Top_Centered, AdSize(320, 50));
  // The second refresh comes after the removal, so it adds to the other listener's count but not
  // to this list.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"refresh"}));
  EXPECT_EQ(others, 2);
}

TEST(Unsubscribe, AnalyticsSinks) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  int others = 0;
  AnalyticsManager::OnLogEvent() += &SinkHeard;
  AnalyticsManager::OnLogEvent() += [&](const std::string&, const AnalyticsFields*) { ++others; };
  AnalyticsManager::Log("First");
  AnalyticsManager::OnLogEvent() -= &SinkHeard;
  AnalyticsManager::Log("Second");
  // SinkHeard stores the event's name, so the list tells which of the two Log calls got through,
  // not just how many.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"First"}));
  EXPECT_EQ(others, 2);
}

}  // namespace
}  // namespace QEV
