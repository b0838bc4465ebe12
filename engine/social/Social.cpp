/*
 * Answers sign-in and score requests from one static state that setters prepare beforehand. Each
 * request is logged first, then its answer is worked out and passed to the callback before the
 * call returns. Sign-in status carries over from one request to the next, so a score report
 * succeeds only after a successful sign-in.
 */
#include "engine/social/Social.h"

namespace engine {
namespace {

struct State {
  bool hasLocalUser = true;
  bool authenticated = false;
  bool signInAnswer = false;
  bool reportAnswer = true;
  std::vector<Social::Call> calls;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

bool Social::hasLocalUser() { return Current().hasLocalUser; }
void Social::SetHasLocalUser(bool has) {
  Current().hasLocalUser = has;
  // Bringing the user back later does not restore the sign-in; Authenticate must run again.
  if (!has) Current().authenticated = false;
}
bool Social::localUserAuthenticated() { return Current().hasLocalUser && Current().authenticated; }

void Social::Authenticate(std::function<void(bool)> callback) {
  State& state = Current();
  state.calls.push_back({"Authenticate", {}, 0});
  // Stored before the callback runs, so the callback already reads the new status. A refused
  // attempt also ends an earlier sign-in.
  state.authenticated = state.hasLocalUser && state.signInAnswer;
  if (callback) callback(state.authenticated);
}

void Social::SetSignInAnswer(bool signedIn) { Current().signInAnswer = signedIn; }

void Social::ReportScore(int64_t score, const std::string& board, std::function<void(bool)> callback) {
  State& state = Current();
  state.calls.push_back({"ReportScore", board, score});
  const bool success = state.reportAnswer && localUserAuthenticated();
  if (callback) callback(success);
}

void Social::SetReportAnswer(bool success) { Current().reportAnswer = success; }

void Social::ShowAchievementsUI() { Current().calls.push_back({"ShowAchievementsUI", {}, 0}); }
void Social::ShowLeaderboardUI() { Current().calls.push_back({"ShowLeaderboardUI", {}, 0}); }

const std::vector<Social::Call>& Social::calls() { return Current().calls; }
void Social::ClearCalls() { Current().calls.clear(); }

}  // namespace engine
