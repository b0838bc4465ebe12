// What the automatic player's look at the screen costs each frame, and the
// point query under it: N buttons on a screen canvas (each checked by a
// pointer raycast at its centre), or N clickable colliders in a camera's view
// (each measured and checked by a point query at its centre), among 500
// other objects (scenes/BenchScenes.h).
#include <benchmark/benchmark.h>

#include <vector>

#include "autoplay/ScreenView.h"
#include "bench/scenes/BenchScenes.h"
#include "engine/physics/Physics2D.h"

namespace {

using namespace engine;

void AutoplayLook(benchmark::State& state) {
  std::vector<SceneObject*> roots = bench::BuildButtons(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(autoplay::ScreenView::Look().tappables().size());
  bench::Teardown(roots);
}

void AutoplayLookColliders(benchmark::State& state) {
  std::vector<SceneObject*> roots = bench::BuildClickableColliders(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(autoplay::ScreenView::Look().tappables().size());
  bench::Teardown(roots);
}

void PhysicsPointQuery(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<SceneObject*> roots = bench::BuildClickableColliders(count);
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics2D::OverlapPointAll(bench::ClickableCentre(next)).size());
    next = (next + 1) % count;
  }
  bench::Teardown(roots);
}

// Five runs each, their median and spread.
void Aggregated(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);
}

BENCHMARK(AutoplayLook)->Arg(8)->Arg(32)->Arg(128)->Arg(512)->Arg(2048)->Apply(Aggregated);
BENCHMARK(AutoplayLookColliders)->Arg(10)->Arg(100)->Arg(1000)->Apply(Aggregated);
BENCHMARK(PhysicsPointQuery)->Arg(10)->Arg(100)->Arg(1000)->Apply(Aggregated);

}  // namespace
