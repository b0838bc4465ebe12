// Looking up and launching other apps through the Android bridge, with a fake
// activity and package manager; every failure gives false or nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/android/JavaClass.h"
#include "engine/android/JavaRegistry.h"
#include "engine/platform/Application.h"
#include "game/extensions/AndroidExtensions.h"

namespace gametest {
namespace {

using engine::android::Args;
using engine::android::JavaObject;
using engine::android::ObjectRef;
using engine::android::Value;
using Extensions::Android::AndroidExtensions;

// Stands in for the Java side with three fakes and then makes the static calls under test, reading
// the outcome from what the fakes recorded. A call goes from the current activity to its package
// manager, then to the launch intent of the named package, and only an intent leads on to
// startActivity. Platform and current activity are static state that single tests change, so both
// are set anew before each test.
class AndroidExtensionsTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // One package name yields the intent and every other name yields null, which is how the fake
    // expresses an app that cannot be launched. The name is noted before the answer, so refused
    // lookups count too.
    packageManager->AddMethod("getLaunchIntentForPackage", [this](JavaObject&, const Args& args) -> Value {
      lookedUp.push_back(args.at(0).As<std::string>());
      if (args.at(0).As<std::string>() == "org.family.trip") return intent;
      return nullptr;
    });
    activity->AddMethod("getPackageManager", [this](JavaObject&, const Args&) -> Value { return packageManager; });
    activity->AddMethod("startActivity", [this](JavaObject&, const Args& args) -> Value {
      started.push_back(args.at(0).As<ObjectRef>());
      return {};
    });
    engine::android::JavaRegistry::SetCurrentActivity(activity);
  }

  // The fakes are held by shared pointer, so a test can check that the very same intent object
  // came through to startActivity, not just a similar one.
  ObjectRef intent = std::make_shared<JavaObject>("android.content.Intent");
  ObjectRef packageManager = std::make_shared<JavaObject>("android.content.pm.PackageManager");
  ObjectRef activity = std::make_shared<JavaObject>("android.app.Activity");
  std::vector<std::string> lookedUp;
  std::vector<ObjectRef> started;
};

TEST_F(AndroidExtensionsTest, AnInstalledAppIsFoundAndLaunched) {
  EXPECT_TRUE(AndroidExtensions::IsAppInstalled("org.family.trip"));
  AndroidExtensions::RunAppIfInstalled("org.family.trip");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], intent);
  // Two entries, because launching does its own lookup and does not build on the earlier query.
  EXPECT_EQ(lookedUp, (std::vector<std::string>{"org.family.trip", "org.family.trip"}));
}

TEST_F(AndroidExtensionsTest, AnAppWithoutLaunchIntentIsNeitherFoundNorLaunched) {
  EXPECT_FALSE(AndroidExtensions::IsAppInstalled("org.other.app"));
  AndroidExtensions::RunAppIfInstalled("org.other.app");
  EXPECT_TRUE(started.empty());
  // Both calls did reach the package manager, so nothing was started because of the null intent
  // and not because the lookup was left out.
  EXPECT_EQ(lookedUp.size(), 2u);
}

TEST_F(AndroidExtensionsTest, FailuresOfTheBridgeGiveFalseAndLaunchNothing) {
  // The runtime throws from the lookup.
  packageManager->AddMethod("getLaunchIntentForPackage", [](JavaObject&, const Args&) -> Value {
    // The name asked for below is the one SetUp answers with an intent, so a false result can only
    // come from this throw.
    throw engine::android::BridgeException("java.lang.SecurityException");
  });
  EXPECT_FALSE(AndroidExtensions::IsAppInstalled("org.family.trip"));
  EXPECT_NO_THROW(AndroidExtensions::RunAppIfInstalled("org.family.trip"));

  // No activity at all.
  engine::android::JavaRegistry::SetCurrentActivity(nullptr);
  EXPECT_FALSE(AndroidExtensions::IsAppInstalled("org.family.trip"));
  EXPECT_NO_THROW(AndroidExtensions::RunAppIfInstalled("org.family.trip"));

  // An activity that lacks the call.
  engine::android::JavaRegistry::SetCurrentActivity(std::make_shared<JavaObject>("android.app.Activity"));
  // The new activity has no methods registered, so the chain already breaks at getPackageManager,
  // one step before the lookup that threw above.
  EXPECT_FALSE(AndroidExtensions::IsAppInstalled("org.family.trip"));
  EXPECT_NO_THROW(AndroidExtensions::RunAppIfInstalled("org.family.trip"));
  // The list only grows, so this one check covers all three failures.
  EXPECT_TRUE(started.empty());
}

TEST_F(AndroidExtensionsTest, OffAndroidTheBridgeIsNotAsked) {
  for (auto platform : {engine::RuntimePlatform::IPhonePlayer, engine::RuntimePlatform::LinuxPlayer}) {
    // The working activity stays registered and the package is the known one, so the bridge would
    // have answered; the empty lists below show that the platform decides first.
    engine::Application::SetPlatform(platform);
    EXPECT_FALSE(AndroidExtensions::IsAppInstalled("org.family.trip"));
    AndroidExtensions::RunAppIfInstalled("org.family.trip");
  }
  EXPECT_TRUE(lookedUp.empty());
  EXPECT_TRUE(started.empty());
}

}  // namespace
}  // namespace gametest
