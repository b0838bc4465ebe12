/*
 * Picks the strategy that plays a scene and holds helpers that strategies share. Registrations
 * fill one catalogue; For searches it by exact name, then by test, then falls back to the default.
 * Slips decides whether a choice goes wrong and Fumble acts it out, both drawing from the turn's
 * hand.
 */
#include "autoplay/Strategy.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace autoplay {
namespace {

struct Catalogue {
  std::map<std::string, StrategyFactory> byScene;
  std::vector<std::pair<SceneTest, StrategyFactory>> byKind;
};

// Built on the first call, so registrations in other files work whatever order static initialisers
// run in.
Catalogue& catalogue() {
  static Catalogue* c = new Catalogue();  // registered from static initialisers; never destroyed
  return *c;
}

}  // namespace

void RunRecord::ReportStars(int stars, const std::string& scene) {
  // At level 0 the last played level stays as it was.
  if (level_ > 0) levelPlayed_ = level_;
  ++starsReported_;
  lastStars_ = stars;
  lastStarsScene_ = scene;
  const std::string who = level_ > 0 ? "level " + std::to_string(level_) : "scene " + scene;
  engine::Log::Info("autoplay: " + who + " stars " + std::to_string(stars));
}

void Strategies::Register(const std::string& scene, StrategyFactory make) {
  catalogue().byScene[scene] = std::move(make);
}

void Strategies::RegisterKind(SceneTest test, StrategyFactory make) {
  catalogue().byKind.emplace_back(std::move(test), std::move(make));
}

std::unique_ptr<Strategy> Strategies::For(const std::string& scene) {
  const Catalogue& c = catalogue();
  if (auto own = c.byScene.find(scene); own != c.byScene.end()) return own->second();
  for (const auto& [test, make] : c.byKind)
    if (test(scene)) return make();
  return MakeDefaultStrategy();
}

}  // namespace autoplay

namespace autoplay {

bool Slips(Turn& turn, int oneIn) {
  if (!turn.clumsy() || oneIn <= 0) return false;
  // With oneIn 4, a draw of 0.2 gives 0.8 and slips; 0.3 gives 1.2 and does not.
  return turn.hand.Draw() * oneIn < 1.0;
}

void Fumble(Turn& turn) {
  if (turn.hand.Draw() < 0.5) {
    turn.hand.Pause(1.0 + 2.0 * turn.hand.Draw());
    return;
  }
  // A few tries for a spot that no tappable thing covers.
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // Bounded because tappable things may cover the whole screen; after eight covered spots the slip
  // becomes a one-second wait.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const engine::Vector2 point{static_cast<float>(turn.hand.Draw()) * width,
                                static_cast<float>(turn.hand.Draw()) * height};
    bool covered = false;
    for (const Tappable& t : turn.view.tappables())
      if (t.screenRect.Contains(point)) covered = true;
    if (!covered) {
      turn.hand.TapAt(point);
      return;
    }
  }
  turn.hand.Pause(1.0);
}

}  // namespace autoplay
