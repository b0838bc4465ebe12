/*
 * Finds a test ad's buttons among the GUI tappables and has the hand tap one of them after a
 * pause. While such a button is on screen Play returns true, and Autoplayer then skips the pause
 * visit and the scene's strategy. shown_ limits the "is up" log line to the first frame of an ad.
 */
#include "autoplay/AdWatch.h"

#include <string>

#include "engine/core/Log.h"

namespace autoplay {
namespace {

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The buttons of the ad up now: its close button (of an interstitial, or of
// a rewarded video closed early) and a rewarded video's "Complete".
struct AdButtons {
  const Tappable* close = nullptr;
  const Tappable* complete = nullptr;
};

// The pointers lead into the view's own list, so they are used within the same turn and not
// stored.
AdButtons FindAdButtons(const ScreenView& view) {
  AdButtons found;
  for (const Tappable& t : view.tappables()) {
    if (t.kind != Tappable::Kind::Gui || !t.tappable() || !Has(t.name, " Ad")) continue;
    if (Has(t.name, "Complete")) found.complete = &t;
    // An interstitial's close button replaces one found earlier; any other is taken only when none
    // was found before.
    if (Has(t.name, "Close") && (!found.close || Has(t.name, "Interstitial"))) found.close = &t;
  }
  return found;
}

}  // namespace

bool AdWatch::Play(Turn& turn) {
  const AdButtons buttons = FindAdButtons(turn.view);
  const Tappable* button = buttons.complete ? buttons.complete : buttons.close;
  if (!button) {
    shown_ = false;
    return false;
  }
  if (!shown_) {
    shown_ = true;
    const bool rewarded = Has(button->name, "Rewarded");
    engine::Log::Info(std::string("autoplay: a test ") + (rewarded ? "rewarded video" : "interstitial") +
                      " is up in scene " + turn.scene);
  }
  if (turn.hand.holding()) turn.hand.Lift();
  // The choice is made only while the hand is free, so Slips is not asked again on every frame of
  // a pending tap.
  if (!turn.hand.busy()) {
    const bool closeEarly = Slips(turn, 4);
    const Tappable* choice = buttons.close && (!buttons.complete || closeEarly) ? buttons.close : button;
    std::string label = choice->name.substr(0, choice->name.find('\n'));
    while (!label.empty() && label.front() == ' ') label.erase(label.begin());
    engine::Log::Info("autoplay: taps \"" + label + "\" on the test ad");
    turn.hand.TapAfterPause(*choice);
  }
  return true;
}

}  // namespace autoplay
