/*
 * Checks the vibration switch and the way it guards calls to the native plugin. The switch is read
 * from the preferences when first needed, changed through SetEnabled, which also tells the
 * listeners, and consulted by Vibrate before the plugin is called. A missing or failing plugin
 * moves the state to kUnavailable, and from then on Vibrate makes no further plugin calls.
 */
#include "foundation/android/Vibration.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "FakePlugin.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "support/TempDataDir.h"

using namespace engine;
using namespace QEV;
using fakes::Args;
using fakes::FakePlugin;
using fakes::Value;

namespace {

// Holds no plugin, because the tests differ in whether one is registered and when.
class VibrationOnAndroid : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetPlatform(RuntimePlatform::Android); }
  testsupport::TempDataDir data;
};

}  // namespace

TEST_F(VibrationOnAndroid, ASavedSwitchOffHoldsFromTheStartUntilSwitchedOnAgain) {
  Prefs::SetInt("vibroEnabled", 0);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Reload();  // the game starts again
  FakePlugin plugin(Vibration::kNativeClass);
  plugin.Answer("Vibrate");

  // Asking for the state does not load the switch; IsEnabled on the next line does, so the order
  // of these two checks matters.
  EXPECT_EQ(Vibration::valid_state(), Vibration::kUnread);
  EXPECT_FALSE(Vibration::IsEnabled());
  Vibration::Vibrate(20);
  EXPECT_TRUE(plugin.calls.empty());

  Vibration::SetEnabled(true);
  Vibration::Vibrate(20);
  EXPECT_EQ(plugin.CallsOf("Vibrate"), (std::vector<Args>{{Value(int64_t{20})}}));
}

TEST_F(VibrationOnAndroid, TheSwitchIsOnByDefaultAndSavedOnlyWhenAsked) {
  std::vector<bool> raised;
  // Listeners hear of each SetEnabled call, even when the value stays the same: the second false
  // is reported too.
  Vibration::OnVibroEnabled += [&raised](bool on) { raised.push_back(on); };
  EXPECT_TRUE(Vibration::IsEnabled());

  Vibration::SetEnabled(false);
  EXPECT_FALSE(Prefs::HasKey("vibroEnabled"));
  const int saves = Prefs::SaveCount();
  // The second argument writes the preference at once, while the save to disk is counted only
  // after the next frame.
  Vibration::SetEnabled(false, true);
  // The default of -1 tells a stored 0 from a key that is absent.
  EXPECT_EQ(Prefs::GetInt("vibroEnabled", -1), 0);
  World::Step(0.1f);
  EXPECT_EQ(Prefs::SaveCount(), saves + 1);
  Vibration::SetEnabled(true, true);
  EXPECT_EQ(Prefs::GetInt("vibroEnabled", -1), 1);
  EXPECT_EQ(raised, (std::vector<bool>{false, false, true}));
}

TEST_F(VibrationOnAndroid, AThrowingListenerIsLoggedAndTheSwitchStillHappens) {
  int later = 0;
  Vibration::OnVibroEnabled += [](bool) { throw std::runtime_error("listener broke"); };
  Vibration::OnVibroEnabled += [&later](bool) { ++later; };
  LogCapture log;
  EXPECT_NO_THROW(Vibration::SetEnabled(false));
  EXPECT_FALSE(Vibration::IsEnabled());
  // The exception ends the round, so listeners added after the throwing one are not told, though
  // the switch has changed and the caller sees no exception.
  EXPECT_EQ(later, 0);
  EXPECT_EQ(log.Count("Vibration runtime_error - listener broke"), 1);
}

TEST_F(VibrationOnAndroid, AMissingPluginSwitchesVibrationOffForTheProcess) {
  std::vector<bool> raised;
  Vibration::OnVibroEnabled += [&raised](bool on) { raised.push_back(on); };
  LogCapture log;
  Vibration::Vibrate(20);
  EXPECT_EQ(Vibration::valid_state(), Vibration::kUnavailable);
  auto exceptions = log.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].message,
            "Vibration: com.zavedivaza.nativevibration.Vibration class not found!\n BridgeException - bridge: class "
            "not found: com.zavedivaza.nativevibration.Vibration");

  // Registered later, the plugin is not asked again; switching only saves and tells.
  FakePlugin plugin(Vibration::kNativeClass);
  plugin.Answer("Vibrate");
  // The wish is stored and announced, yet IsEnabled stays false, because kUnavailable outranks the
  // switch. The single entry in raised also shows that losing the plugin told nobody.
  Vibration::SetEnabled(true, true);
  Vibration::Vibrate(20);
  EXPECT_FALSE(Vibration::IsEnabled());
  EXPECT_TRUE(plugin.calls.empty());
  EXPECT_EQ(Prefs::GetInt("vibroEnabled", -1), 1);
  EXPECT_EQ(raised, (std::vector<bool>{true}));
  EXPECT_EQ(log.OfType(LogType::Exception).size(), 1u);
}

TEST_F(VibrationOnAndroid, APluginThatFailsIsTreatedAsMissing) {
  FakePlugin plugin(Vibration::kNativeClass);
  plugin.Throw("Vibrate", "java.lang.SecurityException: no permission");
  LogCapture log;
  Vibration::Vibrate(20);
  Vibration::Vibrate(20);
  // The fake records the call before it throws, so one entry means the second Vibrate was stopped
  // by the state and never reached the plugin.
  EXPECT_EQ(plugin.calls.size(), 1u);
  EXPECT_EQ(Vibration::valid_state(), Vibration::kUnavailable);
  EXPECT_EQ(log.Count("java.lang.SecurityException: no permission"), 1);
}

TEST(Vibration, OffAndroidOrInTheEditorNothingVibratesAndTheStateStays) {
  testsupport::TempDataDir data;
  FakePlugin plugin(Vibration::kNativeClass);
  plugin.Answer("Vibrate");
  for (auto [platform, editor] : {std::pair{RuntimePlatform::IPhonePlayer, false},
                                  std::pair{RuntimePlatform::LinuxPlayer, false},
                                  std::pair{RuntimePlatform::Android, true}}) {
    Application::SetPlatform(platform);
    Application::SetIsEditor(editor);
    Vibration::Vibrate(20);
    // An unsupported platform must not end in kUnavailable, which would look like a lost plugin
    // and silence vibration for the process.
    EXPECT_EQ(Vibration::valid_state(), Vibration::kOn) << ToString(platform);
  }
  EXPECT_TRUE(plugin.calls.empty());
  EXPECT_TRUE(Vibration::IsAllowPlatform(RuntimePlatform::Android));
  EXPECT_FALSE(Vibration::IsAllowPlatform(RuntimePlatform::IPhonePlayer));
}
