/*
 * Watches the result panel from frame to frame and acts once it has settled. Play finds the panel
 * through the next button, counts its lit stars and restarts a timer whenever the count or the
 * button's rectangle changes. After the quiet time it reports the stars to the run's record, then
 * taps the button whenever the hand is free.
 */
#include "autoplay/ResultPanelWatch.h"

#include <cctype>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace autoplay {
namespace {

constexpr float kLit = 0.99f;

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// "Star", "Star2", "Star (3)", "Star_4"; not the "Stars" that holds them.
bool IsStarName(const std::string& name) {
  if (!StartsWith(name, "Star")) return false;
  if (name.size() == 4) return true;
  const char next = name[4];
  // The fifth character decides: "Star2" passes, while "Stars" and "Starfish" do not.
  return std::isdigit(static_cast<unsigned char>(next)) || next == ' ' || next == '_' || next == '(';
}

bool Lit(const engine::Image& image) {
  const engine::Color c = image.color();
  return image.isActiveAndEnabled() && c.r >= kLit && c.g >= kLit && c.b >= kLit && c.a >= kLit;
}

}  // namespace

engine::SceneObject* ResultPanelOf(engine::SceneObject& nextButton) {
  for (engine::Transform* t = nextButton.transform().parent(); t; t = t->parent())
    if (StartsWith(t->gameObject().name(), "ResultPanel")) return &t->gameObject();
  // Without a matching ancestor the direct parent serves, and a button at the root stands for
  // itself.
  engine::Transform* parent = nextButton.transform().parent();
  return parent ? &parent->gameObject() : &nextButton;
}

int LitStars(const engine::SceneObject& panel) {
  int lit = 0;
  // The object itself is counted before its children, so a star nested inside another star counts
  // separately.
  if (IsStarName(panel.name()))
    if (auto* image = panel.GetComponent<engine::Image>(); image && Lit(*image)) ++lit;
  for (int i = 0; i < panel.transform().childCount(); ++i) {
    const engine::SceneObject& child = panel.transform().GetChild(i)->gameObject();
    // An inactive child is skipped with everything below it.
    if (child.activeInHierarchy()) lit += LitStars(child);
  }
  return lit;
}

bool ResultPanelWatch::Play(Turn& turn) {
  const Tappable* next = turn.view.FindTappable("NextButton");
  if (!next) {
    panel_.reset();
    return false;
  }
  engine::SceneObject* panel = ResultPanelOf(*next->object);
  const int stars = LitStars(*panel);
  const double now = engine::Time::unscaledTimeAsDouble();
  // A new panel object starts over. The -1 matches no star count, so the next test restarts the
  // timer.
  if (panel_.get() != panel) {
    panel_ = engine::Ref<engine::SceneObject>(panel);
    reported_ = false;
    stars_ = -1;
  }
  // Stars lighting up one after the other each restart the second, so only the final count is
  // reported.
  if (stars != stars_ || !(next->screenRect == rect_)) {
    stars_ = stars;
    rect_ = next->screenRect;
    stillSince_ = now;
    return true;
  }
  if (!engine::Time::Reached(now, stillSince_ + kStillSeconds)) return true;
  if (!reported_) {
    turn.record.ReportStars(stars_, turn.scene);
    reported_ = true;
  }
  // Asked again on later frames, so a tap that was dropped is chosen anew while the panel stays.
  if (!turn.hand.busy()) turn.hand.TapAfterPause(*next);
  return true;
}

}  // namespace autoplay
