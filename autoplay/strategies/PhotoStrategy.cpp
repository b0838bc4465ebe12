// The photo hunts ("FeesPhoto", "LandscapePhoto" and its two variants): once
// the task panel has grown to its full size, the child looks at the picture
// it holds ("TaskPicture") and taps the thing on the screen drawn with the
// same sprite, as soon as a tap can reach it (a panned landscape brings it
// into view by itself). A clumsy child now and then taps another thing, an
// empty spot, or waits; the level still ends by its own rule: the photos all
// taken, or the time out. A new task shown, and the panel hiding after a
// photo, are the game moving on.
#include <string>
#include <vector>

#include "autoplay/ResultPanelWatch.h"
#include "autoplay/Strategy.h"
#include "engine/objects/SceneObject.h"

namespace autoplay {
namespace {

// The panel is scaled up from nothing when it shows a task.
constexpr float kFullSize = 0.999f;

class PhotoStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (panel_.Play(turn)) return;
    const std::string asked = AskedFor(turn.view);
    if (asked != shownTask_) {
      // A task appearing or the panel hiding for a photo: the game went on.
      if (!shownTask_.empty() || !asked.empty()) turn.storyMoved = true;
      shownTask_ = asked;
    }
    if (asked.empty() || turn.hand.busy()) return;
    const std::vector<const Tappable*> things = Things(turn.view);
    if (Slips(turn)) {
      if (const Tappable* wrong = OtherThan(turn, things, asked); wrong && turn.hand.Draw() < 0.5)
        turn.hand.TapAfterPause(*wrong);
      else
        Fumble(turn);
      return;
    }
    for (const Tappable* thing : things)
      if (Picture(turn.view, *thing) == asked && thing->tappable()) {
        turn.hand.TapAfterPause(*thing);
        return;
      }
  }

 private:
  // The sprite the task panel shows once it stands at full size, else empty.
  static std::string AskedFor(const ScreenView& view) {
    const ShownPicture* picture = view.FindPicture("TaskPanel/TaskPicture");
    if (!picture || !picture->object) return {};
    const engine::Transform* panel = picture->object->transform().parent();
    if (!panel || panel->localScale().x < kFullSize || panel->localScale().y < kFullSize) return {};
    return picture->picture;
  }

  // The sprite a scene thing is drawn with, or empty.
  static std::string Picture(const ScreenView& view, const Tappable& thing) {
    for (const ShownPicture& p : view.pictures())
      if (p.kind == ShownPicture::Kind::Sprite && p.object.get() == thing.object.get()) return p.picture;
    return {};
  }

  // The tappable scene things that show a sprite: what can be photographed.
  static std::vector<const Tappable*> Things(const ScreenView& view) {
    std::vector<const Tappable*> things;
    for (const Tappable& t : view.tappables())
      if (t.kind == Tappable::Kind::Collider && !Picture(view, t).empty()) things.push_back(&t);
    return things;
  }

  // A thing in reach that is not the one asked for, drawn at random; null
  // when there is none.
  static const Tappable* OtherThan(Turn& turn, const std::vector<const Tappable*>& things,
                                   const std::string& asked) {
    std::vector<const Tappable*> others;
    for (const Tappable* thing : things)
      if (thing->tappable() && Picture(turn.view, *thing) != asked) others.push_back(thing);
    if (others.empty()) return nullptr;
    return others[static_cast<size_t>(turn.hand.Draw() * static_cast<double>(others.size()))];
  }

  ResultPanelWatch panel_;
  std::string shownTask_;
};

bool IsPhotoHunt(const std::string& scene) {
  return scene == "FeesPhoto" || scene == "LandscapePhoto" || scene == "LandscapePhotoTwo" ||
         scene == "LandscapePhotoTree";
}

const StrategyRegistration photo(&IsPhotoHunt, [] { return std::make_unique<PhotoStrategy>(); });

}  // namespace
}  // namespace autoplay
