/*
 * Checks the helpers that ask Android through a plugin and use engine values or a fixed result
 * elsewhere. Tests set the platform to choose the path and compare the plugin's recorded calls.
 * Unlike the notification bridge, errors here reach the caller, and a failure does not stop later
 * calls.
 */
#include "foundation/android/NativeUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "FakePlugin.h"
#include "engine/android/JavaValue.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"

using namespace engine;
using namespace QEV;
using fakes::Args;
using fakes::FakePlugin;
using fakes::Value;

TEST(NativeUtils, DensityPixelsComeFromThePluginOnAndroidElseFromTheScreen) {
  FakePlugin plugin(NativeUtils::kNativeClass);
  // The fixed 75 differs from the density result, 50 * 320 / 160 = 100, so the value shows which
  // path was taken.
  plugin.Answer("convertDpToPixel", Value(75.0f));
  Screen::SetDpi(320);
  EXPECT_FLOAT_EQ(NativeUtils::ConvertDpToPixel(50), 100.0f);
  EXPECT_TRUE(plugin.calls.empty());

  Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_FLOAT_EQ(NativeUtils::ConvertDpToPixel(50), 75.0f);
  EXPECT_EQ(plugin.CallsOf("convertDpToPixel"), (std::vector<Args>{{Value(50.0f)}}));
}

TEST(NativeUtils, InstalledAppsAreDistinctAscendingIndexesIntoTheList) {
  FakePlugin plugin(NativeUtils::kNativeClass);
  // Of 2, 0, 2, 3 and -1 only 0 and 2 remain: the repeated 2 is merged, and 3 and -1 lie outside
  // the three ids. Off Android the list is empty and the plugin is not asked.
  plugin.Answer("filterInstalledApps", Value(std::vector<int32_t>{2, 0, 2, 3, -1}));
  const std::vector<std::string> ids{"com.a.one", "com.b.two", "com.c.three"};
  EXPECT_TRUE(NativeUtils::FilterInstalledAppsIndexes(ids).empty());
  EXPECT_TRUE(plugin.calls.empty());

  Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(NativeUtils::FilterInstalledAppsIndexes(ids), (std::vector<int>{0, 2}));
  // The ids go over as one string, with a newline after each, the last included.
  EXPECT_EQ(plugin.CallsOf("filterInstalledApps"), (std::vector<Args>{{Value("com.a.one\ncom.b.two\ncom.c.three\n")}}));
}

TEST(NativeUtils, PluginErrorsReachTheCaller) {
  Application::SetPlatform(RuntimePlatform::Android);
  // Thrown because the class is not registered yet. The version class below is never registered in
  // this test, so that call throws as well.
  EXPECT_THROW(NativeUtils::ConvertDpToPixel(1), android::BridgeException);
  FakePlugin plugin(NativeUtils::kNativeClass);
  plugin.Throw("filterInstalledApps", "java.lang.RuntimeException: package manager died");
  EXPECT_THROW(NativeUtils::FilterInstalledAppsIndexes({"com.a.one"}), android::BridgeException);
  EXPECT_THROW(NativeUtils::GetSystemVersion(), android::BridgeException);
}

TEST(NativeUtils, TheSystemVersionIsTheApiLevelOnAndroidAndTheReducedVersionOnIos) {
  FakePlugin version(NativeUtils::kVersionClass);
  version.Field("SDK_INT", Value(int32_t{33}));
  Application::SetSystemVersion("14.4.1");
  // On the default platform there is no version to report, and -1 stands for that.
  EXPECT_EQ(NativeUtils::GetSystemVersion(), -1);
  Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(NativeUtils::GetSystemVersion(), 33);
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_FLOAT_EQ(NativeUtils::GetSystemVersion(), 14.4f);

  // GetSystemVersion catches the parse error, logs it and returns -1, whereas GetIOSVersion,
  // tested below, lets it through.
  LogCapture log;
  Application::SetSystemVersion("beta");
  EXPECT_EQ(NativeUtils::GetSystemVersion(), -1);
  EXPECT_EQ(log.Count("iOS.Device.systemVersion: invalid_argument - the system version \"beta\" is not a number"), 1);
}

TEST(NativeUtils, TheIosVersionKeepsItsFirstTwoNonEmptyParts) {
  const std::vector<std::pair<std::string, float>> readable = {
      {"14.4.1", 14.4f}, {"15", 15.0f}, {"16..2.9", 16.2f}, {".17.1", 17.1f}, {"12.0", 12.0f}};
  for (const auto& [text, expected] : readable) {
    Application::SetSystemVersion(text);
    EXPECT_FLOAT_EQ(NativeUtils::GetIOSVersion(), expected) << text;
  }
  // The first two texts have no non-empty part; in the others a letter or a space spoils the
  // number.
  for (const char* text : {"", "...", "14.x", "14 .4"}) {
    Application::SetSystemVersion(text);
    EXPECT_THROW(NativeUtils::GetIOSVersion(), std::invalid_argument) << text;
  }
}
