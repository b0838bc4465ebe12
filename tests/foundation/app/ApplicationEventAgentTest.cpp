/*
 * Checks that the static application events are fed by one agent component, made on first
 * subscription and placed on the ServiceContainer's object. The world sends pause, focus and quit
 * messages, and the agent passes them on to the listeners. On quit it also saves the preferences
 * once the listeners have run.
 */
#include "foundation/app/ApplicationEventAgent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "foundation/core/ServiceContainer.h"
#include "support/TempDataDir.h"

using namespace engine;
using namespace QEV;

namespace {

std::vector<bool> g_pauses;
// A plain function rather than a lambda, so that the same listener can be named again for removal.
void OnPaused(bool paused) { g_pauses.push_back(paused); }

TEST(ApplicationEventAgent, SubscribingMakesOneAgentThatRelaysPauseAndFocus) {
  ApplicationEventAgent::OnPause -= &OnPaused;  // removing only removes
  EXPECT_FALSE(ApplicationEventAgent::agent);

  std::vector<bool> focus;
  ApplicationEventAgent::OnPause += &OnPaused;
  ApplicationEventAgent::OnFocus += [&](bool focused) { focus.push_back(focused); };
  ASSERT_TRUE(ApplicationEventAgent::agent);
  EXPECT_EQ(&ApplicationEventAgent::agent->gameObject(), ServiceContainer::gameObject());
  // Two different events were subscribed to, and they share one component.
  EXPECT_EQ(ServiceContainer::gameObject()->GetComponents<ApplicationEventAgent>().size(), 1u);

  World::SendApplicationPause(true);
  World::SendApplicationFocus(false);
  World::SendApplicationPause(false);
  World::SendApplicationFocus(true);
  EXPECT_EQ(g_pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));

  ApplicationEventAgent::OnPause -= &OnPaused;
  World::SendApplicationPause(true);
  EXPECT_EQ(g_pauses.size(), 2u);
}

TEST(ApplicationEventAgent, QuitListenersRunBeforeThePreferencesAreSaved) {
  testsupport::TempDataDir dir;
  int savesSeenByListener = -1;
  int calls = 0;
  ApplicationEventAgent::OnQuit += [&] {
    ++calls;
    savesSeenByListener = Prefs::SaveCount();
    Prefs::SetString("lastWords", "bye");
  };
  // Added after the listener that stores a value, so it shows that an exception from a quit
  // listener does not keep the save from happening.
  ApplicationEventAgent::OnQuit += [] { throw std::runtime_error("quit listener failed"); };
  const int before = Prefs::SaveCount();

  World::SendApplicationQuit();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(savesSeenByListener, before);
  EXPECT_EQ(Prefs::SaveCount(), before + 1);
  Prefs::Reload();  // what the listener stored reached the file
  EXPECT_EQ(Prefs::GetString("lastWords"), "bye");
}

}  // namespace
