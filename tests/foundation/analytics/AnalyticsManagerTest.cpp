/*
 * Follows analytics events from the static AnalyticsManager to its sinks, the listeners of
 * OnLogEvent. An event passes only on a mobile platform outside the editor and with a name of
 * valid length. The first use of the manager, be it a subscription or an assignment to one of its
 * settings, schedules a start event for the next frame and begins reporting loaded scenes as
 * screens. Recorder is the sink that most tests read; because subscribing is itself a first use,
 * the point where it is created matters.
 */
#include "foundation/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"

using namespace engine;
using namespace QEV;

namespace {

// One event as a sink saw it. Empty fields mean that the sink got a null pointer, which differs
// from an empty field list. The defaulted equality lets tests compare whole sequences.
struct Sent {
  std::string name;
  std::optional<AnalyticsFields> fields;
  bool operator==(const Sent&) const = default;
};

// A sink that keeps what reaches it.
struct Recorder {
  Recorder() {
    // The listener captures this and is not removed by Recorder, so a recorder has to outlive the
    // events logged in its test. The fields are copied, so they stay readable after the call.
    AnalyticsManager::OnLogEvent() += [this](const std::string& name, const AnalyticsFields* fields) {
      sent.push_back({name, fields ? std::optional<AnalyticsFields>(*fields) : std::nullopt});
    };
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Sent& s : sent) names.push_back(s.name);
    return names;
  }
  std::vector<Sent> sent;
};

// The event form of a single unnamed value: one field called "message".
Sent Message(const std::string& name, const std::string& message) {
  return {name, AnalyticsFields{{"message", message}}};
}

// Sets a mobile platform, without which the manager would drop the events.
class AnalyticsOnMobile : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetPlatform(RuntimePlatform::Android); }
};

}  // namespace

TEST_F(AnalyticsOnMobile, NamesOfOneToFortyCharactersAreSentLongerOrEmptyOnesAreRefused) {
  Recorder sink;
  LogCapture log;
  const std::string forty(40, 'a'), fortyOne(41, 'b');
  // Forty characters of two bytes each: the limit counts characters.
  std::string fortyCyrillic;
  // The result is 80 bytes long, so a limit on size() would wrongly refuse it.
  for (int i = 0; i < 40; ++i) fortyCyrillic += "\xD0\xB6";

  for (const std::string& name : {std::string("x"), forty, fortyCyrillic}) AnalyticsManager::Log(name);
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"x", forty, fortyCyrillic}));
  EXPECT_TRUE(log.Problems().empty());

  // 41 characters and an empty name are both refused, with one log entry for each. The count of
  // sent events stays at the three from above.
  for (const std::string& name : {fortyOne, std::string()}) AnalyticsManager::Log(name, "value");
  EXPECT_EQ(sink.sent.size(), 3u);
  EXPECT_EQ(log.Count("AnalyticsManager :: Event argument length must be 1 .. 40 characters!"), 2);
}

TEST_F(AnalyticsOnMobile, ValuesBecomeTheMessageFieldOrTheNamedOne) {
  Recorder sink;
  // An empty value counts as no value, so the sink gets null fields and not an empty message.
  AnalyticsManager::Log("Empty", "");
  AnalyticsManager::Log("Text", "hello");
  // The enum member's name becomes the event name, and the number stays a number in the field.
  AnalyticsManager::Log(AnalyticsEvents::Notification, "Rating", 3);
  AnalyticsManager::Log(AnalyticsEvents::Promo, "alias");
  AnalyticsManager::Log("Fields", AnalyticsFields{{"a", 1}, {"b", "c"}});
  EXPECT_EQ(sink.sent, (std::vector<Sent>{{"Empty", std::nullopt},
                                          Message("Text", "hello"),
                                          {"Notification", AnalyticsFields{{"Rating", 3}}},
                                          Message("Promo", "alias"),
                                          {"Fields", AnalyticsFields{{"a", 1}, {"b", "c"}}}}));
}

TEST(Analytics, NothingIsSentOffMobileOrInTheEditor) {
  Recorder sink;
  struct Case {
    RuntimePlatform platform;
    bool editor;
  };
  // A mobile platform is not enough: Android and iPhone are refused too while the editor flag is
  // set.
  for (Case c : {Case{RuntimePlatform::LinuxPlayer, false}, Case{RuntimePlatform::WindowsPlayer, false},
                 Case{RuntimePlatform::WebGLPlayer, false}, Case{RuntimePlatform::Android, true},
                 Case{RuntimePlatform::IPhonePlayer, true}}) {
    Application::SetPlatform(c.platform);
    Application::SetIsEditor(c.editor);
    AnalyticsManager::Log("Event", "value");
    World::Step(0.1f);  // the start event too
  }
  EXPECT_TRUE(sink.sent.empty());

  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  Application::SetIsEditor(false);
  // An ordinary event reaches the sinks at once, without a frame step.
  AnalyticsManager::Log("Event");
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"Event"}));
}

TEST_F(AnalyticsOnMobile, StartsOnceOnTheNextFrameThenReportsEachSceneAsAScreen) {
  SceneManager::Register("Map", [] {});
  SceneManager::Register("Stairs", [] {});
  Recorder sink;  // the first use
  EXPECT_TRUE(sink.sent.empty());
  World::Step(0.1f);
  EXPECT_EQ(sink.sent, (std::vector<Sent>{{"StartApplication", std::nullopt}}));

  SceneManager::LoadScene("Map");
  // The mode is added to the screen name when it is not 0, so mode 2 turns Stairs into Stairs_2.
  // It is set back before any frame runs, so the name must be fixed while the scene loads.
  AnalyticsManager::game_mode = 2;
  SceneManager::LoadScene("Stairs");
  AnalyticsManager::game_mode = 0;
  SceneManager::LoadScene("Map");
  // Several frames pass, yet the list still holds one StartApplication.
  World::RunFrames(3, 0.1f);
  EXPECT_EQ(sink.sent, (std::vector<Sent>{{"StartApplication", std::nullopt},
                                          Message("LogScreen", "Map"),
                                          Message("LogScreen", "Stairs_2"),
                                          Message("LogScreen", "Map")}));
}

TEST_F(AnalyticsOnMobile, SettingTheGameModeIsTheFirstUse) {
  SceneManager::Register("Map", [] {});
  // If this assignment did not count as the first use, the Recorder below would, and the start
  // event would then show up in its list.
  AnalyticsManager::game_mode = 2;
  World::Step(0.1f);  // the start goes out now, before any sink listens
  Recorder sink;
  SceneManager::LoadScene("Map");
  World::Step(0.1f);
  EXPECT_EQ(sink.sent, (std::vector<Sent>{Message("LogScreen", "Map_2")}));
}

TEST_F(AnalyticsOnMobile, SettingTheScreenViewHandlerIsTheFirstUse) {
  SceneManager::Register("Map", [] {});
  std::vector<std::string> seen;
  // No sink is attached: assigning the handler is enough to make the manager watch scene loads.
  AnalyticsManager::OnScreenViewLog = [&seen](std::string& name, Scene) { seen.push_back(name); };
  SceneManager::LoadScene("Map");
  EXPECT_EQ(seen, (std::vector<std::string>{"Map"}));
}

TEST_F(AnalyticsOnMobile, TheScreenViewHandlerRewritesOrDropsTheScreenAndItsFailureKeepsTheName) {
  SceneManager::Register("Map", [] {});
  SceneManager::Register("Trip", [] {});
  Recorder sink;
  std::vector<std::string> seen;
  // The name is passed by reference and read back afterwards: clearing it drops the screen event,
  // other text replaces the name. Here Map is dropped and Trip is sent as Road.
  AnalyticsManager::OnScreenViewLog = [&seen](std::string& name, Scene scene) {
    seen.push_back(scene.name());
    if (name == "Map") name.clear();
    if (name == "Trip") name = "Road";
  };
  SceneManager::LoadScene("Map");
  SceneManager::LoadScene("Trip");

  // Replaces the first handler, so seen stays at two entries. The text written before the throw is
  // discarded and the event goes out under the original name, Map.
  AnalyticsManager::OnScreenViewLog = [](std::string& name, Scene) {
    name = "half-written";
    throw std::runtime_error("handler broke");
  };
  LogCapture log;
  SceneManager::LoadScene("Map");

  EXPECT_EQ(seen, (std::vector<std::string>{"Map", "Trip"}));
  EXPECT_EQ(sink.sent, (std::vector<Sent>{Message("LogScreen", "Road"), Message("LogScreen", "Map")}));
  auto exceptions = log.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].message, "AnalyticsManager OnScreenViewLog runtime_error - handler broke");
}

// Sinks run in the order they subscribed, and the exception ends the round: the earlier recorder
// has the event, the later one does not. The caller of Log notices nothing but the log entry.
TEST_F(AnalyticsOnMobile, AThrowingSinkIsLoggedAndTheSinksAfterItMissThatEvent) {
  Recorder before;
  AnalyticsManager::OnLogEvent() += [](const std::string&, const AnalyticsFields*) {
    throw std::runtime_error("sink broke");
  };
  Recorder after;
  LogCapture log;
  EXPECT_NO_THROW(AnalyticsManager::Log("Event"));
  EXPECT_EQ(before.Names(), (std::vector<std::string>{"Event"}));
  EXPECT_TRUE(after.sent.empty());
  auto exceptions = log.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].message, "AnalyticsManager runtime_error - sink broke");
}

TEST(Analytics, FieldsArePrintedInTheOrderTheyWereAdded) {
  EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(nullptr), "");
  const AnalyticsFields two{{"a", 1}, {"b", "c"}};
  EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(&two), "a:1;b:c");

  // Covers the formatting of each value type: 1 shifted by 40 needs 64 bits, true prints as True,
  // and 0.1f must print as 0.1 without the extra digits of its binary value.
  AnalyticsFields mixed{{"z", 2.5}, {"b", true}, {"a", int64_t{1} << 40}};
  mixed.Set("m", 0.1f);
  mixed.Set("z", "again");  // a known name keeps its place
  EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(&mixed), "z:again;b:True;a:1099511627776;m:0.1");
}
