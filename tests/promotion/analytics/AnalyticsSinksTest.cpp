/*
 * Checks what becomes of one logged event in two sinks, the hosted analytics service and the
 * engine's own. Events go in through AnalyticsManager, which passes them to both subscribed sinks,
 * or straight into one sink's Log, which leaves the manager and the other sink out. The outcome is
 * read back from the recordings of HostedAnalytics and AnalyticsService, static state that
 * outlives a test, so the fixture empties both before a test body runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"
#include "engine/analytics/HostedAnalytics.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "promotion/analytics/AnalyticsEngineLog.h"
#include "promotion/analytics/AnalyticsHostedLog.h"

using engine::analytics::AnalyticsService;
using engine::analytics::CustomEventRecord;
using engine::analytics::FieldMap;
using engine::analytics::HostedAnalytics;
using engine::analytics::HostedCall;
using engine::analytics::HostedParameter;
using QEV::AnalyticsFields;
using QEV::AnalyticsManager;
using QEV::AnalyticsLog::AnalyticsEngineLog;
using QEV::AnalyticsLog::AnalyticsHostedLog;

namespace {

// Builds an expected hosted call for comparison by value. The last member, which screen calls fill
// with "game.scene", stays empty, so an event that carried a screen class would not match.
HostedCall Event(std::string name, std::vector<HostedParameter> parameters = {}) {
  return {HostedCall::Kind::Event, std::move(name), std::move(parameters), {}};
}

// Both sinks on the facade of an Android build, the recordings empty.
class AnalyticsSinksTest : public testing::Test {
 protected:
  // The clearing has to follow the two frames: done earlier, the start event would stand in the
  // recordings and break the comparisons of whole lists.
  void SetUp() override {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    AnalyticsEngineLog::Subscrbe();
    AnalyticsHostedLog::Subscribe();
    engine::World::RunFrames(2);  // the facade's own start event
    HostedAnalytics::ClearRecorded();
    AnalyticsService::ClearRecorded();
  }
};

}  // namespace

// The hosted side widens int to int64 and float to double, turns the flag into the text "True" and
// trims " Ollop "; the engine side keeps types and spaces as given. 1 << 40 does not fit in 32
// bits, so a narrowing on the way would show.
TEST_F(AnalyticsSinksTest, EventsWithFieldsReachBothServicesTyped) {
  const int64_t big = int64_t{1} << 40;
  AnalyticsManager::Log("Notification", "Rating", 3);
  AnalyticsManager::Log("Custom", AnalyticsFields{{"big", big}, {"ratio", 0.5f}, {"flag", true}, {"who", std::string(" Ollop ")}});
  // The field given here is absent from both expectations: this event arrives as a bare name.
  AnalyticsManager::Log("CloseApplication", AnalyticsFields{{"ignored", 1}});
  AnalyticsManager::Log("LevelComplete");

  EXPECT_EQ(HostedAnalytics::Recorded(),
            (std::vector<HostedCall>{Event("Notification", {{"Rating", int64_t{3}}}),
                                     Event("Custom", {{"big", big}, {"ratio", 0.5}, {"flag", "True"}, {"who", "Ollop"}}),
                                     Event("CloseApplication"), Event("LevelComplete")}));
  EXPECT_EQ(AnalyticsService::Recorded(),
            (std::vector<CustomEventRecord>{
                {"Notification", FieldMap{{"Rating", int32_t{3}}}},
                {"Custom", FieldMap{{"big", big}, {"ratio", 0.5f}, {"flag", true}, {"who", std::string(" Ollop ")}}},
                {"CloseApplication", {}},
                {"LevelComplete", {}}}));
}

// The same call takes two shapes. The hosted sink makes it a Screen call named "Map", while the
// engine sink keeps an ordinary event with the name under the key "screen".
TEST_F(AnalyticsSinksTest, AScreenViewSetsTheHostedScreenAndSendsTheEngineItsScreen) {
  AnalyticsManager::Log("LogScreen", "Map");
  EXPECT_EQ(HostedAnalytics::Recorded(),
            (std::vector<HostedCall>{{HostedCall::Kind::Screen, "Map", {}, "game.scene"}}));
  EXPECT_EQ(AnalyticsService::Recorded(),
            (std::vector<CustomEventRecord>{{"LogScreen", FieldMap{{"screen", std::string("Map")}}}}));
}

// Trimming comes before cutting: three spaces and 150 letters give 100 letters, where cutting
// first would leave 97. The engine sink keeps the 45-letter name and the 153-character value
// whole.
TEST_F(AnalyticsSinksTest, LongNamesAndValuesAreCutForTheHostedSdkOnly) {
  const std::string name(45, 'E');
  const std::string value = "   " + std::string(150, 'v');
  AnalyticsHostedLog::Log(name, nullptr);
  AnalyticsEngineLog::Log(name, nullptr);
  const AnalyticsFields fields{{"text", value}};
  AnalyticsHostedLog::Log("Custom", &fields);
  AnalyticsEngineLog::Log("Custom", &fields);

  EXPECT_EQ(HostedAnalytics::Recorded(),
            (std::vector<HostedCall>{Event(std::string(40, 'E')), Event("Custom", {{"text", std::string(100, 'v')}})}));
  EXPECT_EQ(AnalyticsService::Recorded(),
            (std::vector<CustomEventRecord>{{name, {}}, {"Custom", FieldMap{{"text", value}}}}));
}

// The engine sink is called twice, with the wrong field and with no fields, yet one line is
// expected from it. The hosted sink is called once and logs once.
TEST_F(AnalyticsSinksTest, AScreenViewWithoutItsScreenIsLoggedAndDropped) {
  engine::LogCapture log;
  const AnalyticsFields other{{"scene", std::string("Map")}};
  AnalyticsHostedLog::Log("LogScreen", &other);
  AnalyticsEngineLog::Log("LogScreen", &other);
  AnalyticsEngineLog::Log("LogScreen", nullptr);
  EXPECT_TRUE(HostedAnalytics::Recorded().empty());
  EXPECT_TRUE(AnalyticsService::Recorded().empty());
  EXPECT_EQ(log.Count("AnalyticsHostedLog (hosted analytics)"), 1);
  EXPECT_EQ(log.Count("AnalyticsEngineLog (engine analytics)"), 1);
}

// Limits count characters, not bytes: 45 two-byte letters become 40, which is 80 bytes. In "mixed"
// the one-byte "a" counts as the first of 100 characters, leaving room for 99 four-byte ones. A
// cut at 100 bytes would end three bytes into the 25th of them.
TEST_F(AnalyticsSinksTest, NamesAndValuesAreCutByCharactersNeverInsideOne) {
  const auto repeat = [](const std::string& letter, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += letter;
    return text;
  };
  const std::string zhe = "\xd0\x96";           // two bytes
  const std::string smile = "\xf0\x9f\x98\x80";  // four bytes
  // Thirty letters pass the facade's limit of 40 characters and arrive whole.
  AnalyticsManager::Log(repeat(zhe, 30));
  AnalyticsHostedLog::Log(repeat(zhe, 45), nullptr);
  const AnalyticsFields fields{{"letters", " " + repeat(zhe, 150)}, {"mixed", "a" + repeat(smile, 120)}};
  AnalyticsHostedLog::Log("Custom", &fields);

  const std::vector<HostedParameter> cut{{"letters", repeat(zhe, 100)}, {"mixed", "a" + repeat(smile, 99)}};
  EXPECT_EQ(HostedAnalytics::Recorded(),
            (std::vector<HostedCall>{Event(repeat(zhe, 30)), Event(repeat(zhe, 40)), Event("Custom", cut)}));
}
