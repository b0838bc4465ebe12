/*
 * Checks the registry that runs named entries by startup phase, in the order they were registered
 * and once each. The registry is static and outlives the tests, so entries hold what they touch
 * through shared pointers and not by reference to locals. Tests share its phases and rely on
 * entries that have run staying quiet in later runs.
 */
#include "engine/platform/Startup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Constant initialisation sets this before any registering initialiser runs, so it cannot be reset
// afterwards.
int macroRuns = 0;
// The comma in the body checks that the entry may be any expression.
OLLOP_STARTUP(StartupPhase::AfterSceneLoad, "macro entry", [] {
  int first = 1, second = 2;
  macroRuns += second - first;
});

TEST(Startup, MacroRegistersFromAStaticInitialiser) {
  Startup::Run(StartupPhase::AfterSceneLoad);
  EXPECT_EQ(macroRuns, 1);
}

TEST(Startup, RunsEachPhaseInRegistrationOrderAndOnlyOnce) {
  // Shared, because the registry outlives the test.
  auto calls = std::make_shared<std::vector<std::string>>();
  auto entry = [calls](std::string name) { return [calls, name] { calls->push_back(name); }; };
  Startup::Register(StartupPhase::BeforeSceneLoad, "b1", entry("b1"));
  Startup::Register(StartupPhase::AfterSceneLoad, "a1", entry("a1"));
  // While b2 runs, it adds b3 and starts the phase again. The inner Run must treat b1 and b2 as
  // done, or b2 would call itself without end. It runs b3, and the outer Run then finds nothing
  // left, so b3 appears once.
  Startup::Register(StartupPhase::BeforeSceneLoad, "b2", [calls, entry] {
    calls->push_back("b2");
    Startup::Register(StartupPhase::BeforeSceneLoad, "b3", entry("b3"));
    Startup::Run(StartupPhase::BeforeSceneLoad);  // re-entered: runs only what has not run
  });

  Startup::Run(StartupPhase::BeforeSceneLoad);
  EXPECT_EQ(*calls, (std::vector<std::string>{"b1", "b2", "b3"}));
  Startup::Run(StartupPhase::BeforeSceneLoad);
  EXPECT_EQ(*calls, (std::vector<std::string>{"b1", "b2", "b3"}));
  Startup::Run(StartupPhase::AfterSceneLoad);
  EXPECT_EQ(*calls, (std::vector<std::string>{"b1", "b2", "b3", "a1"}));

  // An entry registered after its phase has run is not lost; the next Run of that phase picks it
  // up.
  Startup::Register(StartupPhase::BeforeSceneLoad, "late", entry("late"));
  Startup::Run(StartupPhase::BeforeSceneLoad);
  EXPECT_EQ(calls->back(), "late");
  EXPECT_EQ(calls->size(), 5u);
}

// What is logged depends on what was thrown: a standard exception is shown with its type name, the
// engine's own with its message alone. A thrown int carries no text, so an error naming the entry
// takes its place.
TEST(Startup, AFailingEntryIsLoggedAndTheNextOneRuns) {
  auto finished = std::make_shared<bool>(false);
  Startup::Register(StartupPhase::BeforeSceneLoad, "std", [] { throw std::runtime_error("disk gone"); });
  Startup::Register(StartupPhase::BeforeSceneLoad, "ours", [] { throw InvalidOperationException("not ready"); });
  Startup::Register(StartupPhase::BeforeSceneLoad, "other", [] { throw 42; });
  Startup::Register(StartupPhase::BeforeSceneLoad, "last", [finished] { *finished = true; });

  LogCapture log;
  Startup::Run(StartupPhase::BeforeSceneLoad);
  EXPECT_TRUE(*finished);
  const auto exceptions = log.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_EQ(exceptions[0].message, "runtime_error: disk gone");
  EXPECT_EQ(exceptions[1].message, "not ready");
  const auto errors = log.OfType(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "Startup: entry other failed");
}

TEST(Startup, RefusesANullEntry) {
  // The null is refused at registration, where the caller can still be identified, and not when
  // the phase runs.
  EXPECT_THROW(Startup::Register(StartupPhase::BeforeSceneLoad, "null", nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace engine
