#include "autoplay/AdWatch.h"

#include <string>

#include "engine/core/Log.h"

namespace autoplay {
namespace {

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The button of an ad up now: the rewarded video's "Complete", or the
// close button (of an interstitial, or of a rewarded video closed early).
const Tappable* AdButton(const ScreenView& view, bool closeEarly) {
  const Tappable* close = nullptr;
  const Tappable* complete = nullptr;
  for (const Tappable& t : view.tappables()) {
    if (t.kind != Tappable::Kind::Gui || !t.tappable() || !Has(t.name, " Ad")) continue;
    if (Has(t.name, "Complete")) complete = &t;
    if (Has(t.name, "Close") && (!close || Has(t.name, "Interstitial"))) close = &t;
  }
  if (complete && !closeEarly) return complete;
  return close ? close : complete;
}

}  // namespace

bool AdWatch::Play(Turn& turn) {
  const Tappable* button = AdButton(turn.view, false);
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
  if (!turn.hand.busy()) {
    const Tappable* choice = AdButton(turn.view, Slips(turn, 4));
    std::string label = choice->name.substr(0, choice->name.find('\n'));
    while (!label.empty() && label.front() == ' ') label.erase(label.begin());
    engine::Log::Info("autoplay: taps \"" + label + "\" on the test ad");
    turn.hand.TapAfterPause(*choice);
  }
  return true;
}

}  // namespace autoplay
