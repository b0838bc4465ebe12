/*
 * Checks how NotificationBuilder turns its fields into calls on the native notification plugin. A
 * fake plugin records those calls while the clock, the UTC offset and the platform are set by
 * hand, so target times can be compared to the millisecond. The tests either call Build directly
 * or let the component schedule itself on creation, then look at the recorded arguments, the
 * preferences and the log. Fields must be in place before the component is activated, because the
 * automatic schedule works from a copy of them.
 */
#include "foundation/android/NotificationBuilder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "FakePlugin.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/SceneManager.h"
#include "support/TempDataDir.h"

using namespace engine;
using namespace QEV;
using namespace std::chrono_literals;
using fakes::Args;
using fakes::FakePlugin;
using fakes::Value;
using Notify = NotificationBuilder::LocalizedNotify;

namespace {

// 2024-03-10 22:30 UTC.
const Clock::TimePoint kNow =
    Clock::TimePoint(std::chrono::sys_days(std::chrono::year(2024) / 3 / 10).time_since_epoch() + 22h + 30min);
// At UTC+3 the clock above reads 01:30 on the 11th, so tomorrow is the 12th; 480 minutes after its
// local midnight is 08:00, which is 05:00 UTC.
constexpr int64_t kEightTomorrowAtUtcPlus3 = 1'710'219'600'000;  // 2024-03-12 05:00 UTC

// The fake plugin lives as a member for the whole test, which is why the case of a missing plugin
// uses a plain TEST instead.
class NotificationBuilderOnAndroid : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetPlatform(RuntimePlatform::Android);
    Clock::SetNowForTests(kNow);
    Clock::SetLocalOffsetForTests(3h);
    plugin.Answer("initNotificationToTime");
  }

  // Made inactive so the fields are set before the component is created.
  NotificationBuilder* Make(bool awakeBuild) {
    holder = SceneObject::Create("Notifications");
    holder->SetActive(false);
    NotificationBuilder* builder = holder->AddComponent<NotificationBuilder>();
    builder->awakeBuild = awakeBuild;
    builder->info.targetTime = 480;
    builder->localizedText = {{SystemLanguage::English, "Play", "Come back"},
                              {SystemLanguage::Russian, "Играть", "Возвращайся"}};
    holder->SetActive(true);
    return builder;
  }
  // The target time and the title of each schedule.
  std::vector<std::pair<int64_t, std::string>> Schedules() const {
    std::vector<std::pair<int64_t, std::string>> out;
    // Argument 0 is the title, 1 the text and 2 the target time in UTC epoch milliseconds.
    for (const Args& args : plugin.CallsOf("initNotificationToTime"))
      out.emplace_back(args.at(2).As<int64_t>(), args.at(0).As<std::string>());
    return out;
  }

  testsupport::TempDataDir data;
  FakePlugin plugin{NativeNotifications::kNativeClass};
  SceneObject* holder = nullptr;
};

}  // namespace

TEST_F(NotificationBuilderOnAndroid, SchedulesTomorrowAtTheMinutesAfterLocalMidnight) {
  struct Case {
    std::chrono::seconds offset;
    int64_t minutes;
    int64_t expected;  // UTC epoch milliseconds
  };
  // At 22:30 UTC it is already the 11th at UTC+3 and still the 10th at UTC-5.
  for (Case c : {Case{3h, 480, kEightTomorrowAtUtcPlus3}, Case{-5h, 480, 1'710'162'000'000},
                 Case{0s, 480, 1'710'144'000'000}, Case{3h, 0, kEightTomorrowAtUtcPlus3 - 8 * 3'600'000}}) {
    // The offset decides which day is tomorrow. At UTC-5 it is 17:30 on the 10th, so the target is
    // 08:00 on the 11th, or 13:00 UTC. With 0 minutes the target is local midnight itself, eight
    // hours before the constant.
    Clock::SetLocalOffsetForTests(c.offset);
    NotificationBuilder* builder = Make(false);
    builder->info.targetTime = c.minutes;
    plugin.calls.clear();
    builder->Build();
    ASSERT_EQ(Schedules().size(), 1u);
    EXPECT_EQ(Schedules()[0].first, c.expected) << c.offset.count() << " s, " << c.minutes << " min";
  }
}

// Build has to convert the minutes in a copy. If it wrote milliseconds back into info, the second
// call would read them as minutes and land far in the future.
TEST_F(NotificationBuilderOnAndroid, ASecondBuildStillReadsTheTargetAsMinutes) {
  NotificationBuilder* builder = Make(false);
  builder->Build();
  builder->Build();
  EXPECT_EQ(builder->info.targetTime, 480);
  using Schedule = std::pair<int64_t, std::string>;
  EXPECT_EQ(Schedules(), (std::vector<Schedule>{{kEightTomorrowAtUtcPlus3, "Play"}, {kEightTomorrowAtUtcPlus3, "Play"}}));
}

TEST_F(NotificationBuilderOnAndroid, TheTextFollowsTheDeviceLanguageElseEnglishElseTheFirst) {
  NotificationBuilder* builder = Make(false);
  Application::SetSystemLanguage(SystemLanguage::Russian);
  builder->Build();
  ASSERT_EQ(plugin.CallsOf("initNotificationToTime").size(), 1u);
  const Args args = plugin.CallsOf("initNotificationToTime")[0];
  EXPECT_EQ(args.at(0), Value("Играть"));
  EXPECT_EQ(args.at(1), Value("Возвращайся"));

  const Notify french{SystemLanguage::French, "Jouer", ""}, english{SystemLanguage::English, "Play", ""},
      spanish{SystemLanguage::Spanish, "Jugar", ""};
  struct Case {
    std::vector<Notify> entries;
    std::optional<std::string> title;
  };
  // German is in none of these lists, so the rows show the fallbacks: English wins even from
  // second place, without it the first entry is taken, and an empty list gives no value.
  for (const Case& c : {Case{{french, english}, "Play"}, Case{{french, spanish}, "Jouer"},
                        Case{{spanish, french}, "Jugar"}, Case{{}, std::nullopt}}) {
    builder->localizedText = c.entries;
    std::optional<Notify> chosen = builder->SelectText(SystemLanguage::German);
    EXPECT_EQ(chosen ? std::optional(chosen->title) : std::nullopt, c.title);
  }
  builder->localizedText = {french};
  EXPECT_EQ(builder->SelectText(SystemLanguage::French)->title, "Jouer");
}

TEST_F(NotificationBuilderOnAndroid, WithoutAnyTextItLogsAndSchedulesNothing) {
  NotificationBuilder* builder = Make(false);
  builder->localizedText.clear();
  LogCapture log;
  builder->Build();
  EXPECT_TRUE(plugin.calls.empty());
  EXPECT_EQ(log.Count("NotificationBuilder: localized text for not found."), 1);
}

TEST_F(NotificationBuilderOnAndroid, ARepeatingOneIsMarkedOnlyOnceItReachedThePlugin) {
  NotificationBuilder* builder = Make(false);
  builder->info.repeatRate = 86'400'000;
  builder->prefsIndicatorName = "notify_daily";
  const std::vector<Notify> texts = builder->localizedText;

  builder->localizedText.clear();  // a try that fails before the plugin
  builder->Build();
  EXPECT_FALSE(Prefs::HasKey("notify_daily"));

  builder->localizedText = texts;
  // The marker may be written only after the plugin took the call; written earlier, the failed try
  // above would have blocked this one.
  builder->Build();
  EXPECT_EQ(Prefs::GetString("notify_daily"), "1");
  // Read after Build and before the step, so the difference shows that the save for the marker
  // comes with the next frame, not inside Build.
  const int saves = Prefs::SaveCount();
  World::Step(0.1f);
  EXPECT_EQ(Prefs::SaveCount(), saves + 1);

  // The marker is now present, so a repeating notification is not sent to the plugin again and the
  // count stays at one.
  builder->Build();
  EXPECT_EQ(Schedules().size(), 1u);

  // A one-off notification ignores the marker.
  builder->info.repeatRate = 0;
  builder->Build();
  EXPECT_EQ(Schedules().size(), 2u);
}

// No FakePlugin is made here, so the class is not found. The marker must stay unset, or later
// builds would skip a notification that was never scheduled.
TEST(NotificationBuilder, AMissingPluginLeavesARepeatingOneUnmarked) {
  testsupport::TempDataDir data;
  Application::SetPlatform(RuntimePlatform::Android);
  LogCapture log;
  SceneObject* holder = SceneObject::Create("Notifications");
  NotificationBuilder* builder = holder->AddComponent<NotificationBuilder>();
  builder->info = NativeNotifications::Builder();
  builder->info.targetTime = 480;
  builder->info.repeatRate = 86'400'000;
  builder->prefsIndicatorName = "notify_daily";
  builder->localizedText = {{SystemLanguage::English, "Play", "Come back"}};
  builder->Build();
  EXPECT_FALSE(NativeNotifications::valid_class());
  EXPECT_FALSE(Prefs::HasKey("notify_daily"));
}

TEST_F(NotificationBuilderOnAndroid, WhenCreatedItSchedulesThreeGameSecondsLaterFromACopyOfItsFields) {
  SceneManager::Register("Map", [] {});
  Ref<NotificationBuilder> builder(Make(true));
  // 25 frames of 0.1 s are 2.5 s, still short of the delay; the 2 and 6 frames further down bring
  // the total to 3.3 s.
  World::RunFrames(25, 0.1f);
  EXPECT_TRUE(plugin.calls.empty());

  // Neither later edits nor the end of the component reach the scheduled call.
  builder->localizedText = {{SystemLanguage::English, "Edited", ""}};
  SceneManager::LoadScene("Map");
  World::RunFrames(2, 0.1f);
  ASSERT_FALSE(builder);

  World::RunFrames(6, 0.1f);
  using Schedule = std::pair<int64_t, std::string>;
  EXPECT_EQ(Schedules(), (std::vector<Schedule>{{kEightTomorrowAtUtcPlus3, "Play"}}));
}

TEST_F(NotificationBuilderOnAndroid, NoAutomaticScheduleWhenSwitchedOffOrOffAndroid) {
  Make(false);
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  Make(true);
  // 40 frames are 4 s, past the three-second delay, so an empty list means that nothing was
  // queued, not that it is still waiting.
  World::RunFrames(40, 0.1f);
  EXPECT_TRUE(plugin.calls.empty());
}
