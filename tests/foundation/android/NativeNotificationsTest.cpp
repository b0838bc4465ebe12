/*
 * Checks how notifications are built and handed to the Android plugin class. A Builder collects
 * the settings, turns delays into an absolute time using the test clock, and Build sends the
 * channel name and then the notification through the bridge. The launch intent comes back over the
 * same bridge. The last tests show that one bridge failure switches it off for the rest of the
 * process, so each outcome depends on no earlier failure having happened.
 */
#include "foundation/android/NativeNotifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "FakePlugin.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"

using namespace engine;
using namespace QEV;
using namespace std::chrono_literals;
using fakes::Args;
using fakes::FakePlugin;
using fakes::Value;
using Builder = NativeNotifications::Builder;

namespace {

// 2024-03-10 22:30:00.123456789 UTC.
const Clock::TimePoint kNow = Clock::TimePoint(std::chrono::sys_days(std::chrono::year(2024) / 3 / 10).time_since_epoch() +
                                               22h + 30min + std::chrono::nanoseconds(123'456'789));
// kNow in whole milliseconds: 1,710,109,800 seconds times 1000, plus 123. The remaining 456,789
// nanoseconds are dropped.
constexpr int64_t kNowMillis = 1'710'109'800'123;

// Runs on Android with a fixed time and a plugin that answers both calls made by Build with null.
// The plugin is a member, so the class is registered before the first bridge call.
class NotificationsOnAndroid : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetPlatform(RuntimePlatform::Android);
    Clock::SetNowForTests(kNow);
    plugin.Answer("setNotifyChannelName").Answer("initNotificationToTime");
  }
  FakePlugin plugin{NativeNotifications::kNativeClass};
};

}  // namespace

TEST_F(NotificationsOnAndroid, BuildSendsTheChannelThenTheTenArgumentsWithByteFlags) {
  Builder builder("Title", "Message");
  builder.DelaySeconds(10).OpenIntent("NotificationPushAds").StyleType(2).Background("bg_sky");
  builder.repeatRate = 86'400'000;
  builder.sound = false;
  builder.url = "https://example.org/game";
  builder.channelName = "News";
  LogCapture log;
  EXPECT_TRUE(builder.Build());

  EXPECT_EQ(plugin.Methods(), (std::vector<std::string>{"setNotifyChannelName", "initNotificationToTime"}));
  EXPECT_EQ(plugin.CallsOf("setNotifyChannelName"), (std::vector<Args>{{Value("News")}}));
  // The arguments are positional, so their order and integer widths are part of the contract with
  // the Java method. The time is kNowMillis plus 10 seconds. The two flags go as single bytes:
  // sound was switched off and gives 0, the one after it keeps its default and gives 1.
  const Args expected{Value("Title"),
                      Value("Message"),
                      Value(int64_t{kNowMillis + 10'000}),
                      Value(int64_t{86'400'000}),
                      Value("NotificationPushAds"),
                      Value(int8_t{0}),
                      Value(int8_t{1}),
                      Value("https://example.org/game"),
                      Value(int32_t{2}),
                      Value("bg_sky")};
  EXPECT_EQ(plugin.CallsOf("initNotificationToTime"), (std::vector<Args>{expected}));
#ifndef NDEBUG
  // This text is logged in debug builds only, so the check is compiled out together with it when
  // NDEBUG is defined.
  EXPECT_EQ(log.Count("Build NativeNotification: Title | Message\nTarget: 1710109810123 Repeat: 86400000\nStyle: 2 "
                      "bg: bg_sky\nIcon: True Target URL: https://example.org/game"),
            1);
#endif
}

// The target time is checked before anything is sent. Even the channel name, which was set and
// would go first, does not reach the plugin.
TEST_F(NotificationsOnAndroid, WithoutATargetTimeNothingIsCalled) {
  Builder builder("Title", "Message");
  builder.channelName = "News";
  LogCapture log;
  EXPECT_FALSE(builder.Build());
  EXPECT_TRUE(plugin.calls.empty());
  EXPECT_EQ(log.Count("NativeNotifications: Unable to build a notification without target time."), 1);
}

TEST(NativeNotificationsBuilder, TargetsAreUtcEpochMillisecondsWithTheFractionDropped) {
  Clock::SetNowForTests(kNow);
  Clock::SetLocalOffsetForTests(5h);  // the zone does not move an instant
  EXPECT_EQ(Builder().DelayMillis(1).targetTime, kNowMillis + 1);
  EXPECT_EQ(Builder().DelaySeconds(10).targetTime, kNowMillis + 10'000);
  // The fraction is cut after the addition: 123.456789 ms plus one second gives 1123 whole
  // milliseconds past the second.
  EXPECT_EQ(Builder().TargetTime(kNow + 1s).targetTime, kNowMillis + 1'000);
  // A default time point is the epoch itself and gives 0.
  EXPECT_EQ(Builder().TargetTime(Clock::TimePoint{}).targetTime, 0);
}

TEST_F(NotificationsOnAndroid, TheLaunchIntentIsThePluginsAnswerAndNullMeansNone) {
  plugin.Answer("getLastIntentContent", Value("NotificationPushAds"));
  EXPECT_EQ(NativeNotifications::GetLaunchIntent(), "NotificationPushAds");
  // A null string from Java becomes nullopt and not an empty string.
  plugin.Answer("getLastIntentContent", Value());
  EXPECT_EQ(NativeNotifications::GetLaunchIntent(), std::nullopt);

  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  plugin.Answer("getLastIntentContent", Value("NotificationPushAds"));
  EXPECT_EQ(NativeNotifications::GetLaunchIntent(), std::nullopt);
  // Still two calls, both from Android: on iPhone the method returns before it asks the plugin,
  // although an answer is ready.
  EXPECT_EQ(plugin.CallsOf("getLastIntentContent").size(), 2u);
}

// No plugin is registered at first, so the class lookup fails and is logged once with the cause.
TEST(NativeNotifications, AMissingPluginTurnsTheBridgeOffForTheProcess) {
  Application::SetPlatform(RuntimePlatform::Android);
  LogCapture log;
  EXPECT_EQ(NativeNotifications::GetLaunchIntent(), std::nullopt);
  EXPECT_FALSE(NativeNotifications::valid_class());
  auto exceptions = log.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].message,
            "NativeNotifications: com.zavedivaza.notification.Notification class not found!\n BridgeException - "
            "bridge: class not found: com.zavedivaza.notification.Notification");

  // Registering the class afterwards does not help: the bridge stays off, Build returns false, the
  // plugin sees no call, and no second exception is logged.
  FakePlugin plugin(NativeNotifications::kNativeClass);
  plugin.Answer("initNotificationToTime");
  EXPECT_FALSE(Builder("Title", "Message").DelaySeconds(60).Build());
  EXPECT_TRUE(plugin.calls.empty());
  EXPECT_EQ(log.OfType(LogType::Exception).size(), 1u);
}

TEST_F(NotificationsOnAndroid, AFailingCallOrAWrongResultTypeTurnsTheBridgeOff) {
  // The plugin answers with an int where the caller asks for a string. The call itself works, but
  // the failed conversion is treated like a failed call.
  plugin.Answer("getAllSavedNotificationsString", Value(int32_t{3}));
  LogCapture log;
  EXPECT_EQ(NativeNotifications::CallNative<std::string>("getAllSavedNotificationsString"), std::nullopt);
  EXPECT_FALSE(NativeNotifications::valid_class());
  EXPECT_EQ(log.Count("bridge: expected string, got int 3"), 1);
  // This method has a valid answer from the fixture, yet it is not called, because the earlier
  // failure has already turned the bridge off.
  EXPECT_FALSE(NativeNotifications::CallNative("setNotifyChannelName", {Value("News")}));
  EXPECT_TRUE(plugin.CallsOf("setNotifyChannelName").empty());
}
