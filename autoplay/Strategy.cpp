#include "autoplay/Strategy.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace autoplay {
namespace {

struct Catalogue {
  std::map<std::string, StrategyFactory> byScene;
  std::vector<std::pair<SceneTest, StrategyFactory>> byKind;
};

Catalogue& catalogue() {
  static Catalogue* c = new Catalogue();  // registered from static initialisers; never destroyed
  return *c;
}

}  // namespace

void RunRecord::ReportStars(int stars, const std::string& scene) const {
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
